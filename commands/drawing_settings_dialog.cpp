// The drawing settings dialog's fields: filled from the settings and the undo limits, checked
// on OK.
#include "commands/drawing_settings_dialog.h"

#include <algorithm>
#include <optional>
#include <string>

#include "commands/coordinate_dialog.h"
#include "commands/number_field.h"
#include "model/undo_journal.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// An id that is not in the list gives N, one past the last index, so callers must compare the
// result with the array's size before indexing with it.
template <std::size_t N>
std::size_t IndexOf(const std::array<unsigned, N>& ids, unsigned controlId) {
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), controlId) - ids.begin());
}

// Copying char by char into UTF-16 is enough here because std::to_string of an unsigned value
// yields only the digits 0 to 9.
std::u16string Decimal(std::size_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// A whole number from 1 to most, else nothing and the message saying the range.
std::optional<std::size_t> ExchangeCount(std::u16string_view text, std::size_t most,
                                         std::u16string& message) {
    // ParseUnsigned already turns away signs and fractions, but it takes "0", which the lower
    // bound below refuses.
    const std::optional<uint32_t> number = CKeypadDialog::ParseUnsigned(text);
    if (!number || *number < 1 || *number > most) {
        message = FormatPositional(LoadString(IDS_MSG_ENTER_INTEGER_RANGE), {u"1", Decimal(most)});
        return std::nullopt;
    }
    return *number;
}

}  // namespace

CDrawingSettingsDialog::CDrawingSettingsDialog(const CDrawingSettings& settings,
                                               bool whiteBackground, const CUndoLimits& undo)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpDrawingSettings), m_acceptedUndo(undo) {
    // The order must be that of kEdits: the loop below pairs value and edit by index alone, and
    // OnOK reads the numbers back by the same positions.
    const double values[] = {settings.limitsLowerLeft.x,  settings.limitsLowerLeft.y,
                             settings.limitsUpperRight.x, settings.limitsUpperRight.y,
                             settings.basePoint.x,        settings.basePoint.y,
                             settings.gridStep,           settings.snapStep};
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        m_shownValues[i] = values[i];
        m_shownTexts[i] = m_texts[i] = FormatNumber(values[i]);
    }
    // Same order as kChecks; OnOK copies the switches out by these indices.
    m_checks = {settings.gridOn, settings.snapOn, settings.objectSnapOn, whiteBackground};
    // A journal held to less than a megabyte (a test's) shows the least the field takes.
    m_undoTexts = {Decimal(undo.levels), Decimal(std::max<std::size_t>(1, undo.bytes >> 20))};
}

unsigned CDrawingSettingsDialog::TemplateId() const {
    return IDD_DRAWING_SETTINGS;
}

const std::u16string& CDrawingSettingsDialog::Text(unsigned controlId) const {
    // Static because the function returns a reference, which must outlive the call for an unknown
    // id too.
    static const std::u16string kNone;
    const std::size_t i = IndexOf(kEdits, controlId);
    if (i < m_texts.size()) return m_texts[i];
    const std::size_t undo = IndexOf(kUndoEdits, controlId);
    return undo < m_undoTexts.size() ? m_undoTexts[undo] : kNone;
}

void CDrawingSettingsDialog::SetText(unsigned controlId, std::u16string text) {
    // The two id lists are searched in turn; an id in neither leaves every text as it was.
    const std::size_t i = IndexOf(kEdits, controlId);
    const std::size_t undo = IndexOf(kUndoEdits, controlId);
    if (i < m_texts.size())
        m_texts[i] = std::move(text);
    else if (undo < m_undoTexts.size())
        m_undoTexts[undo] = std::move(text);
}

bool CDrawingSettingsDialog::Checked(unsigned controlId) const {
    const std::size_t i = IndexOf(kChecks, controlId);
    // The bound is tested first, so an unknown id reads as unchecked instead of indexing past the
    // array.
    return i < m_checks.size() && m_checks[i];
}

void CDrawingSettingsDialog::SetChecked(unsigned controlId, bool checked) {
    const std::size_t i = IndexOf(kChecks, controlId);
    if (i < m_checks.size()) m_checks[i] = checked;
}

// Only notes the message and the control. The dialog stays open because OnOK returns right after
// the call, before it reaches EndDialog.
bool CDrawingSettingsDialog::Refuse(unsigned controlId, std::u16string message) {
    m_refusedControl = controlId;
    SetValidationMessage(std::move(message));
    return false;
}

// Checks run in field order and stop at the first refusal. The accepted values are assigned only
// after the last check, so a refused OK leaves them untouched.
void CDrawingSettingsDialog::OnOK() {
    SetValidationMessage({});
    m_refusedControl = 0;
    // Every coordinate within what a point can be typed as, so that Zoom All and the grid
    // always have a view they can draw.
    std::array<double, kEdits.size()> numbers{};
    for (std::size_t i = 0; i < kEdits.size(); ++i) {
        const bool step =
            kEdits[i] == IDC_SETTINGS_GRID_STEP || kEdits[i] == IDC_SETTINGS_SNAP_STEP;
        // Limits and base point may be negative, a step may not.
        const double low = step ? kMinSettingsStep : -kMaxTypedCoordinate;
        std::u16string message;
        const std::optional<double> number =
            ExchangeNumber(m_texts[i], low, kMaxTypedCoordinate, message);
        if (!number) {
            Refuse(kEdits[i], std::move(message));
            return;
        }
        // A value of 1/3 shows as 0.333333333333333, which parses to a slightly different double;
        // while the text equals the one shown, the stored value is used. The range check above
        // applies to untouched edits as well.
        numbers[i] = m_texts[i] == m_shownTexts[i] ? m_shownValues[i] : *number;
    }
    // Limits that enclose nothing would give Zoom All a view of no size.
    if (numbers[2] <= numbers[0] || numbers[3] <= numbers[1]) {
        // Equal coordinates count as wrong order: corners (0, 0) and (10, 0) pass in x and are
        // refused at the upper-right Y. When both axes fail, X gets the focus.
        Refuse(numbers[2] <= numbers[0] ? IDC_SETTINGS_UPPER_RIGHT_X : IDC_SETTINGS_UPPER_RIGHT_Y,
               std::u16string(LoadString(IDS_MSG_LIMITS_ORDER)));
        return;
    }
    std::u16string message;
    // Where the window does not show the undo edits, their texts are still the constructor's and
    // pass through the same checks.
    const std::optional<std::size_t> levels =
        ExchangeCount(m_undoTexts[0], CUndoJournal::kMaxLevels, message);
    if (!levels) {
        Refuse(kUndoEdits[0], std::move(message));
        return;
    }
    const std::optional<std::size_t> megabytes =
        ExchangeCount(m_undoTexts[1], static_cast<std::size_t>(kMaxUndoMegabytes), message);
    if (!megabytes) {
        Refuse(kUndoEdits[1], std::move(message));
        return;
    }
    // Megabytes become bytes by the shift: 16 gives 16777216. The constructor's shift the other
    // way rounds down, so a limit of 1.5 megabytes shows as 1 and is accepted as 1048576 bytes.
    m_acceptedUndo = {*levels, *megabytes << 20};
    // Positional initialisation: the order must follow the members of CValues, where swapped
    // switches would still compile.
    m_accepted = {{numbers[0], numbers[1]},
                  {numbers[2], numbers[3]},
                  {numbers[4], numbers[5]},
                  numbers[6],
                  numbers[7],
                  m_checks[0],
                  m_checks[1],
                  m_checks[2],
                  m_checks[3]};
    // OpenDrawingSettings stores the values only when the dialog ends with 1.
    EndDialog(1);
}

// Call only after an accepted OK, since until then the steps held here are 0. The caller records
// the old settings for undo first, as this overwrites them. The background is not part of
// CDrawingSettings and is fetched through WhiteBackground().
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
