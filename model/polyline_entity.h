// The polyline (element code 9): a chain of line and arc segments with widths, kept as the
// children of a block-reference container. It adds the closed flag, the mitred joints of wide
// segments and the sharing of its properties with every segment.
#pragma once

#include <cstdint>
#include <memory>

#include "model/insert_entity.h"

class CPolylineEntity : public CInsertEntity {
public:
    // Empty and open, named "#PLINE".
    CPolylineEntity();
    explicit CPolylineEntity(const CDrawingSettings& settings);

    // The polyline and its segments take the new segment's properties, then own it; the first
    // segment fixes the insertion point (a line's start, an arc's centre). rebuildJoins: the
    // joints it changes are made again, as RebuildJoins would make them on a polyline whose
    // joints were made.
    void AddSegment(std::unique_ptr<CDrawEntity> segment, bool rebuildJoins);
    // Detaches the last segment and mends the joints it changes, as RebuildJoins would; null
    // when there is none.
    std::unique_ptr<CDrawEntity> RemoveLastSegment();
    // Squares the ends and mitres every joint of line segments, the closing one too.
    void RebuildJoins();

    void ApplyCurrentProperties(const CDrawingSettings& settings) override;
    void CopyProperties(const CDrawEntity& other) override;
    // The reference's copy, and the closed flag when the source is a polyline.
    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    int GetType() const override;
    // The reference's fields with the segments as the child list, then the closed byte.
    bool ReadFields(CArchive& archive) override;
    bool WriteFields(CArchive& archive) const override;
    // One LWPOLYLINE of the segments; nothing at all without segments.
    void WriteDxf(CDxfWriter& writer) const override;
    CPolylineEntity* AsPolyline() override { return this; }
    const CPolylineEntity* AsPolyline() const override { return this; }

    // Nonzero: a joint from the last segment back to the first is made.
    uint8_t closed = 0;

private:
    // The joints at the polyline's end after it grew or shrank by its last segment: into the
    // last segment from beforeLast (null when the last one was removed), the last segment's
    // end, and the closing joint. The others cannot change, so a long polyline grows in
    // constant time.
    void RejoinEnd(CEntityNode* beforeLast);
};
