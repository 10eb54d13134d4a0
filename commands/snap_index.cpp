// The snaps' R-tree: packed by sort-tile-recursive, rebuilt when the list is edited; appended
// entities are searched one by one beside it until they are many.
#include "commands/snap_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/arc_entity.h"
#include "model/entity_list.h"
#include "model/insert_entity.h"
#include "model/text_entity.h"
#include "model/vector_font.h"
#include "platform/thread_pool.h"
#include "render/glyph_preload.h"

namespace {

// Children per node: wide nodes keep the tree shallow and their boxes are tested in a row.
constexpr size_t kFanOut = 16;

// Appended entities searched beside the tree before it is packed again: a test of each box is
// cheap next to a rebuild, so a sixteenth of the tree (and at least a few thousand) keeps a
// query's extra cost to microseconds and a rebuild's cost per append small.
constexpr size_t kMinAppended = 4096;
constexpr size_t kAppendedShare = 16;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr CDrawBox kUnbounded{{-kInfinity, -kInfinity}, {kInfinity, kInfinity}};

bool IsFiniteBox(const CDrawBox& box) {
    return !box.IsEmpty() && std::isfinite(box.min.x) && std::isfinite(box.min.y) &&
           std::isfinite(box.max.x) && std::isfinite(box.max.y);
}

// A text's extents (GetExtents) are the box of its glyphs' line strokes, and its glyph arcs may
// reach past them: one layout grows the box by both, each arc by the square of its circle placed
// as the glyph is, which holds the arc as drawn and as picked.
void GrowByGlyphs(const CTextEntity& text, CDrawBox& box) {
    text.LayOut(TextLayoutUse::measuring,
                [&](const CGlyph& glyph, const CGlyphPlacement& placement) {
                    for (const GlyphSegment& segment : glyph.segments) {
                        box.Grow(placement.Map(segment.x1, segment.y1));
                        box.Grow(placement.Map(segment.x2, segment.y2));
                    }
                    for (const GlyphArc& arc : glyph.arcs) {
                        const double r = std::fabs(arc.radius);
                        box.Grow(placement.Map(arc.cx - r, arc.cy - r));
                        box.Grow(placement.Map(arc.cx + r, arc.cy - r));
                        box.Grow(placement.Map(arc.cx + r, arc.cy + r));
                        box.Grow(placement.Map(arc.cx - r, arc.cy + r));
                    }
                });
}

// A snap box with any point that does not fit it.
bool GrowSnapBox(const CDrawEntity& entity, CDrawBox& box) {
    if (const CInsertEntity* reference = entity.AsInsert()) {
        // The children's own key points count: a child arc's centre may lie outside them all.
        bool any = false;
        for (const CDrawEntity* child : reference->children) {
            CDrawBox childBox;
            if (!GrowSnapBox(*child, childBox)) return false;
            box.Grow(childBox);
            any = true;
        }
        return any;
    }
    if (const CTextEntity* text = entity.AsText()) {
        GrowByGlyphs(*text, box);
        box.Grow(text->insertionPoint);
        return IsFiniteBox(box);
    }
    CDrawBox extents;
    if (!entity.GetExtents(extents)) return false;
    box.Grow(extents);
    if (const CArcEntity* arc = entity.AsArc()) box.Grow(arc->centre);
    return IsFiniteBox(box);
}

// Sorts the places of level's nodes by key and puts the nodes in that order; sorting the small
// pairs moves far less memory than sorting the nodes.
template <class Node, class Key>
void SortNodes(std::vector<Node>& level, size_t first, size_t last, const Key& key) {
    std::vector<std::pair<double, uint32_t>> order;
    order.reserve(last - first);
    for (size_t i = first; i < last; ++i)
        order.push_back({key(level[i]), static_cast<uint32_t>(i)});
    std::sort(order.begin(), order.end());
    std::vector<Node> sorted;
    sorted.reserve(order.size());
    for (const auto& [ignored, place] : order) sorted.push_back(level[place]);
    std::copy(sorted.begin(), sorted.end(), level.begin() + static_cast<ptrdiff_t>(first));
}

}  // namespace

double SnapSlack(const CDrawBox& box) {
    // Intersections take a square root in single precision (a relative error near 6e-8 of
    // the entity's size) and may miss a segment's end by a tolerance: the slack covers both,
    // and the rounding of coordinates far from the origin.
    const double size = (box.max.x - box.min.x) + (box.max.y - box.min.y);
    const double far = std::max(
        {std::fabs(box.min.x), std::fabs(box.min.y), std::fabs(box.max.x), std::fabs(box.max.y)});
    return 1e-6 * size + 1e-9 * far + 1e-9;
}

bool SnapBox(const CDrawEntity& entity, CDrawBox& box) {
    box = CDrawBox();
    if (!GrowSnapBox(entity, box)) return false;
    const double slack = SnapSlack(box);
    box.min = box.min - CDrawPoint(slack, slack);
    box.max = box.max + CDrawPoint(slack, slack);
    return IsFiniteBox(box);
}

void CSnapIndex::Sync(const CEntityList& list) {
    if (m_list == &list && m_revision == list.Revision()) return;
    const bool appendedOnly = m_list == &list && m_editRevision == list.EditRevision() &&
                              list.Count() >= m_entities.size();
    if (!appendedOnly || !Append(list)) Build(list);
    m_list = &list;
    m_revision = list.Revision();
    m_editRevision = list.EditRevision();
}

std::vector<char> CSnapIndex::MakeBoxes(size_t first) {
    // The boxes on the pool; a text lays itself out for its box, so its glyphs load here first.
    std::vector<char> bounded(m_entities.size() - first);
    ForEachWithGlyphsLoaded(
        ProcessThreadPool(), bounded.size(), 0,
        [&](size_t i) -> const CDrawEntity& { return *m_entities[first + i].entity; },
        [&](size_t i) {
            CSnapCandidate& candidate = m_entities[first + i];
            bounded[i] = SnapBox(*candidate.entity, candidate.box);
            if (!bounded[i]) candidate.box = kUnbounded;
        });
    return bounded;
}

bool CSnapIndex::Append(const CEntityList& list) {
    const size_t first = m_entities.size();
    const size_t added = list.Count() - first;
    if (added == 0) return true;
    if (m_appended.size() + added > std::max(kMinAppended, first / kAppendedShare)) return false;
    // Nothing but appends since: the new entities are the list's last ones.
    const CEntityNode* node = list.Tail();
    for (size_t i = 1; i < added; ++i) node = node->prev;
    for (; node != nullptr; node = node->next) m_entities.push_back({node->entity, {}});
    const std::vector<char> bounded = MakeBoxes(first);
    for (size_t i = 0; i < added; ++i) {
        const auto place = static_cast<uint32_t>(first + i);
        if (bounded[i]) {
            m_appended.push_back({m_entities[place].box, place, 0});
        } else {
            m_unbounded.push_back(place);
        }
    }
    return true;
}

void CSnapIndex::Build(const CEntityList& list) {
    m_entities.clear();
    m_unbounded.clear();
    m_appended.clear();
    m_levels.clear();
    for (const CDrawEntity* entity : list) m_entities.push_back({entity, {}});
    const std::vector<char> bounded = MakeBoxes(0);
    std::vector<CNode> level;
    for (size_t i = 0; i < m_entities.size(); ++i) {
        const auto place = static_cast<uint32_t>(i);
        if (bounded[i]) {
            level.push_back({m_entities[i].box, place, 0});
        } else {
            m_unbounded.push_back(place);
        }
    }
    if (level.empty()) return;
    const auto centreX = [](const CNode& n) {
        return n.box.min.x + (n.box.max.x - n.box.min.x) / 2;
    };
    const auto centreY = [](const CNode& n) {
        return n.box.min.y + (n.box.max.y - n.box.min.y) / 2;
    };
    for (;;) {
        // Sort-tile-recursive: vertical slices by x, each sorted by y, cut into nodes.
        const size_t nodes = (level.size() + kFanOut - 1) / kFanOut;
        const auto slices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
        const size_t perSlice = slices * kFanOut;
        SortNodes(level, 0, level.size(), centreX);
        const size_t sliceCount = (level.size() + perSlice - 1) / perSlice;
        ProcessThreadPool().ParallelFor(sliceCount, [&](size_t slice) {
            const size_t start = slice * perSlice;
            SortNodes(level, start, std::min(start + perSlice, level.size()), centreY);
        });
        std::vector<CNode> parents;
        parents.reserve(nodes);
        for (size_t start = 0; start < level.size(); start += kFanOut) {
            CNode parent;
            parent.first = static_cast<uint32_t>(start);
            parent.count = static_cast<uint32_t>(std::min(kFanOut, level.size() - start));
            for (size_t i = start; i < start + parent.count; ++i) parent.box.Grow(level[i].box);
            parents.push_back(parent);
        }
        m_levels.push_back(std::move(level));
        if (parents.size() == 1) {
            m_levels.push_back(std::move(parents));
            return;
        }
        level = std::move(parents);
    }
}

void CSnapIndex::Query(const CDrawBox& box, std::vector<CSnapCandidate>& out) {
    out.clear();
    m_found.assign(m_unbounded.begin(), m_unbounded.end());
    if (!box.IsEmpty())
        for (const CNode& node : m_appended)
            if (node.box.Intersects(box)) m_found.push_back(node.first);
    if (!m_levels.empty() && !box.IsEmpty()) {
        // (level, node) pairs still to open, from the single top node down.
        m_stack.assign(1, {static_cast<uint32_t>(m_levels.size() - 1), 0});
        while (!m_stack.empty()) {
            const auto [levelIndex, nodeIndex] = m_stack.back();
            m_stack.pop_back();
            const CNode& node = m_levels[levelIndex][nodeIndex];
            if (!node.box.Intersects(box)) continue;
            if (levelIndex == 0) {
                m_found.push_back(node.first);
                continue;
            }
            for (uint32_t child = node.first; child < node.first + node.count; ++child)
                m_stack.push_back({levelIndex - 1, child});
        }
    }
    std::sort(m_found.begin(), m_found.end());
    for (const uint32_t place : m_found) out.push_back(m_entities[place]);
}
