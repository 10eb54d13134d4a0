// The polyline options panel: its fields, their checks, and when closing is offered.
#include "commands/polyline_options.h"

#include "commands/keypad_dialog.h"
#include "model/polyline_entity.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The message that refuses a width, 0 for none. Half a width lies on either side of a point,
// which may itself be as far out as a typed coordinate.
unsigned WidthRefusal(double width) {
    if (width < 0) return IDS_MSG_WIDTH_NEGATIVE;
    if (!(width <= kMaxTypedCoordinate)) return IDS_MSG_WIDTH_TOO_LARGE;
    return 0;
}

// The width a field holds, or the id of the message that refuses it.
std::optional<double> ParseWidth(const std::u16string& text, unsigned& refusal) {
    const std::optional<double> width = CKeypadDialog::ParseNumber(text);
    refusal = width ? WidthRefusal(*width) : IDS_MSG_ENTER_NUMBER;
    if (refusal != 0) return std::nullopt;
    return width;
}

}  // namespace

unsigned CPolylineOptionsPanel::TemplateId() const {
    return IDD_POLYLINE_OPTIONS;
}

void CPolylineOptionsPanel::OnInitDialog() {
    m_startText = CKeypadDialog::FormatNumber(m_startWidth);
    m_endText = CKeypadDialog::FormatNumber(m_endWidth);
    m_chosenKind = m_kind;
    m_closeRequested = false;
    m_refused = 0;
}

std::optional<std::u16string> CPolylineOptionsPanel::Validate() {
    unsigned refusal = 0;
    const std::optional<double> start = ParseWidth(m_startText, refusal);
    m_refused = start ? 0 : IDC_POLYLINE_START_WIDTH;
    const std::optional<double> end = start ? ParseWidth(m_endText, refusal) : std::nullopt;
    if (start && !end) m_refused = IDC_POLYLINE_END_WIDTH;
    if (!start || !end) {
        // A close that the fields refused is not asked any more.
        m_closeRequested = false;
        return std::u16string(LoadString(refusal));
    }
    m_startWidth = *start;
    m_endWidth = *end;
    m_kind = m_chosenKind;
    return std::nullopt;
}

PanelCommand CPolylineOptionsPanel::OnCommand(unsigned commandId) {
    switch (commandId) {
        case IDC_POLYLINE_LINE:
            ChooseKind(PolylineSegmentKind::line);
            return PanelCommand::handled;
        case IDC_POLYLINE_TANGENT_ARC:
            ChooseKind(PolylineSegmentKind::tangentArc);
            return PanelCommand::handled;
        case IDC_POLYLINE_CENTER_ARC:
            ChooseKind(PolylineSegmentKind::centreArc);
            return PanelCommand::handled;
        case IDC_POLYLINE_CLOSE:
            if (!CanClose()) return PanelCommand::handled;
            m_closeRequested = true;
            return PanelCommand::endOnScreen;
        default:
            return PanelCommand::unknown;
    }
}

void CPolylineOptionsPanel::BeginRun(double width) {
    // A drawing may come with any number there; one the fields would refuse starts at 0.
    if (WidthRefusal(width) != 0) width = 0;
    m_startWidth = width;
    m_endWidth = width;
    m_closeRequested = false;
}

bool CPolylineOptionsPanel::CanClose() const {
    if (!m_polyline) return false;
    const size_t segments = m_polyline->children.Count();
    return segments >= 2 ||
           (segments == 1 && m_polyline->children.Head()->entity->AsArcSegment() != nullptr);
}

bool CPolylineOptionsPanel::TakeCloseRequest() {
    const bool requested = m_closeRequested;
    m_closeRequested = false;
    return requested;
}
