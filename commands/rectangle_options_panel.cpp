// The rectangle options panel's fields, and the rectangle outline of each kind of corner.
#include "commands/rectangle_options_panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/arc_segment.h"
#include "model/drawing_settings.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

using Construction = CArcEntity::Construction;

// One piece of the outline in the order of travel: a line from -> to, or a quarter arc about
// centre from -> to.
struct CPiece {
    CDrawPoint from;
    CDrawPoint to;
    bool arc = false;
    CDrawPoint centre;
};

bool Acceptable(double value) {
    return value >= 0.0 && value <= kMaxRectangleValue;
}

std::u16string RangeMessage() {
    return FormatPositional(
        LoadString(IDS_MSG_ENTER_NUMBER_RANGE),
        {CKeypadDialog::FormatNumber(0.0), CKeypadDialog::FormatNumber(kMaxRectangleValue)});
}

// A side the corners leave no longer than this share of the rectangle's size and place has no
// length: distances that add up to the width in decimals leave a rounding of a few units in
// the last place, which would be a segment that no joint can be mitred on.
constexpr double kSideRoundingShare = 1e-12;

// The outline of the rectangle P, (Q.x, P.y), Q, (P.x, Q.y) with each corner cut back by
// `arriving` on the side that runs into it and by `leaving` on the side that runs out of it
// (nothing cut when both are 0); the cut is a line, or with fillet a quarter arc about the
// point inside the corner. A side left without length is left out, the corners on either
// side of it meeting in one point.
std::vector<CPiece> CutCorners(const CDrawPoint& p, const CDrawPoint& q, double arriving,
                               double leaving, bool fillet) {
    const double sx = p.x < q.x ? 1.0 : -1.0;
    const double sy = p.y < q.y ? 1.0 : -1.0;
    // The corners in order of travel, each with the unit directions of the side running into
    // it and of the side running out of it.
    struct CCorner {
        CDrawPoint at;
        CDrawPoint in;
        CDrawPoint out;
    };
    const CCorner corners[] = {
        {p, {0, -sy}, {sx, 0}},
        {{q.x, p.y}, {sx, 0}, {0, sy}},
        {q, {0, sy}, {-sx, 0}},
        {{p.x, q.y}, {-sx, 0}, {0, -sy}},
    };
    const double w = std::fabs(q.x - p.x);
    const double h = std::fabs(q.y - p.y);
    const double size = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(q.x), std::fabs(q.y)});
    const auto withoutLength = [&](double side) { return side <= kSideRoundingShare * size; };
    // Sides 0 and 2 run along x, 1 and 3 along y; side i runs from corner i to corner i + 1.
    const bool acrossLeft = withoutLength(w - (arriving + leaving));
    const bool upLeft = withoutLength(h - (arriving + leaving));
    const bool leftOut[] = {acrossLeft, upLeft, acrossLeft, upLeft};
    const bool cut = arriving > 0 || leaving > 0;
    CDrawPoint from[4];
    CDrawPoint to[4];
    for (size_t i = 0; i < 4; ++i) {
        from[i] = corners[i].at - arriving * corners[i].in;
        to[i] = corners[i].at + leaving * corners[i].out;
    }
    for (size_t i = 0; i < 4; ++i) {
        const size_t next = (i + 1) % 4;
        if (!leftOut[i]) continue;
        from[next] = to[i];
        if (!cut) to[next] = from[next];
    }
    std::vector<CPiece> pieces;
    for (size_t i = 0; i < 4; ++i) {
        if (cut)
            pieces.push_back({from[i], to[i], fillet,
                              corners[i].at + leaving * corners[i].out - arriving * corners[i].in});
        if (!leftOut[i]) pieces.push_back({to[i], from[(i + 1) % 4], false, {}});
    }
    return pieces;
}

}  // namespace

std::unique_ptr<CPolylineEntity> MakeRectangle(const CDrawPoint& p, const CDrawPoint& q,
                                               const CRectangleOptions& options,
                                               const CDrawingSettings& settings) {
    const double w = std::fabs(q.x - p.x);
    const double h = std::fabs(q.y - p.y);
    const double d1 = options.firstDistance;
    const double d2 = options.secondDistance;
    const double r = options.radius;
    // A cut of size 0 is a square corner: made as one, it leaves no piece without length.
    const bool chamfer = options.corners == RectangleCorners::chamfer && d1 > 0 && d2 > 0 &&
                         w >= d1 + d2 && h >= d1 + d2;
    const bool fillet =
        options.corners == RectangleCorners::fillet && r > 0 && w >= 2 * r && h >= 2 * r;
    const std::vector<CPiece> pieces = chamfer  ? CutCorners(p, q, d1, d2, false)
                                       : fillet ? CutCorners(p, q, r, r, true)
                                                : CutCorners(p, q, 0, 0, false);
    // Travel runs counter-clockwise when the corners' x and y order agree.
    const bool counterClockwise = (p.x < q.x) == (p.y < q.y);
    auto rectangle = std::make_unique<CPolylineEntity>(settings);
    bool any = false;
    for (const CPiece& piece : pieces) {
        std::unique_ptr<CDrawEntity> segment;
        if (piece.arc) {
            // The arc runs counter-clockwise from its start angle: a clockwise corner is the
            // arc from its end, travelled backwards.
            auto arc = std::make_unique<CArcSegment>(
                piece.centre, counterClockwise ? piece.from : piece.to,
                counterClockwise ? piece.to : piece.from, options.width, options.width, settings,
                Construction::centreStartEnd);
            if (!counterClockwise) arc->Reverse();
            segment = std::move(arc);
        } else {
            auto line = std::make_unique<CLineSegment>(piece.from, piece.to, settings);
            line->startWidth = options.width;
            line->endWidth = options.width;
            segment = std::move(line);
        }
        rectangle->AddSegment(std::move(segment), false);
        any = true;
    }
    if (!any) return nullptr;
    rectangle->closed = 1;
    rectangle->RebuildJoins();
    return rectangle;
}

CRectangleOptionsPanel::CRectangleOptionsPanel() {
    ShowOptions();
}

unsigned CRectangleOptionsPanel::TemplateId() const {
    return IDD_RECTANGLE_OPTIONS;
}

void CRectangleOptionsPanel::OnInitDialog() {
    m_refusedControl = 0;
    ShowOptions();
}

void CRectangleOptionsPanel::ShowOptions() {
    m_widthText = CKeypadDialog::FormatNumber(m_options.width);
    m_firstText = CKeypadDialog::FormatNumber(m_options.firstDistance);
    m_secondText = CKeypadDialog::FormatNumber(m_options.secondDistance);
    m_radiusText = CKeypadDialog::FormatNumber(m_options.radius);
}

void CRectangleOptionsPanel::Load(const CDrawingSettings& settings) {
    const auto taken = [](double value) { return Acceptable(value) ? value : 0.0; };
    m_options.width = taken(settings.polylineWidth);
    m_options.firstDistance = taken(settings.chamferFirst);
    m_options.secondDistance = taken(settings.chamferSecond);
    m_refusedControl = 0;
    ShowOptions();
}

void CRectangleOptionsPanel::StoreIn(CDrawingSettings& settings) const {
    settings.polylineWidth = m_options.width;
    settings.chamferFirst = m_options.firstDistance;
    settings.chamferSecond = m_options.secondDistance;
}

std::optional<std::u16string> CRectangleOptionsPanel::Validate() {
    m_refusedControl = 0;
    struct CField {
        unsigned id;
        const std::u16string* text;
        double* value;
        bool used;
    };
    CRectangleOptions accepted = m_options;
    const CField fields[] = {
        {IDC_RECT_LINE_WIDTH, &m_widthText, &accepted.width, true},
        {IDC_RECT_FIRST_DISTANCE, &m_firstText, &accepted.firstDistance, DistancesShown()},
        {IDC_RECT_SECOND_DISTANCE, &m_secondText, &accepted.secondDistance, DistancesShown()},
        {IDC_RECT_RADIUS, &m_radiusText, &accepted.radius, RadiusShown()},
    };
    for (const CField& field : fields) {
        if (!field.used) continue;
        const std::optional<double> number = CKeypadDialog::ParseNumber(*field.text);
        std::optional<std::u16string> refusal;
        if (!number) {
            refusal = std::u16string(LoadString(IDS_MSG_ENTER_NUMBER));
        } else if (field.id == IDC_RECT_LINE_WIDTH && *number < 0) {
            refusal = std::u16string(LoadString(IDS_MSG_WIDTH_NEGATIVE));
        } else if (field.id == IDC_RECT_LINE_WIDTH && *number > kMaxRectangleValue) {
            refusal = std::u16string(LoadString(IDS_MSG_WIDTH_TOO_LARGE));
        } else if (!Acceptable(*number)) {
            refusal = RangeMessage();
        }
        if (refusal) {
            m_refusedControl = field.id;
            return refusal;
        }
        *field.value = *number;
    }
    m_options = accepted;
    ShowOptions();
    return std::nullopt;
}
