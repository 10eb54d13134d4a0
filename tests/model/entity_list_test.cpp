// The entity list: order, ownership and the bulk operations.
#include "model/entity_list.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "model/drawing_settings.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/linetype.h"
#include "model/linetype_table.h"
#include "model/named_table.h"
#include "model/text_style.h"
#include "probe_entity.h"

namespace {

// Checks a linked list that keeps entities in drawing order and normally owns them. Most tests
// fill it with probe entities, which count their live instances, so that TearDown can tell whether
// ownership was respected; line entities stand in where geometry, cloning or table pointers
// matter. Order copies the entity pointers from head to tail for comparison. The last tests cover
// moving entities to another drawing's tables and the revision numbers that caches compare.
std::vector<CDrawEntity*> Order(const CEntityList& list) {
    return std::vector<CDrawEntity*>(list.begin(), list.end());
}

class EntityListTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, when its local lists are already destroyed. Any probe
    // still counted has no owner left. The counter is shared by all tests, so each must bring it
    // back to 0 for the next.
    void TearDown() override {
        EXPECT_EQ(CProbeEntity::alive, 0) << "a list leaked or lost entities";
    }
};

TEST_F(EntityListTest, KeepsDrawingOrderAndNodes) {
    CEntityList list;
    auto* a = new CProbeEntity;
    auto* b = new CProbeEntity;
    auto* c = new CProbeEntity;
    // AddTail returns the new node, and Find must later give the same one: a node keeps its
    // address while others are added around it.
    CEntityNode* nodeB = list.AddTail(b);
    list.AddTail(c);
    list.AddHead(a);
    EXPECT_EQ(Order(list), (std::vector<CDrawEntity*>{a, b, c}));
    EXPECT_EQ(list.Find(b), nodeB);
    EXPECT_EQ(list.Count(), 3u);

    // Removing a node keeps the entity and the places of the others.
    list.RemoveNode(nodeB);
    EXPECT_EQ(Order(list), (std::vector<CDrawEntity*>{a, c}));
    EXPECT_EQ(list.Find(b), nullptr);
    EXPECT_EQ(CProbeEntity::alive, 3);
    // RemoveNode gives the entity back to the caller, so the list will not delete this one.
    delete b;
}

TEST_F(EntityListTest, OwningListDeletesBorrowedListDoesNot) {
    auto* shared = new CProbeEntity;
    {
        CEntityList owner;
        owner.AddTail(shared);
        owner.AddTail(new CProbeEntity);
        {
            // The same entity is in two lists at once. Only the outer list may delete it, so
            // leaving this scope must keep both probes alive.
            CEntityList borrowed(CEntityList::Ownership::borrowed);
            borrowed.AddTail(shared);
        }
        EXPECT_EQ(CProbeEntity::alive, 2);
    }
    EXPECT_EQ(CProbeEntity::alive, 0);
}

TEST_F(EntityListTest, CountsLiveButMeasuresAll) {
    CEntityList list;
    // Erased, yet it still widens the box: it supplies the smallest x, -5, and the largest y, 7.
    auto* erased = new CProbeEntity(kFloatMax, {-5, 7});
    erased->SetErased(true);
    list.AddTail(new CProbeEntity(kFloatMax, {1, 2}));
    list.AddTail(erased);
    // Live but without extents: it counts towards CountLive, and its point at 100, 100 must not
    // reach the box.
    auto* without = new CProbeEntity(kFloatMax, {100, 100});
    without->hasExtents = false;
    list.AddTail(without);

    EXPECT_EQ(list.CountLive(), 2);
    CDrawBox box;
    ASSERT_TRUE(list.GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(-5, 2));
    EXPECT_EQ(box.max, CDrawPoint(1, 7));

    // With nothing to measure the result is false and the box is left inside out, with min at the
    // largest value and max at the smallest, so that the first point added to it would set both
    // corners.
    CEntityList empty;
    EXPECT_FALSE(empty.GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(kFloatMax, kFloatMax));
    EXPECT_EQ(box.max, CDrawPoint(-kFloatMax, -kFloatMax));
}

TEST_F(EntityListTest, NearestPrefersTheLaterOnEqualDistances) {
    CEntityList list;
    list.AddTail(new CProbeEntity(3.0, {1, 0}));
    // At distance 2 this one beats the probe at 3, then loses to the next one at the same
    // distance. The later entity is drawn on top, so a tie goes to it.
    auto* first = new CProbeEntity(2.0, {2, 0});
    auto* later = new CProbeEntity(2.0, {3, 0});
    list.AddTail(first);
    list.AddTail(later);
    CDrawPoint nearest;
    CDrawEntity* which = nullptr;
    EXPECT_EQ(list.Nearest({0, 0}, nearest, &which), 2.0);
    EXPECT_EQ(which, later);
    EXPECT_EQ(nearest, CDrawPoint(3, 0));
}

TEST_F(EntityListTest, ForEachStopsWhenTheVisitorSaysSo) {
    CEntityList list;
    for (int i = 0; i < 4; ++i) list.AddTail(new CProbeEntity);
    int visited = 0;
    // Zero ends the walk. The visitor returns 1 for the first entity and 0 for the second, so the
    // other two are not visited.
    list.ForEach([&](CDrawEntity&) { return ++visited == 2 ? 0 : 1; });
    EXPECT_EQ(visited, 2);
}

TEST_F(EntityListTest, BulkTransformsAndSelection) {
    CEntityList list;
    auto* a = new CProbeEntity(0, {1, 1});
    list.AddTail(a);
    list.TranslateAll({2, 3});
    EXPECT_EQ(a->at(), CDrawPoint(3, 4));
    // Takes the point from 3, 4 back to 1, 1, so the scaling by 2 and -1 about the origin gives 2,
    // -1.
    list.TranslateBackAll({2, 3});
    list.ScaleAll(CScaleTransform({0, 0}, 2, -1));
    EXPECT_EQ(a->at(), CDrawPoint(2, -1));
    list.SetSelectedAll(true);
    EXPECT_TRUE(a->IsSelected());
    list.SetSelectedAll(false);
    EXPECT_FALSE(a->IsSelected());
}

TEST_F(EntityListTest, AnyCrossesBoxOrdersTheCorners) {
    CEntityList list;
    CDrawingSettings settings;
    list.AddTail(new CLineEntity({5, 5}, {6, 6}, settings));
    // The corners come upper right first; once ordered, the box runs from 4 to 7 and holds the
    // whole line. A line entirely inside counts as crossing.
    EXPECT_TRUE(list.AnyCrossesBox({7, 7}, {4, 4}));
    EXPECT_FALSE(list.AnyCrossesBox({0, 0}, {1, 1}));
}

TEST_F(EntityListTest, AppendFromMovesAndCopyFromClones) {
    CDrawingSettings settings;
    CEntityList source;
    source.AddTail(new CLineEntity({0, 0}, {1, 1}, settings));
    source.AddTail(new CLineEntity({2, 2}, {3, 3}, settings));

    CEntityList copy;
    copy.AddTail(new CProbeEntity);
    copy.CopyFrom(source);  // the probe is deleted first
    ASSERT_EQ(copy.Count(), 2u);
    // Different addresses show that CopyFrom cloned the entities; both lists own theirs.
    EXPECT_NE(*copy.begin(), *source.begin());
    EXPECT_EQ((*copy.begin())->AsLine()->end, CDrawPoint(1, 1));

    CEntityList target;
    target.AppendFrom(source);
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(target.Count(), 2u);

    // A splice moves the nodes themselves, behind what the list held, in both directions.
    CEntityList part;
    part.AddTail(new CLineEntity({4, 4}, {5, 5}, settings));
    part.AddTail(new CProbeEntity);
    // Kept before the splice, since part has no head afterwards and the checks need this node's
    // address.
    CEntityNode* const moved = part.Head();
    target.SpliceFrom(part);
    EXPECT_TRUE(part.IsEmpty());
    EXPECT_EQ(part.Head(), nullptr);
    ASSERT_EQ(target.Count(), 4u);
    // The target held two nodes, so the first spliced one must be third, linked in both
    // directions, with the probe behind it as the new tail.
    EXPECT_EQ(target.Head()->next->next, moved);
    EXPECT_EQ(moved->prev, target.Head()->next);
    EXPECT_EQ(target.Tail()->prev, moved);
    CEntityList empty;
    // An empty list has no tail to link to, so the spliced head must end up with no node before
    // it.
    empty.SpliceFrom(target);
    EXPECT_EQ(empty.Count(), 4u);
    EXPECT_EQ(empty.Head()->prev, nullptr);
}

TEST_F(EntityListTest, RemapTablesCopiesMissingRecordsByName) {
    // The source drawing's records.
    CLinetype dashed(u"DASHED", u"Dashed", u"1, -1", false);
    CLayer walls(u"Walls", 0, &dashed, 1, 0.25);
    CLayer zero(u"0", 0, nullptr, 7, 0.0);

    // The destination has a layer "0" of its own and nothing else.
    CNamedTable<CLayer> layers;
    auto* destinationZero = new CLayer(u"0", 0, nullptr, 7, 0.0);
    layers.Add(destinationZero);
    CLinetypeTable linetypes;
    CNamedTable<CTextStyle> styles;

    CDrawingSettings settings;
    CEntityList list;
    auto* onWalls = new CLineEntity({0, 0}, {1, 0}, settings);
    onWalls->layer = &walls;
    onWalls->linetype = &dashed;
    auto* onZero = new CLineEntity({0, 0}, {1, 0}, settings);
    onZero->layer = &zero;
    list.AddTail(onWalls);
    list.AddTail(onZero);

    // Rebinding creates nothing: the unknown layer stays.
    list.RebindTables(layers, linetypes, styles);
    // A layer with no namesake in the destination keeps its old pointer, while the one called "0"
    // is switched to the destination's record.
    EXPECT_EQ(onWalls->layer, &walls);
    EXPECT_EQ(onZero->layer, destinationZero);

    list.RemapTables(layers, linetypes, styles);
    CLayer* copiedWalls = layers.Lookup(u"WALLS");
    ASSERT_NE(copiedWalls, nullptr);
    // The destination gets a record of its own, because the source drawing may go away before this
    // one.
    EXPECT_NE(copiedWalls, &walls);
    EXPECT_EQ(onWalls->layer, copiedWalls);
    EXPECT_EQ(copiedWalls->GetColourIndex(), 1);
    CLinetype* copiedDashed = linetypes.Lookup(u"dashed");
    ASSERT_NE(copiedDashed, nullptr);
    // The copied layer refers to a linetype too, and that pointer must also lead to the
    // destination's record. The line and the layer share one copy of DASHED.
    EXPECT_EQ(copiedWalls->linetype, copiedDashed);
    EXPECT_EQ(onWalls->linetype, copiedDashed);
    EXPECT_EQ(onZero->layer, destinationZero);
}

TEST_F(EntityListTest, EveryChangeMovesTheRevisionAndNoListsShareOne) {
    CEntityList list;
    CEntityList other;
    // Even two empty lists differ, so a cache that remembers a revision cannot mistake one list
    // for another.
    EXPECT_NE(list.Revision(), other.Revision());
    struct Case {
        const char* change;
        void (*apply)(CEntityList&);
    };
    // The cases run in this order on one list, each on what the one before left. Three additions
    // come first because "remove node" reads the head, and "delete all" comes last.
    const Case cases[] = {
        {"add tail", [](CEntityList& l) { l.AddTail(new CProbeEntity); }},
        {"splice",
         [](CEntityList& l) {
             CEntityList part;
             part.AddTail(new CProbeEntity);
             l.SpliceFrom(part);
         }},
        {"add head", [](CEntityList& l) { l.AddHead(new CProbeEntity); }},
        {"remove node",
         [](CEntityList& l) {
             // Read while the node still exists; the entity then belongs to this case, which
             // deletes it.
             CDrawEntity* entity = l.Head()->entity;
             l.RemoveNode(l.Head());
             delete entity;
         }},
        {"translate",
         [](CEntityList& l) {
             l.TranslateAll({1, 0});
         }},
        {"translate back",
         [](CEntityList& l) {
             l.TranslateBackAll({1, 0});
         }},
        {"scale",
         [](CEntityList& l) {
             l.ScaleAll(CScaleTransform({0, 0}, 2, 2));
         }},
        {"rotate",
         [](CEntityList& l) {
             l.RotateAll(CRotateTransform({0, 0}, 1.0));
         }},
        {"in place", [](CEntityList& l) { l.NoteChange(); }},
        {"delete all", [](CEntityList& l) { l.DeleteAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const uint64_t before = list.Revision();
        const uint64_t editBefore = list.EditRevision();
        c.apply(list);
        EXPECT_NE(list.Revision(), before);
        EXPECT_NE(list.Revision(), other.Revision());
        // Only an append at the tail leaves the edit revision: caches add the new tail.
        const bool appended =
            std::string_view(c.change) == "add tail" || std::string_view(c.change) == "splice";
        // Compares two truth values, so it fails both when an append moves the edit revision and
        // when another change leaves it alone.
        EXPECT_EQ(list.EditRevision() == editBefore, appended);
    }
    // Reading the list changes nothing.
    const uint64_t before = list.Revision();
    CDrawBox box;
    list.GetExtents(box);
    list.CountLive();
    EXPECT_EQ(list.Revision(), before);
}

}  // namespace
