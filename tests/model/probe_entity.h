// An entity for list tests: reports a chosen distance and extents and counts how
// many of its kind are alive, so that tests see what a list deletes.
#pragma once

#include "model/draw_entity.h"
#include "model/limits.h"

class CProbeEntity : public CDrawEntity {
public:
    explicit CProbeEntity(double distance = kFloatMax, CDrawPoint at = {})
        : m_distance(distance), m_at(at) {
        ++alive;
    }
    ~CProbeEntity() override { --alive; }

    // The box of its point, also when it answers that it has none.
    bool GetExtents(CDrawBox& box) const override {
        box = CDrawBox::Spanning(m_at, m_at);
        return hasExtents;
    }
    void Translate(const CDrawPoint& offset) override { m_at.Translate(offset); }
    void Scale(const CScaleTransform& transform) override { m_at.Scale(transform); }
    void Rotate(const CRotateTransform& transform) override { m_at.Rotate(transform); }
    int GetType() const override { return 1000; }
    bool ReadFields(CArchive&) override { return false; }
    bool WriteFields(CArchive&) const override { return false; }
    double DistanceTo(const CDrawPoint&, CDrawPoint& nearest) const override {
        nearest = m_at;
        return m_distance;
    }

    const CDrawPoint& at() const { return m_at; }

    bool hasExtents = true;
    static inline int alive = 0;

private:
    double m_distance;
    CDrawPoint m_at;
};
