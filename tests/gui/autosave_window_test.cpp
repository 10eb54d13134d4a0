// The window tells the autosave where the drawing may have changed: its timer starts with the
// first unsaved change, inside a command that still waits as after one, and without a change
// nothing runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

#include "app/autosave.h"
#include "gui/main_window.h"
#include "gui/view_widget.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "tests/gui/gui_fixture.h"

namespace {

class AutosaveWindow : public CGuiTest {
protected:
    AutosaveWindow() { ::setenv("XDG_STATE_HOME", (m_folder / "state").c_str(), 1); }
};

TEST_F(AutosaveWindow, TheTimerStartsWithTheFirstChangeWhileTheCommandStillWaits) {
    Start();
    CAutosave autosave(RecoveryFolder(), 5, m_timers, m_prompts);
    m_app->SetAutosave(&autosave);
    m_window->SetChangeWatcher([&autosave] { autosave.NoteChange(); });
    // Commands and paints that change nothing start nothing.
    Command(ID_APP_ABOUT);
    m_window->ViewWidget().repaint();
    const bool idleRunning = m_timers.IsRunning(CAutosave::kAutosaveTimer);

    bool runningWithinTheCommand = false;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(&m_window->ViewWidget(), Qt::LeftButton, {}, QPoint(60, 150));
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(&m_window->ViewWidget(), Qt::LeftButton, {}, QPoint(160, 150));
            QTimer::singleShot(0, [&] {
                // The line is in the drawing and the command waits for the next point.
                m_window->ViewWidget().repaint();
                runningWithinTheCommand = m_timers.IsRunning(CAutosave::kAutosaveTimer);
                QTest::keyClick(m_window.get(), Qt::Key_Escape);
            });
        });
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    EXPECT_FALSE(idleRunning);
    EXPECT_EQ(m_app->Document().Entities().Count(), 1u);
    EXPECT_TRUE(runningWithinTheCommand);
    EXPECT_TRUE(m_timers.IsRunning(CAutosave::kAutosaveTimer));
    m_window->SetChangeWatcher({});
    m_app->SetAutosave(nullptr);
}

}  // namespace
