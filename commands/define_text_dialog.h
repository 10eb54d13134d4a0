// The Define Text dialog: a text with its style, height, rotation, width factor and slant,
// typed or taken from a style, for the text command and for Match Properties on a text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/keypad_dialog.h"

class CDrawingSettings;
class CTextEntity;
class CTextStyle;
template <class T>
class CNamedTable;

inline constexpr std::string_view kHelpDrawTextDialog = "draw_text_dialog";
// The slant the dialog takes, in degrees either way from upright.
inline constexpr double kMaxObliqueDegrees = 85.0;

// What the dialog edits; angles in radians, the text with line feeds only.
struct CTextValues {
    std::u16string text;
    CTextStyle* style = nullptr;
    double height = 0.0;
    double rotation = 0.0;
    double widthFactor = 1.0;
    double obliqueAngle = 0.0;

    // A new text: the current style's height, width factor and slant, no rotation.
    static CTextValues ForNewText(const CDrawingSettings& settings);
    static CTextValues Of(const CTextEntity& text);
};

class CDefineTextDialog : public CKeypadDialog {
public:
    // styles: the drawing's, offered in table order; initial: what the fields start with.
    CDefineTextDialog(const CNamedTable<CTextStyle>& styles, const CTextValues& initial);

    unsigned TemplateId() const override;
    // OK: every number is checked, the slant within ±85 degrees, then the text without its
    // carriage returns must not be empty; a refusal leaves its message and the control to
    // focus, and the dialog open. Otherwise Values() holds the result and the dialog ends with 1.
    void OnOK() override;

    const std::vector<CTextStyle*>& Styles() const { return m_styles; }
    // The chosen style's place in Styles(); -1 for none.
    int StyleIndex() const { return m_styleIndex; }
    // Choosing a style loads its height, slant and width factor and clears the height flag.
    void ChooseStyle(int index);

    // The edits' texts as the front end shows them; the text's line breaks are CR LF. The
    // height and rotation setters are the user's edits and set their flags.
    const std::u16string& Text() const { return m_text; }
    const std::u16string& HeightText() const { return m_heightText; }
    const std::u16string& RotationText() const { return m_rotationText; }
    const std::u16string& WidthFactorText() const { return m_widthText; }
    const std::u16string& ObliqueText() const { return m_obliqueText; }
    void SetText(std::u16string text) { m_text = std::move(text); }
    void SetHeightText(std::u16string text);
    void SetRotationText(std::u16string text);
    void SetWidthFactorText(std::u16string text) { m_widthText = std::move(text); }
    void SetObliqueText(std::u16string text) { m_obliqueText = std::move(text); }

    // The height was typed (no style chosen since, and not 0 at OK); the rotation was typed.
    bool HeightEdited() const { return m_heightEdited; }
    bool RotationEdited() const { return m_rotationEdited; }

    // After OK: the values, angles in radians.
    const CTextValues& Values() const { return m_values; }
    // The control a refusal puts the focus in; 0 when none was refused.
    unsigned RefusedControl() const { return m_refusedControl; }

private:
    void Refuse(unsigned controlId, std::u16string message);

    std::vector<CTextStyle*> m_styles;
    int m_styleIndex = -1;
    std::u16string m_text;
    std::u16string m_heightText;
    std::u16string m_rotationText;
    std::u16string m_widthText;
    std::u16string m_obliqueText;
    bool m_heightEdited = false;
    bool m_rotationEdited = false;
    CTextValues m_values;
    unsigned m_refusedControl = 0;
};
