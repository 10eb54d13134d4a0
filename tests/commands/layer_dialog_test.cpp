// The layer dialog's model: the names a layer may have, the cells a press and a release tap,
// the guards of the off and delete cells, the current layer's rules, New and Rename with their
// enabling and refusals, and a working set that leaves the drawing's layers alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/layer_dialog.h"
#include "model/layer.h"
#include "model/named_table.h"
#include "model/shared_linetypes.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"

namespace {

// Fixture with four layers added out of sorted order and in mixed letter case, "Walls" being the
// drawing's current layer. The tests change things only through a dialog opened on this table,
// then compare the dialog's rows with the table. Loops over cases can therefore open a fresh
// dialog per case and start from the same four rows.
class LayerDialogTest : public testing::Test {
protected:
    LayerDialogTest() {
        for (const char16_t* name : {u"0", u"Walls", u"doors", u"Roof"}) {
            // The zero flags and colour index 7 are the values that later tests expect to find in
            // the table after the dialog has changed its own copies.
            table.Add(new CLayer(name, 0, &SharedLinetypes().continuous, 7, kLineweightDefault));
        }
        current = table.Lookup(u"Walls");
    }
    // No style editor is passed here, so the test of the colour cell builds its dialog itself,
    // with a callback.
    CLayerDialog Open() { return CLayerDialog(table, current, nullptr); }
    // Gives the names in row order, so one comparison checks the sorting, the spelling and the
    // number of rows.
    static std::vector<std::u16string> Rows(const CLayerDialog& dialog) {
        std::vector<std::u16string> rows;
        for (int row = 0; row < dialog.RowCount(); ++row) rows.push_back(dialog.RowLayer(row).name);
        return rows;
    }
    // A press and a release in the middle of the cell, rows of 16 pixels.
    static void TapCell(CLayerDialog& dialog, int row, LayerCell cell) {
        // The enum's value serves as the cell's column: lock is column 2, so its tap lands at 2 *
        // 16 + 8 = 40, the middle of pixels 32 to 47. Reordering the enum without the drawn cells
        // would make these taps miss.
        const int x = static_cast<int>(cell) * 16 + 8;
        dialog.Press(row, x, 16);
        dialog.Release(row, x, 16);
    }

    CNamedTable<CLayer> table;
    CLayer* current = nullptr;
};

// An empty fault means that the name is accepted; otherwise the text is the message for the user.
TEST(LayerNameTest, NamesALayerCannotHaveAreRefusedWithWhatIsWrong) {
    struct Case {
        std::u16string name;
        bool accepted;
    };
    // The length is tested on both sides of the limit: exactly kMaxLayerNameLength passes, one
    // more fails. The NUL is appended as a character of its own, because a string made from a
    // literal would end in front of it.
    const std::vector<Case> cases = {
        {u"Walls", true},
        {u"Floor 2", true},
        {u"a-b_c$.d", true},
        {u"\u00C9tage \u6728", true},
        {std::u16string(kMaxLayerNameLength, u'x'), true},
        {u"", false},
        {std::u16string(kMaxLayerNameLength + 1, u'x'), false},
        {std::u16string(10000, u'x'), false},
        {u"tab\there", false},
        {u"line\nbreak", false},
        {std::u16string(u"nul") + u'\0', false},
        {u"del\x7F", false},
        {u"A/B", false},
    };
    for (const Case& c : cases) {
        // Only the first 20 characters go into the trace, so the name of 10000 characters does not
        // flood a failure's output.
        SCOPED_TRACE(ToUtf8(c.name.substr(0, 20)));
        EXPECT_EQ(LayerNameFault(c.name).empty(), c.accepted) << ToUtf8(LayerNameFault(c.name));
    }
    // Walking the constant itself tests a character added to it later without a new case. The
    // character stands between two letters, so trimming the ends cannot hide it.
    for (char16_t forbidden : kLayerNameForbidden) {
        const std::u16string name = std::u16string(u"a") + forbidden + u"b";
        EXPECT_FALSE(LayerNameFault(name).empty()) << ToUtf8(name);
    }
    // Each fault says what is wrong, not one message for all.
    EXPECT_NE(LayerNameFault(u""), LayerNameFault(u"A/B"));
    // 300 characters exceed the limit of 255, and the message has to name that limit.
    EXPECT_NE(LayerNameFault(std::u16string(300, u'x')), LayerNameFault(u"A/B"));
    EXPECT_NE(LayerNameFault(std::u16string(300, u'x')).find(u"255"), std::u16string::npos);
}

// Sorting by character code would put "doors" last, since lower-case letters come after the
// capitals; the expected order has it before "Roof".
TEST_F(LayerDialogTest, RowsAreSortedWithoutLetterCaseAndCopiesLeaveTheTableAlone) {
    CLayerDialog dialog = Open();
    EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"0", u"doors", u"Roof", u"Walls"}));
    // The lookup ignores letter case as well: "WALLS" finds the row of "Walls". An unknown name
    // gives -1.
    EXPECT_TRUE(dialog.IsCurrentRow(dialog.RowOf(u"WALLS")));
    EXPECT_EQ(dialog.RowOf(u"nothing"), -1);
    TapCell(dialog, dialog.RowOf(u"Roof"), LayerCell::lock);
    dialog.SetNameText(u"Attic");
    ASSERT_TRUE(dialog.New());
    EXPECT_TRUE(dialog.RowLayer(dialog.RowOf(u"Roof")).flags & CLayer::flagLocked);
    EXPECT_EQ(table.Lookup(u"Roof")->flags, 0) << "only the working copy changes";
    EXPECT_EQ(table.Lookup(u"Attic"), nullptr);
    EXPECT_EQ(table.Count(), 4u);
}

// The lock flag shows whether the tap counted, because a tap on that cell toggles it.
TEST_F(LayerDialogTest, ATapIsAPressAndAReleaseInTheSameCellOfTheSameRow) {
    struct Case {
        int pressRow, pressX, releaseRow, releaseX;
        bool locks;
    };
    // Row 2 follows from the sorted order "0", "doors", "Roof", "Walls"; the ASSERT in the loop
    // guards this index against a change to the fixture's layers.
    const int roof = 2;
    // With cells 16 pixels wide the lock cell covers x 32 to 47, so going from 47 to 48 already
    // leaves it. The five cells end at 80, which puts 7 * 16 = 112 on the name.
    const std::vector<Case> cases = {
        {roof, 2 * 16 + 1, roof, 2 * 16 + 15, true},     // same cell, anywhere in it
        {roof, 2 * 16 + 8, roof, 3 * 16 + 1, false},     // released in the next cell
        {roof, 2 * 16 + 15, roof, 2 * 16 + 16, false},   // one pixel over the edge
        {roof, 2 * 16 + 8, roof + 1, 2 * 16 + 8, false}, // released in another row
        {roof, 7 * 16, roof, 2 * 16 + 8, false},         // pressed on the name
    };
    for (const Case& c : cases) {
        CLayerDialog dialog = Open();
        ASSERT_EQ(dialog.RowLayer(roof).name, u"Roof");
        dialog.Press(c.pressRow, c.pressX, 16);
        dialog.Release(c.releaseRow, c.releaseX, 16);
        EXPECT_EQ((dialog.RowLayer(roof).flags & CLayer::flagLocked) != 0, c.locks)
            << c.pressX << " to " << c.releaseX;
    }
    // A plain division would turn -1 / 16 into 0 and so into the colour cell, hence the case left
    // of the edge. At width 16 the cells fill 0 to 79; at width 32, x 63 is still in column 1.
    EXPECT_EQ(CLayerDialog::CellAt(-1, 16), LayerCell::none);
    EXPECT_EQ(CLayerDialog::CellAt(0, 16), LayerCell::colour);
    EXPECT_EQ(CLayerDialog::CellAt(79, 16), LayerCell::erase);
    EXPECT_EQ(CLayerDialog::CellAt(80, 16), LayerCell::none);
    EXPECT_EQ(CLayerDialog::CellAt(63, 32), LayerCell::off);
}

// x 100 lies to the right of the five cells, which end at 80, so the press hits the name and no
// cell acts.
TEST_F(LayerDialogTest, APressOnTheNameSelectsTheRowAndTheFieldShowsItsName) {
    CLayerDialog dialog = Open();
    dialog.Press(1, 100, 16);
    dialog.Release(1, 100, 16);
    EXPECT_EQ(dialog.SelectedRow(), 1);
    EXPECT_EQ(dialog.NameText(), u"doors");
    EXPECT_FALSE(dialog.RenameEnabled()) << "the name is the layer's own";
    EXPECT_FALSE(dialog.NewEnabled());
}

// Deleting needs a selected row that is neither the current layer nor "0". The icon and the tap
// are checked against the same expectation, so they cannot drift apart.
TEST_F(LayerDialogTest, TheDeleteCellsTapFollowsItsIconsRule) {
    struct Case {
        const char16_t* layer;
        bool select;
        bool deletes;
    };
    const std::vector<Case> cases = {
        {u"Roof", true, true},
        {u"Roof", false, false},   // no icon outside the selected row
        {u"Walls", true, false},   // the current layer
        {u"0", true, false},       // layer "0"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.layer));
        CLayerDialog dialog = Open();
        const int row = dialog.RowOf(c.layer);
        if (c.select) dialog.Select(row);
        EXPECT_EQ(dialog.ShowsDeleteCell(row), c.deletes);
        TapCell(dialog, row, LayerCell::erase);
        // RowOf gives -1 once the row is gone, so this holds both for a deletion and for a
        // refusal.
        EXPECT_EQ(dialog.RowOf(c.layer) == -1, c.deletes);
        EXPECT_EQ(dialog.RowCount(), c.deletes ? 3 : 4);
    }
}

TEST_F(LayerDialogTest, TheCurrentLayerKeepsItsOffCellAndAnOffLayerMadeCurrentIsSwitchedOn) {
    CLayerDialog dialog = Open();
    // Both row numbers stay valid throughout: switching off and making current change no name, so
    // the order stays the same.
    const int walls = dialog.RowOf(u"Walls");
    const int roof = dialog.RowOf(u"Roof");
    EXPECT_FALSE(dialog.Tap(walls, LayerCell::off));
    EXPECT_FALSE(dialog.RowLayer(walls).IsOff());
    EXPECT_TRUE(dialog.Tap(roof, LayerCell::off));
    EXPECT_TRUE(dialog.RowLayer(roof).IsOff());
    EXPECT_TRUE(dialog.Tap(roof, LayerCell::current));
    EXPECT_TRUE(dialog.IsCurrentRow(roof));
    EXPECT_FALSE(dialog.IsCurrentRow(walls));
    // Roof was switched off two steps earlier; making it current has to clear that, since a
    // current layer may not be off.
    EXPECT_FALSE(dialog.RowLayer(roof).IsOff());
    EXPECT_EQ(dialog.Current().name, u"Roof");
    EXPECT_FALSE(dialog.Tap(roof, LayerCell::current)) << "current already";
    // The old current layer can go now.
    dialog.Select(walls);
    // The row had to be selected first, as the delete cell acts only there. It works now because
    // Roof has become the current layer.
    EXPECT_TRUE(dialog.Tap(walls, LayerCell::erase));
}

// A selected row of -1 means no selection, which rules out Rename whatever the text. New needs a
// trimmed name that no layer has in any letter case; Rename lets the selected layer's own name
// pass if its spelling differs.
TEST_F(LayerDialogTest, NewAndRenameAreEnabledByTheNameField) {
    struct Case {
        int selected;
        std::u16string name;
        bool newEnabled, renameEnabled;
    };
    const int doors = 1;
    const std::vector<Case> cases = {
        {-1, u"", false, false},
        {-1, u"   ", false, false},
        {-1, u"Attic", true, false},
        {-1, u"ROOF", false, false},
        {doors, u"Attic", true, true},
        {doors, u" Attic ", true, true},
        {doors, u"DOORS", false, true},   // its own name in another letter case
        {doors, u"doors", false, false},  // its own name exactly
        {doors, u"walls", false, false},  // another layer's, in any letter case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        CLayerDialog dialog = Open();
        // The text is set after the selection, because selecting a row by a press shows that row's
        // name in the field.
        dialog.Select(c.selected);
        dialog.SetNameText(c.name);
        EXPECT_EQ(dialog.NewEnabled(), c.newEnabled);
        EXPECT_EQ(dialog.RenameEnabled(), c.renameEnabled);
    }
}

TEST_F(LayerDialogTest, NewMakesAWhiteContinuousLayerSelectedInItsPlaceAndRefusesNamesInUse) {
    CLayerDialog dialog = Open();
    dialog.SetNameText(u"  Attic ");
    // Goes through the button's command, while the refusal below calls New() directly; both lead
    // to the same check.
    ASSERT_TRUE(dialog.OnCommand(IDC_LAYER_NEW));
    EXPECT_TRUE(dialog.ValidationMessage().empty());
    const int attic = dialog.RowOf(u"Attic");
    // "Attic" sorts between "0" and "doors", hence row 1 and not the end of the list.
    ASSERT_EQ(attic, 1);
    EXPECT_EQ(dialog.SelectedRow(), attic);
    const CLayer& layer = dialog.RowLayer(attic);
    EXPECT_EQ(layer.name, u"Attic") << "trimmed";
    EXPECT_EQ(layer.flags, 0);
    EXPECT_EQ(layer.linetype, &SharedLinetypes().continuous);
    EXPECT_EQ(layer.GetColourIndex(), 7);
    EXPECT_EQ(layer.lineweight, kLineweightDefault);
    // The layer just made is selected and owns the name in the field, so there is nothing left to
    // create or rename.
    EXPECT_FALSE(dialog.NewEnabled());
    EXPECT_FALSE(dialog.RenameEnabled());

    dialog.SetNameText(u"attic");
    EXPECT_FALSE(dialog.New());
    // The message quotes the name as typed, not the spelling "Attic" that the existing layer has.
    EXPECT_EQ(dialog.ValidationMessage(), u"Layer name \"attic\" is already in use.");
    EXPECT_EQ(dialog.RowCount(), 5);
}

TEST_F(LayerDialogTest, NamesThatAreRefusedChangeNothing) {
    const std::vector<std::u16string> names = {u"", u"  ", std::u16string(10000, u'n'),
                                               u"a\u0007b", u"a/b", u"x;y", u"q\"r"};
    // Each name goes through New without a selection and then through Rename on "Roof". The rows
    // are compared once at the end, so a change by either of them shows.
    for (const std::u16string& name : names) {
        SCOPED_TRACE(ToUtf8(name.substr(0, 12)));
        CLayerDialog dialog = Open();
        dialog.SetNameText(name);
        EXPECT_FALSE(dialog.New());
        EXPECT_FALSE(dialog.ValidationMessage().empty());
        dialog.Select(dialog.RowOf(u"Roof"));
        dialog.SetNameText(name);
        EXPECT_FALSE(dialog.Rename());
        EXPECT_FALSE(dialog.ValidationMessage().empty());
        EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"0", u"doors", u"Roof", u"Walls"}));
    }
}

TEST_F(LayerDialogTest, RenameTakesAnotherLetterCaseAndSortsTheRowAgain) {
    CLayerDialog dialog = Open();
    dialog.Select(dialog.RowOf(u"Walls"));
    dialog.SetNameText(u"WALLS");
    ASSERT_TRUE(dialog.Rename());
    EXPECT_EQ(dialog.RowLayer(dialog.SelectedRow()).name, u"WALLS");
    // Current is tied to the layer and not to its name, so it survives the rename.
    EXPECT_TRUE(dialog.IsCurrentRow(dialog.SelectedRow())) << "the same layer";

    // The refusal leaves the former "Walls" selected, and the next rename relies on that.
    dialog.SetNameText(u"ROOF");
    EXPECT_FALSE(dialog.Rename());
    EXPECT_EQ(dialog.ValidationMessage(), u"Layer name \"ROOF\" is already in use.");

    dialog.SetNameText(u"Attic");
    ASSERT_TRUE(dialog.Rename());
    EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"0", u"Attic", u"doors", u"Roof"}));
    // The selection follows the layer from row 3 to row 1 when the new name moves it up.
    EXPECT_EQ(dialog.SelectedRow(), 1);

    dialog.Select(0);
    dialog.SetNameText(u"Zero");
    EXPECT_FALSE(dialog.Rename()) << "every drawing keeps layer 0";
    EXPECT_FALSE(dialog.ValidationMessage().empty());
    EXPECT_EQ(dialog.RowLayer(0).name, u"0");
}

// The editor receives the dialog's copy by reference, so its colour 45 shows in the row while the
// table's layer keeps 7.
TEST_F(LayerDialogTest, TheColourCellHandsTheWorkingLayerToTheStyleEditor) {
    std::vector<std::u16string> edited;
    CLayerDialog dialog(table, current, [&](CLayer& layer) {
        edited.push_back(layer.name);
        layer.SetColourIndex(45);
        return true;
    });
    TapCell(dialog, dialog.RowOf(u"Roof"), LayerCell::colour);
    // Comparing the whole list also proves that one tap calls the editor exactly once.
    EXPECT_EQ(edited, (std::vector<std::u16string>{u"Roof"}));
    EXPECT_EQ(dialog.RowLayer(dialog.RowOf(u"Roof")).GetColourIndex(), 45);
    EXPECT_EQ(table.Lookup(u"Roof")->GetColourIndex(), 7);
}

}  // namespace
