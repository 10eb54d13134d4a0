// The Ellipse commands: centre or axis, the other axis distance, start and end angle; one
// ellipse after another until Stop.
#include <cmath>
#include <memory>

#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/circle_entity.h"
#include "model/ellipse_entity.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

constexpr CPointPrompt kOtherAxisPrompt{IDS_ELLIPSE_OTHER_AXIS, IDS_ELLIPSE_OTHER_AXIS_LONG,
                                        DistanceValue};
constexpr CPointPrompt kStartPrompt{IDS_ELLIPSE_START_ANGLE, IDS_ELLIPSE_START_ANGLE_LONG,
                                    AngleValue};
constexpr CPointPrompt kEndPrompt{IDS_ELLIPSE_END_ANGLE, IDS_ELLIPSE_END_ANGLE_LONG, AngleValue};

// The end of the major axis and a point at the minor radius from the centre.
struct CEllipseAxes {
    CDrawPoint major;
    CDrawPoint minor;
};

// From the axis end h and the other axis point u. When u is the farther one the major axis
// lies across c-h with the length of c-u, so that the ellipse is the one of the axes entered
// the other way round; u's own direction does not turn it.
CEllipseAxes AxesOf(const CDrawPoint& c, const CDrawPoint& h, const CDrawPoint& u) {
    const double axis = Distance(c, h);
    const double other = Distance(c, u);
    if (axis / other >= 1.0) return {h, u};
    const CDrawPoint across{-(h.y - c.y), h.x - c.x};
    return {c + across * (other / axis), h};
}

// The angle seen from c, measured from the major axis end.
double AngleFromAxis(const CDrawPoint& c, const CDrawPoint& major, const CDrawPoint& p) {
    return AngleOf(c, p) - AngleOf(c, major);
}

}  // namespace

void DrawEllipses(CVelmarCADView& view, EllipseMode mode) {
    const CDrawingSettings& settings = view.Document().Settings();
    const bool centreMode = mode == EllipseMode::centreAxis;
    const CPointPrompt firstPrompt =
        centreMode ? CPointPrompt{IDS_ELLIPSE_CENTER, IDS_ELLIPSE_CENTER_LONG, Continuous}
                   : CPointPrompt{IDS_ELLIPSE_AXIS_FIRST, IDS_ELLIPSE_AXIS_FIRST_LONG, Continuous};
    const CPointPrompt axisPrompt =
        centreMode ? CPointPrompt{IDS_ELLIPSE_AXIS_END, IDS_ELLIPSE_AXIS_END_LONG, NoDefault}
                   : CPointPrompt{IDS_ELLIPSE_AXIS_SECOND, IDS_ELLIPSE_AXIS_SECOND_LONG, NoDefault};
    // Anything but Stop at the first point goes on with the point given last.
    CDrawPoint first;
    for (;;) {
        const CPointAnswer firstAnswer = RequestFirstPoint(
            view, firstPrompt.shortPrompt, firstPrompt.longPrompt, firstPrompt.flags);
        // A loop that ended (the program is quitting) ends the command too.
        if (StopsCommand(firstAnswer.result)) return;
        if (firstAnswer.result == PointResult::PointGiven) first = *firstAnswer;

        const CPointAnswer axisEnd = RequestPointAwayFromBase(
            view, first, first, axisPrompt, [&](const CDrawPoint& pointer) {
                return MakePreview(
                    std::make_unique<CCircleEntity>(first, pointer, !centreMode, settings),
                    std::make_unique<CLineEntity>(first, pointer, settings));
            });
        if (axisEnd.result != PointResult::PointGiven) return;
        const CDrawPoint h = *axisEnd;
        const CDrawPoint c = centreMode ? first : (first + h) * 0.5;

        const CPointAnswer u =
            RequestPointAwayFromBase(view, c, h, kOtherAxisPrompt, [&](const CDrawPoint& pointer) {
                const CEllipseAxes axes = AxesOf(c, h, pointer);
                return MakePreview(
                    std::make_unique<CEllipseEntity>(c, axes.major, axes.minor, 0.0, kPi, settings),
                    std::make_unique<CEllipseEntity>(c, axes.major, axes.minor, kPi, 0.0, settings),
                    std::make_unique<CLineEntity>(c, pointer, settings));
            });
        if (!u) return;
        const CEllipseAxes axes = AxesOf(c, h, *u);

        const CPointAnswer s = RequestWithPreview(
            view, c, axes.major, kStartPrompt, PreviewRule::always, [&](const CDrawPoint& pointer) {
                const double angle = AngleFromAxis(c, axes.major, pointer);
                return MakePreview(std::make_unique<CEllipseEntity>(c, axes.major, axes.minor,
                                                                    angle, angle, settings),
                                   std::make_unique<CLineEntity>(c, pointer, settings));
            });
        if (!s) return;
        const double startAngle = AngleFromAxis(c, axes.major, *s);

        const CPointAnswer e = RequestWithPreview(
            view, c, axes.major, kEndPrompt, PreviewRule::always, [&](const CDrawPoint& pointer) {
                return MakePreview(std::make_unique<CEllipseEntity>(
                                       c, axes.major, axes.minor, startAngle,
                                       AngleFromAxis(c, axes.major, pointer), settings),
                                   std::make_unique<CLineEntity>(c, pointer, settings));
            });
        if (!e) return;
        // The default end closes the ellipse.
        const double endAngle =
            e.result == PointResult::DefaultChosen ? kTwoPi : AngleFromAxis(c, axes.major, *e);
        AddNewEntity(view, std::make_unique<CEllipseEntity>(c, axes.major, axes.minor, startAngle,
                                                            endAngle, settings));
    }
}
