// The drawing document: a new drawing, clearing, entity operations, selection,
// draw order, layer deletion and the block table.
#include "model/velmar_cad_doc.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "model/draw_order_placeholder.h"
#include "model/line_entity.h"
#include "model/shared_linetypes.h"
#include "probe_view.h"

namespace {

// Runs a document against a probe view whose counter shows how often the document had the cached
// image thrown away. Each test starts from the new drawing that SetUp makes. Tests put entities
// straight into doc.Entities() when they only need a starting state, and go through the document's
// own operations for the change under test. Those operations record into the journal between
// BeginUndoStep and EndUndoStep, so such a change is bracketed by the two before the step is read,
// undone or redone.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is attached before the new drawing is made; the defaults test relies on this
        // when it expects at least one discard.
        doc.SetView(&view);
        ASSERT_TRUE(doc.OnNewDocument());
    }

    // The constructor copies layer, linetype, colour and lineweight from the settings as they are
    // at the call. The caller owns the line until a list takes it.
    CLineEntity* NewLine(double x) { return new CLineEntity({x, 0}, {x, 1}, doc.Settings()); }

    // Copies the pointers in list order, erased entities and placeholders included. It is a
    // snapshot, so a test takes it again after each change.
    std::vector<CDrawEntity*> Drawing() const {
        return std::vector<CDrawEntity*>(doc.Entities().begin(), doc.Entities().end());
    }

    // Declared before doc so that it is destroyed after it: the document holds a pointer to the
    // view for its whole life.
    CProbeView view;
    CVelmarCADDoc doc;
};

TEST_F(DocumentTest, NewDrawingHoldsTheDefaults) {
    CSharedLinetypes& shared = SharedLinetypes();
    const CDrawingSettings& s = doc.Settings();

    ASSERT_EQ(doc.Layers().Count(), 1u);
    CLayer* layer0 = doc.Layers().Lookup(u"0");
    ASSERT_NE(layer0, nullptr);
    EXPECT_EQ(s.layer, layer0);
    EXPECT_EQ(layer0->flags, 0);
    EXPECT_EQ(layer0->linetype, &shared.continuous);
    EXPECT_EQ(layer0->GetColourIndex(), 7);
    EXPECT_EQ(layer0->lineweight, 0.0);

    ASSERT_EQ(doc.Linetypes().Count(), 3u);
    EXPECT_EQ(doc.Linetypes().Lookup(u"CONTINUOUS"), &shared.continuous);
    EXPECT_EQ(doc.Linetypes().Lookup(u"BYBLOCK"), &shared.byBlock);
    EXPECT_EQ(doc.Linetypes().Lookup(u"BYLAYER"), &shared.byLayer);
    EXPECT_EQ(shared.byBlock.description, u"By block");

    ASSERT_EQ(doc.TextStyles().Count(), 1u);
    CTextStyle* standard = doc.TextStyles().Lookup(u"STANDARD");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(s.textStyle, standard);
    EXPECT_EQ(standard->FontName(), u"TXT");
    EXPECT_EQ(standard->height, 0.0);
    EXPECT_EQ(standard->widthFactor, 1.0);
    EXPECT_EQ(standard->obliqueAngle, 0.0);
    EXPECT_EQ(standard->upsideDown, 0);
    EXPECT_EQ(standard->backwards, 0);

    EXPECT_EQ(doc.Blocks().Count(), 0u);
    EXPECT_TRUE(doc.Entities().IsEmpty());
    EXPECT_EQ(s.colourIndex, kColourByLayer);
    EXPECT_EQ(s.linetype, &shared.byLayer);
    EXPECT_EQ(s.lineweight, kLineweightByLayer);
    EXPECT_EQ(s.linetypeScale, 1.0);
    EXPECT_FALSE(s.gridOn);
    EXPECT_EQ(s.gridStep, 5.0);
    EXPECT_TRUE(s.snapOn);
    EXPECT_EQ(s.snapStep, 2.5);
    EXPECT_FALSE(s.objectSnapOn);
    EXPECT_FALSE(s.intersectionSnapOn);
    EXPECT_EQ(s.limitsLowerLeft, CDrawPoint(0, 0));
    EXPECT_EQ(s.limitsUpperRight, CDrawPoint(210, 297));
    EXPECT_EQ(s.viewOrigin, CDrawPoint(0, 0));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(s.viewSize, (CDrawSize{210, 297}));
    EXPECT_EQ(s.basePoint, CDrawPoint(0, 0));
    EXPECT_EQ(s.further1, 1.0);
    EXPECT_EQ(s.further2, 1.0);
    EXPECT_EQ(s.chamferFirst, 0.0);
    EXPECT_EQ(s.polylineWidth, 0.0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_GE(view.discards, 1);
}

TEST_F(DocumentTest, LookupsIgnoreLetterCase) {
    doc.Layers().Add(new CLayer(u"walls", 0, nullptr, 1, 0.0));
    // This check has to come with the next one, because two failed lookups would both give null
    // and compare equal.
    EXPECT_NE(doc.Layers().Lookup(u"WALLS"), nullptr);
    EXPECT_EQ(doc.Layers().Lookup(u"Walls"), doc.Layers().Lookup(u"walls"));
    EXPECT_EQ(doc.TextStyles().Lookup(u"standard"), doc.Settings().textStyle);
}

TEST_F(DocumentTest, NewEntitiesTakeTheCurrentProperties) {
    // Set before the line is made, since a line takes the current colour only at construction.
    doc.Settings().colourIndex = 1;
    const CLineEntity* line = NewLine(0);
    EXPECT_EQ(line->layer, doc.Layers().Lookup(u"0"));
    EXPECT_EQ(line->linetype, &SharedLinetypes().byLayer);
    EXPECT_EQ(line->GetColourIndex(), 1);
    EXPECT_EQ(line->lineweight, kLineweightByLayer);
    // The line never entered a list, so the test has to delete it.
    delete line;
}

TEST_F(DocumentTest, AddAppendsRecordsAndMarksModified) {
    // SetUp has already caused discards, so only growth from this value says something about Add.
    const int discardsBefore = view.discards;
    doc.BeginUndoStep();
    CLineEntity* line = NewLine(0);
    CEntityNode* node = doc.Add(line);
    doc.EndUndoStep();
    EXPECT_EQ(doc.Entities().Tail(), node);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(view.discards, discardsBefore);
    ASSERT_EQ(doc.Journal().step().size(), 1u);
    // A step holds variants; get_if gives null when the record is of another kind, which the next
    // assertion catches before the record is read.
    const auto* added = std::get_if<CEntityAdded>(&doc.Journal().step()[0]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Entity(), line);
    EXPECT_EQ(added->Node(), node);
}

// The second argument decides the outcome. With true the entity stays in the list, flagged as
// erased, so that undo can bring it back; with false its node goes at once. One node is therefore
// left, yet the live count is 0. The pointer gone must not be followed after its Erase.
TEST_F(DocumentTest, EraseKeepsUndoableEntitiesAndDeletesOthers) {
    CLineEntity* kept = NewLine(0);
    CLineEntity* gone = NewLine(1);
    doc.Entities().AddTail(kept);
    doc.Entities().AddTail(gone);
    doc.BeginUndoStep();
    doc.Erase(kept, true);
    doc.Erase(gone, false);
    doc.EndUndoStep();
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{kept}));
    EXPECT_TRUE(kept->IsErased());
    EXPECT_EQ(doc.Entities().CountLive(), 0);
}

TEST_F(DocumentTest, EraseSelectedErasesOnlySelected) {
    CLineEntity* a = NewLine(0);
    CLineEntity* b = NewLine(1);
    doc.Entities().AddTail(a);
    doc.Entities().AddTail(b);
    doc.Select(b);
    doc.BeginUndoStep();
    doc.EraseSelected(true);
    doc.EndUndoStep();
    EXPECT_FALSE(a->IsErased());
    EXPECT_TRUE(b->IsErased());
    // Erasing also takes the entity out of the selection, so its flag and the set stay in
    // agreement.
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(doc.Selection().IsEmpty());
}

TEST_F(DocumentTest, SelectionSetKeepsFlagsInStep) {
    CLineEntity* a = NewLine(0);
    CLineEntity* b = NewLine(1);
    doc.Entities().AddTail(a);
    doc.Entities().AddTail(b);
    doc.Select(a);
    doc.Select(b);
    doc.Select(a);  // no duplicate
    EXPECT_EQ(doc.Selection().Count(), 2u);

    // The discards are counted from here: removing a gives one, removing it again none, emptying
    // the set one more, and emptying it again none. An operation that changes nothing must not
    // cost a redraw.
    const int before = view.discards;
    doc.Deselect(a);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(doc.Selection().Count(), 1u);
    EXPECT_EQ(view.discards, before + 1);
    doc.Deselect(a);  // not a member: nothing happens
    EXPECT_EQ(view.discards, before + 1);

    doc.DeselectAll();
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(doc.Selection().IsEmpty());
    EXPECT_EQ(view.discards, before + 2);
    doc.DeselectAll();  // already empty: the image stays
    EXPECT_EQ(view.discards, before + 2);
}

TEST_F(DocumentTest, BringToFrontAndSendToBackLeavePlaceholders) {
    CLineEntity* a = NewLine(0);
    CLineEntity* b = NewLine(1);
    CLineEntity* c = NewLine(2);
    for (CLineEntity* line : {a, b, c}) doc.Entities().AddTail(line);

    doc.Select(a);
    doc.Select(b);
    doc.BeginUndoStep();
    // Each selected entity moves to the tail, and a placeholder pointing to it takes its old
    // place. That place is what undo needs to restore the order.
    doc.BringToFront();
    doc.EndUndoStep();
    // a and b keep their relative order on top: the list is a', b', c, a, b.
    std::vector<CDrawEntity*> order = Drawing();
    // A fatal check, because the lines below index the vector and follow the placeholders.
    ASSERT_EQ(order.size(), 5u);
    ASSERT_NE(order[0]->AsDrawOrderPlaceholder(), nullptr);
    ASSERT_NE(order[1]->AsDrawOrderPlaceholder(), nullptr);
    EXPECT_EQ(order[0]->AsDrawOrderPlaceholder()->entity, a);
    EXPECT_EQ(order[1]->AsDrawOrderPlaceholder()->entity, b);
    EXPECT_EQ(order[2], c);
    EXPECT_EQ(order[3], a);
    EXPECT_EQ(order[4], b);
    EXPECT_TRUE(doc.Selection().IsEmpty());
    // Five nodes but three live entities: placeholders do not count as live.
    EXPECT_EQ(doc.Entities().CountLive(), 3);

    // Undo makes each entity and its placeholder trade places. The placeholders stay in the list,
    // now behind c, so that redo can trade them back: a, b, c, placeholder, placeholder.
    doc.Undo();
    order = Drawing();
    EXPECT_EQ(order[0], a);
    EXPECT_EQ(order[1], b);
    EXPECT_EQ(order[2], c);
    EXPECT_NE(order[3]->AsDrawOrderPlaceholder(), nullptr);
    EXPECT_NE(order[4]->AsDrawOrderPlaceholder(), nullptr);

    doc.Redo();
    order = Drawing();
    EXPECT_EQ(order[2], c);
    EXPECT_EQ(order[3], a);
    EXPECT_EQ(order[4], b);
}

TEST_F(DocumentTest, SendToBackSkipsTheNodeThatWasTheHead) {
    CLineEntity* a = NewLine(0);
    CLineEntity* b = NewLine(1);
    CLineEntity* c = NewLine(2);
    for (CLineEntity* line : {a, b, c}) doc.Entities().AddTail(line);
    // The selection order matters here: c is picked first and is moved before a is reached.
    doc.Select(c);
    doc.Select(a);
    doc.BeginUndoStep();
    doc.SendToBack();
    doc.EndUndoStep();
    // c moves to the head; a, the old head, is not examined and stays where it was.
    const std::vector<CDrawEntity*> order = Drawing();
    // Three lines and the one placeholder c left behind; had a been moved as well, there would be
    // five nodes.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], c);
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], b);
    EXPECT_NE(order[3]->AsDrawOrderPlaceholder(), nullptr);
    EXPECT_EQ(doc.Journal().step().size(), 1u);
}

TEST_F(DocumentTest, DeleteLayerErasesItsEntitiesAndBlocksThenTheLayer) {
    auto* walls = new CLayer(u"WALLS", 0, nullptr, 1, 0.0);
    doc.Layers().Add(walls);
    CLineEntity* onWalls = NewLine(0);
    // NewLine puts the line on the current layer "0", so the layer under test is assigned by hand.
    onWalls->layer = walls;
    CLineEntity* onZero = NewLine(1);
    doc.Entities().AddTail(onWalls);
    doc.Entities().AddTail(onZero);

    CEntityList blockEntities;
    auto* blockLine = new CLineEntity({0, 0}, {1, 0}, doc.Settings());
    blockLine->layer = walls;
    // CreateBlock clones what it is given, so this line stays with the local list, and the block
    // holds its own copy on the same layer.
    blockEntities.AddTail(blockLine);
    CBlockDefinition* door = doc.CreateBlock(u"Door", blockEntities, {}, {}, {1, 1});
    // A block with nothing on the layer, to show that only blocks that use the layer go with it.
    CBlockDefinition* window = doc.CreateBlock(u"Window", CEntityList(), {}, {}, {1, 1});

    doc.BeginUndoStep();
    doc.DeleteLayer(walls);
    doc.EndUndoStep();
    EXPECT_TRUE(onWalls->IsErased());
    EXPECT_FALSE(onZero->IsErased());
    EXPECT_EQ(doc.FindBlock(u"DOOR"), nullptr);
    EXPECT_EQ(doc.FindBlock(u"window"), window);
    EXPECT_EQ(doc.Layers().Lookup(u"WALLS"), nullptr);

    // Undo brings back the layer, the block and the entity, in reverse order.
    doc.Undo();
    // The very same record returns, not a copy. The entities point to their layer by address, so a
    // new record of the same name would leave them pointing to the old one.
    EXPECT_EQ(doc.Layers().Lookup(u"walls"), walls);
    EXPECT_EQ(doc.FindBlock(u"Door"), door);
    EXPECT_FALSE(onWalls->IsErased());
    doc.Redo();
    EXPECT_EQ(doc.Layers().Lookup(u"walls"), nullptr);

    // The next step's first change makes the removal final; nothing is left behind for the
    // sanitizer.
    doc.BeginUndoStep();
    CLineEntity* next = NewLine(2);
    doc.Add(next);
    doc.EndUndoStep();
    // After the redo onWalls was still in the list as an erased entity. Recording a new change
    // drops the undone-and-redone layer's entity for good, so walls, door and onWalls must not be
    // used from here on.
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{onZero, next}));
}

TEST_F(DocumentTest, DeleteLayerIgnoresALayerNotInTheTable) {
    // DeleteLayer goes by the address of the record, not by its name. A match by name would remove
    // the drawing's own layer "0".
    CLayer stranger(u"0", 0, nullptr, 7, 0.0);  // same name, another record
    doc.BeginUndoStep();
    doc.DeleteLayer(&stranger);
    EXPECT_TRUE(doc.Journal().step().empty());
    doc.EndUndoStep();
    EXPECT_NE(doc.Layers().Lookup(u"0"), nullptr);
}

TEST_F(DocumentTest, BlockTableIgnoresCaseAndReplaces) {
    CEntityList entities;
    entities.AddTail(new CLineEntity({0, 0}, {1, 0}, doc.Settings()));
    CBlockDefinition* door = doc.CreateBlock(u"Door", entities, {1, 2}, {3, 4}, {10, 20});
    EXPECT_EQ(door->name, u"Door");
    EXPECT_EQ(door->referenceCorner, CDrawPoint(1, 2));
    EXPECT_EQ(door->basePoint, CDrawPoint(3, 4));
    EXPECT_EQ(door->sourceSize, (CDrawSize{10, 20}));
    ASSERT_EQ(door->Count(), 1u);
    EXPECT_NE(*door->begin(), *entities.begin());  // a clone
    EXPECT_EQ(doc.FindBlock(u"door"), door);

    // DOOR replaces Door in the table; the first goes back to whoever holds it.
    auto* upper = new CBlockDefinition(u"DOOR");
    // AddBlock finds the old entry in spite of the different case and takes its place, so the
    // count stays 1. It does not delete the old block, which is why the test does.
    doc.AddBlock(upper);
    EXPECT_EQ(doc.FindBlock(u"Door"), upper);
    EXPECT_EQ(doc.Blocks().Count(), 1u);
    delete door;

    // This block lives on the stack and was never in the table. RemoveBlockObject compares
    // addresses, whereas RemoveBlock below goes by name.
    CBlockDefinition namesake(u"DOOR");
    doc.RemoveBlockObject(&namesake, true);
    EXPECT_EQ(doc.FindBlock(u"DOOR"), upper);  // another object of the same name: kept
    doc.RemoveBlock(u"door", true);
    EXPECT_EQ(doc.FindBlock(u"DOOR"), nullptr);
}

TEST_F(DocumentTest, UniqueBlockNameCountsPastTakenNames) {
    doc.AddBlock(new CBlockDefinition(u"*FLD1"));
    doc.AddBlock(new CBlockDefinition(u"*fld2"));
    // The counter is passed by reference and moves past the number used. From 1, *FLD1 is taken
    // and *FLD2 is taken by *fld2, so the result is *FLD3 and the counter becomes 4. The second
    // call starts at 4 and gives *FLD4, although *FLD3 was never added to the table.
    int counter = 1;
    EXPECT_EQ(doc.UniqueBlockName(u"*FLD", counter), u"*FLD3");
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(doc.UniqueBlockName(u"*FLD", counter), u"*FLD4");
    EXPECT_EQ(counter, 5);
}

TEST_F(DocumentTest, DeleteContentsEmptiesEverything) {
    doc.BeginUndoStep();
    doc.Add(NewLine(0));
    doc.EndUndoStep();
    doc.CreateBlock(u"B", CEntityList(), {}, {}, {1, 1});
    // Moved off its default so that the check below shows the settings were reset.
    doc.Settings().gridOn = true;
    doc.DeleteContents();
    EXPECT_TRUE(doc.Entities().IsEmpty());
    // Unlike a new drawing, an emptied one has not even layer "0". It has no current layer until
    // OnNewDocument sets up the defaults again.
    EXPECT_EQ(doc.Layers().Count(), 0u);
    EXPECT_EQ(doc.Linetypes().Count(), 0u);
    EXPECT_EQ(doc.TextStyles().Count(), 0u);
    EXPECT_EQ(doc.Blocks().Count(), 0u);
    EXPECT_FALSE(doc.Settings().gridOn);
    EXPECT_EQ(doc.Settings().layer, nullptr);
    // The journal must go with the contents, because its records point to entities and nodes that
    // no longer exist.
    EXPECT_EQ(doc.Journal().done(), 0);
    EXPECT_EQ(doc.Journal().available(), 0);
    // The shared linetypes survive their table.
    EXPECT_EQ(SharedLinetypes().continuous.name, u"CONTINUOUS");
}

}  // namespace
