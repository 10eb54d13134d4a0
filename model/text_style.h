// A text style: the font and the fixed text properties that texts name it for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CVectorFont;

class CTextStyle {
public:
    // An unnamed style without font.
    CTextStyle() = default;
    // Acquires the font of fontFileName (an empty name registers the empty font).
    CTextStyle(std::u16string name, const std::u16string& fontFileName, double height,
               double widthFactor, double obliqueAngle, int32_t upsideDown, int32_t backwards);
    // Copies the name and all values, and acquires the source's font again by its name
    // (the empty name when the source has none). The file index is not copied.
    CTextStyle(const CTextStyle& other);
    CTextStyle& operator=(const CTextStyle& other);
    ~CTextStyle();

    CVectorFont* GetFont() const { return m_font; }
    // Takes the font of fontName and releases the one held before; another font than the one
    // held brings its own spacing, so a spacing set for the old font is forgotten.
    void SetFont(const std::u16string& fontName);
    // The held font's name; empty when there is none.
    std::u16string FontName() const;
    // The distance between baselines in text heights: the style's own once set (a drawing
    // file keeps it with the style), else its font's (the font file's, or the default). Fonts
    // are shared by every open drawing, so the value set stays with this style alone: reading
    // another drawing, a symbol or a preview never changes the spacing of this one's texts.
    double GetLineSpacing() const;
    void SetLineSpacing(double lineSpacing) { m_lineSpacing = lineSpacing; }

    std::u16string name;
    double height = 0.0;  // fixed text height; 0 = not fixed
    double widthFactor = 1.0;
    double obliqueAngle = 0.0;  // radians
    int32_t upsideDown = 0;
    int32_t backwards = 0;

private:
    CVectorFont* m_font = nullptr;  // one of the registry's holders
    std::optional<double> m_lineSpacing;
};
