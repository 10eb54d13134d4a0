// The command palette: its layouts and hit test, the taps, the hint and its bubble, the focus
// moves, "That is..." and the run that reopens on a turned screen.
#include "app/command_palette.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/scripted_host.h"
#include "recording_face.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/resource_ids.h"

namespace {

// The hint line shows this text while no cell is pressed, so the tests below use it as the sign
// that a press was refused or has ended.
constexpr std::u16string_view kSelectACommand = u"Select a command";

// The centre pixel of a cell of the handheld's low-resolution grid.
int CentreX(int column) {
    // Column 2 gives 2 * 40 + 20 = 100, the middle of the pixels 80 to 119.
    return column * 40 + 20;
}
int CentreY(int row) {
    return row * 38 + 19;
}

class CommandPaletteTest : public testing::Test {
protected:
    // At 240x320 the palette is portrait with 6 columns and 7 rows of 40x38 cells. The grid fills
    // the width but ends at 7 * 38 = 266, which leaves a strip of the dialog below it.
    CommandPaletteTest() { dialog.Prepare(240, 320, false); }
    CCommandPaletteGrid& Grid() { return dialog.Grid(); }

    CScriptedTimers timers;
    CRecordingHelp help;
    // The dialog is built from the timers and the help, so it must be declared after them. Members
    // are constructed in this order and destroyed in reverse.
    CVelmarCommandPaletteDialog dialog{timers, help};
};

TEST(CommandPaletteLayout, BothLayoutsHoldTheSameCommandsEachWithItsHint) {
    const CPaletteLayout& landscape = PaletteLayout(PaletteOrientation::landscape);
    const CPaletteLayout& portrait = PaletteLayout(PaletteOrientation::portrait);
    EXPECT_EQ(landscape.columns * landscape.rows, 40);
    EXPECT_EQ(portrait.columns * portrait.rows, 42);
    // Multisets keep repeated numbers, so a command placed twice in one layout can't pass as equal
    // to the other layout.
    std::multiset<unsigned> wide(landscape.commands.begin(), landscape.commands.end());
    std::multiset<unsigned> tall(portrait.commands.begin(), portrait.commands.end());
    // Portrait has two more cells than landscape, and 0 marks both as empty. Erasing by value
    // removes both copies, which leaves 40 commands to compare on each side.
    EXPECT_EQ(tall.count(0), 2u);
    tall.erase(0);
    EXPECT_EQ(wide, tall);
    EXPECT_EQ(std::set<unsigned>(wide.begin(), wide.end()).size(), wide.size()) << "a duplicate";
    for (const unsigned command : wide) {
        const CommandRecord* record = FindCommand(command);
        ASSERT_NE(record, nullptr) << command;
        EXPECT_FALSE(CommandStatusText(*record).empty()) << command << " has no hint";
    }
    // The corners the two layouts fix.
    EXPECT_EQ(landscape.commands[7], ID_DRAW_SOLID);
    // Counted row by row, index 39 is 4 * 8 + 7, the end of the last landscape row. Portrait index
    // 35 is 5 * 6 + 5, the end of its sixth row.
    EXPECT_EQ(landscape.commands[39], ID_SETTINGS_INSERTION_BASE);
    EXPECT_EQ(portrait.commands[35], ID_SETTINGS_INSERTION_BASE);
    EXPECT_EQ(portrait.commands[41], ID_SETTINGS_DRAWING);
}

TEST(CommandPaletteLayout, OrientationCellSizeAndFittedCells) {
    EXPECT_EQ(PaletteOrientationOf(320, 240), PaletteOrientation::landscape);
    EXPECT_EQ(PaletteOrientationOf(240, 320), PaletteOrientation::portrait);
    // A square screen counts as portrait, so landscape needs a width greater than the height.
    EXPECT_EQ(PaletteOrientationOf(300, 300), PaletteOrientation::portrait);
    EXPECT_EQ(PaletteCellSize(false), (CPaletteCellSize{40, 38}));
    EXPECT_EQ(PaletteCellSize(true), (CPaletteCellSize{80, 76}));
    const CPaletteLayout& landscape = PaletteLayout(PaletteOrientation::landscape);
    struct Case {
        int width, height;
        CPaletteCellSize expected;
    };
    // The cell grows by whole multiples that fit both ways. For 1280x600 the 8 columns would allow
    // 4 times 40, but the 5 rows allow only 3 times 38, so the cell is 120x114. At 100x100 not
    // even one multiple fits, and the base size is kept.
    for (const Case& c : {Case{320, 240, {40, 38}}, Case{100, 100, {40, 38}},
                          Case{1280, 600, {120, 114}}, Case{640, 1000, {80, 76}}}) {
        EXPECT_EQ(FittedPaletteCellSize({40, 38}, landscape, c.width, c.height), c.expected)
            << c.width << " x " << c.height;
    }
}

TEST_F(CommandPaletteTest, APixelMapsToItsCellAndNothingOutsideTheGrid) {
    struct Case {
        int x, y;
        std::optional<CPaletteCell> expected;
    };
    // Pixel 239 falls in column 5 and pixel 265 in row 6, the last of each. Negative pixels need a
    // check of their own, because integer division truncates towards zero and -1 / 40 would give
    // column 0.
    const Case cases[] = {
        {0, 0, CPaletteCell{0, 0}},
        {39, 37, CPaletteCell{0, 0}},
        {40, 38, CPaletteCell{1, 1}},
        {239, 265, CPaletteCell{5, 6}},
        // Past the last column or row, and before the first: no cell.
        {240, 10, std::nullopt},
        {10, 266, std::nullopt},
        {-1, 10, std::nullopt},
        {10, -1, std::nullopt},
        {2147483647, 2147483647, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Grid().CellAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    // A scrolled grid counts the offset.
    Grid().SetScrollOffset(40, 38);
    EXPECT_EQ(Grid().CellAt(0, 0), (CPaletteCell{1, 1}));
    // 200 + 40 is pixel 240 of the grid, which would be column 6, one past the last.
    EXPECT_EQ(Grid().CellAt(200, 0), std::nullopt);
}

TEST_F(CommandPaletteTest, ATapBeyondTheLastCellChoosesNothing) {
    // Below the last row of the portrait grid, inside the dialog.
    dialog.OnPress(100, 300);
    dialog.OnRelease(100, 300);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(Grid().HintText(), kSelectACommand);
    EXPECT_FALSE(timers.IsRunning(CCommandPaletteGrid::kHintTimer));
}

TEST_F(CommandPaletteTest, PressAndReleaseOnOneCellChooseItsCommand) {
    // Line is the portrait grid's cell (0, 1).
    dialog.OnPress(CentreX(0), CentreY(1));
    // The press alone moves the focus and changes the hint text. The bubble waits for its timer,
    // and the command waits for the release.
    EXPECT_EQ(Grid().PressedCell(), (CPaletteCell{0, 1}));
    EXPECT_EQ(Grid().Focus(), (CPaletteCell{0, 1}));
    EXPECT_EQ(Grid().HintText(), CommandStatusText(*FindCommand(ID_DRAW_LINE)));
    EXPECT_FALSE(Grid().IsBubbleShown());
    // The release at (35, 42) is 15 pixels away both ways but still in column 0, row 1. The cells
    // are compared, not the pixels.
    dialog.OnRelease(CentreX(0) + 15, CentreY(1) - 15);
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.Result(), static_cast<int>(ID_DRAW_LINE));
    EXPECT_EQ(Grid().PressedCell(), std::nullopt);
}

TEST_F(CommandPaletteTest, AReleaseOnAnotherCellChoosesNothing) {
    dialog.OnPress(CentreX(0), CentreY(1));
    // Sliding to a neighbour before letting go is the way to back out of a press: neither cell's
    // command is chosen.
    dialog.OnRelease(CentreX(1), CentreY(1));
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(Grid().HintText(), kSelectACommand);
}

TEST_F(CommandPaletteTest, ADisabledOrEmptyCellCannotBeChosen) {
    Grid().SetEnabled(ID_MODIFY_ERASE, false);
    // Erase at (5, 4), the empty cell at (0, 5).
    for (const CPaletteCell cell : {CPaletteCell{5, 4}, CPaletteCell{0, 5}}) {
        // A refused press must leave no trace: no pressed cell, no hint, no timer and no move of
        // the focus.
        dialog.OnPress(CentreX(cell.column), CentreY(cell.row));
        EXPECT_EQ(Grid().PressedCell(), std::nullopt);
        EXPECT_EQ(Grid().HintText(), kSelectACommand);
        EXPECT_FALSE(timers.IsRunning(CCommandPaletteGrid::kHintTimer));
        dialog.OnRelease(CentreX(cell.column), CentreY(cell.row));
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_NE(Grid().Focus(), cell);
    }
    // Enter on a disabled focus cell moves on as Right does and keeps the dialog open.
    Grid().SetEnabled(ID_MODIFY_MOVE, false);
    dialog.OnPress(CentreX(5), CentreY(3));  // Mirror, before Move and Rotate
    dialog.OnRelease(CentreX(0), CentreY(0));
    // Mirror is disabled after the press, since a press on a disabled cell wouldn't have moved the
    // focus there. Enter then skips Move, which is disabled too, and stops at Rotate without
    // choosing it.
    Grid().SetEnabled(ID_MODIFY_MIRROR, false);
    dialog.OnKey(PaletteKey::enter);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(Grid().FocusCommand(), ID_MODIFY_ROTATE);
}

TEST_F(CommandPaletteTest, TheHintBubbleShowsWhenItsTimerFiresAndGoesOnRelease) {
    dialog.OnPress(CentreX(2), CentreY(0));  // the grid switch
    EXPECT_EQ(timers.Interval(CCommandPaletteGrid::kHintTimer),
              CCommandPaletteGrid::kHintDelayMilliseconds);
    EXPECT_TRUE(timers.Fire(CCommandPaletteGrid::kHintTimer));
    EXPECT_TRUE(Grid().IsBubbleShown());
    EXPECT_FALSE(timers.IsRunning(CCommandPaletteGrid::kHintTimer)) << "it shows once";
    // The release is on another cell so that the dialog stays open for the second half of the
    // test.
    dialog.OnRelease(CentreX(3), CentreY(0));
    EXPECT_FALSE(Grid().IsBubbleShown());
    // A release before the timer fires stops it.
    dialog.OnPress(CentreX(2), CentreY(0));
    // Letting go early on the same cell both stops the timer and chooses the command. A timer left
    // running would fire after the dialog has ended.
    dialog.OnRelease(CentreX(2), CentreY(0));
    EXPECT_FALSE(timers.IsRunning(CCommandPaletteGrid::kHintTimer));
    EXPECT_FALSE(Grid().IsBubbleShown());
    EXPECT_EQ(dialog.Result(), static_cast<int>(ID_VIEW_GRID));
}

TEST_F(CommandPaletteTest, TheGridLeavesTheStartScreensTimerAlone) {
    // The start screen's timer has the grid's number; a grid that started none stops none.
    timers.SetTimer(CCommandPaletteGrid::kHintTimer, 5000, [] {});
    // Neither preparing the grid again nor a press that hits no cell may stop this timer. The
    // number alone doesn't show whose timer it is, so the grid has to go by whether it started one
    // itself.
    dialog.Prepare(320, 240, false);
    dialog.OnPress(1000, 1000);
    EXPECT_TRUE(timers.IsRunning(CCommandPaletteGrid::kHintTimer));
}

TEST_F(CommandPaletteTest, KeysMoveTheFocusPastEmptyAndDisabledCellsAndWrap) {
    struct Case {
        const char* what;
        CPaletteCell from;
        PaletteKey key;
        CPaletteCell expected;
    };
    // Portrait: row 5 starts with two empty cells; Match Properties (3, 5) is disabled.
    const Case cases[] = {
        {"right along a row", {0, 0}, PaletteKey::right, {1, 0}},
        {"right wraps to the next row", {5, 0}, PaletteKey::right, {0, 1}},
        {"right past the empty cells", {5, 4}, PaletteKey::right, {2, 5}},
        {"right past a disabled cell", {2, 5}, PaletteKey::right, {4, 5}},
        {"right from the last cell to the first", {5, 6}, PaletteKey::right, {0, 0}},
        {"left from the first cell to the last", {0, 0}, PaletteKey::left, {5, 6}},
        {"left past the empty cells", {2, 5}, PaletteKey::left, {5, 4}},
        {"down a column", {0, 0}, PaletteKey::down, {0, 1}},
        {"down past an empty cell", {0, 4}, PaletteKey::down, {0, 6}},
        {"down from the last row to the next column", {0, 6}, PaletteKey::down, {1, 0}},
        {"up from the first cell to the last", {0, 0}, PaletteKey::up, {5, 6}},
        {"up past a disabled cell", {3, 6}, PaletteKey::up, {3, 4}},
    };
    // Moves continue until they reach a cell that can be chosen. Right from (5, 4) wraps to row 5,
    // passes the empty columns 0 and 1 and stops at (2, 5). Down from (0, 6) leaves the last row
    // and goes on at the top of column 1.
    Grid().SetEnabled(ID_MODIFY_MATCH_PROPERTIES, false);
    for (const Case& c : cases) {
        // The focus goes where a press puts it; the release elsewhere chooses nothing.
        dialog.OnPress(CentreX(c.from.column), CentreY(c.from.row));
        dialog.OnRelease(-1, -1);
        // Checking the start first keeps a failed set-up from being reported as a wrong move.
        ASSERT_EQ(Grid().Focus(), c.from) << c.what;
        dialog.OnKey(c.key);
        EXPECT_EQ(Grid().Focus(), c.expected) << c.what;
    }
    EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(CommandPaletteTest, ThatIsOpensTheFocusCellsTopic) {
    // Zoom In and Out at (2, 6), Line at (0, 1).
    dialog.OnPress(CentreX(2), CentreY(6));
    dialog.OnRelease(-1, -1);
    // The topic comes from the focus cell. The release off the grid has already cleared the
    // pressed cell, but the focus stays where the press put it.
    EXPECT_TRUE(dialog.OnCommand(ID_HELP_THIS_IS));
    dialog.OnPress(CentreX(0), CentreY(1));
    dialog.OnRelease(-1, -1);
    EXPECT_TRUE(dialog.OnCommand(ID_HELP_THIS_IS));
    EXPECT_EQ(help.topics, (std::vector<std::string>{"zoom_inout", "create_lines"}));
    EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(CommandPaletteTest, TheFocusStaysWhenItsCellExistsInTheNewLayout) {
    dialog.Prepare(320, 240, false);
    ASSERT_EQ(Grid().Columns(), 8);
    dialog.OnPress(CentreX(3), CentreY(4));
    dialog.OnRelease(-1, -1);
    dialog.Prepare(240, 320, false);
    // Cell (3, 4) is in the last of the five landscape rows and also lies within the 6 by 7
    // portrait grid, so the focus is kept.
    EXPECT_EQ(Grid().Focus(), (CPaletteCell{3, 4}));
    dialog.Prepare(320, 240, false);
    dialog.OnPress(CentreX(7), CentreY(2));
    dialog.OnRelease(-1, -1);
    dialog.Prepare(240, 320, false);  // no column 7 here
    // Column 7 isn't moved to the nearest portrait column, which would give (5, 2). The focus goes
    // back to the first cell instead.
    EXPECT_EQ(Grid().Focus(), (CPaletteCell{0, 0}));
}

TEST_F(CommandPaletteTest, ATurnedScreenEndsTheDialogToReopenIt) {
    dialog.OnInitDialog();
    // A change of size alone doesn't end the dialog. What counts is whether the orientation
    // differs from the one it was prepared for.
    dialog.OnSize(240, 290);  // smaller, still portrait
    EXPECT_FALSE(dialog.IsEnded());
    dialog.OnSize(320, 200);
    ASSERT_TRUE(dialog.IsEnded());
    // The palette's own command number is the result that asks for it to be opened again, which
    // sets a turn apart from a chosen command or a cancel.
    EXPECT_EQ(dialog.Result(), static_cast<int>(ID_COMMAND_PALETTE));
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.IsEnded()) << "a kept dialog opens again";
}

TEST(CommandPaletteRun, ReopensOnATurnWithTheStatesAndReturnsTheChoice) {
    CScriptedTimers timers;
    CRecordingHelp help;
    CVelmarCommandPaletteDialog dialog(timers, help);
    CScriptedDialogs dialogs;
    std::pair<int, int> screen{240, 320};
    CPaletteStates states;
    states.enabled = [](unsigned id) { return id != ID_MODIFY_MIRROR; };
    states.checked = [](unsigned id) { return id == ID_SNAP_GRID; };
    // The screen is captured by reference, so the new size set inside the first answer is what the
    // run reads when it prepares the dialog again.
    states.screenSize = [&screen] { return screen; };
    // Each answer runs in place of showing the dialog, and its return value is the result the run
    // sees. The same dialog object is shown both times.
    dialogs.Answer([&](CDialogModel&) {
        EXPECT_EQ(dialog.Orientation(), PaletteOrientation::portrait);
        dialog.OnPress(CentreX(3), CentreY(0));  // grid snap, focused
        dialog.OnRelease(-1, -1);
        // The screen must change before OnSize ends the dialog, or the run would prepare portrait
        // again.
        screen = {320, 240};
        dialog.OnSize(320, 240);
        return dialog.Result();
    });
    dialogs.Answer([&](CDialogModel&) {
        const CCommandPaletteGrid& grid = dialog.Grid();
        EXPECT_EQ(dialog.Orientation(), PaletteOrientation::landscape);
        // The focus outlives the reopening because (3, 0) exists in both layouts. The Enter below
        // depends on it to choose grid snap.
        EXPECT_EQ(grid.Focus(), (CPaletteCell{3, 0}));
        EXPECT_TRUE(grid.IsChecked({3, 0}));
        EXPECT_FALSE(grid.IsChecked({2, 0}));
        // Mirror is at (7, 2) in landscape. The cell being disabled here shows that the states are
        // applied to the new layout too.
        EXPECT_FALSE(grid.IsEnabled({7, 2}));  // Mirror, by the rule given
        EXPECT_TRUE(grid.IsEnabled({6, 2}));
        dialog.OnKey(PaletteKey::enter);
        return dialog.Result();
    });
    // The result of the turn stays inside the run. The caller gets the command chosen at the
    // second showing.
    EXPECT_EQ(RunCommandPalette(dialog, dialogs, states), std::optional<unsigned>(ID_SNAP_GRID));
    EXPECT_EQ(dialogs.Shown(), (std::vector<unsigned>{IDD_COMMAND_PALETTE, IDD_COMMAND_PALETTE}));
    // Back chooses nothing.
    dialogs.Answer([&](CDialogModel&) {
        dialog.OnCommand(ID_CANCEL);
        return dialog.Result();
    });
    // A cancel ends the run with an empty optional, so its result isn't taken for a command
    // number.
    EXPECT_EQ(RunCommandPalette(dialog, dialogs, states), std::nullopt);
}

}  // namespace
