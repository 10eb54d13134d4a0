// Keeps an entity's old place in the drawing order after bring to front or send to
// back, so that undo can put the entity back. Never drawn, counted, saved or exported.
#pragma once

#include "model/draw_entity.h"

struct CEntityNode;

class CDrawOrderPlaceholder : public CDrawEntity {
public:
    CDrawOrderPlaceholder(CDrawEntity* moved, CEntityNode* movedTo);

    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    void Translate(const CDrawPoint& offset) override;
    void Scale(const CScaleTransform& transform) override;
    void Rotate(const CRotateTransform& transform) override;
    int GetType() const override;
    bool ReadFields(CArchive& archive) override;
    bool WriteFields(CArchive& archive) const override;
    double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const override;
    double NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const override;
    CDrawOrderPlaceholder* AsDrawOrderPlaceholder() override { return this; }
    const CDrawOrderPlaceholder* AsDrawOrderPlaceholder() const override { return this; }

    CDrawEntity* entity;  // the entity that was moved
    CEntityNode* node;    // the place that entity occupies now
};
