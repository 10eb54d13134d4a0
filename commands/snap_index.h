// The spatial index of the snaps: a packed R-tree over the boxes of the drawing's entities,
// made again whenever the entity list is edited; entities appended at its tail join a short
// list beside the tree until there are enough of them to pack again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/draw_box.h"

class CDrawEntity;
class CEntityList;

// The box in which everything snapping can take from the entity lies: its extents, grown by
// the key points that may lie outside them (an arc's centre, a text's insertion point) and by
// the arcs of a text's glyphs (which its extents leave out), over a reference's children, and
// by a millionth of its size for intersections worked out in single precision. False when the
// entity has no such box (no extents, or bounds that are not finite): such an entity is always
// visited.
bool SnapBox(const CDrawEntity& entity, CDrawBox& box);

// The slack by which SnapBox grows a box: the distance by which an intersection point worked
// out for an entity of that box may miss the entity's curve.
double SnapSlack(const CDrawBox& box);

// An entity the snaps visit, with its snap box (unbounded for an entity without one).
struct CSnapCandidate {
    const CDrawEntity* entity = nullptr;
    CDrawBox box;
};

class CSnapIndex {
public:
    // Brings the index up to list's revision: adds the entities appended since it last saw
    // list, or makes it again over list after any other change.
    void Sync(const CEntityList& list);
    // The entities whose snap boxes meet box (bounds included), and every entity without
    // one, in list order, into out (emptied first). Sync must have been called since the
    // list last changed.
    void Query(const CDrawBox& box, std::vector<CSnapCandidate>& out);

private:
    // A node of one level: its box and the range of the level below it covers; on the lowest
    // level first is the entity's place in the list and count is 0.
    struct CNode {
        CDrawBox box;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    void Build(const CEntityList& list);
    // Adds the entities after the first m_entities.size() of list; false when there are too
    // many for the short list, and the tree should be packed again.
    bool Append(const CEntityList& list);
    // Works out the snap boxes of m_entities from first on; for each, whether it has one.
    std::vector<char> MakeBoxes(size_t first);

    const CEntityList* m_list = nullptr;
    uint64_t m_revision = 0;
    uint64_t m_editRevision = 0;
    std::vector<CSnapCandidate> m_entities;    // in list order
    std::vector<uint32_t> m_unbounded;         // places of the entities without a box
    std::vector<CNode> m_appended;             // appended since the tree was packed, in order
    std::vector<std::vector<CNode>> m_levels;  // lowest (the entities) first; top has one node
    std::vector<uint32_t> m_found;             // query scratch
    std::vector<std::pair<uint32_t, uint32_t>> m_stack;
};
