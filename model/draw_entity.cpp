// Default behaviour shared by every entity.
#include "model/draw_entity.h"

#include "model/aci_palette.h"
#include "model/drawing_settings.h"
#include "model/layer.h"
#include "model/limits.h"

// Supplies the behaviour an entity has when its class overrides nothing: it takes and copies the
// common properties and gives neutral answers to geometry queries. Without extents the box comes
// back empty, distances are kFloatMax so that real ones compare smaller, and intersections add no
// points and return 0. TranslateBack and CrossesBox work through the derived class's Translate and
// DistanceTo.
CDrawEntity::CDrawEntity(const CDrawingSettings& settings) {
    ApplyCurrentProperties(settings);
}

// When the constructor calls this, the base version runs even if a derived class overrides it,
// because the derived part does not exist yet.
void CDrawEntity::ApplyCurrentProperties(const CDrawingSettings& settings) {
    SetColourIndex(settings.colourIndex);
    linetype = settings.linetype;
    lineweight = settings.lineweight;
    layer = settings.layer;
}

// Takes m_rgb along with the index instead of looking it up again. The flags come too, so the copy
// of a selected or erased entity is itself selected or erased.
void CDrawEntity::CopyProperties(const CDrawEntity& other) {
    lineweight = other.lineweight;
    layer = other.layer;
    valid = other.valid;
    flags = other.flags;
    m_rgb = other.m_rgb;
    m_colourIndex = other.m_colourIndex;
    linetype = other.linetype;
}

bool CDrawEntity::HasSamePropertiesAs(const CDrawEntity& other) const {
    return lineweight == other.lineweight && layer == other.layer && valid == other.valid &&
           flags == other.flags && m_rgb == other.m_rgb && m_colourIndex == other.m_colourIndex &&
           linetype == other.linetype;
}

bool CDrawEntity::GetExtents(CDrawBox& box) const {
    box = CDrawBox();
    return false;
}

bool CDrawEntity::IsFilledAt(double) const {
    return false;
}

CDrawEntity& CDrawEntity::CopyFrom(const CDrawEntity& src) {
    CopyProperties(src);
    return *this;
}

void CDrawEntity::TranslateBack(const CDrawPoint& offset) {
    Translate(CDrawPoint(-offset.x, -offset.y));
}

double CDrawEntity::DistanceTo(const CDrawPoint&, CDrawPoint&) const {
    return kFloatMax;
}

double CDrawEntity::NearestKeyPoint(const CDrawPoint&, CDrawPoint& key) const {
    key = CDrawPoint();
    return kFloatMax;
}

int CDrawEntity::IntersectWithCircle(const CCircleEntity&, CPointList&) const {
    return 0;
}
int CDrawEntity::IntersectWithArc(const CArcEntity&, CPointList&) const {
    return 0;
}
int CDrawEntity::IntersectWithLine(const CLineEntity&, CPointList&) const {
    return 0;
}
int CDrawEntity::Intersect(const CDrawEntity&, CPointList&) const {
    return 0;
}
int CDrawEntity::SelfIntersect(CPointList&) const {
    return 0;
}

bool CDrawEntity::CrossesBox(double xmin, double ymin, double xmax, double ymax) const {
    // The bounds are used as given, not sorted: with xmin above xmax the box contains nothing and
    // the answer is false.
    const CDrawBox box{{xmin, ymin}, {xmax, ymax}};
    const CDrawPoint corners[] = {{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}};
    for (const CDrawPoint& corner : corners) {
        CDrawPoint nearest;
        DistanceTo(corner, nearest);
        if (box.Contains(nearest)) return true;
    }
    return false;
}

bool CDrawEntity::IsVisible() const {
    return (flags & (flagPlaceholder | flagErased)) == 0 && layer != nullptr && !layer->IsOff();
}

void CDrawEntity::SetColourIndex(int16_t index) {
    m_colourIndex = index;
    m_rgb = AciRgb(index);
}
