// The block reference (element code 7): a block placed at an insertion point with scale
// factors and a rotation. It owns a transformed copy of the block's entities, its children,
// so that measuring, picking and intersections work on them directly. Also the container
// behind polylines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/entity_list.h"

class CBlockDefinition;
template <class T>
class CNamedTable;

// The deepest nesting of entity lists under references that the program builds or reads:
// expansion stops there and files that nest deeper are refused, so that every walk over
// children (copying, drawing, destroying) stays well within the stack.
constexpr int kMaxInsertNesting = 32;

class CInsertEntity : public CDrawEntity {
public:
    // At (0, 0), factors 1, no rotation, no name, no children.
    CInsertEntity() = default;
    CInsertEntity(std::u16string blockName, const CDrawPoint& insertionPoint, double scaleX,
                  double scaleY, double rotation, const CDrawingSettings& settings);

    // The union of the children's extents; false when none has any.
    bool GetExtents(CDrawBox& box) const override;
    // From any reference: its placement, its name and clones of its children.
    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    void Translate(const CDrawPoint& offset) override;
    void Scale(const CScaleTransform& transform) override;
    void Rotate(const CRotateTransform& transform) override;
    int GetType() const override;
    // The name and placement, then a child list (empty in files this program writes).
    bool ReadFields(CArchive& archive) override;
    // The name and placement, then an empty child list: the block is stored once, apart.
    bool WriteFields(CArchive& archive) const override;
    // Draws the children, ByBlock taken from this reference, in its selection look; without
    // children the common frame and Stroke.
    bool Draw(CRenderContext& ctx) const override;
    // Reached only without children: the selection square around the insertion point.
    void Stroke(CRenderContext& ctx) const override;
    // To the nearest child, the later one on a tie; to the insertion point without children.
    double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const override;
    // The nearest key point of any child, the earlier one on a tie.
    double NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const override;
    // Each sums its children's intersections with the other entity.
    int IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const override;
    int IntersectWithArc(const CArcEntity& arc, CPointList& out) const override;
    int IntersectWithLine(const CLineEntity& line, CPointList& out) const override;
    int Intersect(const CDrawEntity& other, CPointList& out) const override;
    // Over the visible children: each one's own, and each with every later one.
    int SelfIntersect(CPointList& out) const override;
    void WriteDxf(CDxfWriter& writer) const override;
    CInsertEntity* AsInsert() override { return this; }
    const CInsertEntity* AsInsert() const override { return this; }

    // A reference to a block (element code 7), not a polyline, which shares this class.
    bool IsBlockReference() const;

    // Moves children given in block coordinates to their place: a block point p lands on
    // insertionPoint + R(rotation) * S(scaleX, scaleY) * (p - basePoint).
    void PlaceChildren(const CDrawPoint& basePoint);
    // Replaces the children by placed clones of the block's entities.
    void PlaceCopyOf(const CBlockDefinition& block);

    CDrawPoint insertionPoint;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
    std::u16string blockName;
    CEntityList children;
};

// A bound on the memory that expanding references may fill, so that a small file cannot
// multiply references beyond memory. A placement that would pass it is not made.
class CExpansionBudget {
public:
    explicit CExpansionBudget(size_t bytes) : m_left(bytes) {}

    // Takes bytes from what is left; false, and over budget, when too few are left.
    bool Spend(size_t bytes);
    // A placement was left out because it would nest too deep.
    void MarkTooDeep() { m_tooDeep = true; }
    bool OverBudget() const { return m_overBudget; }
    bool TooDeep() const { return m_tooDeep; }

private:
    size_t m_left;
    bool m_overBudget = false;
    bool m_tooDeep = false;
};

// Fills every block reference of the list (element code 7, not polylines) that has no
// children from its block, expanding references nested in the copy first, in block
// coordinates. A reference stays empty when its block is missing, when the block is already
// being expanded (a block that contains itself; owner is the block whose own list this is),
// when it would nest deeper than kMaxInsertNesting, or when the budget does not allow it.
void ExpandInserts(CEntityList& list, const CNamedTable<CBlockDefinition>& blocks,
                   CExpansionBudget* budget = nullptr, const CBlockDefinition* owner = nullptr);
// Places a fresh copy of the definition into every reference to it in the list, looking into
// the children of references to other blocks. A copy that would nest deeper than
// kMaxInsertNesting is left out and its reference stays empty.
void RefreshInserts(CEntityList& list, const CBlockDefinition& definition);
// Renames every reference to oldName (any letter case) in the list and its children.
void RenameBlockReferences(CEntityList& list, std::u16string_view oldName,
                           const std::u16string& newName);
