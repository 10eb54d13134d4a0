// The coordinate input dialog: its labels and controls by request, the exchange of its edits,
// and the point computed from what was typed.
#include "commands/coordinate_dialog.h"

#include <cmath>
#include <tuple>

#include "commands/point_request.h"
#include "model/geometry.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The template's own caption of the check box that angle and distance requests relabel.
constexpr char16_t kPolarCaption[] = u"Polar";

// Angles show in degrees to this multiple.
constexpr double kAnglePrecision = 1e-4;

// Unit vector at the angle, which ComputeResult scales by a length or adds to the base as it is.
CDrawPoint Direction(double radians) {
    return {std::cos(radians), std::sin(radians)};
}

// Written with <= so that NaN fails as well as infinity: a comparison with NaN is false.
bool IsDrawable(const CDrawPoint& p) {
    return std::fabs(p.x) <= kMaxTypedCoordinate && std::fabs(p.y) <= kMaxTypedCoordinate;
}

std::u16string Text(unsigned id) {
    return std::u16string(LoadString(id));
}

}  // namespace

// With NoBase the base becomes the origin, whatever the caller passed, so default angles and
// distances are measured from (0, 0). AngleValue wins when both value flags are set.
CCoordinateDialog::CCoordinateDialog(const CDrawPoint& base, const CDrawPoint& defaultPoint,
                                     unsigned longPromptId, unsigned flags, IOptionsPanel* panel)
    : CKeypadDialog(IDR_MENUBAR_COORDINATE_DIALOG, kHelpSpecifyPoints),
      m_base((flags & NoBase) ? CDrawPoint() : base),
      m_result(RoundPoint(defaultPoint, kDisplayPrecision)),
      m_prompt(Text(longPromptId)),
      m_flags(flags),
      m_kind((flags & AngleValue)      ? ValueKind::angle
             : (flags & DistanceValue) ? ValueKind::distance
                                       : ValueKind::point),
      m_panel(panel),
      m_firstLabel(Text(IDS_LABEL_X)),
      m_secondLabel(Text(IDS_LABEL_Y)),
      m_polarCaption(kPolarCaption) {}

CCoordinateDialog::CCoordinateDialog(const CPointRequest& request)
    : CCoordinateDialog(request.base, request.defaultPoint, request.longPrompt, request.flags,
                        request.panel) {}

unsigned CCoordinateDialog::TemplateId() const {
    return IDD_COORDINATE;
}

// m_first and m_second are set before ExchangeData writes them to the edits, and the texts have to
// be there before RememberShownPoint copies them.
void CCoordinateDialog::OnInitDialog() {
    if (m_panel) m_panel->OnInitDialog();
    const bool noBase = (m_flags & NoBase) != 0;
    const bool noDefault = (m_flags & NoDefault) != 0;
    if (m_kind != ValueKind::point) {
        m_relativeVisible = !noBase;
        m_polarCaption = Text(IDS_LABEL_BY_POINT);
    }
    switch (m_kind) {
        case ValueKind::angle:
            if (!noDefault) {
                // The angle shown is the direction from the base to the default point: base (0, 0)
                // and default (1, 1) show 45.
                m_first = RoundToPrecision(AngleOf(m_base, m_result) / kRadiansPerDegree,
                                           kAnglePrecision);
            }
            m_second = 0;
            break;
        case ValueKind::distance:
            // Base (0, 0) and default (3, 4) show 5.
            if (!noDefault) m_first = Distance(m_base, m_result);
            m_second = 0;
            break;
        case ValueKind::point:
            m_first = m_result.x;
            m_second = m_result.y;
            break;
    }
    // Without a base SetRelative and SetPolar do nothing, so both modes stay as they were and
    // ComputeResult never adds a typed offset to a base that was not given.
    m_modesEnabled = !noBase;
    UpdateLabels();
    ExchangeData(false);
    // Pairs the texts with the default point, so a mode change before any typing starts from that
    // point and not from its formatted numbers.
    if (!noDefault) RememberShownPoint(m_result);
}

// One value is enough only when an angle or a distance is typed directly; the offset and "By
// point" modes need two. The later exchange and conversion steps depend on m_secondVisible being
// set here.
void CCoordinateDialog::UpdateLabels() {
    const bool single = m_kind != ValueKind::point && !m_relative && !m_polar;
    m_secondVisible = !single;
    if (m_relative) {
        m_firstLabel = Text(IDS_LABEL_DX);
        m_secondLabel = Text(IDS_LABEL_DY);
    } else if (m_polar && m_kind == ValueKind::point) {
        // On a point request the polar box means angle and length. On an angle or distance request
        // the same box means "By point" and falls through to the X and Y labels.
        m_firstLabel = Text(IDS_LABEL_ANGLE);
        m_secondLabel = Text(IDS_LABEL_LENGTH);
    } else if (single) {
        m_firstLabel = Text(m_kind == ValueKind::angle ? IDS_LABEL_ANGLE : IDS_LABEL_LENGTH);
        m_secondLabel = Text(IDS_LABEL_LENGTH);
    } else {
        m_firstLabel = Text(IDS_LABEL_X);
        m_secondLabel = Text(IDS_LABEL_Y);
    }
}

// Checking one mode clears the other, so relative and polar are never both on.
void CCoordinateDialog::SetRelative(bool checked) {
    if (!m_modesEnabled || checked == m_relative) return;
    ChangeMode(checked, checked ? false : m_polar);
}

void CCoordinateDialog::SetPolar(bool checked) {
    if (!m_modesEnabled || checked == m_polar) return;
    ChangeMode(checked ? false : m_relative, checked);
}

// The order matters: the point is read under the old mode, then the flags and the visible edits
// change, then it is written under the new one. With base (10, 10), a point request showing 13 and
// 14 turns to 3 and 4 as relative, or to 53.1301 and 5 as polar.
void CCoordinateDialog::ChangeMode(bool relative, bool polar) {
    // Numbers left as they were would mean another point in the new mode: absolute values
    // taken as offsets, or no second value where "By point" needs one.
    const std::optional<CDrawPoint> shown = ShownPoint();
    m_relative = relative;
    m_polar = polar;
    m_modeChanged = true;
    UpdateLabels();
    ShowPoint(shown);
}

// Texts unchanged since they were written give back the remembered point, so switching modes to
// and fro does not pile up rounding. A hidden second edit is not compared, as it may hold text
// from an earlier mode.
std::optional<CDrawPoint> CCoordinateDialog::ShownPoint() const {
    if (m_writtenPoint && m_firstText == m_writtenFirst &&
        (!m_secondVisible || m_secondText == m_writtenSecond)) {
        return m_writtenPoint;
    }
    // Text that is no number yields no point, and ShowPoint then empties both edits.
    const std::optional<double> first = ParseNumber(m_firstText);
    if (!first) return std::nullopt;
    double second = 0;
    if (m_secondVisible) {
        const std::optional<double> typed = ParseNumber(m_secondText);
        if (!typed) return std::nullopt;
        second = *typed;
    }
    // With a single value second stays 0, and ComputeResult does not use it in that case.
    return ComputeResult(*first, second);
}

// The inverse of ComputeResult for the current mode, to within the display rounding.
void CCoordinateDialog::ShowPoint(const std::optional<CDrawPoint>& point) {
    if (!point) {
        m_firstText.clear();
        m_secondText.clear();
        // Otherwise a later look at the edits could be matched against a point no longer shown.
        m_writtenPoint.reset();
        return;
    }
    const CDrawPoint& b = m_base;
    const CDrawPoint& p = *point;
    const auto coordinate = [](double value) { return RoundToPrecision(value, kDisplayPrecision); };
    const double degrees = RoundToPrecision(AngleOf(b, p) / kRadiansPerDegree, kAnglePrecision);
    double first = 0;
    double second = 0;
    if (m_relative) {
        first = coordinate(p.x - b.x);
        second = coordinate(p.y - b.y);
    } else if (m_polar && m_kind == ValueKind::point) {
        first = degrees;
        second = coordinate(Distance(b, p));
    } else if (m_secondVisible) {
        // An absolute point, or an angle or distance given by its point.
        first = coordinate(p.x);
        second = coordinate(p.y);
    } else {
        // The command reads an angle or a distance back from the base point alone.
        first = m_kind == ValueKind::angle ? degrees : coordinate(Distance(b, p));
    }
    m_firstText = FormatNumber(first);
    if (m_secondVisible) m_secondText = FormatNumber(second);
    // Keeps the whole point, including what the text has lost. With base (0, 0), the point (3, 4)
    // shows as distance 5, which alone would compute to (5, 0); switching to "By point" with the 5
    // untouched shows 3 and 4 again.
    RememberShownPoint(p);
}

void CCoordinateDialog::RememberShownPoint(const CDrawPoint& point) {
    m_writtenPoint = point;
    m_writtenFirst = m_firstText;
    m_writtenSecond = m_secondText;
}

// Moves the numbers to the edits, or with saving parses the edits into the numbers.
bool CCoordinateDialog::ExchangeData(bool saving) {
    // With NoDefault the opening write is left out, so the edits do not show a value nobody gave;
    // saving reads them in any case.
    const bool first = m_modeChanged || !(m_flags & NoDefault) || saving;
    const bool second = first && (m_kind == ValueKind::point || m_relative || m_polar);
    if (!saving) {
        if (first) m_firstText = FormatNumber(m_first);
        if (second) m_secondText = FormatNumber(m_second);
        return true;
    }
    // The first bad text stops the loop. A bad second value can leave m_first already replaced,
    // but OnOK then returns before computing a point from it.
    for (const auto& [exchanged, text, value] : {std::tuple{first, &m_firstText, &m_first},
                                                 std::tuple{second, &m_secondText, &m_second}}) {
        if (!exchanged) continue;
        const std::optional<double> number = ParseNumber(*text);
        if (!number) {
            SetValidationMessage(Text(IDS_MSG_ENTER_NUMBER));
            return false;
        }
        *value = *number;
    }
    return true;
}

bool CCoordinateDialog::ValidatePanel() {
    if (!m_panel) return true;
    if (std::optional<std::u16string> failure = m_panel->Validate()) {
        SetValidationMessage(std::move(*failure));
        return false;
    }
    return true;
}

// Turns the edits' values into a point in every mode. An angle comes back as the point one unit
// from the base in that direction, a distance as a point that far from the base.
CDrawPoint CCoordinateDialog::ComputeResult(double f, double s) const {
    const CDrawPoint& b = m_base;
    // Without a base the modes cannot be checked: the values are absolute.
    switch (m_kind) {
        case ValueKind::point:
            // Base (1, 1), angle 90 and length 2 give (1, 3).
            if (m_polar) return b + s * Direction(f * kRadiansPerDegree);
            if (m_relative) return b + CDrawPoint(f, s);
            return {f, s};
        case ValueKind::angle:
            // Only the direction of the typed point counts: base (0, 0) and point (0, 5) give (0,
            // 1).
            if (m_polar) return b + Direction(AngleOf(b, {f, s}));
            if (m_relative) return b + Direction(SafeAtan2(s, f));
            return b + Direction(f * kRadiansPerDegree);
        case ValueKind::distance:
            if (m_relative) return b + CDrawPoint(f, s);
            if (m_polar) return {f, s};
            // A plain distance has no direction, so it is laid along the x axis.
            return {b.x + f, b.y};
    }
    return m_result;
}

// m_result changes only after the numbers, the panel and the range have all passed; a failure
// leaves its message and the dialog open.
void CCoordinateDialog::OnOK() {
    SetValidationMessage({});
    if (!ExchangeData(true) || !ValidatePanel()) return;
    const CDrawPoint result = ComputeResult(m_first, m_second);
    // Finite values can still give a point far past any sheet (or past the double range),
    // which no entity could be drawn or measured with.
    if (!IsDrawable(result)) {
        SetValidationMessage(Text(IDS_MSG_POINT_TOO_FAR));
        return;
    }
    m_result = result;
    EndDialog(1);
}

// The edits are not parsed, so a half-typed number does not keep the user from picking on screen,
// and m_result stays as it was. The panel still has to validate.
void CCoordinateDialog::OnScreen() {
    SetValidationMessage({});
    if (!ValidatePanel()) return;
    EndDialog(ID_ON_SCREEN);
}

bool CCoordinateDialog::OnCommand(unsigned commandId) {
    SetValidationMessage({});
    if (commandId == ID_ON_SCREEN || commandId == IDC_COORD_SPECIFY_ON_SCREEN) {
        OnScreen();
        return true;
    }
    // On-screen commands were taken above, before the panel sees the id; without a panel, or when
    // it does not know the id, the base dialog gets it.
    switch (m_panel ? m_panel->OnCommand(commandId) : PanelCommand::unknown) {
        case PanelCommand::unknown:
            break;
        case PanelCommand::handled:
            return true;
        case PanelCommand::endOnScreen:
            // Goes through OnScreen so that the panel's own request to end is validated too.
            OnScreen();
            return true;
    }
    return CKeypadDialog::OnCommand(commandId);
}
