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
    // segment fixes the insertion point (a line's start, an arc's centre). With rebuildJoins
    // the corners become RebuildJoins' own: while the segments are as the last rebuild left
    // them, only the joints at the new segment are made, so that growing a long chain one
    // segment at a time costs the same for every segment.
    void AddSegment(std::unique_ptr<CDrawEntity> segment, bool rebuildJoins);
    // Detaches the last segment and mends the joints (as locally as AddSegment); null when
    // there is none.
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
    // The corners are RebuildJoins' own: no segment was added, removed, moved or changed in
    // place (the list's revision) and the closed flag is the same since the joints were made.
    bool JoinsAreCurrent() const;
    void NoteJoinsMade();

    bool m_joinsMade = false;
    uint64_t m_joinedRevision = 0;
    uint8_t m_joinedClosed = 0;
};
