// The Define Text dialog's fields: filled from a text or a style, checked and converted on OK.
#include "commands/define_text_dialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/drawing_settings.h"
#include "model/named_table.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The edit shows a line break as CR LF; the text keeps line feeds only.
std::u16string ForEditing(std::u16string_view text) {
    std::u16string edited;
    edited.reserve(text.size());
    for (const char16_t c : text) {
        // An incoming CR is dropped and one is written before each LF, so "a\nb" and "a\r\nb" both
        // become "a\r\nb" and no CR is doubled.
        if (c == u'\n') edited.push_back(u'\r');
        if (c != u'\r') edited.push_back(c);
    }
    return edited;
}

// The edits show degrees while the values hold radians; OnOK multiplies by the same constant to go
// back.
std::u16string Degrees(double radians) {
    return CKeypadDialog::FormatNumber(radians / kRadiansPerDegree);
}

}  // namespace

// Text and rotation keep their defaults, since a style supplies neither. Without a current style
// the other fields keep theirs too.
CTextValues CTextValues::ForNewText(const CDrawingSettings& settings) {
    CTextValues values;
    values.style = settings.textStyle;
    if (const CTextStyle* style = values.style) {
        values.height = style->height;
        values.widthFactor = style->widthFactor;
        values.obliqueAngle = style->obliqueAngle;
    }
    return values;
}

CTextValues CTextValues::Of(const CTextEntity& text) {
    // The values are matched by position, so this order must follow the member order of
    // CTextValues; swapping two of the doubles would still compile.
    return {text.text, text.style, text.height, text.rotation, text.widthFactor, text.obliqueAngle};
}

CDefineTextDialog::CDefineTextDialog(const CNamedTable<CTextStyle>& styles,
                                     const CTextValues& initial)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpDrawTextDialog),
      m_text(ForEditing(initial.text)),
      m_heightText(FormatNumber(initial.height)),
      m_rotationText(Degrees(initial.rotation)),
      m_widthText(FormatNumber(initial.widthFactor)),
      m_obliqueText(Degrees(initial.obliqueAngle)),
      m_values(initial) {
    // The list keeps the table's order, and the index given to ChooseStyle counts in it.
    for (const auto& entry : styles) m_styles.push_back(entry.record);
    // The style is looked up by its pointer, not its name. If it is not in the table, m_styleIndex
    // keeps its initial value.
    const auto found = std::find(m_styles.begin(), m_styles.end(), initial.style);
    if (found != m_styles.end()) m_styleIndex = static_cast<int>(found - m_styles.begin());
}

unsigned CDefineTextDialog::TemplateId() const {
    return IDD_DEFINE_TEXT;
}

void CDefineTextDialog::ChooseStyle(int index) {
    // An index outside the list leaves the selection and all edits as they were.
    if (index < 0 || index >= static_cast<int>(m_styles.size())) return;
    m_styleIndex = index;
    const CTextStyle& style = *m_styles[static_cast<size_t>(index)];
    // The style's values replace whatever was typed in these three edits. The rotation stays, and
    // m_values does not change until OK.
    m_heightText = FormatNumber(style.height);
    m_obliqueText = Degrees(style.obliqueAngle);
    m_widthText = FormatNumber(style.widthFactor);
    // The height now comes from the style, so it no longer counts as typed by the user.
    m_heightEdited = false;
}

void CDefineTextDialog::SetHeightText(std::u16string text) {
    m_heightText = std::move(text);
    m_heightEdited = true;
}

void CDefineTextDialog::SetRotationText(std::u16string text) {
    m_rotationText = std::move(text);
    m_rotationEdited = true;
}

// Only records the control and its message; the dialog stays open because OnOK returns after
// calling this.
void CDefineTextDialog::Refuse(unsigned controlId, std::u16string message) {
    m_refusedControl = controlId;
    SetValidationMessage(std::move(message));
}

void CDefineTextDialog::OnOK() {
    SetValidationMessage({});
    m_refusedControl = 0;
    struct CNumberField {
        unsigned id;
        const std::u16string* text;
        double value;
    };
    // The order matters twice: the code below picks values by position, 0 to 3, and the first
    // field that fails to parse is the one reported.
    CNumberField fields[] = {{IDC_TEXT_HEIGHT, &m_heightText, 0},
                             {IDC_TEXT_ROTATION, &m_rotationText, 0},
                             {IDC_TEXT_WIDTH_FACTOR, &m_widthText, 0},
                             {IDC_TEXT_OBLIQUE, &m_obliqueText, 0}};
    for (CNumberField& field : fields) {
        const std::optional<double> number = ParseNumber(*field.text);
        if (!number) {
            Refuse(field.id, std::u16string(LoadString(IDS_MSG_ENTER_NUMBER)));
            return;
        }
        field.value = *number;
    }
    const double oblique = fields[3].value;
    // Compared in degrees, before the conversion, with both limits allowed.
    if (oblique < -kMaxObliqueDegrees || oblique > kMaxObliqueDegrees) {
        Refuse(IDC_TEXT_OBLIQUE, FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE),
                                                  {FormatNumber(-kMaxObliqueDegrees),
                                                   FormatNumber(kMaxObliqueDegrees)}));
        return;
    }
    std::u16string text = m_text;
    // Undoes ForEditing, leaving line feeds only. It comes before the empty check so that a text
    // of nothing but CRs is refused; one of spaces or line feeds passes.
    std::erase(text, u'\r');
    if (text.empty()) {
        Refuse(IDC_TEXT_TEXT, std::u16string(LoadString(IDS_MSG_EMPTY_TEXT)));
        return;
    }
    // Writing starts only after every check has passed, so a refused OK never leaves m_values half
    // updated.
    m_values.text = std::move(text);
    // A negative index means no style is selected and gives a null style.
    m_values.style = m_styleIndex < 0 ? nullptr : m_styles[static_cast<size_t>(m_styleIndex)];
    m_values.height = fields[0].value;
    // Back to radians: a typed 90 is stored as about 1.5708.
    m_values.rotation = fields[1].value * kRadiansPerDegree;
    m_values.widthFactor = fields[2].value;
    m_values.obliqueAngle = oblique * kRadiansPerDegree;
    // A height of zero does not count as an edited height, even when the user typed it.
    if (m_values.height == 0.0) m_heightEdited = false;
    EndDialog(1);
}
