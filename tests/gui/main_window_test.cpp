// The real front end: start-up, the file commands, the toolbar and its recent strip, the
// soft-key bars, the prompt bar over the toolbar and the question on exit.
#include <fstream>
#include <optional>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/main_frame.h"
#include "app/toolbar_model.h"
#include "commands/command_scope.h"
#include "commands/velmar_cad_view.h"
#include "gui/document_list_widget.h"
#include "gui/prompt_bar_widget.h"
#include "gui/qt_text.h"
#include "gui/soft_key_bar_widget.h"
#include "gui/title_strip_widget.h"
#include "gui/toolbar_widget.h"
#include "gui/view_widget.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/surface.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/gui/gui_fixture.h"

namespace {

// Drives the real main window on the fixture's scripted prompts, file chooser and message loop,
// and reads the results back from the widgets and the drawing. A command is posted to the loop and
// runs inside DeliverAll, so a scripted answer has to be set before that call. Commands that wait
// for points keep DeliverAll busy until they end; their taps and keys are therefore queued with
// zero-delay timers before the command is posted. Where only the sending of a command matters,
// SetCommandReceiver puts a recording function in place and the ids that arrive are compared. The
// helpers turn widget state into plain lists and counts for those comparisons.
std::vector<unsigned> ShownCommands(const CToolbarWidget& toolbar) {
    std::vector<unsigned> commands;
    for (const QToolButton* button : toolbar.Buttons()) {
        // isVisibleTo asks whether the button would show if the toolbar did, so the answer does
        // not depend on the toolbar itself being on screen. The id is the object name without its
        // first six characters, the word "button": "button321" gives 321. Button() below builds
        // the same name, so the two must change together. Qt takes a non-const ancestor here,
        // hence the cast.
        if (button->isVisibleTo(&const_cast<CToolbarWidget&>(toolbar)))
            commands.push_back(button->objectName().mid(6).toUInt());
    }
    return commands;
}

// Finds the button by the object name that carries the command's id and gives null when the
// toolbar has none for it. A command the recent strip has not taken in yet may have no button, so
// callers look it up after the command has started.
const QToolButton* Button(const CToolbarWidget& toolbar, unsigned command) {
    return toolbar.findChild<QToolButton*>(QStringLiteral("button%1").arg(command));
}

// A null menu gives an empty list, so a missing menu fails the caller's comparison instead of
// crashing. Texts are taken as Qt holds them, including a shortcut written after a tab, as in
// "Open...\tCtrl+O".
QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    if (menu) {
        for (const QAction* action : menu->actions()) texts << action->text();
    }
    return texts;
}

// The white pixels (index-7 entities on the black background) of the last painted picture.
int WhitePixels(const CViewWidget& view) {
    const QImage& image = view.Shown();
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The comparison adds 1 or 0. Only fully opaque pure white counts, so a pixel blended
        // towards grey at the edge of a line is left out.
        for (int x = 0; x < image.width(); ++x) white += image.pixel(x, y) == 0xFFFFFFFF;
    }
    return white;
}

// Gives the tests their suite name. The window and the application are null until Start or Restart
// has run, so a test calls one of them before it uses either.
class MainWindow : public CGuiTest {};

TEST_F(MainWindow, StartsWithANewDrawingOrTheNamedOneAndPaintsIt) {
    Start();
    EXPECT_TRUE(m_window->IsViewShown());
    EXPECT_EQ(m_app->Document().Layers().Lookup(u"0") != nullptr, true);
    EXPECT_TRUE(m_app->Document().GetPathName().empty());
    // repaint paints before it returns, where update would only queue a paint and leave Shown with
    // an older picture. The count taken next is the baseline for the drawing loaded below, since
    // an empty drawing may show white pixels of its own.
    m_window->ViewWidget().repaint();
    const int emptyWhite = WhitePixels(m_window->ViewWidget());
    // The view area is the size asked for, and the shown picture is the surface's own
    // pixels, in device pixels.
    CViewWidget& view = m_window->ViewWidget();
    EXPECT_EQ(view.size(), QSize(240, 320));
    CSurface* surface = view.GetWindowSurface();
    ASSERT_TRUE(surface);
    // Compares addresses, not colours: a copy of the surface with equal pixels would fail.
    // constBits is used because bits could detach a shared image and return the address of a fresh
    // copy.
    EXPECT_EQ(view.Shown().constBits(), surface->Row(0));
    // The widget's 240 is in logical pixels and the surface is in device pixels: at a ratio of 1.5
    // the surface is 360 wide.
    EXPECT_EQ(surface->Width(), qRound(240 * view.devicePixelRatioF()));
    // Pairs with GetWindowSurface above and comes before Restart destroys the widget the surface
    // was taken from.
    view.ReleaseWindowSurface();

    // Restart destroys the old window, so the reference view is dead from here on and the widget
    // is fetched from m_window again.
    Restart(Example("bracket.NorvoDWG"));
    EXPECT_EQ(m_app->Document().GetPathName(), Example("bracket.NorvoDWG"));
    EXPECT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("bracket")));
    m_window->ViewWidget().repaint();
    // The margin of 100 asks for visible line work, not a few stray pixels more than the empty
    // drawing had.
    EXPECT_GT(WhitePixels(m_window->ViewWidget()), emptyWhite + 100);
    EXPECT_TRUE(m_prompts.records().empty());
}

TEST_F(MainWindow, ADamagedDrawingIsReportedAndLeavesAUsableNewOne) {
    const std::filesystem::path damaged = m_folder / "damaged.NorvoDWG";
    {
        // The stream lives in its own block so that it is flushed and closed before Start reads
        // the file.
        std::ofstream out(damaged, std::ios::binary);
        out << "NRVCAD01 and then nothing a drawing holds";
    }
    Start(damaged);
    // Stops the test when there is no record, because the next check indexes the first one. Start
    // itself has already required InitInstance to succeed, so the damaged file is reported without
    // making start-up fail.
    ASSERT_EQ(m_prompts.records().size(), 1u);
    // The platform's message names the file.
    EXPECT_NE(m_prompts.records()[0].text.find(u"damaged.NorvoDWG"), std::u16string::npos);
    EXPECT_TRUE(m_window->IsViewShown());
    EXPECT_NE(m_app->Document().Layers().Lookup(u"0"), nullptr);
    EXPECT_EQ(m_window->SoftKeys().BarId(), 128u);
}

TEST_F(MainWindow, FileCommandsOpenSaveAndSaveAsWithTheChoiceGiven) {
    Start();
    // The choice is queued first because the file request is made while Command is still running.
    m_files.Answer(CFileChoice{Example("bracket.NorvoDWG"), 1});
    Command(ID_FILE_OPEN);
    EXPECT_EQ(m_app->Document().GetPathName(), Example("bracket.NorvoDWG"));
    ASSERT_EQ(m_files.Requests().size(), 1u);
    EXPECT_EQ(m_files.Requests()[0].kind, CScriptedFileChooser::Kind::open);

    // Save As from the soft key's menu, as a user chooses it.
    const std::filesystem::path copy = m_folder / "copy.NorvoDWG";
    m_files.Answer(CFileChoice{copy, 1});
    QMenu* menu = m_window->SoftKeys().RightMenu();
    ASSERT_TRUE(menu);
    QAction* saveAs = nullptr;
    // The item is found by its text, so its place in the menu may change. If the text is gone,
    // saveAs stays null and the assertion below stops the test before the pointer is used.
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Save Drawing As...")) saveAs = action;
    }
    ASSERT_TRUE(saveAs);
    saveAs->trigger();
    m_loop->DeliverAll();
    ASSERT_EQ(m_files.Requests().size(), 2u);
    EXPECT_EQ(m_files.Requests()[1].kind, CScriptedFileChooser::Kind::save);
    EXPECT_EQ(m_files.Requests()[1].spec.title, u"Save Drawing As");
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(m_app->Document().GetPathName(), copy);

    // Save writes the changed drawing over its own file, asking for nothing.
    const auto written = std::filesystem::last_write_time(copy);
    // Sets the file's time back an hour so that the save shows even on a coarse clock. If the copy
    // was written at 12:00 and the save lands on the same tick, the times would be equal; with the
    // copy set to 11:00, 12:00 is plainly later.
    std::filesystem::last_write_time(copy, written - std::chrono::hours(1));
    // Stands in for an edit, so that the cleared flag checked after the save is the work of the
    // save.
    m_app->Document().SetModifiedFlag(true);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_files.Requests().size(), 2u);
    EXPECT_FALSE(m_app->Document().IsModified());
    EXPECT_GT(std::filesystem::last_write_time(copy), written - std::chrono::hours(1));

    // The save above has cleared the modified flag, so the new drawing replaces the old one with
    // no question; the empty prompt records at the end confirm it.
    Command(ID_FILE_NEW);
    EXPECT_TRUE(m_app->Document().GetPathName().empty());
    EXPECT_TRUE(m_window->IsViewShown());
    EXPECT_TRUE(m_prompts.records().empty());
}

TEST_F(MainWindow, ToolbarButtonsFollowTheToolbarStateMessage) {
    Start();
    const CToolbarWidget& toolbar = m_window->Toolbar();
    ASSERT_EQ(toolbar.Buttons().size(), 11u);
    EXPECT_EQ(toolbar.Buttons()[0]->height(), 21);
    EXPECT_EQ(toolbar.Buttons()[0]->iconSize(), QSize(14, 14));
    EXPECT_FALSE(toolbar.Buttons()[10]->isCheckable());
    EXPECT_EQ(Button(toolbar, ID_VIEW_ZOOM_WINDOW)->toolTip(),
              QStringLiteral("Zoom drawing by window"));
    struct Case {
        unsigned sent;
        unsigned button;
    };
    // The id sent and the button that answers can differ: zooming in and zooming out both press
    // the one ID_VIEW_ZOOM_IN_OUT button. Each case is switched off again before the next, so the
    // second zoom case cannot pass on a press left by the first.
    for (const Case c :
         {Case{ID_DRAW_LINE, ID_DRAW_LINE}, Case{ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_IN_OUT},
          Case{ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_IN_OUT}}) {
        SendToolbarState(m_app->Frame(), c.sent, 130, true);
        EXPECT_TRUE(Button(toolbar, c.button)->isChecked()) << c.sent;
        SendToolbarState(m_app->Frame(), c.sent, 130, false);
        EXPECT_FALSE(Button(toolbar, c.button)->isChecked()) << c.sent;
    }
    // A tap only sends the command: the button shows the state the frame keeps.
    std::vector<unsigned> sent;
    // With the recorder in place the tapped command is not run, so nothing but the tap itself
    // could have checked the button.
    m_loop->SetCommandReceiver([&](unsigned id) { sent.push_back(id); });
    QTest::mouseClick(const_cast<QToolButton*>(Button(toolbar, ID_DRAW_CIRCLE_RADIUS)),
                      Qt::LeftButton);
    EXPECT_FALSE(Button(toolbar, ID_DRAW_CIRCLE_RADIUS)->isChecked());
    m_loop->DeliverAll();
    EXPECT_EQ(sent, std::vector<unsigned>{ID_DRAW_CIRCLE_RADIUS});
}

TEST_F(MainWindow, AcceleratorsPostTheirCommands) {
    Start();
    m_window->activateWindow();
    // Qt matches shortcuts only in the active window, so keys sent before activation has finished
    // would be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    std::vector<unsigned> sent;
    m_loop->SetCommandReceiver([&](unsigned id) { sent.push_back(id); });
    QTest::keyClick(m_window.get(), Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // N without Ctrl is the counter-check: five keys are sent and four ids are expected, in the
    // order of the keys.
    QTest::keyClick(m_window.get(), Qt::Key_N);
    m_loop->DeliverAll();
    EXPECT_EQ(sent,
              (std::vector<unsigned>{ID_APP_EXIT, ID_EDIT_UNDO, ID_FILE_NEW, ID_PROMPT_STOP}));
}

TEST_F(MainWindow, TheRecentStripShowsOnTheToolbar) {
    Start();
    CVelmarCADView* view = m_app->View();
    ASSERT_TRUE(view);
    const CToolbarWidget& toolbar = m_window->Toolbar();
    const std::vector<unsigned> initial = {
        ID_EDIT_UNDO,     ID_EDIT_REDO,        ID_VIEW_GRID,      ID_SNAP_GRID,
        ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_WINDOW, ID_DRAW_LINE,      ID_DRAW_CIRCLE_RADIUS,
        ID_MODIFY_ERASE,  ID_VIEW_ZOOM_IN_OUT, ID_COMMAND_PALETTE};
    EXPECT_EQ(ShownCommands(toolbar), initial);
    struct Case {
        unsigned command;
        std::vector<unsigned> after;
    };
    // Positions count from 0 in a row of n = 11 buttons, so n - 3 is 8, just before the zoom and
    // palette buttons. The cases build on each other: the first drops ID_VIEW_GRID from position 2
    // and puts the rectangle at 8; the second takes the line from 5 and puts it at 8, which moves
    // the rectangle to 7. Swapping the cases would change both expected rows.
    const Case cases[] = {
        // Without a button: it takes position n - 3 and the oldest (position 2) goes.
        {ID_DRAW_RECTANGLE,
         {ID_EDIT_UNDO, ID_EDIT_REDO, ID_SNAP_GRID, ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_WINDOW,
          ID_DRAW_LINE, ID_DRAW_CIRCLE_RADIUS, ID_MODIFY_ERASE, ID_DRAW_RECTANGLE,
          ID_VIEW_ZOOM_IN_OUT, ID_COMMAND_PALETTE}},
        // Already in the strip: it moves to n - 3, not shown twice.
        {ID_DRAW_LINE,
         {ID_EDIT_UNDO, ID_EDIT_REDO, ID_SNAP_GRID, ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_WINDOW,
          ID_DRAW_CIRCLE_RADIUS, ID_MODIFY_ERASE, ID_DRAW_RECTANGLE, ID_DRAW_LINE,
          ID_VIEW_ZOOM_IN_OUT, ID_COMMAND_PALETTE}},
    };
    for (const Case& c : cases) {
        // Building the scope marks the command as running without going through its requests for
        // points. The optional lets the test end it at a chosen moment with reset, so the pressed
        // and the released button can both be seen.
        std::optional<CCommandScope> running(std::in_place, *view, c.command, 0u,
                                             CommandUndoStep::none);
        EXPECT_EQ(ShownCommands(toolbar), c.after) << c.command;
        // The running command's button is pressed, with its own image and tooltip.
        const QToolButton* button = Button(toolbar, c.command);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isChecked());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->toolTip(), ToQString(ToolbarTooltip(c.command)));
        running.reset();
        // Ending the command only releases the button; it keeps its place in the strip, which is
        // why the next case starts from this row.
        EXPECT_FALSE(button->isChecked());
    }
    // The recent strip's image is the command's image of the strip.
    const QToolButton* rectangle = Button(toolbar, ID_DRAW_RECTANGLE);
    // The command's image number counts within the strip's own images, which follow the main ones
    // in the toolbar, hence the offset by kMainImageCount. The pixmaps are turned into images
    // because QImage compares by content.
    const int index = FindCommand(ID_DRAW_RECTANGLE)->image;
    EXPECT_EQ(rectangle->icon().pixmap(14, 14).toImage(),
              toolbar.Image(CToolbarModel::kMainImageCount + index).pixmap(14, 14).toImage());
}

TEST_F(MainWindow, CommandsSwitchTheSoftKeysToThePointRequestBarAndBack) {
    Start();
    CSoftKeyBarWidget& keys = m_window->SoftKeys();
    EXPECT_EQ(keys.BarId(), 128u);
    EXPECT_EQ(keys.LeftKey()->text(), QStringLiteral("Drawing"));
    EXPECT_EQ(keys.RightKey()->text(), QStringLiteral("Menu"));
    // The scope swaps the bar when it is built and puts the old one back when it is reset, so the
    // checks on bar 246 must stand between the two.
    std::optional<CCommandScope> running(std::in_place, *m_app->View(), ID_DRAW_LINE, 0u,
                                         CommandUndoStep::none);
    EXPECT_EQ(keys.BarId(), 246u);
    EXPECT_EQ(keys.LeftKey()->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(keys.LeftMenu());
    EXPECT_EQ(MenuTexts(keys.RightMenu()),
              (QStringList{QStringLiteral("Dialog..."), QStringLiteral("This is...")}));
    // The left key sends Stop.
    std::vector<unsigned> sent;
    m_loop->SetCommandReceiver([&](unsigned id) { sent.push_back(id); });
    QTest::mouseClick(keys.LeftKey(), Qt::LeftButton);
    m_loop->DeliverAll();
    EXPECT_EQ(sent, std::vector<unsigned>{ID_PROMPT_STOP});
    running.reset();
    EXPECT_EQ(keys.BarId(), 128u);
    EXPECT_EQ(keys.LeftKey()->text(), QStringLiteral("Drawing"));
    EXPECT_TRUE(MenuTexts(keys.RightMenu()).contains(QStringLiteral("Save Drawing As...")));

    // The right key's menu opens upwards, above the bar.
    QTest::mouseClick(keys.RightKey(), Qt::LeftButton);
    ASSERT_TRUE(keys.RightMenu()->isVisible());
    // An open menu is a window of its own, so its geometry is in screen coordinates and the bar's
    // top edge has to be mapped to them. QRect's bottom is the last row inside: a menu that rests
    // on a bar at y = 300 has bottom 299.
    EXPECT_LE(keys.RightMenu()->geometry().bottom(), keys.mapToGlobal(QPoint(0, 0)).y());
    keys.RightMenu()->close();
}

// At desktop sizes the same menus also fill a conventional menu bar: the drawing window's
// "Menu" parted into File and Help, and the switches' Snap menu, with the keys shown.
TEST_F(MainWindow, ADesktopSizedWindowHasTheSoftKeysMenusInAMenuBar) {
    Start();
    QMenuBar& bar = m_window->MenuBar();
    EXPECT_FALSE(bar.isVisible());
    m_window->resize(800, 600);
    // Lets the window handle the resize before the menu bar's visibility is read.
    QApplication::processEvents();
    EXPECT_TRUE(bar.isVisible());
    // Reads the titles afresh at each call, since the bar's entries change when a command starts:
    // four while the drawing is idle, three while Line runs.
    const auto titles = [&bar] {
        QStringList texts;
        for (const QAction* action : bar.actions()) texts << action->text();
        return texts;
    };
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("File"), QStringLiteral("Drawing"),
                                     QStringLiteral("Snap"), QStringLiteral("Help")}));
    ASSERT_TRUE(bar.actions().at(0)->menu());
    const QStringList file = MenuTexts(bar.actions().at(0)->menu());
    EXPECT_TRUE(file.contains(QStringLiteral("Open...\tCtrl+O")));
    EXPECT_TRUE(file.contains(QStringLiteral("Exit\tCtrl+Q")));
    EXPECT_EQ(MenuTexts(bar.actions().at(2)->menu()),
              (QStringList{QStringLiteral("Grid\tF7"), QStringLiteral("Grid Snap\tF9"),
                           QStringLiteral("Object Snap\tF3"),
                           QStringLiteral("Intersection Snap\tF11")}));
    std::optional<CCommandScope> running(std::in_place, *m_app->View(), ID_DRAW_LINE, 0u,
                                         CommandUndoStep::none);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Stop"), QStringLiteral("Options"),
                                     QStringLiteral("Snap")}));
    std::vector<unsigned> sent;
    m_loop->SetCommandReceiver([&](unsigned id) { sent.push_back(id); });
    // While Line runs, the first entry is a plain action, not a menu, so triggering it sends Stop
    // directly.
    bar.actions().at(0)->trigger();
    m_loop->DeliverAll();
    EXPECT_EQ(sent, std::vector<unsigned>{ID_PROMPT_STOP});
    running.reset();
    m_window->resize(240, 367);
    QApplication::processEvents();
    EXPECT_FALSE(bar.isVisible());
}

TEST_F(MainWindow, MenuItemsShowTheCheckMarksOfTheToolbarStateMessage) {
    Start();
    QMenu* zoom = nullptr;
    for (QAction* action : m_window->SoftKeys().LeftMenu()->actions()) {
        if (action->text() == QStringLiteral("Zoom")) zoom = action->menu();
    }
    ASSERT_TRUE(zoom);
    // Opens the menu before reading the mark, so the item is seen in the state an opening menu
    // gives it. popup returns at once, where exec would block until the menu closed. The text
    // check guards the fixed index 2 against a change in the menu's order.
    const auto windowItem = [zoom] {
        zoom->popup(QPoint());
        const QAction* item = zoom->actions().at(2);
        EXPECT_EQ(item->text(), QStringLiteral("Window"));
        const bool checked = item->isChecked();
        zoom->close();
        return checked;
    };
    EXPECT_FALSE(windowItem());
    SendToolbarState(m_app->Frame(), ID_VIEW_ZOOM_WINDOW, 130, true);
    EXPECT_TRUE(windowItem());
    SendToolbarState(m_app->Frame(), ID_VIEW_ZOOM_WINDOW, 130, false);
    EXPECT_FALSE(windowItem());
}

TEST_F(MainWindow, ThePromptBarCoversTheToolbarExactly) {
    struct Case {
        bool highResolution;
        int fontPixels;
        int reservedWidth;
        int toolbarHeight;
        int imageSide;
    };
    // The high-resolution sizes are no plain doubling (64 becomes 133, 21 becomes 44, 14 becomes
    // 37), so each is listed. In both sets the toolbar is 7 pixels higher than its image: 21 - 14
    // and 44 - 37. The resolution is handed over when the window and the application are built, so
    // each case needs a Restart.
    for (const Case c : {Case{false, 13, 64, 21, 14}, Case{true, 28, 133, 44, 37}}) {
        Restart({}, c.highResolution);
        CPromptBarWidget& prompt = m_window->PromptBar();
        CToolbarWidget& toolbar = m_window->Toolbar();
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_EQ(toolbar.height(), c.toolbarHeight);
        EXPECT_EQ(toolbar.Buttons().at(0)->iconSize(), QSize(c.imageSide, c.imageSide));
        m_app->Frame().ShowPromptBar(true);
        m_app->Frame().SetPromptText(u"Start?");
        QApplication::processEvents();
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_EQ(prompt.Text(), QStringLiteral("Start?"));
        // A prompt cut at the buttons can be read whole from its tooltip.
        EXPECT_EQ(prompt.TextLabel()->toolTip(), QStringLiteral("Start?"));
        EXPECT_EQ(prompt.geometry(), toolbar.geometry());
        // Geometry is relative to the parent, so equal rectangles mean the same place only when
        // both bars have the same parent.
        EXPECT_EQ(prompt.parentWidget(), toolbar.parentWidget());
        // On top: what lies under the toolbar's middle is the prompt bar's.
        const QWidget* top = toolbar.parentWidget()->childAt(toolbar.geometry().center());
        ASSERT_TRUE(top);
        EXPECT_TRUE(top == &prompt || prompt.isAncestorOf(top));
        EXPECT_EQ(prompt.TextLabel()->font().pixelSize(), c.fontPixels);
        const QWidget* strip = prompt.findChild<QWidget*>(QStringLiteral("promptButtons"));
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->width(), c.reservedWidth);
        // QRect's right is the last column inside, so a strip flush with the edge of a bar 240
        // wide ends at 239.
        EXPECT_EQ(strip->geometry().right(), prompt.width() - 1);
        for (const QToolButton* button : prompt.PromptButtons())
            EXPECT_FALSE(button->icon().isNull());

        // A tap on the text posts the command palette.
        std::vector<unsigned> sent;
        m_loop->SetCommandReceiver([&](unsigned id) { sent.push_back(id); });
        QTest::mouseClick(prompt.TextLabel(), Qt::LeftButton);
        m_loop->DeliverAll();
        EXPECT_EQ(sent, std::vector<unsigned>{ID_COMMAND_PALETTE});
        m_window->AttachFrame(m_app->Frame());

        m_app->Frame().ShowPromptBar(false);
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_TRUE(toolbar.isVisible());
    }
}

TEST_F(MainWindow, ExitAsksToSaveTheChangedDrawing) {
    struct Case {
        MessageAnswer answer;
        bool byWindowManager;
        bool closed;
    };
    // Cancel keeps the program running and No ends it. The last case repeats No through the
    // window's own close, which has to ask the same single question as the exit command.
    for (const Case c :
         {Case{MessageAnswer::cancel, false, false}, Case{MessageAnswer::no, false, true},
          Case{MessageAnswer::no, true, true}}) {
        // Each case needs a new loop, since a loop that has begun to quit stays in the fixture,
        // and cleared prompts, so that exactly one record is expected.
        Restart();
        m_app->Document().SetModifiedFlag(true);
        m_prompts.Answer(c.answer);
        if (c.byWindowManager) {
            m_window->close();
        } else {
            m_loop->PostCommand(ID_APP_EXIT);
        }
        m_loop->DeliverAll();
        ASSERT_EQ(m_prompts.records().size(), 1u);
        EXPECT_EQ(m_prompts.records()[0].text,
                  u"Save changes to " + m_app->Document().GetTitle() + u"?");
        // The window and the loop must agree: a cancelled exit leaves the window up and the loop
        // running, a confirmed one ends both.
        EXPECT_EQ(m_window->isVisible(), !c.closed);
        EXPECT_EQ(m_loop->IsQuitting(), c.closed);
    }
}

// The title bar's OK closes the drawing: the list of drawings takes the view's place, and a
// tap on one opens it; started with a file, the program ends instead.
TEST_F(MainWindow, ClosingTheDrawingShowsTheDocumentListWhereATapOpensOne) {
    const std::filesystem::path listed = Documents() / "plate.NorvoDWG";
    // The copy is in the documents folder before the application starts, so it is there whenever
    // the list is filled. It is the only drawing there, which fixes the count of 1 below.
    std::filesystem::copy_file(Example("bracket.NorvoDWG"), listed);
    Start();
    // The title strip's "ok" is the handheld title bar's: it closes the drawing.
    CTitleStripWidget& title = m_window->TitleStrip();
    EXPECT_EQ(title.Title(), QStringLiteral("NorvoCAD Drawing"));
    QTest::mouseClick(title.OkButton(), Qt::LeftButton);
    m_loop->DeliverAll();
    EXPECT_FALSE(m_window->IsViewShown());
    EXPECT_FALSE(title.OkButton()->isVisible());
    EXPECT_EQ(m_window->SoftKeys().BarId(), 169u);
    EXPECT_FALSE(m_window->Toolbar().isVisible());
    CDocumentListWidget& list = m_window->DocumentListWidget();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("plate"));
    // Item views take mouse input on their viewport, and visualItemRect is in the viewport's
    // coordinates, so the click goes there and not to the list widget itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(0)).center());
    QApplication::processEvents();
    EXPECT_TRUE(m_window->IsViewShown());
    EXPECT_TRUE(m_window->Toolbar().isVisible());
    EXPECT_EQ(m_window->SoftKeys().BarId(), 128u);
    EXPECT_EQ(m_app->Document().GetPathName(), listed);
    EXPECT_EQ(title.Title(), QStringLiteral("plate.NorvoDWG"));
    EXPECT_TRUE(title.OkButton()->isVisible());

    // The references title and list end with the old window, so the checks below go through
    // m_window. This time the drawing is named at start-up instead of being opened from the list.
    Restart(listed);
    Command(ID_OK);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(m_loop->IsQuitting());
}

// Which input draws the line: the mouse, or a finger on a touch screen.
enum class Stylus { mouse, touch };

// Runs Line and, once it waits, taps a and b with the stylus and stops: the live lines of the
// drawing afterwards, and the points the taps should give (grid snap on).
std::vector<std::pair<CDrawPoint, CDrawPoint>> DrawLine(CVelmarCADApp& app, CMainWindow& window,
                                                        CQtMessageLoop& loop, Stylus stylus,
                                                        QPoint a, QPoint b, CDrawPoint& start,
                                                        CDrawPoint& end) {
    CViewWidget& widget = window.ViewWidget();
    const qreal ratio = widget.devicePixelRatioF();
    const auto world = [&](QPoint at) {
        // Widget points are logical pixels and PixelToWorld is given device pixels: at a ratio of
        // 2 the point (40, 200) becomes (80, 400). Fractions are cut off, so at 1.5 an x of 41
        // gives 61.
        CDrawPoint p = app.View()->PixelToWorld(
            {static_cast<int32_t>(at.x() * ratio), static_cast<int32_t>(at.y() * ratio)});
        return SnapToStep(p, app.Document().Settings().snapStep);
    };
    start = world(a);
    end = world(b);
    // Held until the function returns, because the queued function below uses the device while
    // DeliverAll is running.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    // Queued before the command is posted: DeliverAll does not return while Line waits for points,
    // so input written after it would come too late. Capturing by reference works because the
    // function runs inside that call, while the locals still exist.
    QTimer::singleShot(0, [&] {
        for (const QPoint at : {a, b}) {
            if (stylus == Stylus::mouse) {
                QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
            } else {
                // The touch sequence is sent when the temporary goes at the end of the statement,
                // so press and release reach the widget as two separate events.
                QTest::touchEvent(&widget, device.get()).press(0, at, &widget);
                QTest::touchEvent(&widget, device.get()).release(0, at, &widget);
            }
        }
        // Esc is Stop.
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    loop.PostCommand(ID_DRAW_LINE);
    loop.DeliverAll();
    std::vector<std::pair<CDrawPoint, CDrawPoint>> lines;
    for (const CDrawEntity* entity : app.Document().Entities()) {
        // Erased entities stay in the drawing's list and are only marked, so they are filtered out
        // here. AsLine gives null for an entity that is not a line.
        if (const CLineEntity* line = entity->AsLine(); line && !entity->IsErased())
            lines.emplace_back(line->start, line->end);
    }
    return lines;
}

TEST_F(MainWindow, ALineDrawnByMouseOrTouchIsInTheDrawingAndCtrlZUndoesIt) {
    // Both inputs must give the same result. Each starts over with an empty drawing, so the
    // expected count of one line holds for the second pass as well.
    for (const Stylus stylus : {Stylus::mouse, Stylus::touch}) {
        SCOPED_TRACE(stylus == Stylus::mouse ? "mouse" : "touch");
        Restart();
        CDrawPoint start;
        CDrawPoint end;
        const auto lines = DrawLine(*m_app, *m_window, *m_loop, stylus, QPoint(40, 200),
                                    QPoint(150, 90), start, end);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, start);
        EXPECT_EQ(lines[0].second, end);
        // Guards the test itself: had the snap pulled both taps to one point, the two checks above
        // would say nothing about which tap became which end.
        EXPECT_NE(start, end);
        // The command has ended: the toolbar is back and nothing waits.
        EXPECT_EQ(m_app->View()->CurrentCommand(), 0u);
        EXPECT_FALSE(m_window->PromptBar().isVisible());

        QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
        m_loop->DeliverAll();
        // Undo keeps the line in the list and marks it erased, so the first entity can still be
        // read here.
        const CDrawEntity* line = *m_app->Document().Entities().begin();
        EXPECT_TRUE(line->IsErased());
    }
}

TEST_F(MainWindow, ArrowKeyAndEnterGiveTheLinesEndOneSnapStepAway) {
    Start();
    CViewWidget& widget = m_window->ViewWidget();
    const qreal ratio = widget.devicePixelRatioF();
    const QPoint a(60, 150);
    CDrawPoint start = m_app->View()->PixelToWorld(
        {static_cast<int32_t>(a.x() * ratio), static_cast<int32_t>(a.y() * ratio)});
    const double step = m_app->Document().Settings().snapStep;
    SnapToStep(start, step);
    // Each step runs once the loop has handled what the one before posted.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(&widget, Qt::LeftButton, {}, a);
        QTimer::singleShot(0, [&] {
            QTest::keyClick(&widget, Qt::Key_Right);
            QTimer::singleShot(0, [&] {
                QTest::keyClick(&widget, Qt::Key_Return);
                QTimer::singleShot(0, [&] { QTest::keyClick(m_window.get(), Qt::Key_Escape); });
            });
        });
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    const CEntityList& entities = m_app->Document().Entities();
    ASSERT_EQ(entities.Count(), 1u);
    const CLineEntity* line = (*entities.begin())->AsLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->start, start);
    // The arrow moves the point one snap step to the right and Enter accepts it, so y stays as it
    // was. With a step of 10, a line from (50, 80) ends at (60, 80).
    EXPECT_EQ(line->end, start + CDrawPoint(step, 0));
}

TEST_F(MainWindow, ThePromptBarShowsEachRequestWhileItWaitsWithStopEnabled) {
    Start();
    CPromptBarWidget& bar = m_window->PromptBar();
    QToolButton* stop = bar.PromptButtons()[2];
    struct CSeen {
        bool visible = false;
        QString text;
        bool stopEnabled = false;
    };
    CSeen start;
    CSeen end;
    // Copies the bar's state at one moment. The bar is up only while the command waits inside
    // DeliverAll, so the snapshots are taken there and checked after it has returned.
    const auto look = [&] { return CSeen{bar.isVisible(), bar.Text(), stop->isEnabled()}; };
    // With no request waiting there is nothing to stop.
    EXPECT_FALSE(stop->isEnabled());
    QTimer::singleShot(0, [&] {
        start = look();
        QTest::mouseClick(&m_window->ViewWidget(), Qt::LeftButton, {}, QPoint(60, 150));
        // The click above has to be handled before the second request is up, so the next look
        // waits for another turn of the loop.
        QTimer::singleShot(0, [&] {
            end = look();
            // Ends the command with the bar's own button, which also lets DeliverAll return. The
            // request for the end point is still open at this moment, so this shows that Stop
            // works in the middle of a line.
            QTest::mouseClick(stop, Qt::LeftButton);
        });
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    EXPECT_TRUE(start.visible);
    EXPECT_EQ(start.text, ToQString(std::u16string(LoadString(IDS_LINE_START))));
    EXPECT_TRUE(start.stopEnabled);
    EXPECT_TRUE(end.visible);
    EXPECT_EQ(end.text, ToQString(std::u16string(LoadString(IDS_LINE_END))));
    EXPECT_TRUE(end.stopEnabled);
    // Stop ended the command: the toolbar is back and nothing waits to be stopped.
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(m_app->View()->CurrentCommand(), 0u);
}

}  // namespace
