// The chamfer options dialog's fields: filled from the settings, range-checked on OK.
#include "commands/chamfer_options_dialog.h"

#include <optional>

#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// Starts both edits as the formatted distances and, on OK, turns their text back into numbers.
// Both are parsed and checked into locals before either member changes, so a refusal of one leaves
// both earlier distances standing, with a message and the id of the refused control set.
CChamferOptionsDialog::CChamferOptionsDialog(double first, double second, bool trim)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpChamferOptions),
      m_firstText(FormatNumber(first)),
      m_secondText(FormatNumber(second)),
      m_first(first),
      m_second(second),
      m_trim(trim) {}

unsigned CChamferOptionsDialog::TemplateId() const {
    return IDD_CHAMFER_OPTIONS;
}

// value is written only on success; the two refusals differ only in their message.
bool CChamferOptionsDialog::Accept(unsigned controlId, const std::u16string& text,
                                   double& value) {
    const std::optional<double> number = ParseNumber(text);
    if (!number) {
        m_refusedControl = controlId;
        SetValidationMessage(std::u16string(LoadString(IDS_MSG_ENTER_NUMBER)));
        return false;
    }
    // Both ends are accepted: 0 and 1e15 pass, -1 is refused.
    if (*number < 0.0 || *number > kMaxChamferDistance) {
        m_refusedControl = controlId;
        SetValidationMessage(FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE),
                                              {FormatNumber(0.0), FormatNumber(kMaxChamferDistance)}));
        return false;
    }
    // -0 reads as a distance of 0, and is kept as one.
    value = *number + 0.0;
    return true;
}

void CChamferOptionsDialog::OnOK() {
    SetValidationMessage({});
    m_refusedControl = 0;
    double first = 0;
    double second = 0;
    // The first refusal ends the check, so with two bad edits the message and the control are the
    // first one's.
    if (!Accept(IDC_CHAMFER_FIRST, m_firstText, first)) return;
    if (!Accept(IDC_CHAMFER_SECOND, m_secondText, second)) return;
    m_first = first;
    m_second = second;
    EndDialog(1);
}
