// Selection in the real front end: a window dragged out with the mouse after "Window" from the
// soft-key bar's menu selects what it crosses.
#include <optional>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "commands/command_scope.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"
#include "gui/soft_key_bar_widget.h"
#include "gui/view_widget.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/gui/gui_fixture.h"

namespace {

// Plays a user's steps into a selection that is already waiting for input. SelectObjects does not
// return until the selection ends, so the steps are queued beforehand as a zero timer, and each
// step queues the next, which lets the event loop deal with one before the other starts.
// MenuAction finds the menu entry by its exact text, or gives null. What the steps see is kept in
// locals and checked afterwards.
QAction* MenuAction(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

class SelectionGui : public CGuiTest {};

TEST_F(SelectionGui, AWindowDraggedWithTheMouseSelectsWhatItCrosses) {
    Start();
    CVelmarCADView& view = *m_app->View();
    CVelmarCADDoc& document = m_app->Document();
    // With all three snaps off a click gives the point under the mouse, not a nearby grid or
    // object point.
    document.Settings().snapOn = false;
    document.Settings().objectSnapOn = false;
    document.Settings().intersectionSnapOn = false;
    CViewWidget& widget = m_window->ViewWidget();
    const qreal ratio = widget.devicePixelRatioF();
    const auto world = [&](QPoint at) {
        // Widget positions are logical pixels and the view counts device pixels: at a ratio of 2,
        // {60, 100} becomes {120, 200}.
        return view.PixelToWorld(
            {static_cast<int32_t>(at.x() * ratio), static_cast<int32_t>(at.y() * ratio)});
    };
    // One line across the window to come, one beside it.
    const CDrawPoint a = world({60, 100});
    const CDrawPoint b = world({160, 200});
    // Runs from x 20 to 110 at y 150, so it enters the window through its left edge at 60 and lies
    // only partly inside; the other line starts at x 180, right of the edge at 160.
    auto* across = new CLineEntity(world({20, 150}), world({110, 150}), document.Settings());
    auto* beside = new CLineEntity(world({180, 120}), world({220, 250}), document.Settings());
    document.Add(across);
    document.Add(beside);
    ASSERT_LT(a.x, b.x);
    widget.repaint();

    CSoftKeyBarWidget& keys = m_window->SoftKeys();
    unsigned barDuringWindow = 0;
    bool windowEnabled = false;
    QTimer::singleShot(0, [&] {
        QMenu* options = keys.RightMenu();
        ASSERT_NE(options, nullptr);
        // The menu asks the states as it opens.
        emit options->aboutToShow();
        QAction* window = MenuAction(options, QStringLiteral("Window"));
        ASSERT_NE(window, nullptr);
        // Noted before the trigger, since a disabled action would ignore it.
        windowEnabled = window->isEnabled();
        window->trigger();
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(&widget, Qt::LeftButton, {}, {60, 100});
            QTimer::singleShot(0, [&] {
                // Read between the two corners, while the second point is being asked for.
                barDuringWindow = keys.BarId();
                QTest::mouseMove(&widget, {120, 160});
                QTest::mouseClick(&widget, Qt::LeftButton, {}, {160, 200});
                QTimer::singleShot(0, [&] {
                    // No second window: back to picking, and no more.
                    m_loop->PostCommand(ID_PROMPT_DEFAULT);
                    // The first default ends the request for another window, and this one, a turn
                    // later, ends the picking.
                    QTimer::singleShot(0, [&] { m_loop->PostCommand(ID_PROMPT_DEFAULT); });
                });
            });
        });
    });
    // Held in an optional so that the command can be ended by hand before the selection is
    // checked.
    std::optional<CCommandScope> running(std::in_place, view, ID_MODIFY_ERASE,
                                         IDR_MENUBAR_SELECTION, CommandUndoStep::none);
    EXPECT_EQ(SelectObjects(view, IDS_SELECT_OBJECTS), PointResult::DefaultChosen);
    EXPECT_EQ(keys.BarId(), IDR_MENUBAR_SELECTION);
    running.reset();
    EXPECT_TRUE(windowEnabled);
    EXPECT_EQ(barDuringWindow, IDR_MENUBAR_POINT_REQUEST);
    EXPECT_TRUE(across->IsSelected());
    EXPECT_FALSE(beside->IsSelected());
    EXPECT_EQ(document.Selection().Count(), 1u);
}

}  // namespace
