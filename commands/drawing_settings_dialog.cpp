// The drawing settings dialog's fields: filled from the settings, checked on OK.
#include "commands/drawing_settings_dialog.h"

#include <algorithm>
#include <optional>

#include "commands/coordinate_dialog.h"
#include "commands/number_field.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

template <std::size_t N>
std::size_t IndexOf(const std::array<unsigned, N>& ids, unsigned controlId) {
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), controlId) - ids.begin());
}

}  // namespace

CDrawingSettingsDialog::CDrawingSettingsDialog(const CDrawingSettings& settings,
                                               bool whiteBackground)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpDrawingSettings) {
    const double values[] = {settings.limitsLowerLeft.x,  settings.limitsLowerLeft.y,
                             settings.limitsUpperRight.x, settings.limitsUpperRight.y,
                             settings.basePoint.x,        settings.basePoint.y,
                             settings.gridStep,           settings.snapStep};
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        m_shownValues[i] = values[i];
        m_shownTexts[i] = m_texts[i] = FormatNumber(values[i]);
    }
    m_checks = {settings.gridOn, settings.snapOn, settings.objectSnapOn, whiteBackground};
}

unsigned CDrawingSettingsDialog::TemplateId() const {
    return IDD_DRAWING_SETTINGS;
}

const std::u16string& CDrawingSettingsDialog::Text(unsigned controlId) const {
    static const std::u16string kNone;
    const std::size_t i = IndexOf(kEdits, controlId);
    return i < m_texts.size() ? m_texts[i] : kNone;
}

void CDrawingSettingsDialog::SetText(unsigned controlId, std::u16string text) {
    const std::size_t i = IndexOf(kEdits, controlId);
    if (i < m_texts.size()) m_texts[i] = std::move(text);
}

bool CDrawingSettingsDialog::Checked(unsigned controlId) const {
    const std::size_t i = IndexOf(kChecks, controlId);
    return i < m_checks.size() && m_checks[i];
}

void CDrawingSettingsDialog::SetChecked(unsigned controlId, bool checked) {
    const std::size_t i = IndexOf(kChecks, controlId);
    if (i < m_checks.size()) m_checks[i] = checked;
}

bool CDrawingSettingsDialog::Refuse(unsigned controlId, std::u16string message) {
    m_refusedControl = controlId;
    SetValidationMessage(std::move(message));
    return false;
}

void CDrawingSettingsDialog::OnOK() {
    SetValidationMessage({});
    m_refusedControl = 0;
    // Every coordinate within what a point can be typed as, so that Zoom All and the grid
    // always have a view they can draw.
    std::array<double, kEdits.size()> numbers{};
    for (std::size_t i = 0; i < kEdits.size(); ++i) {
        const bool step =
            kEdits[i] == IDC_SETTINGS_GRID_STEP || kEdits[i] == IDC_SETTINGS_SNAP_STEP;
        const double low = step ? kMinSettingsStep : -kMaxTypedCoordinate;
        std::u16string message;
        const std::optional<double> number =
            ExchangeNumber(m_texts[i], low, kMaxTypedCoordinate, message);
        if (!number) {
            Refuse(kEdits[i], std::move(message));
            return;
        }
        numbers[i] = m_texts[i] == m_shownTexts[i] ? m_shownValues[i] : *number;
    }
    // Limits that enclose nothing would give Zoom All a view of no size.
    if (numbers[2] <= numbers[0] || numbers[3] <= numbers[1]) {
        Refuse(numbers[2] <= numbers[0] ? IDC_SETTINGS_UPPER_RIGHT_X : IDC_SETTINGS_UPPER_RIGHT_Y,
               std::u16string(LoadString(IDS_MSG_LIMITS_ORDER)));
        return;
    }
    m_accepted = {{numbers[0], numbers[1]},
                  {numbers[2], numbers[3]},
                  {numbers[4], numbers[5]},
                  numbers[6],
                  numbers[7],
                  m_checks[0],
                  m_checks[1],
                  m_checks[2],
                  m_checks[3]};
    EndDialog(1);
}

void CDrawingSettingsDialog::StoreIn(CDrawingSettings& settings) const {
    settings.limitsLowerLeft = m_accepted.lowerLeft;
    settings.limitsUpperRight = m_accepted.upperRight;
    settings.basePoint = m_accepted.base;
    settings.gridStep = m_accepted.gridStep;
    settings.snapStep = m_accepted.snapStep;
    settings.gridOn = m_accepted.gridOn;
    settings.snapOn = m_accepted.snapOn;
    settings.objectSnapOn = m_accepted.objectSnap;
}
