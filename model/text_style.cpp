// Text style records and their hold on a shared font.
#include "model/text_style.h"

#include <utility>

#include "model/font_registry.h"

// Keeps one hold on a registry font per style: constructors acquire it by name, SetFont swaps it
// and the destructor gives it back. The spacing is a separate optional value that overrides the
// font's own.
CTextStyle::CTextStyle(std::u16string name, const std::u16string& fontFileName, double height,
                       double widthFactor, double obliqueAngle, int32_t upsideDown,
                       int32_t backwards)
    : name(std::move(name)),
      height(height),
      widthFactor(widthFactor),
      obliqueAngle(obliqueAngle),
      upsideDown(upsideDown),
      backwards(backwards),
      m_font(AcquireFont(fontFileName)) {}

// The copy needs a hold of its own, since both destructors release one.
CTextStyle::CTextStyle(const CTextStyle& other)
    : name(other.name),
      height(other.height),
      widthFactor(other.widthFactor),
      obliqueAngle(other.obliqueAngle),
      upsideDown(other.upsideDown),
      backwards(other.backwards),
      m_font(AcquireFont(other.FontName())),
      m_lineSpacing(other.m_lineSpacing) {}

CTextStyle& CTextStyle::operator=(const CTextStyle& other) {
    name = other.name;
    height = other.height;
    widthFactor = other.widthFactor;
    obliqueAngle = other.obliqueAngle;
    upsideDown = other.upsideDown;
    backwards = other.backwards;
    SetFont(other.FontName());
    // Must follow SetFont, which clears the spacing when the font changes.
    m_lineSpacing = other.m_lineSpacing;
    return *this;
}

CTextStyle::~CTextStyle() {
    ReleaseFont(m_font);
}

void CTextStyle::SetFont(const std::u16string& fontName) {
    // Acquiring first keeps a font that is set again alive (with its glyphs and line
    // spacing) instead of destroying and recreating it.
    CVectorFont* font = AcquireFont(fontName);
    // Compares font objects, not names, and must run before m_font is replaced. Setting the held
    // font again keeps a spacing of, say, 1.5.
    if (font != m_font) m_lineSpacing.reset();
    ReleaseFont(m_font);
    m_font = font;
}

std::u16string CTextStyle::FontName() const {
    return m_font ? m_font->name : std::u16string();
}

double CTextStyle::GetLineSpacing() const {
    // Tests presence, not value, so a stored 0 still wins over the font's spacing.
    if (m_lineSpacing) return *m_lineSpacing;
    return m_font ? m_font->lineSpacing : kDefaultLineSpacing;
}
