// Move, Copy, Rotate, Scale and Mirror: the selection changed by one transform, in place or as
// copies, its clones following the pointer as the preview.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/modify_bodies.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/selection.h"
#include "commands/transform_preview.h"
#include "commands/velmar_cad_view.h"
#include "model/draw_box.h"
#include "model/element_registry.h"
#include "model/geometry.h"
#include "model/velmar_cad_doc.h"
#include "platform/host.h"
#include "resources/string_ids.h"

namespace {

using Transform = CTransformPreview::Transform;
using Entities = CTransformPreview::Entities;

// A point request whose every move shows the sources transformed for that point.
CPointAnswer RequestTransformed(CVelmarCADView& view, const CDrawPoint& base,
                                const CPointPrompt& prompt, const Entities& sources,
                                const std::function<Transform(const CDrawPoint&)>& transformFor) {
    CTransformPreview preview(view, sources);
    return RequestFollowedBy(view, base, base, prompt, preview,
                             [&](const CDrawPoint& point) { preview.Show(transformFor(point)); });
}

// Selects; the selection set as a list, or empty when the selection ended otherwise.
Entities SelectSources(CVelmarCADView& view) {
    const PointResult result = SelectObjects(view, IDS_SELECT_OBJECTS);
    if (result != PointResult::DefaultChosen) return {};
    const CEntityList& selection = view.Document().Selection();
    return Entities(selection.begin(), selection.end());
}

void EndRun(CVelmarCADView& view) {
    view.Document().DeselectAll();
    view.InvalidateView();
}

// Each source cloned, transformed and appended unselected (records and marks are Add's).
void AppendTransformedCopies(CVelmarCADDoc& document, const Entities& sources,
                             const Transform& transform) {
    for (const CDrawEntity* source : sources) {
        std::unique_ptr<CDrawEntity> copy = CloneEntity(*source);
        copy->SetSelected(false);
        transform(*copy);
        document.Add(std::move(copy));
    }
}

// What tells Move, Rotate, Scale and Mirror apart.
struct CTransformCommand {
    CPointPrompt base;
    CPointPrompt second;
    // "Delete source objects?" (Yes: in place, No: transformed copies); 0 changes in place.
    unsigned question;
    Transform (*transformFor)(const CDrawPoint& base, const CDrawPoint& point);
    // A message refusing the point for these sources, or 0.
    unsigned (*refusal)(const Entities& sources, const CDrawPoint& base, const CDrawPoint& point);
};

Transform MoveFor(const CDrawPoint& base, const CDrawPoint& point) {
    const CDrawPoint offset = {point.x - base.x, point.y - base.y};
    return [offset](CDrawEntity& entity) { entity.Translate(offset); };
}

Transform RotateFor(const CDrawPoint& base, const CDrawPoint& point) {
    const CRotateTransform rotation = CRotateTransform::Towards(base, point);
    return [rotation](CDrawEntity& entity) { entity.Rotate(rotation); };
}

// The distance from the base is the factor; none at all leaves the size.
double ScaleFactor(const CDrawPoint& base, const CDrawPoint& point) {
    const double distance = Distance(base, point);
    return distance == 0.0 ? 1.0 : distance;
}

Transform ScaleFor(const CDrawPoint& base, const CDrawPoint& point) {
    const double factor = ScaleFactor(base, point);
    const CScaleTransform scaling(base, factor, factor);
    return [scaling](CDrawEntity& entity) { entity.Scale(scaling); };
}

// A factor that would carry finite geometry past the double range is refused: the drawing
// could hold it neither on screen nor in a file. Geometry already past it (a damaged file)
// does not refuse the factor.
unsigned ScaleRefusal(const Entities& sources, const CDrawPoint& base, const CDrawPoint& point) {
    const double factor = ScaleFactor(base, point);
    if (!std::isfinite(factor)) return IDS_MSG_SCALE_TOO_LARGE;
    for (const CDrawEntity* source : sources) {
        CDrawBox box;
        if (!source->GetExtents(box) || box.IsEmpty()) continue;
        const double reach =
            std::max({std::fabs(box.min.x - base.x), std::fabs(box.max.x - base.x),
                      std::fabs(box.min.y - base.y), std::fabs(box.max.y - base.y)});
        if (std::isfinite(reach) && !std::isfinite(reach * factor)) return IDS_MSG_SCALE_TOO_LARGE;
    }
    return 0;
}

// The reflection about the line through base and point: turned onto the x axis, flipped, and
// turned back.
Transform MirrorFor(const CDrawPoint& base, const CDrawPoint& point) {
    const double angle = AngleOf(base, point);
    const CRotateTransform down(base, -angle);
    const CRotateTransform up(base, angle);
    const CScaleTransform flip(base, 1.0, -1.0);
    return [down, up, flip](CDrawEntity& entity) {
        entity.Rotate(down);
        entity.Scale(flip);
        entity.Rotate(up);
    };
}

constexpr CTransformCommand kMove = {
    {IDS_MOVE_BASE, IDS_MOVE_BASE_LONG, Continuous},
    {IDS_MOVE_SECOND, IDS_MOVE_SECOND_LONG, NoDefault},
    0,
    MoveFor,
    nullptr,
};
constexpr CTransformCommand kRotate = {
    {IDS_ROTATE_BASE, IDS_ROTATE_BASE_LONG, Continuous},
    {IDS_ROTATE_ANGLE, IDS_ROTATE_ANGLE_LONG, NoDefault | AngleValue},
    IDS_MSG_ROTATE_DELETE_SOURCE,
    RotateFor,
    nullptr,
};
constexpr CTransformCommand kScale = {
    {IDS_SCALE_BASE, IDS_SCALE_BASE_LONG, Continuous},
    {IDS_SCALE_FACTOR, IDS_SCALE_FACTOR_LONG, NoDefault | DistanceValue},
    0,
    ScaleFor,
    ScaleRefusal,
};
constexpr CTransformCommand kMirror = {
    {IDS_MIRROR_FIRST, IDS_MIRROR_FIRST_LONG, Continuous},
    {IDS_MIRROR_SECOND, IDS_MIRROR_SECOND_LONG, NoDefault},
    IDS_MSG_MIRROR_DELETE_SOURCE,
    MirrorFor,
    nullptr,
};

// Selects, asks for the base and the second point with the preview, and applies the transform,
// until one of them ends otherwise.
void TransformSelection(CVelmarCADView& view, const CTransformCommand& command) {
    CVelmarCADDoc& document = view.Document();
    for (;;) {
        const Entities sources = SelectSources(view);
        if (sources.empty()) return;
        const CPointAnswer baseAnswer = RequestFirstPoint(
            view, command.base.shortPrompt, command.base.longPrompt, command.base.flags);
        if (baseAnswer.result != PointResult::PointGiven) return;
        const CDrawPoint base = *baseAnswer;
        CDrawPoint point;
        for (;;) {
            const CPointAnswer answer = RequestTransformed(
                view, base, command.second, sources,
                [&](const CDrawPoint& p) { return command.transformFor(base, p); });
            if (answer.result != PointResult::PointGiven) return;
            point = *answer;
            const unsigned refusal = command.refusal ? command.refusal(sources, base, point) : 0;
            if (refusal == 0) break;
            ShowStopMessage(view, refusal);
        }
        const Transform transform = command.transformFor(base, point);
        const MessageAnswer answer =
            command.question == 0 ? MessageAnswer::yes
                                  : ShowMessage(view, command.question, MessageIcon::question,
                                                MessageButtons::yesNoCancel);
        if (answer == MessageAnswer::yes) {
            for (const CDrawEntity* source : sources) {
                // The selection set holds the document's own entities.
                auto* entity = const_cast<CDrawEntity*>(source);
                document.Modify(entity);
                transform(*entity);
            }
            document.SetDrawingModified(true);
        } else if (answer == MessageAnswer::no) {
            AppendTransformedCopies(document, sources, transform);
        }
        EndRun(view);
    }
}

}  // namespace

void MoveObjects(CVelmarCADView& view) {
    TransformSelection(view, kMove);
}

void RotateObjects(CVelmarCADView& view) {
    TransformSelection(view, kRotate);
}

void ScaleObjects(CVelmarCADView& view) {
    TransformSelection(view, kScale);
}

void MirrorObjects(CVelmarCADView& view) {
    TransformSelection(view, kMirror);
}

// Selects, asks for the base point, and appends one moved copy per second point until
// "<no more>" goes back to selecting.
void CopyObjects(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    for (;;) {
        const Entities selection = SelectSources(view);
        if (selection.empty()) return;
        // Copies are made from unselected clones, so they come out unselected.
        PreviewEntities clones;
        Entities sources;
        for (const CDrawEntity* entity : selection) {
            clones.push_back(CloneEntity(*entity));
            clones.back()->SetSelected(false);
            sources.push_back(clones.back().get());
        }
        const CPointAnswer baseAnswer = RequestFirstPoint(view, kMove.base.shortPrompt,
                                                          kMove.base.longPrompt, kMove.base.flags);
        if (baseAnswer.result != PointResult::PointGiven) return;
        const CDrawPoint base = *baseAnswer;
        EndRun(view);
        const CPointPrompt second = {IDS_COPY_SECOND, IDS_MOVE_SECOND_LONG, 0};
        for (;;) {
            const CPointAnswer answer = RequestTransformed(
                view, base, second, sources, [&](const CDrawPoint& p) { return MoveFor(base, p); });
            if (answer.result == PointResult::DefaultChosen) break;
            if (answer.result != PointResult::PointGiven) return;
            AppendTransformedCopies(document, sources, MoveFor(base, *answer));
            view.InvalidateView();
        }
    }
}
