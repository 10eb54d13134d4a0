// The draw-order placeholder: inert everywhere but in the undo journal.
#include "model/draw_order_placeholder.h"

#include <limits>

#include "model/element_codes.h"

// Carries two pointers that it does not own, while transforms leave it unchanged. Setting both the
// placeholder and the erased flag makes IsVisible false, whatever the layer.
CDrawOrderPlaceholder::CDrawOrderPlaceholder(CDrawEntity* moved, CEntityNode* movedTo)
    : entity(moved), node(movedTo) {
    flags = flagPlaceholder | flagErased;
}

// A source of another kind changes nothing. CopyProperties brings the source's flags along with
// the rest.
CDrawEntity& CDrawOrderPlaceholder::CopyFrom(const CDrawEntity& src) {
    if (const CDrawOrderPlaceholder* other = src.AsDrawOrderPlaceholder()) {
        CopyProperties(*other);
        entity = other->entity;
        node = other->node;
    }
    return *this;
}

void CDrawOrderPlaceholder::Translate(const CDrawPoint&) {}
void CDrawOrderPlaceholder::Scale(const CScaleTransform&) {}
void CDrawOrderPlaceholder::Rotate(const CRotateTransform&) {}

int CDrawOrderPlaceholder::GetType() const {
    return kElementDrawOrderPlaceholder;
}

// The largest double, so no finite distance compares greater and a search for the nearest entity
// passes over it.
double CDrawOrderPlaceholder::DistanceTo(const CDrawPoint&, CDrawPoint&) const {
    return std::numeric_limits<double>::max();
}

double CDrawOrderPlaceholder::NearestKeyPoint(const CDrawPoint&, CDrawPoint&) const {
    return std::numeric_limits<double>::max();
}
