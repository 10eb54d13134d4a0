// The element registry: each entity class is one row of the table of kinds.
#include "model/element_registry.h"

#include <algorithm>
#include <array>

#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/draw_order_placeholder.h"
#include "model/element_codes.h"
#include "model/ellipse_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"

namespace {

template <class T>
std::unique_ptr<CDrawEntity> MakeDefault() {
    return std::make_unique<T>();
}

// A kind the factory makes.
template <class T>
constexpr CElementKind Made(int code) {
    return {code, &MakeDefault<T>, sizeof(T)};
}

// A kind that only its own code constructs; it still has a size.
template <class T>
constexpr CElementKind NotMade(int code) {
    return {code, nullptr, sizeof(T)};
}

constexpr std::array kKinds = {
    Made<CLineEntity>(kElementLine),
    Made<CCircleEntity>(kElementCircle),
    Made<CArcEntity>(kElementArc),
    Made<CTextEntity>(kElementText),
    // Traces report the solid's code and read back as solids.
    Made<CSolidEntity>(kElementSolid),
    Made<CInsertEntity>(kElementInsert),
    Made<CEllipseEntity>(kElementEllipse),
    Made<CPolylineEntity>(kElementPolyline),
    Made<CLineSegment>(kElementLineSegment),
    Made<CArcSegment>(kElementArcSegment),
    NotMade<CDrawOrderPlaceholder>(kElementDrawOrderPlaceholder),
};

constexpr bool InCodeOrder() {
    for (size_t i = 1; i < kKinds.size(); ++i)
        if (kKinds[i - 1].code >= kKinds[i].code) return false;
    return true;
}
// Lookups search in order, and a code given twice would hide its second row.
static_assert(InCodeOrder(), "element kinds must be in increasing code order");

}  // namespace

std::span<const CElementKind> ElementKinds() {
    return kKinds;
}

const CElementKind* FindElementKind(int code) {
    const auto* kind =
        std::lower_bound(kKinds.begin(), kKinds.end(), code,
                         [](const CElementKind& entry, int wanted) { return entry.code < wanted; });
    return kind != kKinds.end() && kind->code == code ? kind : nullptr;
}

std::unique_ptr<CDrawEntity> CreateEntity(int code) {
    const CElementKind* kind = FindElementKind(code);
    return kind && kind->make ? kind->make() : nullptr;
}

std::unique_ptr<CDrawEntity> CloneEntity(const CDrawEntity& entity) {
    std::unique_ptr<CDrawEntity> clone = CreateEntity(entity.GetType());
    // CopyFrom is virtual and runs on the clone, so the new object's class decides which fields
    // are taken. An unknown code leaves clone null, and that null is passed on.
    if (clone) clone->CopyFrom(entity);
    return clone;
}
