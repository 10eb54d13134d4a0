// The command palette's Qt face on the offscreen platform: a tap on a cell chooses it, a
// disabled cell does nothing, the hint bubble shows when its timer fires, the keys reach every
// cell, a desktop's window gets larger cells, and a turned window reopens the palette.
#include "gui/qt_command_palette.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QtTest/QTest>

#include "app/command_palette.h"
#include "gui/qt_dialog_runner.h"
#include "platform/scripted_host.h"
#include "resources/command_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// Gives the middle of a cell in the grid widget's own coordinates, so a tap lands well inside its
// borders. With cells of 40 x 38, column 5 and row 4 give x = 5 * 40 + 20 = 220 and y = 4 * 38 +
// 19 = 171.
QPoint Centre(const CCommandPaletteGrid& grid, CPaletteCell cell) {
    const CPaletteCellSize size = grid.CellSize();
    return {cell.column * size.width + size.width / 2, cell.row * size.height + size.height / 2};
}

// Looks the grid up by its object name as well as its type, and throws when there is none, so
// callers can use the reference without a check.
CCommandPaletteGridWidget& GridOf(QDialog& dialog) {
    auto* grid = dialog.findChild<CCommandPaletteGridWidget*>(QStringLiteral("paletteGrid"));
    if (!grid) throw std::runtime_error("the palette shows no grid");
    return *grid;
}

class QtCommandPalette : public testing::Test {
protected:
    QtCommandPalette() {
        runner.SetHelp(&help);
        model.Prepare(240, 320, false);
    }

    // Members are built in declaration order and destroyed in reverse. The help log and timers
    // must stay above the model, which is constructed from them.
    CHelpLog help;
    CScriptedTimers timers;
    CQtDialogRunner runner{false};
    CVelmarCommandPaletteDialog model{timers, help};
};

TEST_F(QtCommandPalette, ATapChoosesItsCellAndADisabledCellDoesNothing) {
    model.Grid().SetEnabled(ID_MODIFY_ERASE, false);
    bool openAfterDisabledTap = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select command - NorvoCAD"));
            CCommandPaletteGridWidget& grid = GridOf(dialog);
            EXPECT_EQ(model.Grid().CellSize(), (CPaletteCellSize{40, 38}));
            // A widget has the focus only in an active window, while the dialog's focusWidget()
            // names the child that would get it. Either one is accepted, so the check doesn't
            // depend on window activation.
            EXPECT_TRUE(grid.hasFocus() || dialog.focusWidget() == &grid);
            QTest::mouseClick(&grid, Qt::LeftButton, {}, Centre(model.Grid(), {5, 4}));  // Erase
            openAfterDisabledTap = dialog.isVisible() && !model.IsEnded();
            QTest::mouseClick(&grid, Qt::LeftButton, {}, Centre(model.Grid(), {0, 1}));  // Line
            // If the tap chose nothing, this ends the modal loop, and the test fails on the result
            // instead of hanging.
            if (dialog.isVisible()) dialog.reject();
        },
        [&] { return runner.DoModal(model); });
    EXPECT_TRUE(openAfterDisabledTap);
    EXPECT_EQ(result, static_cast<int>(ID_DRAW_LINE));
}

// Takes three pictures of the grid, after the press, after the timer and after the release, and
// compares one pixel in them with the bubble's colour. The timer is fired by hand, so no real time
// has to pass.
TEST_F(QtCommandPalette, TheHintBubbleShowsBesideThePressedCellWhenItsTimerFires) {
    const QRgb bubble = qRgb(0xFF, 0xFF, 0xE1);
    QImage pressed, fired, released;
    QPoint beside;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            CCommandPaletteGridWidget& grid = GridOf(dialog);
            const QPoint at = Centre(model.Grid(), {1, 2});
            // One cell width right of the pressed cell's centre: (60, 95) becomes (100, 95), the
            // middle of the neighbouring cell, which the bubble covers.
            beside = at + QPoint(model.Grid().CellSize().width, 0);
            QTest::mousePress(&grid, Qt::LeftButton, {}, at);
            pressed = grid.grab().toImage();
            timers.Fire(CCommandPaletteGrid::kHintTimer);
            fired = grid.grab().toImage();
            QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(1, 300));  // below the cells
            released = grid.grab().toImage();
            dialog.reject();
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(result, ID_CANCEL);
    ASSERT_FALSE(fired.isNull());
    // The grid paints in device pixels of the offscreen screen.
    const qreal ratio = fired.devicePixelRatio();
    // The position is in widget units but the image is indexed in device pixels, so at a ratio of
    // 2 the point (100, 95) is read at (200, 190).
    const QPoint pixel(static_cast<int>(beside.x() * ratio), static_cast<int>(beside.y() * ratio));
    EXPECT_NE(pressed.pixel(pixel), bubble);
    EXPECT_EQ(fired.pixel(pixel), bubble);
    EXPECT_NE(released.pixel(pixel), bubble);
    EXPECT_FALSE(timers.IsRunning(CCommandPaletteGrid::kHintTimer));
}

TEST_F(QtCommandPalette, KeysReachTheCellsAndEnterOrEscapeEndIt) {
    struct Case {
        std::vector<Qt::Key> keys;
        int result;
    };
    const Case cases[] = {
        // Right, Tab, Right, Down: from New (0, 0) to Save As, the grid switch, grid snap,
        // then one down its column to Circle (3, 1); Left from the first cell wraps to the last.
        {{Qt::Key_Right, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return},
         static_cast<int>(ID_DRAW_CIRCLE_RADIUS)},
        {{Qt::Key_Left, Qt::Key_Space}, static_cast<int>(ID_SETTINGS_DRAWING)},
        {{Qt::Key_Escape}, ID_CANCEL},
    };
    for (const Case& c : cases) {
        // One model serves all the cases, so it is prepared again before each run.
        model.Prepare(240, 320, false);
        // Each run starts at the first cell.
        model.Grid().Press(Centre(model.Grid(), {0, 0}).x(), Centre(model.Grid(), {0, 0}).y());
        // Letting go outside the grid chooses no command, but the pressed cell stays the one the
        // keys start from.
        model.Grid().Release(-1, -1);
        const int result = WhileModal<QDialog>(
            [&](QDialog& dialog) {
                for (const Qt::Key key : c.keys) QTest::keyClick(&GridOf(dialog), key);
                if (dialog.isVisible()) dialog.reject();
            },
            [&] { return runner.DoModal(model); });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(QtCommandPalette, FillsADesktopWindowWithLargerCellsAndReopensWhenItTurns) {
    QWidget window;
    window.resize(1280, 900);
    // Qt holds back the resize events of a hidden widget, so the window must be visible for the
    // later turn to reach the dialog at once.
    window.show();
    runner.SetParent(&window);
    model.Prepare(1280, 900, false);
    CPaletteCellSize desktopCells;
    QSize gridSize, dialogSize;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            desktopCells = model.Grid().CellSize();
            gridSize = GridOf(dialog).size();
            dialogSize = dialog.size();
            // Swapping width and height while the palette is open ends it with its own command id,
            // which tells the caller to open it again. The sizes are read before this, while the
            // first layout still stands.
            window.resize(900, 1280);
            if (dialog.isVisible()) dialog.reject();
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(result, static_cast<int>(ID_COMMAND_PALETTE));
    EXPECT_EQ(dialogSize, QSize(1280, 900));
    // At least three times the 40 pixels a cell gets in a 240 pixel wide window.
    EXPECT_GE(desktopCells.width, 120);
    EXPECT_LE(gridSize.width(), dialogSize.width());
    EXPECT_LE(gridSize.height(), dialogSize.height());
}

}  // namespace
