// The one-step undo journal: the scenarios of commands following each other, and the
// undo, redo and discarding of every kind of change.
#include "model/undo_journal.h"

#include <gtest/gtest.h>

#include <utility>
#include <variant>
#include <vector>

#include "model/draw_order_placeholder.h"
#include "model/entity_footprint.h"
#include "model/line_entity.h"
#include "model/shared_linetypes.h"
#include "model/velmar_cad_doc.h"
#include "probe_view.h"

namespace {

// Runs commands against a real document with a probe view attached, then checks what the undo
// journal did to the drawing, the tables, the settings and the selection. A command is whatever
// happens between BeginUndoStep and EndUndoStep, and beginning the next one discards the step
// before it. Tests compare entity pointers, so they also show whether undo and redo bring back the
// same object or a copy.
class UndoJournalTest : public ::testing::Test {
protected:
    // The view is attached before the new document is made. A failed ASSERT_TRUE here makes gtest
    // skip the test body, so no test runs on a half-built document.
    void SetUp() override {
        doc.SetView(&view);
        ASSERT_TRUE(doc.OnNewDocument());
    }

    // The line is one unit high, from (x, 0) to (x, 1), so a test can derive its end point from x.
    // It is not yet in the drawing; the caller has to hand it to the document.
    CLineEntity* NewLine(double x) { return new CLineEntity({x, 0}, {x, 1}, doc.Settings()); }

    // A command that draws one line.
    CLineEntity* DrawLine(double x) {
        // The line is built before the step opens, so the Add is the only thing the step covers.
        // The returned pointer is good only until a later step discards the line.
        CLineEntity* line = NewLine(x);
        doc.BeginUndoStep();
        doc.Add(line);
        doc.EndUndoStep();
        return line;
    }

    // Copies the pointers in list order, including entities that are merely flagged as erased. A
    // test can therefore tell "erased but kept for undo" from "gone".
    std::vector<CDrawEntity*> Drawing() const {
        return std::vector<CDrawEntity*>(doc.Entities().begin(), doc.Entities().end());
    }

    // Reads as (done, available): (1, 1) after a command, (0, 1) once it is undone, (0, 0) when no
    // step is held.
    std::pair<int, int> Counters() const {
        return {doc.Journal().done(), doc.Journal().available()};
    }

    // Declared before doc because members are destroyed in reverse order: the document holds a
    // pointer to the view and so must go first.
    CProbeView view;
    CVelmarCADDoc doc;
};

TEST_F(UndoJournalTest, EraseThenDrawDeletesTheErasedEntityForGood) {
    CLineEntity* first = DrawLine(0);
    doc.BeginUndoStep();
    doc.Erase(first, true);
    doc.EndUndoStep();
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{first}));  // erased, kept for undo

    // Beginning this step discards the erase, which can then no longer be undone. From here on
    // first may only be compared or ignored, never dereferenced.
    CLineEntity* second = DrawLine(1);
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{second}));
    EXPECT_TRUE(doc.Journal().CanUndo());
    doc.Undo();
    EXPECT_TRUE(second->IsErased());
    // The undone step still counts as available, which is what makes a redo possible.
    EXPECT_EQ(Counters(), std::make_pair(0, 1));
}

TEST_F(UndoJournalTest, DrawUndoDrawDiscardsTheUndoneStep) {
    CLineEntity* line = DrawLine(0);
    ASSERT_TRUE(doc.Journal().CanUndo());
    // Despite its name this holds the number of view invalidations so far; the undo below must add
    // exactly one.
    const int modifiedBefore = view.invalidations;
    doc.Undo();
    EXPECT_TRUE(line->IsErased());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.invalidations, modifiedBefore + 1);
    EXPECT_TRUE(doc.Journal().CanRedo());

    // Another line is enough here, since only its identity matters. Discarding an undone add
    // removes the added line from the list, so just the new entity remains, and the counters
    // restart at (1, 1).
    CLineEntity* circleStandIn = DrawLine(5);
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{circleStandIn}));
    EXPECT_FALSE(doc.Journal().CanRedo());
    EXPECT_EQ(Counters(), std::make_pair(1, 1));
}

TEST_F(UndoJournalTest, UndoRedoOfAnAddTogglesTheErasedFlag) {
    CLineEntity* line = DrawLine(0);
    doc.Undo();
    EXPECT_FALSE(doc.Journal().CanUndo());
    // Asking the journal directly shows the refusal: it returns false and leaves the state alone.
    // The counters go (1, 1), (0, 1), stay there for this call, and return to (1, 1) with the
    // redo.
    EXPECT_FALSE(doc.Journal().Undo());
    doc.Redo();
    EXPECT_FALSE(line->IsErased());
    EXPECT_FALSE(doc.Journal().Redo());
    EXPECT_EQ(Counters(), std::make_pair(1, 1));
}

TEST_F(UndoJournalTest, ACommandThatChangesNothingLeavesUndoAndRedoAsTheyWere) {
    CLineEntity* line = DrawLine(0);
    doc.BeginUndoStep();
    doc.EndUndoStep();
    EXPECT_EQ(Counters(), std::make_pair(1, 1));
    ASSERT_TRUE(doc.Journal().CanUndo());
    doc.Undo();
    EXPECT_TRUE(line->IsErased());

    // After an undo the step can still be redone.
    doc.BeginUndoStep();
    doc.EndUndoStep();
    EXPECT_EQ(Counters(), std::make_pair(0, 1));
    ASSERT_TRUE(doc.Journal().CanRedo());
    doc.Redo();
    EXPECT_FALSE(line->IsErased());
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{line}));
}

TEST_F(UndoJournalTest, TheFirstChangeOfAStepDiscardsThePreviousStep) {
    DrawLine(0);
    doc.Undo();
    doc.BeginUndoStep();
    // Until the step records, the undone step is the journal's.
    EXPECT_TRUE(doc.Journal().CanRedo());
    CLineEntity* next = NewLine(1);
    doc.Add(next);
    EXPECT_FALSE(doc.Journal().CanRedo());
    EXPECT_TRUE(doc.Journal().CanUndo());
    EXPECT_EQ(Counters(), std::make_pair(1, 1));
    ASSERT_EQ(doc.Journal().step().size(), 1u);
    const auto* added = std::get_if<CEntityAdded>(&doc.Journal().step()[0]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Entity(), next);
    doc.EndUndoStep();
    // Discarded as undone: the line it added leaves the drawing for good.
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{next}));
}

// Erasing walks the drawing list while it records; the entities that the discarded step deletes
// may lie ahead of the walk, so they go only when the step ends.
TEST_F(UndoJournalTest, AnEraseWalksPastTheEntitiesTheDiscardedStepDeletes) {
    CLineEntity* first = DrawLine(0);
    CLineEntity* gone = DrawLine(1);
    CLineEntity* last = DrawLine(2);
    doc.BeginUndoStep();
    doc.Erase(gone, true);
    doc.EndUndoStep();

    doc.Select(first);
    doc.Select(last);
    doc.BeginUndoStep();
    doc.EraseSelected(true);
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{first, gone, last}));
    doc.EndUndoStep();
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{first, last}));
    EXPECT_TRUE(first->IsErased());
    EXPECT_TRUE(last->IsErased());
    doc.Undo();
    EXPECT_FALSE(first->IsErased());
    EXPECT_FALSE(last->IsErased());
}

// Records made outside any step were never undone: the step after them must not discard them
// as undone, which would delete the entities it erases itself, nor Clear delete a layer the
// table still holds.
TEST_F(UndoJournalTest, RecordsMadeOutsideAStepAreDiscardedAsDone) {
    CLineEntity* line = NewLine(0);
    doc.Add(line);
    doc.BeginUndoStep();
    doc.Erase(line, true);
    doc.EndUndoStep();
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{line}));
    doc.Undo();
    EXPECT_FALSE(line->IsErased());

    auto* layer = new CLayer(u"LOOSE", 0, &SharedLinetypes().continuous, 2, 0.0);
    doc.Layers().Add(layer);
    doc.Journal().Clear();
    doc.Journal().RecordChange(CLayerAdded(layer));
    doc.DeleteContents();
    EXPECT_EQ(doc.Layers().Count(), 0u);
}

TEST_F(UndoJournalTest, ModifiedEntitiesKeepTheirListPosition) {
    CLineEntity* a = DrawLine(0);
    CLineEntity* b = DrawLine(1);
    CLineEntity* c = DrawLine(2);
    doc.Select(b);

    doc.BeginUndoStep();
    // Modify has to come before the edit, because the journal needs the old state of b to restore
    // it later.
    doc.Modify(b);
    b->end = {9, 9};
    doc.EndUndoStep();

    // Undo puts a copy holding the old state into b's place in the list. The object b leaves the
    // drawing but stays alive for the redo.
    doc.Undo();
    std::vector<CDrawEntity*> order = Drawing();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], a);
    EXPECT_EQ(order[2], c);
    const CLineEntity* before = order[1]->AsLine();
    ASSERT_NE(before, nullptr);
    // b was drawn with x = 1, so its end was (1, 1) before the edit moved it to (9, 9).
    EXPECT_EQ(before->end, CDrawPoint(1, 1));
    EXPECT_FALSE(before->IsSelected());  // the copy was made unselected
    // The modified entity left the drawing and with it the selection set.
    EXPECT_TRUE(doc.Selection().IsEmpty());

    doc.Redo();
    order = Drawing();
    // Redo brings back the very object that was edited, at the same index, and not another copy.
    EXPECT_EQ(order[1], b);
    EXPECT_EQ(b->end, CDrawPoint(9, 9));
    // A new command discards the copy; nothing dangles in the selection set.
    DrawLine(3);
    EXPECT_TRUE(doc.Selection().IsEmpty());
}

TEST_F(UndoJournalTest, SettingsChangeSwapsAndTellsTheView) {
    doc.BeginUndoStep();
    doc.Journal().RecordChange(CSettingsChanged(doc.Settings()));
    doc.Settings().gridOn = true;
    doc.Settings().snapOn = false;
    doc.Settings().gridStep = 10;
    doc.EndUndoStep();

    doc.Undo();
    EXPECT_FALSE(doc.Settings().gridOn);
    EXPECT_TRUE(doc.Settings().snapOn);
    EXPECT_EQ(doc.Settings().gridStep, 5.0);
    // The view shows the restored switches (the drawing view's test checks its buttons).
    EXPECT_EQ(view.settingsNotices, 1);

    doc.Redo();
    EXPECT_TRUE(doc.Settings().gridOn);
    EXPECT_EQ(doc.Settings().gridStep, 10.0);
    EXPECT_EQ(view.settingsNotices, 2);
}

TEST_F(UndoJournalTest, RenamedLayerIsFoundUnderItsNameAfterUndoAndRedo) {
    CLayer* layer = doc.Layers().Lookup(u"0");
    auto* walls = new CLayer(u"WALLS", 0, &SharedLinetypes().continuous, 1, 0.0);
    doc.Layers().Add(walls);

    doc.BeginUndoStep();
    doc.Journal().RecordChange(CLayerChanged(walls));
    doc.Layers().Remove(walls, false);
    walls->name = u"Brick";
    walls->SetColourIndex(3);
    doc.Layers().Add(walls);
    doc.EndUndoStep();

    doc.Undo();
    EXPECT_EQ(walls->name, u"WALLS");
    EXPECT_EQ(walls->GetColourIndex(), 1);
    EXPECT_EQ(doc.Layers().Lookup(u"walls"), walls);
    EXPECT_EQ(doc.Layers().Lookup(u"brick"), nullptr);
    doc.Redo();
    EXPECT_EQ(doc.Layers().Lookup(u"BRICK"), walls);
    EXPECT_EQ(doc.Layers().Lookup(u"WALLS"), nullptr);
    EXPECT_EQ(doc.Layers().Lookup(u"0"), layer);
    EXPECT_EQ(doc.Layers().Count(), 2u);
}

TEST_F(UndoJournalTest, AddedTableRecordsLeaveOnUndoAndAreDeletedWithTheUndoneStep) {
    auto* layer = new CLayer(u"NEW", 0, &SharedLinetypes().continuous, 2, 0.0);
    auto* style = new CTextStyle(u"TITLE", u"TXT", 5.0, 1.0, 0.0, 0, 0);
    auto* linetype = new CLinetype(u"DASHED", u"Dashed", u"1, -1", false);
    doc.BeginUndoStep();
    doc.Layers().Add(layer);
    doc.Journal().RecordChange(CLayerAdded(layer));
    doc.TextStyles().Add(style);
    doc.Journal().RecordChange(CTextStyleAdded(style));
    doc.Linetypes().Add(linetype);
    doc.Journal().RecordChange(CLinetypeAdded(linetype));
    doc.Journal().RecordChange(CCurrentLayerChanged(doc.Settings().layer));
    doc.Settings().layer = layer;
    doc.EndUndoStep();

    doc.Undo();
    EXPECT_EQ(doc.Layers().Lookup(u"NEW"), nullptr);
    EXPECT_EQ(doc.TextStyles().Lookup(u"TITLE"), nullptr);
    EXPECT_EQ(doc.Linetypes().Lookup(u"DASHED"), nullptr);
    EXPECT_EQ(doc.Settings().layer, doc.Layers().Lookup(u"0"));

    doc.Redo();
    EXPECT_EQ(doc.Layers().Lookup(u"new"), layer);
    EXPECT_EQ(doc.TextStyles().Lookup(u"title"), style);
    EXPECT_EQ(doc.Linetypes().Lookup(u"dashed"), linetype);
    EXPECT_EQ(doc.Settings().layer, layer);

    // Undone and then discarded by the next command: the records are deleted (the
    // sanitizer build reports them if not).
    doc.Undo();
    DrawLine(0);
    EXPECT_EQ(doc.Layers().Count(), 1u);
    EXPECT_EQ(doc.TextStyles().Count(), 1u);
    EXPECT_EQ(doc.Linetypes().Count(), 3u);
}

// The table never deletes a shared linetype; an undone step that entered one must not either.
TEST_F(UndoJournalTest, AnUndoneStepLeavesASharedLinetypeUndeleted) {
    CLinetype& continuous = SharedLinetypes().continuous;
    doc.Linetypes().Remove(&continuous, false);
    doc.BeginUndoStep();
    doc.Linetypes().Add(&continuous);
    doc.Journal().RecordChange(CLinetypeAdded(&continuous));
    doc.EndUndoStep();
    doc.Undo();
    EXPECT_EQ(doc.Linetypes().Lookup(u"CONTINUOUS"), nullptr);
    DrawLine(0);
    EXPECT_EQ(continuous.name, u"CONTINUOUS");
    EXPECT_TRUE(continuous.shared);
}

TEST_F(UndoJournalTest, TextStylesChangeRestoresContentsAndTakesOutAddedStyles) {
    CTextStyle* standard = doc.TextStyles().Lookup(u"STANDARD");
    doc.BeginUndoStep();
    doc.Journal().RecordChange(CTextStylesChanged(doc));
    standard->height = 2.5;
    standard->SetFont(u"ROMAN");
    auto* added = new CTextStyle(u"NOTES", u"TXT", 1.0, 0.8, 0.0, 0, 0);
    doc.TextStyles().Add(added);
    doc.Settings().textStyle = added;
    doc.EndUndoStep();

    doc.Undo();
    EXPECT_EQ(standard->height, 0.0);
    EXPECT_EQ(standard->FontName(), u"TXT");
    EXPECT_EQ(doc.TextStyles().Lookup(u"NOTES"), nullptr);
    EXPECT_EQ(doc.TextStyles().Count(), 1u);
    EXPECT_EQ(doc.Settings().textStyle, standard);

    doc.Redo();
    EXPECT_EQ(standard->height, 2.5);
    EXPECT_EQ(standard->FontName(), u"ROMAN");
    EXPECT_EQ(doc.TextStyles().Lookup(u"notes"), added);
    EXPECT_EQ(doc.Settings().textStyle, added);

    // Undone, then discarded: the added style lives only in the snapshot and goes with it.
    doc.Undo();
    DrawLine(0);
    EXPECT_EQ(doc.TextStyles().Count(), 1u);
}

TEST_F(UndoJournalTest, RedoOfAnEraseDeselectsTheEntity) {
    CLineEntity* line = DrawLine(0);
    doc.Select(line);
    doc.BeginUndoStep();
    doc.Journal().RecordEntity(EntityChange::Erased, line);
    line->SetErased(true);
    doc.EndUndoStep();
    doc.Undo();
    EXPECT_FALSE(line->IsErased());
    EXPECT_TRUE(line->IsSelected());
    doc.Redo();
    EXPECT_TRUE(line->IsErased());
    // An erased entity cannot stay in the selection set.
    EXPECT_FALSE(line->IsSelected());
    EXPECT_TRUE(doc.Selection().IsEmpty());
}

TEST_F(UndoJournalTest, RecordEntityIgnoresEntitiesOutsideTheDrawing) {
    CLineEntity* line = DrawLine(0);
    CLineEntity stranger({0, 0}, {1, 1}, doc.Settings());
    CEntityList list(CEntityList::Ownership::borrowed);
    list.AddTail(line);
    list.AddTail(&stranger);

    doc.BeginUndoStep();
    doc.Journal().RecordEntity(EntityChange::Modified, &stranger);
    // Nothing was recorded: the step is still the line's.
    ASSERT_EQ(doc.Journal().step().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<CEntityAdded>(doc.Journal().step()[0]));
    doc.Journal().RecordList(EntityChange::Erased, list);
    ASSERT_EQ(doc.Journal().step().size(), 1u);
    const auto* erased = std::get_if<CEntityErased>(&doc.Journal().step()[0]);
    ASSERT_NE(erased, nullptr);
    EXPECT_EQ(erased->Entity(), line);
    EXPECT_EQ(erased->Node(), doc.Entities().Find(line));
    doc.EndUndoStep();
}

TEST_F(UndoJournalTest, DeleteContentsClearsTheJournal) {
    DrawLine(0);
    // Leaves an undone step pending, the state (0, 1), so the clearing has something to drop.
    doc.Undo();
    doc.DeleteContents();
    EXPECT_EQ(Counters(), std::make_pair(0, 0));
    EXPECT_TRUE(doc.Journal().step().empty());
}

}  // namespace

namespace {

// A journal of many levels: the application's, from the profile.
class UndoLevelsTest : public UndoJournalTest {
protected:
    void SetUp() override {
        UndoJournalTest::SetUp();
        doc.Journal().SetLimits(100, CUndoJournal::kDefaultMaxBytes);
    }

    // The entities shown (not erased), in drawing order.
    std::vector<CDrawEntity*> Shown() const {
        std::vector<CDrawEntity*> shown;
        for (CDrawEntity* entity : doc.Entities())
            if (!entity->IsErased() && !entity->AsDrawOrderPlaceholder()) shown.push_back(entity);
        return shown;
    }

    // A command that changes the line's end in place.
    void MoveEnd(CLineEntity* line, CDrawPoint end) {
        doc.BeginUndoStep();
        doc.Modify(line);
        line->end = end;
        doc.EndUndoStep();
    }
};

TEST_F(UndoLevelsTest, UndoGoesBackStepByStepAndRedoForward) {
    CLineEntity* a = DrawLine(0);
    CLineEntity* b = DrawLine(1);
    CLineEntity* c = DrawLine(2);
    EXPECT_EQ(Counters(), std::make_pair(3, 3));
    struct Move {
        bool undo;
        std::vector<CDrawEntity*> shown;
        std::pair<int, int> counters;
    };
    const std::vector<Move> moves = {
        {true, {a, b}, {2, 3}},     {true, {a}, {1, 3}},     {true, {}, {0, 3}},
        {false, {a}, {1, 3}},       {false, {a, b}, {2, 3}}, {true, {a}, {1, 3}},
        {false, {a, b}, {2, 3}},    {false, {a, b, c}, {3, 3}},
    };
    for (const Move& move : moves) {
        ASSERT_TRUE(move.undo ? doc.Journal().Undo() : doc.Journal().Redo());
        EXPECT_EQ(Shown(), move.shown);
        EXPECT_EQ(Counters(), move.counters);
        // Enabled exactly while there is a step to undo or to redo.
        EXPECT_EQ(doc.Journal().CanUndo(), move.counters.first > 0);
        EXPECT_EQ(doc.Journal().CanRedo(), move.counters.first < move.counters.second);
    }
    EXPECT_FALSE(doc.Journal().Redo());
}

TEST_F(UndoLevelsTest, ANewStepAfterUndoDropsTheStepsAheadOfIt) {
    CLineEntity* a = DrawLine(0);
    DrawLine(1);
    DrawLine(2);
    doc.Undo();
    doc.Undo();
    CLineEntity* d = DrawLine(3);
    EXPECT_EQ(Counters(), std::make_pair(2, 2));
    EXPECT_FALSE(doc.Journal().CanRedo());
    // The lines of the dropped steps are deleted, not kept erased.
    EXPECT_EQ(Drawing(), (std::vector<CDrawEntity*>{a, d}));
    doc.Undo();
    doc.Undo();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(UndoLevelsTest, PastTheLevelsTheOldestStepsGo) {
    doc.Journal().SetLimits(3, CUndoJournal::kDefaultMaxBytes);
    std::vector<CLineEntity*> lines;
    for (int i = 0; i < 5; ++i) lines.push_back(DrawLine(i));
    EXPECT_EQ(Counters(), std::make_pair(3, 3));
    while (doc.Journal().CanUndo()) doc.Undo();
    EXPECT_EQ(Shown(), (std::vector<CDrawEntity*>{lines[0], lines[1]}));

    // Fewer levels drop the oldest at once, undone or not, and keep the newest.
    doc.Redo();
    doc.Redo();
    doc.Journal().SetLimits(1, CUndoJournal::kDefaultMaxBytes);
    EXPECT_EQ(Counters(), std::make_pair(0, 1));
    doc.Redo();
    EXPECT_EQ(Shown(), (std::vector<CDrawEntity*>{lines[0], lines[1], lines[2], lines[3], lines[4]}));
}

// Every step undone, fewer levels must keep the next redo: dropping the add while keeping the
// modification after it left Redo modifying a deleted line.
TEST_F(UndoLevelsTest, FewerLevelsWithEveryStepUndoneKeepTheNextRedo) {
    CLineEntity* line = DrawLine(0);
    MoveEnd(line, {5, 5});
    doc.Undo();
    doc.Undo();
    doc.Journal().SetLimits(1, CUndoJournal::kDefaultMaxBytes);
    EXPECT_EQ(Counters(), std::make_pair(0, 1));
    doc.Redo();
    ASSERT_EQ(Shown().size(), 1u);
    ASSERT_NE(Shown()[0]->AsLine(), nullptr);
    EXPECT_EQ(Shown()[0]->AsLine()->end, CDrawPoint(0, 1));
    EXPECT_FALSE(doc.Journal().CanRedo());
}

TEST_F(UndoLevelsTest, PastTheMemoryTheOldestStepsGoButNeverTheNewest) {
    // A drawn line's step is one record that keeps nothing: the record's own size.
    const size_t step = sizeof(CJournalRecord);
    doc.Journal().SetLimits(100, 2 * step + step / 2);
    for (int i = 0; i < 4; ++i) DrawLine(i);
    EXPECT_EQ(Counters(), std::make_pair(2, 2));
    EXPECT_EQ(doc.Journal().bytes(), 2 * step);

    doc.Journal().SetLimits(100, 1);
    EXPECT_EQ(Counters(), std::make_pair(1, 1));
    EXPECT_EQ(doc.Journal().bytes(), step);

    // An erase keeps the erased entity alive: its footprint counts.
    CLineEntity* line = DrawLine(9);
    doc.BeginUndoStep();
    doc.Erase(line, true);
    doc.EndUndoStep();
    EXPECT_EQ(doc.Journal().bytes(), step + EntityFootprint(*line));
}

// A later step modified what an earlier one added; undone in turn, the add must take out the
// version its node holds then, not the object it was recorded with.
TEST_F(UndoLevelsTest, UndoOfAnAddAfterAnUndoneModificationErasesTheEntityInItsNode) {
    CLineEntity* line = DrawLine(0);
    MoveEnd(line, {5, 5});
    doc.Undo();
    doc.Undo();
    EXPECT_TRUE(Shown().empty());
    doc.Redo();
    doc.Redo();
    ASSERT_EQ(Shown(), (std::vector<CDrawEntity*>{line}));
    EXPECT_EQ(line->end, CDrawPoint(5, 5));
    // Dropped while undone, the add deletes the version in its node: nothing is left over.
    doc.Undo();
    doc.Undo();
    DrawLine(1);
    EXPECT_EQ(Drawing().size(), 1u);
}

// The same for a change of draw order: undone after a later modification is undone, the
// entity in its new node (the version from before the modification) goes back to the old one.
TEST_F(UndoLevelsTest, UndoOfADrawOrderChangeMovesTheVersionInTheNode) {
    CLineEntity* a = DrawLine(0);
    CLineEntity* b = DrawLine(1);
    doc.Select(a);
    doc.BeginUndoStep();
    doc.BringToFront();
    doc.EndUndoStep();
    doc.DeselectAll();
    MoveEnd(a, {7, 7});
    doc.Undo();
    doc.Undo();
    const std::vector<CDrawEntity*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], b);
    ASSERT_NE(shown[0]->AsLine(), nullptr);
    EXPECT_EQ(shown[0]->AsLine()->end, CDrawPoint(0, 1));
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(Shown(), (std::vector<CDrawEntity*>{b, a}));
    EXPECT_EQ(a->end, CDrawPoint(7, 7));
}

}  // namespace
