// The block reference as a container of its placed children.
#include "model/insert_entity.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "model/arc_entity.h"
#include "model/block_definition.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/entity_footprint.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/named_table.h"
#include "platform/utf16.h"

// Keeps a block reference's placement twice, as fields and worked into its children, so moving,
// scaling and rotating change both, while measuring and intersecting ask the children alone. A
// newly constructed reference has no children; ExpandInserts fills such references from their
// blocks, nested ones first, and RefreshInserts replaces the children after a block has changed.
// Both measure a block before copying it, to keep the nesting bounded, and expansion can also
// charge each copy to a memory budget.
CInsertEntity::CInsertEntity(std::u16string blockName, const CDrawPoint& insertionPoint,
                             double scaleX, double scaleY, double rotation,
                             const CDrawingSettings& settings)
    : CDrawEntity(settings),
      insertionPoint(insertionPoint),
      scaleX(scaleX),
      scaleY(scaleY),
      rotation(rotation),
      blockName(std::move(blockName)) {}

bool CInsertEntity::GetExtents(CDrawBox& box) const {
    return children.GetExtents(box);
}

CDrawEntity& CInsertEntity::CopyFrom(const CDrawEntity& src) {
    // Copying the children onto themselves would first delete them.
    if (&src == this) return *this;
    // A source that is not a reference leaves this one unchanged.
    if (const CInsertEntity* insert = src.AsInsert()) {
        CopyProperties(*insert);
        insertionPoint = insert->insertionPoint;
        scaleX = insert->scaleX;
        scaleY = insert->scaleY;
        rotation = insert->rotation;
        blockName = insert->blockName;
        children.CopyFrom(insert->children);
    }
    return *this;
}

void CInsertEntity::Translate(const CDrawPoint& offset) {
    insertionPoint.Translate(offset);
    children.TranslateAll(offset);
}

void CInsertEntity::Scale(const CScaleTransform& transform) {
    scaleX *= transform.factorX;
    scaleY *= transform.factorY;
    insertionPoint.Scale(transform);
    children.ScaleAll(transform);
}

void CInsertEntity::Rotate(const CRotateTransform& transform) {
    insertionPoint.Rotate(transform);
    children.RotateAll(transform);
    rotation += transform.angle;
}

int CInsertEntity::GetType() const {
    return kElementInsert;
}

// GetType is virtual, so a derived class that reports another code is excluded here. Expansion,
// refreshing and renaming rely on this test to leave such entities' own name and children alone.
bool CInsertEntity::IsBlockReference() const {
    return GetType() == kElementInsert;
}

double CInsertEntity::DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const {
    if (children.IsEmpty()) {
        nearest = insertionPoint;
        return Distance(p, nearest);
    }
    return children.Nearest(p, nearest);
}

// Without children the result is the largest double and a default point, so it loses to any real
// distance a caller compares it with.
double CInsertEntity::NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const {
    double best = std::numeric_limits<double>::max();
    key = CDrawPoint();
    for (const CDrawEntity* child : children) {
        CDrawPoint childKey;
        const double d = child->NearestKeyPoint(p, childKey);
        if (d < best) {
            best = d;
            key = childKey;
        }
    }
    return best;
}

int CInsertEntity::IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const {
    return children.SumIntersect(circle, out);
}

int CInsertEntity::IntersectWithArc(const CArcEntity& arc, CPointList& out) const {
    return children.SumIntersect(arc, out);
}

int CInsertEntity::IntersectWithLine(const CLineEntity& line, CPointList& out) const {
    return children.SumIntersect(line, out);
}

int CInsertEntity::Intersect(const CDrawEntity& other, CPointList& out) const {
    return children.SumIntersect(other, out);
}

// The inner walk starts after the current node, so each pair is tested once and no child is tested
// against itself. Three visible children give three own tests and the pairs 1-2, 1-3 and 2-3.
int CInsertEntity::SelfIntersect(CPointList& out) const {
    int count = 0;
    for (const CEntityNode* node = children.Head(); node; node = node->next) {
        const CDrawEntity& child = *node->entity;
        if (!child.IsVisible()) continue;
        count += child.SelfIntersect(out);
        for (const CEntityNode* later = node->next; later; later = later->next) {
            if (later->entity->IsVisible()) count += child.Intersect(*later->entity, out);
        }
    }
    return count;
}

// The children must still be in block coordinates, since a second call would place them twice.
// Scaling and rotating come first, while basePoint is still their fixed point. With base (1, 0),
// insertion (10, 5), factors 2 and no rotation, the point (2, 0) goes to (3, 0), then (13, 5), and
// ends at (12, 5).
void CInsertEntity::PlaceChildren(const CDrawPoint& basePoint) {
    children.ScaleAll(CScaleTransform(basePoint, scaleX, scaleY));
    children.RotateAll(CRotateTransform(basePoint, rotation));
    children.TranslateAll(insertionPoint);
    children.TranslateBackAll(basePoint);
}

void CInsertEntity::PlaceCopyOf(const CBlockDefinition& block) {
    children.CopyFrom(block);
    PlaceChildren(block.basePoint);
}

// Comparing before subtracting keeps the unsigned remainder from wrapping. A refused request takes
// nothing: with 100 left, 60 passes, 50 fails, and 40 still passes, but the over-budget mark
// stays.
bool CExpansionBudget::Spend(size_t bytes) {
    if (bytes > m_left) {
        m_overBudget = true;
        return false;
    }
    m_left -= bytes;
    return true;
}

namespace {

// What a copy of a list amounts to: the memory of all its entities at every depth, and how
// many levels of reference children lie below it.
struct CListShape {
    size_t bytes = 0;
    int nesting = 0;
};

CListShape ShapeOf(const CEntityList& list) {
    CListShape shape;
    for (const CDrawEntity* entity : list) {
        shape.bytes = AddSaturating(shape.bytes, EntityFootprint(*entity));
        if (const CInsertEntity* reference = entity->AsInsert()) {
            const CListShape inner = ShapeOf(reference->children);
            shape.bytes = AddSaturating(shape.bytes, inner.bytes);
            // A reference counts as one level even when empty, so a block holding one unfilled
            // reference has nesting 1.
            shape.nesting = std::max(shape.nesting, inner.nesting + 1);
        }
    }
    return shape;
}

// True when a copy of the block placed into a list at this depth stays within the bound.
bool FitsNesting(int depth, const CListShape& block) {
    // At depth 0 a block of nesting 31 just fits, as 0 + 1 + 31 is 32; at depth 1 it no longer
    // does.
    return depth + 1 + block.nesting <= kMaxInsertNesting;
}

// Expands references depth first, keeping the chain of blocks being expanded so that a
// block that contains itself is not copied into itself without end.
class CInsertExpander {
public:
    CInsertExpander(const CNamedTable<CBlockDefinition>& blocks, CExpansionBudget* budget,
                    const CBlockDefinition* owner)
        : m_blocks(blocks), m_budget(budget) {
        // Starting the chain with the owner makes a reference to it inside its own list count as a
        // cycle.
        if (owner) m_chain.push_back(owner);
    }

    // depth: how many reference levels lie above the list.
    void Expand(CEntityList& list, int depth) {
        for (CDrawEntity* entity : list) {
            CInsertEntity* reference = entity->AsInsert();
            // A reference that already has children is passed over with everything below it, so
            // empty references nested there stay empty.
            if (!reference || !reference->IsBlockReference() || !reference->children.IsEmpty())
                continue;
            const CBlockDefinition* block = m_blocks.Lookup(reference->blockName);
            if (!block || std::find(m_chain.begin(), m_chain.end(), block) != m_chain.end())
                continue;
            // Measures the block as it is stored. Nested references that are still empty are
            // charged for their own copies in the recursive call.
            const CListShape shape = ShapeOf(*block);
            if (!FitsNesting(depth, shape)) {
                if (m_budget) m_budget->MarkTooDeep();
                continue;
            }
            // Spending comes after the nesting test, so a copy refused for depth uses up no
            // budget. A refusal skips just this reference; a smaller block later in the list may
            // still fit.
            if (m_budget && !m_budget->Spend(shape.bytes)) continue;
            reference->children.CopyFrom(*block);
            m_chain.push_back(block);
            Expand(reference->children, depth + 1);
            // The block is barred only below its own copy; a sibling reference may use it again.
            m_chain.pop_back();
            // Placed last, so that nested children, already in this block's coordinates, are
            // carried along. Placed earlier, nested references would be filled from altered
            // fields, and two factors and an angle cannot express unequal scaling of a rotated
            // reference.
            reference->PlaceChildren(block->basePoint);
        }
    }

private:
    const CNamedTable<CBlockDefinition>& m_blocks;
    CExpansionBudget* m_budget;
    std::vector<const CBlockDefinition*> m_chain;
};

void Refresh(CEntityList& list, const CBlockDefinition& definition, int depth) {
    for (CDrawEntity* entity : list) {
        CInsertEntity* reference = entity->AsInsert();
        if (!reference) continue;
        if (!reference->IsBlockReference() ||
            !EqualsNoCase(reference->blockName, definition.name)) {
            Refresh(reference->children, definition, depth + 1);
            continue;
        }
        // Emptied before measuring, because old children would count towards the nesting when this
        // reference lies inside the definition itself.
        reference->children.DeleteAll();
        // Measured anew for each copy: a block holding references to itself grows as its
        // own references are refreshed.
        if (FitsNesting(depth, ShapeOf(definition))) reference->PlaceCopyOf(definition);
    }
}

}  // namespace

// The budget belongs to the caller and can run on over several calls. Without one, memory is not
// bounded, but the nesting limit and the cycle test still hold.
void ExpandInserts(CEntityList& list, const CNamedTable<CBlockDefinition>& blocks,
                   CExpansionBudget* budget, const CBlockDefinition* owner) {
    CInsertExpander(blocks, budget, owner).Expand(list, 0);
}

// Copies the definition as it stands, so its own nested references should be filled beforehand;
// empty ones arrive empty.
void RefreshInserts(CEntityList& list, const CBlockDefinition& definition) {
    Refresh(list, definition, 0);
}

void RenameBlockReferences(CEntityList& list, std::u16string_view oldName,
                           const std::u16string& newName) {
    for (CDrawEntity* entity : list) {
        CInsertEntity* reference = entity->AsInsert();
        if (!reference) continue;
        if (reference->IsBlockReference() && EqualsNoCase(reference->blockName, oldName))
            reference->blockName = newName;
        // Descends into renamed references too, since the clones inside them carry block names of
        // their own. Placed children stay as they are.
        RenameBlockReferences(reference->children, oldName, newName);
    }
}
