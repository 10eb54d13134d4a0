// The donut options dialog's fields: filled from the settings, range-checked on OK.
#include "commands/donut_options_dialog.h"

#include <algorithm>
#include <optional>

#include "model/drawing_settings.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// The dialog holds each diameter twice: as the text being edited and as the number last accepted.
// Accept parses and range-checks one text, and OnOK copies the numbers into the members only once
// both texts have passed. The drawing's settings stay as they were until the caller runs StoreIn.
CDonutOptionsDialog::CDonutOptionsDialog(const CDrawingSettings& settings)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpDonutOptions),
      m_insideText(FormatNumber(settings.donutInside)),
      m_outsideText(FormatNumber(settings.donutOutside)),
      m_inside(settings.donutInside),
      m_outside(settings.donutOutside) {}

unsigned CDonutOptionsDialog::TemplateId() const {
    return IDD_DONUT_OPTIONS;
}

// Both bounds are inclusive, and value is written only on success.
bool CDonutOptionsDialog::Accept(unsigned controlId, const std::u16string& text, double low,
                                 double high, double& value) {
    const std::optional<double> number = ParseNumber(text);
    if (!number) {
        m_refusedControl = controlId;
        SetValidationMessage(std::u16string(LoadString(IDS_MSG_ENTER_NUMBER)));
        return false;
    }
    if (*number < low || *number > high) {
        m_refusedControl = controlId;
        SetValidationMessage(FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE),
                                              {FormatNumber(low), FormatNumber(high)}));
        return false;
    }
    value = *number;
    return true;
}

void CDonutOptionsDialog::OnOK() {
    // The dialog stays open after a refusal, so the message and control of an earlier OK are
    // cleared first.
    SetValidationMessage({});
    m_refusedControl = 0;
    double inside = 0;
    double outside = 0;
    if (!Accept(IDC_DONUT_INSIDE, m_insideText, 0.0, kMaxDonutDiameter, inside)) return;
    // An outside diameter of 0 leaves no circle for the ring to follow.
    const double lowest = std::max(inside, kMinDonutOutside);
    // The inside diameter is checked first because it sets this lower bound: with 5 inside, 4 is
    // refused and 5 accepted.
    if (!Accept(IDC_DONUT_OUTSIDE, m_outsideText, lowest, kMaxDonutDiameter, outside)) return;
    m_inside = inside;
    m_outside = outside;
    EndDialog(1);
}

void CDonutOptionsDialog::StoreIn(CDrawingSettings& settings) const {
    settings.donutInside = m_inside;
    settings.donutOutside = m_outside;
}
