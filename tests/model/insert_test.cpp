// Block references: placing copies of blocks, expanding and refreshing references (nested,
// self-containing, too deep), renaming, the container operations, and removing a layer
// used inside blocks together with the references that show it.
#include "model/insert_entity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/angles.h"
#include "model/element_codes.h"
#include "model/element_registry.h"
#include "model/entity_footprint.h"
#include "model/line_entity.h"
#include "model/polyline_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/utf16.h"
#include "probe_view.h"

namespace {

// Only ExpectNear uses this tolerance, where a turn by kHalfPi enters the coordinates. Moves and
// scales of small whole numbers are exact in doubles, so the tests without a turn compare points
// with EXPECT_EQ.
constexpr double kRounding = 1e-12;  // cosines and sines of right angles are not exact

// Each test gets a fresh document. Blocks are defined first, references to them are put in the
// document, and the children a reference shows appear only once ExpandInserts has run. Helpers
// returning a unique_ptr leave the entity with the caller; those returning a raw pointer have
// handed it to the document.
class InsertTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the bodies can rely on a
    // document that was set up.
    void SetUp() override {
        doc.SetView(&view);
        ASSERT_TRUE(doc.OnNewDocument());
    }

    std::unique_ptr<CLineEntity> Line(CDrawPoint start, CDrawPoint end) {
        return std::make_unique<CLineEntity>(start, end, doc.Settings());
    }
    // The reference starts without children, and its name need not belong to a block yet, because
    // names are looked up when references are expanded.
    std::unique_ptr<CInsertEntity> Reference(const std::u16string& name, CDrawPoint at,
                                             double scaleX = 1, double scaleY = 1,
                                             double rotation = 0) {
        return std::make_unique<CInsertEntity>(name, at, scaleX, scaleY, rotation, doc.Settings());
    }
    // A block holding the given entities, base point at base.
    CBlockDefinition* Block(const std::u16string& name,
                            std::vector<std::unique_ptr<CDrawEntity>> entities,
                            CDrawPoint base = {}) {
        // The list keeps the order of the vector, and tests rely on it when they read the first
        // child of an expanded reference.
        CEntityList list;
        for (auto& entity : entities) list.AddTail(std::move(entity));
        return doc.CreateBlock(name, list, {}, base, {1, 1});
    }
    // A braced list would have to copy its elements, which a unique_ptr does not allow, so the
    // fold pushes them one at a time, left to right. The pack is taken by value: pass temporaries
    // or std::move a named pointer.
    template <class... T>
    static std::vector<std::unique_ptr<CDrawEntity>> Entities(std::unique_ptr<T>... entities) {
        std::vector<std::unique_ptr<CDrawEntity>> list;
        (list.push_back(std::move(entities)), ...);
        return list;
    }
    // The document's list owns the entity afterwards. The pointer returned is for looking at and
    // changing it, not for deleting it.
    CInsertEntity* AddReference(const std::u16string& name, CDrawPoint at, double scaleX = 1,
                                double scaleY = 1, double rotation = 0) {
        CInsertEntity* reference = Reference(name, at, scaleX, scaleY, rotation).release();
        doc.Entities().AddTail(reference);
        return reference;
    }

    // The count is checked with EXPECT because ASSERT needs a void function, so a wrong count does
    // not end the helper. The list must therefore start with a line.
    static const CLineEntity& OnlyLine(const CEntityList& list) {
        EXPECT_EQ(list.Count(), 1u);
        return *(*list.begin())->AsLine();
    }
    static void ExpectNear(const CDrawPoint& actual, const CDrawPoint& expected) {
        EXPECT_NEAR(actual.x, expected.x, kRounding);
        EXPECT_NEAR(actual.y, expected.y, kRounding);
    }
    // How many reference levels lie below the list.
    static int Nesting(const CEntityList& list) {
        // A reference counts as a level even when its own children are empty: a list with one
        // unexpanded reference gives 1, a list of lines gives 0.
        int deepest = 0;
        for (const CDrawEntity* entity : list)
            if (const CInsertEntity* reference = entity->AsInsert())
                deepest = std::max(deepest, 1 + Nesting(reference->children));
        return deepest;
    }

    // The document is given a pointer to the view, and members are destroyed in reverse order, so
    // the view has to stand before the document to outlive it.
    CProbeView view;
    CVelmarCADDoc doc;
};

TEST_F(InsertTest, ExpandPlacesTheBlockScaledRotatedAndMoved) {
    // Block point p lands on insertion + R(90 deg) * S(2, 3) * (p - base).
    Block(u"Door", Entities(Line({2, 1}, {1, 3})), {1, 1});
    // The capitals show that lookup ignores case. The unequal factors show the order of the steps:
    // turning before scaling would take (1, 0) to (0, 1) and then (0, 3), putting the start at
    // (10, 23) instead of (10, 22).
    CInsertEntity* reference = AddReference(u"DOOR", {10, 20}, 2, 3, kHalfPi);
    ExpandInserts(doc.Entities(), doc.Blocks());
    const CLineEntity& line = OnlyLine(reference->children);
    ExpectNear(line.start, {10, 22});  // (1, 0) -> (2, 0) -> (0, 2)
    ExpectNear(line.end, {4, 20});     // (0, 2) -> (0, 6) -> (-6, 0)
    EXPECT_EQ(line.GetType(), kElementLine);
}

TEST_F(InsertTest, NegativeScaleMirrorsAboutTheInsertionPoint) {
    Block(u"Arrow", Entities(Line({0, 0}, {5, 2})));
    // Only x is mirrored: the end (5, 2) becomes (-5, 2), and the insertion point moves it to (5,
    // 2). The start lies on the base point and lands on the insertion point itself.
    CInsertEntity* reference = AddReference(u"Arrow", {10, 0}, -1, 1);
    ExpandInserts(doc.Entities(), doc.Blocks());
    const CLineEntity& line = OnlyLine(reference->children);
    EXPECT_EQ(line.start, CDrawPoint(10, 0));
    EXPECT_EQ(line.end, CDrawPoint(5, 2));
}

// In the coordinates of Outer the inner line runs from (5, 0) to (6, 0). Doubling and moving by
// 100 gives 100 + 2 * 5 = 110 and 100 + 2 * 6 = 112. The nested reference's own insertion point
// and scale are transformed along with its line.
TEST_F(InsertTest, ExpandFillsNestedReferencesInBlockCoordinatesFirst) {
    Block(u"Inner", Entities(Line({0, 0}, {1, 0})));
    Block(u"Outer", Entities(Reference(u"inner", {5, 0})));
    CInsertEntity* outer = AddReference(u"Outer", {100, 0}, 2, 2);
    ExpandInserts(doc.Entities(), doc.Blocks());

    ASSERT_EQ(outer->children.Count(), 1u);
    const CInsertEntity* inner = (*outer->children.begin())->AsInsert();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->insertionPoint, CDrawPoint(110, 0));
    EXPECT_EQ(inner->scaleX, 2.0);
    const CLineEntity& line = OnlyLine(inner->children);
    EXPECT_EQ(line.start, CDrawPoint(110, 0));
    EXPECT_EQ(line.end, CDrawPoint(112, 0));
}

TEST_F(InsertTest, ExpandLeavesMissingFilledAndPolylineContainersAlone) {
    Block(u"B", Entities(Line({0, 0}, {1, 0})));
    CInsertEntity* missing = AddReference(u"NOWHERE", {0, 0});
    CInsertEntity* filled = AddReference(u"B", {0, 0});
    // This line lies away from the block's own, so the start point tells whether the children were
    // kept, (7, 7), or copied from the block, (0, 0).
    filled->children.AddTail(Line({7, 7}, {8, 8}));
    auto polyline = std::make_unique<CPolylineEntity>(doc.Settings());
    polyline->blockName = u"B";  // a name never makes a polyline a reference
    CPolylineEntity* container = polyline.get();
    doc.Entities().AddTail(std::move(polyline));

    ExpandInserts(doc.Entities(), doc.Blocks());
    EXPECT_TRUE(missing->children.IsEmpty());
    EXPECT_EQ(OnlyLine(filled->children).start, CDrawPoint(7, 7));
    EXPECT_TRUE(container->children.IsEmpty());
    // Refreshing, unlike expanding, replaces children that are already there, so the line at (7,
    // 7) gives way to the block's line. The polyline stays empty here too.
    RefreshInserts(doc.Entities(), *doc.FindBlock(u"B"));
    EXPECT_TRUE(container->children.IsEmpty());
    EXPECT_EQ(OnlyLine(filled->children).start, CDrawPoint(0, 0));
}

TEST_F(InsertTest, ABlockThatContainsItselfIsNotCopiedIntoItself) {
    // Each one empties when the chain of blocks being expanded reaches it again.
    Block(u"A", Entities(Reference(u"B", {0, 0}), Line({0, 0}, {1, 1})));
    // This closes the circle. Block A could name B before B existed because nothing is looked up
    // until the expansion.
    Block(u"B", Entities(Reference(u"A", {0, 0})));
    CInsertEntity* reference = AddReference(u"A", {0, 0});
    ExpandInserts(doc.Entities(), doc.Blocks());
    // A -> B -> A: the inner A stays empty.
    ASSERT_EQ(reference->children.Count(), 2u);
    // The children follow the order of the definition, so the reference to B comes before the
    // line.
    const CInsertEntity* b = (*reference->children.begin())->AsInsert();
    ASSERT_EQ(b->children.Count(), 1u);
    EXPECT_TRUE((*b->children.begin())->AsInsert()->children.IsEmpty());
}

TEST_F(InsertTest, ExpansionStopsAtTheNestingBound) {
    // A chain of blocks deeper than the bound: B0 holds a line, Bi a reference to Bi-1.
    const int chain = kMaxInsertNesting + 8;
    // Each block is made after the one it names. Followed to the end, the chain would give
    // kMaxInsertNesting + 8 levels of references, eight more than the bound allows.
    const auto name = [](int i) { return u"B" + FromUtf8(std::to_string(i)); };
    Block(name(0), Entities(Line({0, 0}, {1, 0})));
    for (int i = 1; i < chain; ++i) Block(name(i), Entities(Reference(name(i - 1), {0, 0})));
    AddReference(name(chain - 1), {0, 0});

    // A budget this large is not used up by a chain with a single line at its end, so depth alone
    // stops the expansion and only TooDeep is set.
    CExpansionBudget budget(size_t{1} << 30);
    ExpandInserts(doc.Entities(), doc.Blocks(), &budget);
    EXPECT_TRUE(budget.TooDeep());
    EXPECT_FALSE(budget.OverBudget());
    EXPECT_EQ(Nesting(doc.Entities()), kMaxInsertNesting);

    // Without a budget the bound holds the same way.
    CInsertEntity* unbounded = AddReference(name(chain - 1), {0, 0});
    ExpandInserts(doc.Entities(), doc.Blocks());
    // The count starts below the added reference, which is itself the first level, hence one less
    // than for the whole document above.
    EXPECT_EQ(Nesting(unbounded->children), kMaxInsertNesting - 1);
}

TEST_F(InsertTest, BudgetRefusesPlacementsThatWouldPassIt) {
    Block(u"Pair", Entities(Line({0, 0}, {1, 0}), Line({0, 1}, {1, 1})));
    CInsertEntity* first = AddReference(u"Pair", {0, 0});
    CInsertEntity* second = AddReference(u"Pair", {5, 0});
    // Room for three lines: the first copy takes two, the second does not fit.
    const size_t line = EntityFootprint(**doc.FindBlock(u"Pair")->begin());
    // The second copy would bring the total to four lines. It is refused as a whole: its reference
    // stays empty although one of its two lines would still fit.
    CExpansionBudget budget(3 * line);
    ExpandInserts(doc.Entities(), doc.Blocks(), &budget);
    EXPECT_EQ(first->children.Count(), 2u);
    EXPECT_TRUE(second->children.IsEmpty());
    EXPECT_TRUE(budget.OverBudget());
    EXPECT_FALSE(budget.TooDeep());
}

TEST_F(InsertTest, RedefiningABlockRefreshesNestedReferencesToo) {
    Block(u"Inner", Entities(Line({0, 0}, {1, 0})));
    Block(u"Outer", Entities(Reference(u"Inner", {5, 0})));
    // The definition of Outer is expanded too, so that it holds a filled reference to Inner which
    // the later refresh has to bring up to date.
    ExpandInserts(*doc.FindBlock(u"Outer"), doc.Blocks());
    CInsertEntity* direct = AddReference(u"Inner", {0, 10});
    CInsertEntity* outer = AddReference(u"Outer", {0, 20});
    ExpandInserts(doc.Entities(), doc.Blocks());

    // Redefined under the name in other letters: the old definition leaves the table.
    std::unique_ptr<CBlockDefinition> old(doc.FindBlock(u"Inner"));
    // The document does not delete the definition it replaces. The pointer taken above owns it
    // from here on and deletes it when the test ends.
    CBlockDefinition* inner = Block(u"INNER", Entities(Line({0, 0}, {0, 3})));
    // References to Inner sit both in the definition of Outer and in the document, so each list
    // gets its own call.
    RefreshInserts(*doc.FindBlock(u"Outer"), *inner);
    RefreshInserts(doc.Entities(), *inner);

    // The new end (0, 3) shows at every level: moved by (0, 10) it is (0, 13), through Outer it is
    // (0, 3) + (5, 0) + (0, 20) = (5, 23), and in the definition, in block coordinates, (5, 3).
    EXPECT_EQ(OnlyLine(direct->children).end, CDrawPoint(0, 13));
    const CInsertEntity* nested = (*outer->children.begin())->AsInsert();
    EXPECT_EQ(OnlyLine(nested->children).end, CDrawPoint(5, 23));
    const CInsertEntity* inDefinition = (*doc.FindBlock(u"Outer")->begin())->AsInsert();
    EXPECT_EQ(OnlyLine(inDefinition->children).end, CDrawPoint(5, 3));
}

// No block is defined here: renaming compares only the names the references carry, ignoring case,
// and goes down into their children.
TEST_F(InsertTest, RenameReachesNestedReferencesInAnyCase) {
    CInsertEntity* top = AddReference(u"door", {0, 0});
    top->children.AddTail(Reference(u"DOOR", {0, 0}));
    top->children.AddTail(Reference(u"Window", {0, 0}));
    RenameBlockReferences(doc.Entities(), u"Door", u"Gate");
    EXPECT_EQ(top->blockName, u"Gate");
    auto child = top->children.begin();
    EXPECT_EQ((*child)->AsInsert()->blockName, u"Gate");
    EXPECT_EQ((*++child)->AsInsert()->blockName, u"Window");
}

TEST_F(InsertTest, MeasuresAndKeyPointsThroughTheChildren) {
    CInsertEntity empty(u"X", {3, 4}, 1, 1, 0, doc.Settings());
    CDrawPoint nearest, key;
    // Without children the reference is measured to its insertion point: (3, 4) is 5 away from the
    // origin.
    EXPECT_EQ(empty.DistanceTo({0, 0}, nearest), 5.0);
    EXPECT_EQ(nearest, CDrawPoint(3, 4));
    // The box starts out filled to show that GetExtents empties it even when there is nothing to
    // measure.
    CDrawBox box{{5, 6}, {7, 8}};
    EXPECT_FALSE(empty.GetExtents(box));
    EXPECT_TRUE(box.IsEmpty());

    // Two lines at equal distance from (0, 0): the later wins the distance, the earlier
    // the key point.
    CInsertEntity reference(u"X", {0, 0}, 1, 1, 0, doc.Settings());
    reference.children.AddTail(Line({-1, 2}, {1, 2}));
    reference.children.AddTail(Line({-1, -2}, {1, -2}));
    EXPECT_EQ(reference.DistanceTo({0, 0}, nearest), 2.0);
    EXPECT_EQ(nearest, CDrawPoint(0, -2));
    // The key point found is the middle of the upper line, 2 away; its ends are farther, at the
    // square root of 5. The insertion point (0, 0) is not offered, or the distance would be 0.
    EXPECT_EQ(reference.NearestKeyPoint({0, 0}, key), 2.0);
    EXPECT_EQ(key, CDrawPoint(0, 2));
    ASSERT_TRUE(reference.GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(-1, -2));
    EXPECT_EQ(box.max, CDrawPoint(1, 2));
}

TEST_F(InsertTest, IntersectionsSumOverTheVisibleChildren) {
    CInsertEntity reference(u"X", {0, 0}, 1, 1, 0, doc.Settings());
    reference.children.AddTail(Line({0, 0}, {2, 2}));
    reference.children.AddTail(Line({0, 2}, {2, 0}));
    CLineEntity crossing({1, -1}, {1, 3}, doc.Settings());
    CPointList points;
    // The vertical line meets both diagonals at the same point (1, 1). Each child counts its own
    // crossing, so the sum is 2, not 1.
    EXPECT_EQ(reference.Intersect(crossing, points), 2);
    EXPECT_EQ(crossing.Intersect(reference, points), 2);
    points.clear();
    // The two children crossing each other count as the reference crossing itself. Once one of
    // them is erased no pair is left, and the result is 0.
    EXPECT_EQ(reference.SelfIntersect(points), 1);
    ASSERT_EQ(points.size(), 1u);
    ExpectNear(points[0], {1, 1});

    (*reference.children.begin())->SetErased(true);
    points.clear();
    EXPECT_EQ(reference.SelfIntersect(points), 0);
}

TEST_F(InsertTest, TransformsMoveThePlacementAndTheChildren) {
    CInsertEntity reference(u"X", {1, 0}, 1, 1, 0, doc.Settings());
    reference.children.AddTail(Line({1, 0}, {2, 0}));
    reference.Translate({1, 1});
    // Traced from the start: the insertion point goes (1, 0), (2, 1), (4, 3) and the line's end
    // (2, 0), (3, 1), (6, 3). The quarter turn below takes (x, y) to (-y, x), giving (-3, 4) and
    // (-3, 6).
    reference.Scale(CScaleTransform({0, 0}, 2, 3));
    EXPECT_EQ(reference.insertionPoint, CDrawPoint(4, 3));
    EXPECT_EQ(reference.scaleX, 2.0);
    EXPECT_EQ(reference.scaleY, 3.0);
    EXPECT_EQ(OnlyLine(reference.children).end, CDrawPoint(6, 3));
    reference.Rotate(CRotateTransform({0, 0}, kHalfPi));
    EXPECT_EQ(reference.rotation, kHalfPi);
    ExpectNear(reference.insertionPoint, {-3, 4});
    ExpectNear(OnlyLine(reference.children).end, {-3, 6});
}

TEST_F(InsertTest, CopyFromClonesChildrenAndIgnoresOtherKinds) {
    CInsertEntity source(u"Door", {1, 2}, 3, 4, 0.5, doc.Settings());
    source.SetColourIndex(1);
    source.children.AddTail(Line({0, 0}, {1, 1}));
    std::unique_ptr<CDrawEntity> clone = CloneEntity(source);
    ASSERT_NE(clone, nullptr);
    const CInsertEntity* copy = clone->AsInsert();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->blockName, u"Door");
    EXPECT_EQ(copy->insertionPoint, CDrawPoint(1, 2));
    EXPECT_EQ(copy->scaleX, 3.0);
    EXPECT_EQ(copy->scaleY, 4.0);
    EXPECT_EQ(copy->rotation, 0.5);
    EXPECT_EQ(copy->GetColourIndex(), 1);
    ASSERT_EQ(copy->children.Count(), 1u);
    // The clone has to hold a line of its own, since each reference owns its children.
    EXPECT_NE(*copy->children.begin(), *source.children.begin());

    CInsertEntity target;
    // Copying from a line changes nothing in the reference, so its name stays empty.
    target.CopyFrom(*Line({0, 0}, {1, 0}));
    EXPECT_TRUE(target.blockName.empty());
    // Copying onto itself must not clear the children before reading them; the one line has to
    // survive.
    source.CopyFrom(source);
    EXPECT_EQ(source.children.Count(), 1u);
}

TEST_F(InsertTest, RemapTablesReachesTheChildren) {
    CVelmarCADDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    auto* walls = new CLayer(u"WALLS", 0, nullptr, 1, 0.0);
    other.Layers().Add(walls);
    CEntityList imported;
    auto reference = Reference(u"B", {0, 0});
    auto child = Line({0, 0}, {1, 0});
    child->layer = walls;
    // Moving the unique_ptr into the list does not move the entity, so this pointer still reaches
    // the child after the list has taken it over.
    CDrawEntity* childPointer = child.get();
    reference->children.AddTail(std::move(child));
    imported.AddTail(std::move(reference));

    // The child must not keep pointing at a layer owned by the other document. The name is missing
    // here, so the layer is copied into this document's table and the child is switched to the
    // copy.
    imported.RemapTables(doc.Layers(), doc.Linetypes(), doc.TextStyles());
    CLayer* copied = doc.Layers().Lookup(u"walls");
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, walls);
    EXPECT_EQ(childPointer->layer, copied);
}

TEST_F(InsertTest, DeletingALayerUsedInABlockTakesItsReferencesAndUndoReturnsAll) {
    auto* walls = new CLayer(u"WALLS", 0, nullptr, 1, 0.0);
    doc.Layers().Add(walls);
    auto wall = Line({0, 0}, {1, 0});
    wall->layer = walls;
    CBlockDefinition* door = Block(u"Door", Entities(std::move(wall)));
    CBlockDefinition* frame = Block(u"Frame", Entities(Reference(u"Door", {0, 0})));
    CBlockDefinition* window = Block(u"Window", Entities(Line({0, 0}, {0, 1})));
    ExpandInserts(*frame, doc.Blocks());
    CInsertEntity* doorReference = AddReference(u"Door", {0, 0});
    CInsertEntity* frameReference = AddReference(u"Frame", {5, 0});
    CInsertEntity* windowReference = AddReference(u"Window", {9, 0});
    ExpandInserts(doc.Entities(), doc.Blocks());

    // Only the deletion lies inside the step, so a single Undo brings back the layer, both blocks
    // and both references.
    doc.BeginUndoStep();
    doc.DeleteLayer(walls);
    doc.EndUndoStep();
    // The references are marked as erased but stay in memory, which is why their pointers can
    // still be read here and after Undo and Redo.
    EXPECT_TRUE(doorReference->IsErased());
    EXPECT_TRUE(frameReference->IsErased());  // uses the layer through a nested reference
    EXPECT_FALSE(windowReference->IsErased());
    EXPECT_EQ(doc.FindBlock(u"Door"), nullptr);
    EXPECT_EQ(doc.FindBlock(u"Frame"), nullptr);
    EXPECT_EQ(doc.FindBlock(u"Window"), window);
    EXPECT_EQ(doc.Layers().Lookup(u"WALLS"), nullptr);

    doc.Undo();
    // The same objects return, not copies: the pointers match, and the line inside the door
    // reference still finds its layer.
    EXPECT_EQ(doc.Layers().Lookup(u"walls"), walls);
    EXPECT_EQ(doc.FindBlock(u"DOOR"), door);
    EXPECT_EQ(doc.FindBlock(u"FRAME"), frame);
    EXPECT_FALSE(doorReference->IsErased());
    EXPECT_FALSE(frameReference->IsErased());
    EXPECT_EQ(OnlyLine(doorReference->children).layer, walls);

    doc.Redo();
    EXPECT_TRUE(doorReference->IsErased());
    // The next step's first change makes the removal final; the sanitizer sees nothing left
    // behind.
    doc.BeginUndoStep();
    // This change drops what the redone deletion had kept, so the door and frame pointers must not
    // be used after it. The window reference and this line are the two entities left, and Window
    // is the one block.
    doc.Add(Line({0, 5}, {1, 5}));
    doc.EndUndoStep();
    EXPECT_EQ(doc.Entities().Count(), 2u);
    EXPECT_EQ(doc.Blocks().Count(), 1u);
}

// A reference from the factory has no name or children yet, but its scale is already 1, so a block
// placed through it would keep its size.
TEST_F(InsertTest, FactoryMakesReferencesOfCodeSeven) {
    std::unique_ptr<CDrawEntity> entity = CreateEntity(kElementInsert);
    ASSERT_NE(entity, nullptr);
    ASSERT_NE(entity->AsInsert(), nullptr);
    EXPECT_EQ(entity->GetType(), kElementInsert);
    EXPECT_EQ(entity->AsInsert()->scaleX, 1.0);
    EXPECT_TRUE(entity->AsInsert()->children.IsEmpty());
}

}  // namespace
