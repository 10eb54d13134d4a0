// The window as a desktop drafter uses it: an idle window that does not paint, the switches'
// function keys, the Snap menu and their state shown, the fixed desktop toolbar, the right
// button's menu and Zoom Extents by the middle button.
#include <optional>

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/main_frame.h"
#include "app/toolbar_model.h"
#include "commands/command_scope.h"
#include "commands/velmar_cad_view.h"
#include "commands/zoom_commands.h"
#include "gui/desktop_toolbar_widget.h"
#include "gui/soft_key_bar_widget.h"
#include "gui/title_strip_widget.h"
#include "gui/toolbar_widget.h"
#include "gui/view_scroll_bar.h"
#include "gui/view_widget.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "tests/gui/gui_fixture.h"

namespace {

// Counts the paint events a widget receives.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    ~CPaintCounter() override { m_widget.removeEventFilter(this); }
    int Count() const { return m_count; }
    void Reset() { m_count = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_widget && event->type() == QEvent::Paint) ++m_count;
        return false;
    }

private:
    QWidget& m_widget;
    int m_count = 0;
};

// What a window that has settled may still paint in a second of idleness.
constexpr int kSettledPaints = 2;

class DesktopWindow : public CGuiTest {
protected:
    // Starts on the drawing (empty: a new one) and makes the window a desktop's size, active
    // for the keys.
    void StartOnADesktop(const std::filesystem::path& drawing = Example("bracket.NorvoDWG")) {
        Start(drawing);
        m_window->resize(1000, 700);
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        QApplication::processEvents();
    }
    const CDrawingSettings& Settings() const { return m_app->Document().Settings(); }
    // The four switches as the settings hold them: grid, grid snap, object, intersection.
    std::vector<bool> Switches() const {
        return {Settings().gridOn != 0, Settings().snapOn != 0, Settings().objectSnapOn != 0,
                Settings().intersectionSnapOn != 0};
    }
    // The check marks of the desktop menu bar's Snap menu, as they show when it opens.
    std::vector<bool> SnapMenuChecks() {
        QMenu* snap = nullptr;
        for (QAction* action : m_window->MenuBar().actions()) {
            if (action->text() == QStringLiteral("Snap")) snap = action->menu();
        }
        if (!snap) {
            ADD_FAILURE() << "no Snap menu";
            return {};
        }
        snap->popup(QPoint());
        std::vector<bool> checks;
        for (const QAction* action : snap->actions()) checks.push_back(action->isChecked());
        snap->close();
        // The offscreen platform leaves the closed menu the active window: the keys would
        // find no window shortcut.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return checks;
    }
    // What the title strip's switch buttons and the desktop toolbar's show.
    std::vector<bool> ShownSwitches(bool toolbar) const {
        std::vector<bool> shown;
        for (const unsigned id : kSwitches) {
            shown.push_back(toolbar ? m_window->DesktopToolbar().Action(id)->isChecked()
                                    : m_window->TitleStrip().SwitchButton(id)->isChecked());
        }
        return shown;
    }
    // The right button over the view at a position: the menu it opened, or null.
    QMenu* RightClick(QPoint at) {
        CViewWidget& view = m_window->ViewWidget();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
        QApplication::sendEvent(&view, &event);
        QApplication::processEvents();
        return m_window->ViewContextMenu();
    }

    static constexpr unsigned kSwitches[] = {ID_VIEW_GRID, ID_SNAP_GRID, ID_SNAP_OBJECT,
                                             ID_SNAP_INTERSECTION};
};

QStringList Texts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << action->text();
    return texts;
}

std::vector<bool> Enabled(const QMenu& menu) {
    std::vector<bool> enabled;
    for (const QAction* action : menu.actions()) enabled.push_back(action->isEnabled());
    return enabled;
}

// A paint used to schedule the next one: the idle window painted hundreds of times a second.
TEST_F(DesktopWindow, TheIdleWindowStopsPaintingOnceItHasSettled) {
    Start(Example("bracket.NorvoDWG"));
    CPaintCounter paints(m_window->ViewWidget());
    QTest::qWait(200);
    paints.Reset();
    QTest::qWait(1000);
    EXPECT_LE(paints.Count(), kSettledPaints) << "idle";

    // The same while a command waits for a point, the crosshair on the view.
    int waiting = -1;
    QTimer::singleShot(0, [&] {
        QTest::mouseMove(&m_window->ViewWidget(), QPoint(100, 100));
        QTest::qWait(200);
        paints.Reset();
        QTest::qWait(1000);
        waiting = paints.Count();
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    EXPECT_GE(waiting, 0) << "the command did not wait";
    EXPECT_LE(waiting, kSettledPaints) << "while Line waits";
    EXPECT_EQ(m_app->View()->CurrentCommand(), 0u);
}

// The switches could be reached only through the command palette, which does not exist yet.
TEST_F(DesktopWindow, FunctionKeysToggleTheSwitchesAndTheirStatesShowEverywhere) {
    StartOnADesktop();
    ASSERT_TRUE(m_window->TitleStrip().SwitchButton(ID_SNAP_OBJECT)->isVisible());
    ASSERT_TRUE(m_window->DesktopToolbar().isVisible());
    const std::vector<bool> start = Switches();
    EXPECT_EQ(SnapMenuChecks(), start);
    EXPECT_EQ(ShownSwitches(false), start);
    EXPECT_EQ(ShownSwitches(true), start);
    const Qt::Key keys[] = {Qt::Key_F7, Qt::Key_F9, Qt::Key_F3, Qt::Key_F11};
    std::vector<bool> expected = start;
    for (size_t i = 0; i < std::size(keys); ++i) {
        QTest::keyClick(m_window.get(), keys[i]);
        m_loop->DeliverAll();
        expected[i] = !expected[i];
        EXPECT_EQ(Switches(), expected) << "key " << i;
        EXPECT_EQ(SnapMenuChecks(), expected) << "key " << i;
        EXPECT_EQ(ShownSwitches(false), expected) << "key " << i;
        EXPECT_EQ(ShownSwitches(true), expected) << "key " << i;
    }
    // A tap on the title strip's switch toggles it back; the button only follows the switch.
    QTest::mouseClick(m_window->TitleStrip().SwitchButton(ID_SNAP_OBJECT), Qt::LeftButton);
    m_loop->DeliverAll();
    expected[2] = !expected[2];
    EXPECT_EQ(Switches(), expected);
    EXPECT_EQ(ShownSwitches(false), expected);

    // While Line waits, F3 switches object snap and Line goes on waiting.
    bool waited = false;
    QTimer::singleShot(0, [&] {
        QTest::keyClick(m_window.get(), Qt::Key_F3);
        QTimer::singleShot(0, [&] {
            waited = m_app->View()->CurrentCommand() == ID_DRAW_LINE;
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        });
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    EXPECT_TRUE(waited);
    expected[2] = !expected[2];
    EXPECT_EQ(Switches(), expected);
    EXPECT_EQ(m_app->View()->CurrentCommand(), 0u);
}

// The recent strip shifted the main toolbar's buttons after every command: a tap meant for
// Line started Circle. The desktop toolbar's never move.
TEST_F(DesktopWindow, TheDesktopToolbarStaysPutWhileTheRecentStripShifts) {
    // A new drawing: closing it shows the list of drawings rather than ending the program.
    StartOnADesktop({});
    CDesktopToolbarWidget& fixed = m_window->DesktopToolbar();
    const auto places = [&fixed] {
        std::vector<QRect> rects;
        for (const unsigned id : DesktopToolbarCommands()) {
            if (id == 0) continue;
            const QWidget* button = fixed.widgetForAction(fixed.Action(id));
            rects.push_back(button && button->isVisible() ? button->geometry() : QRect());
        }
        return rects;
    };
    const std::vector<QRect> before = places();
    // At 1000 pixels every button shows, each in a place of its own.
    for (const QRect& place : before) EXPECT_FALSE(place.isNull());
    // Where the main toolbar shows Line.
    const auto lineOnTheStrip = [this] {
        const QToolButton* line = m_window->Toolbar().findChild<QToolButton*>(
            QStringLiteral("button%1").arg(ID_DRAW_LINE));
        return line && line->isVisible() ? line->geometry() : QRect();
    };
    const QRect lineBefore = lineOnTheStrip();
    ASSERT_FALSE(lineBefore.isNull());
    for (const unsigned command : {ID_DRAW_RECTANGLE, ID_MODIFY_MOVE, ID_DRAW_TEXT}) {
        std::optional<CCommandScope> running(std::in_place, *m_app->View(), command, 0u,
                                             CommandUndoStep::none);
        // The running command's button is pressed in the desktop toolbar too.
        EXPECT_TRUE(fixed.Action(command)->isChecked()) << command;
        running.reset();
        EXPECT_FALSE(fixed.Action(command)->isChecked()) << command;
    }
    QTest::keyClick(m_window.get(), Qt::Key_F3);
    m_loop->DeliverAll();
    QApplication::processEvents();
    EXPECT_NE(lineOnTheStrip(), lineBefore) << "the strip did not shift";
    EXPECT_EQ(places(), before);

    // A tap only sends the command.
    std::vector<unsigned> sent;
    m_loop->SetCommandReceiver([&](unsigned id) { sent.push_back(id); });
    QTest::mouseClick(fixed.widgetForAction(fixed.Action(ID_DRAW_LINE)), Qt::LeftButton);
    m_loop->DeliverAll();
    EXPECT_EQ(sent, std::vector<unsigned>{ID_DRAW_LINE});
    EXPECT_FALSE(fixed.Action(ID_DRAW_LINE)->isChecked());
    m_window->AttachFrame(m_app->Frame());

    // Neither on a handheld's width nor over the list of drawings.
    m_window->resize(248, 400);
    QApplication::processEvents();
    EXPECT_FALSE(fixed.isVisible());
    EXPECT_FALSE(m_window->TitleStrip().SwitchButton(ID_VIEW_GRID)->isVisible());
    m_window->resize(1000, 700);
    QApplication::processEvents();
    Command(ID_OK);
    EXPECT_FALSE(m_window->IsViewShown());
    EXPECT_FALSE(fixed.isVisible());
    EXPECT_TRUE(m_window->MenuBar().isVisible());
}

TEST_F(DesktopWindow, TheRightButtonOffersThePromptButtonsOrTheLastCommand) {
    StartOnADesktop();
    // Nothing to offer before the first command.
    EXPECT_EQ(RightClick(QPoint(100, 100)), nullptr);

    // While Line waits for its start: the prompt bar's buttons, enabled as the prompt bar's.
    QStringList waitingTexts;
    std::vector<bool> waitingEnabled;
    QTimer::singleShot(0, [&] {
        QMenu* menu = RightClick(QPoint(100, 100));
        if (!menu) {
            ADD_FAILURE() << "no menu while Line waits";
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
            return;
        }
        waitingTexts = Texts(*menu);
        waitingEnabled = Enabled(*menu);
        menu->actions().at(2)->trigger();
        menu->close();
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    EXPECT_EQ(waitingTexts, (QStringList{QStringLiteral("Enter default value"),
                                         QStringLiteral("Dialog..."), QStringLiteral("Stop")}));
    // "Start?" has no default.
    EXPECT_EQ(waitingEnabled, (std::vector<bool>{false, true, true}));
    // Stop ended it.
    EXPECT_EQ(m_app->View()->CurrentCommand(), 0u);

    // Idle, it offers Line again, and that starts Line.
    QMenu* idle = RightClick(QPoint(100, 100));
    ASSERT_TRUE(idle);
    EXPECT_EQ(Texts(*idle), QStringList{QStringLiteral("Repeat Line")});
    unsigned running = 0;
    QTimer::singleShot(0, [&] {
        running = m_app->View()->CurrentCommand();
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    });
    idle->actions().at(0)->trigger();
    idle->close();
    m_loop->DeliverAll();
    EXPECT_EQ(running, ID_DRAW_LINE);
}

// Zoom All shows the sheet; a double click of the middle button fits the drawing instead.
TEST_F(DesktopWindow, ADoubleClickOfTheMiddleButtonZoomsToTheExtents) {
    StartOnADesktop();
    CViewWidget& view = m_window->ViewWidget();
    ChangeViewWindow(*m_app->View(), {-500, -500}, {50, 50}, false);
    CDrawPoint origin;
    CDrawSize size;
    ASSERT_TRUE(ZoomExtentsWindow(*m_app->View(), origin, size));
    const QPoint at(200, 200);
    QTest::mousePress(&view, Qt::MiddleButton, {}, at);
    QTest::mouseRelease(&view, Qt::MiddleButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, view.mapToGlobal(at), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &twice);
    QTest::mouseRelease(&view, Qt::MiddleButton, {}, at);
    m_loop->DeliverAll();
    EXPECT_EQ(Settings().viewOrigin, origin);
    EXPECT_EQ(Settings().viewSize, size);
    // One step: Undo takes it back.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Settings().viewOrigin, (CDrawPoint{-500, -500}));
}

// Ctrl+O opens the file chooser; while a command waits it stops that command first, which
// would otherwise lose its drawing under it.
TEST_F(DesktopWindow, CtrlOOpensTheChooserAndStopsAWaitingCommandFirst) {
    StartOnADesktop();
    const std::filesystem::path gallery = Example("entity_gallery.NorvoDWG");
    m_files.Answer(CFileChoice{gallery, 1});
    // Opened inside the waiting Line, the new drawing would leave Line waiting on it: then
    // the guard stops it, long after the keys' commands have run.
    bool stillWaiting = false;
    QTimer::singleShot(0, [&] { QTest::keyClick(m_window.get(), Qt::Key_O, Qt::ControlModifier); });
    QTimer::singleShot(500, [&] {
        if (m_app->View()->CurrentCommand() == 0) return;
        stillWaiting = true;
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    EXPECT_FALSE(stillWaiting);
    EXPECT_EQ(m_app->View()->CurrentCommand(), 0u);
    ASSERT_EQ(m_files.Requests().size(), 1u);
    EXPECT_EQ(m_files.Requests()[0].kind, CScriptedFileChooser::Kind::open);
    EXPECT_EQ(m_app->Document().GetPathName(), gallery);
    EXPECT_TRUE(m_prompts.records().empty());
}

int Luminance(QRgb pixel) {
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
}

// Under the pointer a soft key showed white text on a white panel, and the scroll bars' thumb
// barely differed from its groove.
TEST_F(DesktopWindow, HoveredSoftKeysAndScrollThumbsReadClearly) {
    Start();
    QToolButton* key = m_window->SoftKeys().LeftKey();
    key->setAttribute(Qt::WA_UnderMouse, true);
    const QImage hovered = key->grab().toImage();
    key->setAttribute(Qt::WA_UnderMouse, false);
    EXPECT_LT(Luminance(hovered.pixel(2, hovered.height() / 2)), 128) << "a light panel";
    int white = 0;
    for (int y = 0; y < hovered.height(); ++y) {
        for (int x = 0; x < hovered.width(); ++x) white += Luminance(hovered.pixel(x, y)) > 230;
    }
    EXPECT_GT(white, 20) << "no white text";

    // Zoomed in, the horizontal bar's thumb lies in the middle of its groove.
    ChangeViewWindow(*m_app->View(), {80, 100}, {40, 60}, false);
    m_window->ViewWidget().repaint();
    CViewScrollBar& bar = m_window->HorizontalScrollBar();
    ASSERT_TRUE(bar.isEnabled());
    const QImage shown = bar.grab().toImage();
    const int y = shown.height() / 2;
    const int middle = Luminance(shown.pixel(shown.width() / 2, y));
    // The groove's ends beside the arrow buttons, left and right of the thumb.
    const int groove = Luminance(shown.pixel(shown.height() + 2, y));
    EXPECT_GT(groove - middle, 80) << "thumb " << middle << ", groove " << groove;
}

// The menu bar's text was the style's small one under the title strip's large one.
TEST_F(DesktopWindow, TheMenuBarReadsAtTheSoftKeysSize) {
    for (const bool highResolution : {false, true}) {
        Restart({}, highResolution);
        m_window->resize(1000, 800);
        QApplication::processEvents();
        const int pixels = m_window->MenuBar().font().pixelSize();
        EXPECT_EQ(pixels, highResolution ? 20 : 13);
        for (const QAction* action : m_window->MenuBar().actions()) {
            ASSERT_TRUE(action->menu());
            EXPECT_EQ(action->menu()->font().pixelSize(), pixels) << action->text().toStdString();
        }
    }
}

}  // namespace
