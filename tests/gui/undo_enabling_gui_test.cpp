// Undo and Redo in the real window over several steps, on a handheld's and a desktop's window:
// the toolbar's buttons (no menu holds the two) enabled exactly while there is a step to undo
// or to redo, and pressed there they take the steps back and forth.
#include <utility>

#include <QToolButton>

#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "tests/gui/gui_fixture.h"

namespace {

class UndoEnabling : public CGuiTest {
protected:
    QToolButton* Button(unsigned id) const {
        return m_window->findChild<QToolButton*>(QStringLiteral("button%1").arg(id));
    }
    // Undo's and Redo's enabled states as the toolbar shows them.
    std::pair<bool, bool> Shown() const {
        return {Button(ID_EDIT_UNDO)->isEnabled(), Button(ID_EDIT_REDO)->isEnabled()};
    }
};

TEST_F(UndoEnabling, TheToolbarFollowsTheStepsLeftToUndoAndToRedo) {
    for (const QSize size : {QSize(240, 320), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        Restart();
        m_window->resize(size);
        QApplication::processEvents();
        ASSERT_TRUE(Button(ID_EDIT_UNDO) && Button(ID_EDIT_REDO));
        struct Move {
            unsigned command;
            std::pair<bool, bool> shown;
        };
        // Each grid switch is a step of its own; Undo and Redo are pressed on the toolbar; a
        // new step after Undo drops the redo steps.
        const Move moves[] = {
            {ID_VIEW_GRID, {true, false}}, {ID_VIEW_GRID, {true, false}},
            {ID_VIEW_GRID, {true, false}}, {ID_EDIT_UNDO, {true, true}},
            {ID_EDIT_UNDO, {true, true}},  {ID_EDIT_UNDO, {false, true}},
            {ID_EDIT_REDO, {true, true}},  {ID_EDIT_REDO, {true, true}},
            {ID_EDIT_REDO, {true, false}}, {ID_EDIT_UNDO, {true, true}},
            {ID_VIEW_GRID, {true, false}},
        };
        EXPECT_EQ(Shown(), std::make_pair(false, false));
        const bool gridAtStart = m_app->Document().Settings().gridOn != 0;
        int steps = 0;
        int i = 0;
        for (const Move& move : moves) {
            if (move.command == ID_VIEW_GRID) {
                Command(move.command);
                ++steps;
            } else {
                Button(move.command)->click();
                m_loop->DeliverAll();
                steps += move.command == ID_EDIT_UNDO ? -1 : 1;
            }
            EXPECT_EQ(Shown(), move.shown) << "after move " << i;
            // The grid shows the steps in effect: switched once for each.
            EXPECT_EQ(m_app->Document().Settings().gridOn != 0, gridAtStart != (steps % 2 != 0))
                << "after move " << i;
            ++i;
        }
    }
}

}  // namespace
