// The Qt hosts on their own: the message loop's queue and the pointer messages of the view
// widget, the message boxes, the open and save choosers and the About box.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <fstream>

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabletEvent>
#include <QTest>
#include <QTimer>

#include "app/about_dialog.h"
#include "app/help.h"
#include "gui/qt_dialog_runner.h"
#include "gui/qt_file_chooser.h"
#include "gui/qt_message_loop.h"
#include "gui/qt_prompts.h"
#include "gui/qt_timers.h"
#include "gui/view_widget.h"
#include "platform/archive_save.h"
#include "platform/exceptions.h"
#include "platform/scripted_host.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/gui/gui_fixture.h"

namespace {

// Exercises the Qt hosts apart from the application that uses them. Input is posted directly or
// raised as Qt events on the view widget, waits in the message loop's queue, and reaches recording
// receivers once PumpMessage, DeliverAll or Qt's own event processing hands it on. The box,
// chooser and About tests use WhileModal, where one lambda operates the open window and the other
// makes the blocking call whose answer is checked. Scripted launchers and timers stand in where a
// real page or delay would get in the way, while the last test runs on real timers.
TEST(QtMessageLoop, DeliversInOrderAndPeeksAtAWaitingMoveWithoutTakingIt) {
    CQtMessageLoop loop;
    std::vector<std::string> delivered;
    loop.SetCommandReceiver(
        [&](unsigned id) { delivered.push_back("command " + std::to_string(id)); });
    loop.SetPointerReceiver([&](const CPointerMessage& message) {
        // The action is written as its number: the expected texts below show 1 for a move and 0
        // for a press.
        delivered.push_back("pointer " + std::to_string(static_cast<int>(message.action)) + " " +
                            std::to_string(message.position.x) + "," +
                            std::to_string(message.position.y));
    });
    loop.SetScrollReceiver(
        [&](ScrollBarKind, int code) { delivered.push_back("scroll " + std::to_string(code)); });
    EXPECT_FALSE(loop.PeekPointerMove());
    // Three kinds of message are mixed on purpose, since they must share one queue: separate
    // queues per kind could deliver the second pointer message before the command.
    loop.PostPointer({PointerAction::move, {5, 6}});
    loop.PostCommand(32778);
    loop.PostScroll(ScrollBarKind::vertical, 1);
    loop.PostPointer({PointerAction::down, {7, 8}});
    ASSERT_TRUE(loop.PeekPointerMove());
    // Peeking a second time returns the same move, and the count of four afterwards shows that
    // neither look took it out of the queue.
    EXPECT_EQ(*loop.PeekPointerMove(), (CDevicePoint{5, 6}));
    EXPECT_EQ(loop.QueuedCount(), 4u);
    // One call delivers one message, here the move, which leaves the command at the head.
    EXPECT_TRUE(loop.PumpMessage());
    // A command at the head is no pointer move.
    EXPECT_FALSE(loop.PeekPointerMove());
    // What waits is delivered by Qt's own loop too, when no nested loop pumps.
    QApplication::processEvents();
    EXPECT_EQ(delivered, (std::vector<std::string>{"pointer 1 5,6", "command 32778", "scroll 1",
                                                   "pointer 0 7,8"}));
    // PumpMessage returns false once quitting, which is how a command waiting in its own loop
    // learns that it has to give up.
    loop.PostQuit();
    EXPECT_TRUE(loop.IsQuitting());
    EXPECT_FALSE(loop.PumpMessage());
}

// A command waiting in PumpMessage takes what arrives one message at a time, after looking at
// it; what it leaves is delivered by Qt's loop once it has returned.
TEST(QtMessageLoop, AWaitingCommandTakesMessagesOneAtATime) {
    CQtMessageLoop loop;
    std::vector<int32_t> delivered;
    loop.SetPointerReceiver(
        [&](const CPointerMessage& message) { delivered.push_back(message.position.x); });
    // The zero timer fires when Qt's event loop next runs, which is inside PumpMessage. The queue
    // is therefore empty when the wait starts, and all three messages arrive together in one
    // callback.
    QTimer::singleShot(0, [&] {
        loop.PostPointer({PointerAction::move, {1, 0}});
        loop.PostPointer({PointerAction::move, {2, 0}});
        loop.PostPointer({PointerAction::up, {3, 0}});
    });
    while (loop.QueuedCount() == 0) ASSERT_TRUE(loop.PumpMessage());
    // The call that waited returned true without delivering anything, so a command gets to look at
    // a message before deciding to take it.
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(loop.PeekPointerMove());
    EXPECT_EQ(loop.PeekPointerMove()->x, 1);
    EXPECT_TRUE(loop.PumpMessage());
    EXPECT_EQ(delivered, std::vector<int32_t>{1});
    // After the first move was taken, the second is at the head: moves waiting in a row are not
    // merged into the latest one.
    EXPECT_EQ(loop.PeekPointerMove()->x, 2);
    QApplication::processEvents();
    EXPECT_EQ(delivered, (std::vector<int32_t>{1, 2, 3}));
}

// Mouse, pen and touch all reach the loop as pointer messages in the view's pixels.
TEST(ViewWidget, PointerInputGoesIntoTheLoop) {
    CQtMessageLoop loop;
    CViewWidget widget(loop);
    widget.resize(100, 80);
    widget.show();
    std::vector<std::pair<PointerAction, CDevicePoint>> received;
    loop.SetPointerReceiver([&](const CPointerMessage& message) {
        received.emplace_back(message.action, message.position);
    });
    const qreal ratio = widget.devicePixelRatioF();
    const auto at = [ratio](int x, int y) {
        // Qt reports positions in logical units, while the loop gets device pixels, with fractions
        // cut off: at a ratio of 1.25, x = 5 becomes 6.25 and then 6.
        return CDevicePoint{static_cast<int32_t>(x * ratio), static_cast<int32_t>(y * ratio)};
    };
    // A mouse moves without a button too (the crosshair follows it), and leaving the view is a
    // move outside it.
    QTest::mouseMove(&widget, QPoint(5, 6));
    // sendEvent handles the event at once and does not take ownership, so the temporary pointer
    // can free it at the end of the statement.
    QApplication::sendEvent(&widget, std::make_unique<QEvent>(QEvent::Leave).get());
    loop.DeliverAll();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], std::make_pair(PointerAction::move, at(5, 6)));
    EXPECT_EQ(received[1].first, PointerAction::move);
    // A negative x lies outside the view whatever its size, so a receiver can recognise that the
    // pointer has left.
    EXPECT_LT(received[1].second.x, 0);
    // The indexes below count from the press on, so the two moves recorded so far have to go.
    received.clear();

    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(&widget, QPoint(30, 40));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(30, 40));
    // Ours to delete once the events were sent.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* touch = device.get();
    // The sequence object returned by touchEvent sends its event when it is destroyed at the end
    // of the statement. Press, move and release therefore need a statement each to arrive as three
    // events.
    QTest::touchEvent(&widget, touch).press(0, QPoint(50, 60), &widget);
    QTest::touchEvent(&widget, touch).move(0, QPoint(55, 65), &widget);
    QTest::touchEvent(&widget, touch).release(0, QPoint(55, 65), &widget);
    loop.DeliverAll();
    // Five is the least needed for the indexes below: press, move and release of the mouse, then
    // press and release of the finger. The touch move in between is not checked by itself, which
    // is why the last entry is read with back().
    ASSERT_GE(received.size(), 5u);
    EXPECT_EQ(received[0], std::make_pair(PointerAction::down, at(10, 20)));
    EXPECT_EQ(received[1].first, PointerAction::move);
    EXPECT_EQ(received[2], std::make_pair(PointerAction::up, at(30, 40)));
    EXPECT_EQ(received[3], std::make_pair(PointerAction::down, at(50, 60)));
    EXPECT_EQ(received.back(), std::make_pair(PointerAction::up, at(55, 65)));
}

class ViewWidgetSurface : public CGuiTest {};

// A view resized past the largest surface the program makes shows nothing instead of
// crashing; commands go on without a picture, and the view paints again once it fits.
TEST_F(ViewWidgetSurface, AViewPastTheSurfaceLimitShowsNothingAndPaintsAgainWhenItFits) {
    Start();
    CViewWidget& widget = m_window->ViewWidget();
    const qreal ratio = widget.devicePixelRatioF();
    const int side = static_cast<int>(std::ceil(16385 / ratio));
    widget.resize(side, side);
    ASSERT_EQ(widget.size(), QSize(side, side));
    EXPECT_EQ(widget.GetWindowSurface(), nullptr);
    EXPECT_TRUE(widget.Shown().isNull());
    EXPECT_EQ(widget.GetClientRect().right, 0);
    widget.repaint();
    // A command's cursor, previews and taps find no surface to draw on.
    m_loop->PostCommand(ID_DRAW_LINE);
    for (const CDevicePoint at : {CDevicePoint{20, 20}, CDevicePoint{90, 60}}) {
        for (const PointerAction action :
             {PointerAction::down, PointerAction::move, PointerAction::up})
            m_loop->PostPointer({action, at});
    }
    m_loop->PostCommand(ID_PROMPT_STOP);
    m_loop->DeliverAll();
    widget.repaint();
    EXPECT_EQ(m_app->View()->CurrentCommand(), 0u);

    widget.resize(240, 320);
    widget.repaint();
    ASSERT_NE(widget.GetWindowSurface(), nullptr);
    widget.ReleaseWindowSurface();
    EXPECT_EQ(widget.Shown().width(), qRound(240 * ratio));
    EXPECT_TRUE(m_prompts.records().empty());
}

// A pen on a tablet is the stylus too: down, moves while it touches, up.
TEST(ViewWidget, PenInputGoesIntoTheLoopAsTheStylus) {
    CQtMessageLoop loop;
    CViewWidget widget(loop);
    widget.resize(100, 80);
    widget.show();
    std::vector<std::pair<PointerAction, CDevicePoint>> received;
    loop.SetPointerReceiver([&](const CPointerMessage& message) {
        received.emplace_back(message.action, message.position);
    });
    // The events keep a pointer to this device, so it has to outlive the sends below.
    const QPointingDevice pen(
        QStringLiteral("pen"), 1, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 0);
    const auto send = [&](QEvent::Type type, QPointF at, qreal pressure, Qt::MouseButtons buttons) {
        // A tablet event names the button that changed apart from the buttons held down. A move
        // changes none and passes NoButton, while the last argument still tells whether the tip is
        // down.
        QTabletEvent event(type, &pen, at, widget.mapToGlobal(at), pressure, 0, 0, 0, 0, 0, {},
                           type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, buttons);
        QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::TabletPress, QPointF(10, 20), 0.5, Qt::LeftButton);
    send(QEvent::TabletMove, QPointF(30, 40), 0.5, Qt::LeftButton);
    send(QEvent::TabletRelease, QPointF(30, 40), 0, Qt::NoButton);
    // Hovering above the tablet moves no stylus.
    send(QEvent::TabletMove, QPointF(50, 50), 0, Qt::NoButton);
    loop.DeliverAll();
    const qreal ratio = widget.devicePixelRatioF();
    const auto at = [ratio](int x, int y) {
        return CDevicePoint{static_cast<int32_t>(x * ratio), static_cast<int32_t>(y * ratio)};
    };
    const std::vector<std::pair<PointerAction, CDevicePoint>> expected = {
        {PointerAction::down, at(10, 20)},
        {PointerAction::move, at(30, 40)},
        {PointerAction::up, at(30, 40)}};
    // The whole list is compared, so a fourth entry from the hovering move, which has no pressure
    // and no button, would fail the test.
    EXPECT_EQ(received, expected);
}

TEST(QtPrompts, TheBoxHasTheIconAndButtonsAskedAndAnswersTheOneClicked) {
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        MessageAnswer click;
        int buttonCount;
    };
    const Case cases[] = {
        {MessageIcon::question, MessageButtons::yesNoCancel, MessageAnswer::no, 3},
        {MessageIcon::stop, MessageButtons::ok, MessageAnswer::ok, 1},
        {MessageIcon::exclamation, MessageButtons::retryCancel, MessageAnswer::cancel, 2},
        {MessageIcon::information, MessageButtons::yesNo, MessageAnswer::yes, 2},
    };
    CQtPrompts prompts;
    for (const Case& c : cases) {
        const MessageAnswer answer = WhileModal<QDialog>(
            [&c](QDialog& modal) {
                auto* box = dynamic_cast<CQtMessageBox*>(&modal);
                ASSERT_TRUE(box);
                EXPECT_EQ(box->Text(), QStringLiteral("Save changes to x?"));
                EXPECT_EQ(box->Icon(), c.icon);
                EXPECT_EQ(box->Buttons().size(), static_cast<size_t>(c.buttonCount));
                EXPECT_TRUE(box->Buttons().front()->isDefault());
                box->Button(c.click)->click();
            },
            [&] { return prompts.MessageBox(u"Save changes to x?", c.icon, c.buttons); });
        EXPECT_EQ(answer, c.click) << static_cast<int>(c.buttons);
    }
}

// A save that the full disk stops: the window's box keeps the platform's text and says why on
// a second line, as the command line does.
TEST(QtPrompts, ASaveFailureNamesItsCauseOnASecondLine) {
    CTempFolder folder;
    CQtPrompts prompts;
    WhileModal<QDialog>(
        [](QDialog& modal) {
            auto* box = dynamic_cast<CQtMessageBox*>(&modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->Text(),
                      QStringLiteral("Failed to save document.\nNo space left on device."));
            EXPECT_EQ(box->Icon(), MessageIcon::exclamation);
            box->Button(MessageAnswer::ok)->click();
        },
        [&] {
            return SaveThroughArchive(
                folder / "plan.NorvoDWG",
                [&folder](CArchive&) {
                    errno = ENOSPC;
                    ThrowFromErrno(folder / "plan.NorvoDWG", "write");
                },
                prompts);
        });
    EXPECT_FALSE(std::filesystem::exists(folder / "plan.NorvoDWG"));
}

// Qt's own box made itself wider than a handheld-sized window; this one wraps its text to the
// window's width, and closed without a button it answers Cancel where it has one.
TEST(QtPrompts, TheBoxIsNoWiderThanItsWindowAndClosingItCancels) {
    QWidget window;
    window.resize(248, 367);
    window.show();
    CQtPrompts prompts;
    prompts.SetParent(&window);
    const std::u16string text =
        u"Unable to write to /home/drafter/Documents/a rather long folder name/plan.NorvoDWG, "
        u"it is read-only or opened by someone else.";
    const MessageAnswer answer = WhileModal<QDialog>(
        [&](QDialog& modal) {
            auto* box = dynamic_cast<CQtMessageBox*>(&modal);
            ASSERT_TRUE(box);
            EXPECT_LE(box->width(), window.width());
            EXPECT_GT(box->height(), 2 * box->fontMetrics().height()) << "the text did not wrap";
            for (const QPushButton* button : box->Buttons()) {
                EXPECT_TRUE(button->icon().isNull());
                EXPECT_TRUE(box->rect().contains(
                    QRect(button->mapTo(box, QPoint()), button->size())));
            }
            box->reject();
        },
        [&] { return prompts.MessageBox(text, MessageIcon::stop, MessageButtons::yesNoCancel); });
    EXPECT_EQ(answer, MessageAnswer::cancel);
}

// The chosen entry gives the index and the extension of a name typed without one.
TEST(QtFileChooser, SaveTakesTheChosenEntrysIndexAndExtension) {
    CTempFolder folder;
    const std::u16string filter(LoadString(IDS_SAVE_AS_FILTER));
    const QStringList filters = NameFilters(filter);
    // The first entry is read right below, and with at least two entries the loop also covers one
    // other than the first.
    ASSERT_GE(filters.size(), 2);
    EXPECT_TRUE(filters[0].endsWith(QStringLiteral("(*.NorvoDWG)"))) << filters[0].toStdString();
    CQtFileChooser chooser;
    CFileDialogSpec spec{u"Save Drawing As", filter, u"NorvoDWG", folder.path(),
                         kOverwritePrompt | kHideReadOnly | kPathMustExist};
    // The entries count from 1, as filterIndex does, so the lists are read at entry - 1.
    for (int entry = 1; entry <= filters.size(); ++entry) {
        const auto choice = WhileModal<QFileDialog>(
            [&](QFileDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Drawing As"));
                EXPECT_EQ(dialog.nameFilters(), filters);
                dialog.selectNameFilter(filters[entry - 1]);
                // Selecting a filter from code does not send the signal that a user's choice would
                // send, so it is emitted by hand for whatever listens to it.
                emit dialog.filterSelected(filters[entry - 1]);
                dialog.selectFile(QStringLiteral("plan"));
                // QFileDialog declares accept as protected, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(&dialog, "accept");
            },
            [&] { return chooser.ChooseSaveFile(spec); });
        ASSERT_TRUE(choice) << entry;
        EXPECT_EQ(choice->filterIndex, entry);
        // Cutting the star off the pattern leaves the extension: "*.NorvoDWG" gives ".NorvoDWG",
        // and the expected name is "plan.NorvoDWG". For the other entries the expected extension
        // likewise comes from their own pattern, not from the default in the spec.
        const std::u16string pattern = ParseFileFilter(filter)[entry - 1].patterns.front();
        EXPECT_EQ(choice->path.filename().u16string(), u"plan" + pattern.substr(1)) << entry;
    }
}

// The Open chooser as the application asks for it: a drawing's name typed without its
// extension opens that drawing.
TEST(QtFileChooser, OpenGivesANameTypedWithoutExtensionTheDrawingExtension) {
    CTempFolder folder;
    std::ofstream(folder / "plan.NorvoDWG") << "drawing";
    CQtFileChooser chooser;
    const CFileDialogSpec spec{{},
                               FilterOfEntries(LoadString(IDS_OPEN_FILTER), {0}),
                               std::u16string(LoadString(IDS_OPEN_DEFAULT_EXTENSION)),
                               folder.path(),
                               kHideReadOnly | kFileMustExist};
    const auto choice = WhileModal<QFileDialog>(
        [](QFileDialog& dialog) {
            dialog.selectFile(QStringLiteral("plan"));
            // A name the chooser finds no file for brings its warning and leaves it open:
            // then nothing is chosen.
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->reject();
            });
            QMetaObject::invokeMethod(&dialog, "accept");
            if (dialog.isVisible()) dialog.reject();
        },
        [&] { return chooser.ChooseOpenFile(spec); });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->path, folder / "plan.NorvoDWG");
}

// Qt's chooser made itself over 600 pixels wide over a 248-pixel window; it now fits the
// window and still chooses.
TEST(QtFileChooser, TheChooserFitsAHandheldSizedWindow) {
    CTempFolder folder;
    QWidget window;
    window.resize(248, 393);
    window.show();
    CQtFileChooser chooser;
    chooser.SetParent(&window);
    const std::u16string filter(LoadString(IDS_SAVE_AS_FILTER));
    CFileDialogSpec spec{u"Save Drawing As", filter, u"NorvoDWG", folder.path(),
                         kOverwritePrompt | kHideReadOnly | kPathMustExist};
    QSize shown;
    int minimumWidth = 0;
    const auto choice = WhileModal<QFileDialog>(
        [&](QFileDialog& dialog) {
            shown = dialog.size();
            minimumWidth = dialog.minimumSizeHint().width();
            dialog.selectFile(QStringLiteral("plan"));
            QMetaObject::invokeMethod(&dialog, "accept");
        },
        [&] { return chooser.ChooseSaveFile(spec); });
    EXPECT_LE(shown.width(), window.width());
    EXPECT_LE(minimumWidth, window.width());
    EXPECT_LE(shown.height(), window.height());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->path.filename(), "plan.NorvoDWG");
}

TEST(QtDialogRunner, TheAboutBoxEndsByItsTimerAndATapOnItsPictureOpensTheContactPage) {
    CScriptedLauncher launcher;
    CHelpLauncher help(launcher, "/help");
    // Scripted timers fire when told to, so the start screen's end can be tested without waiting
    // for its delay.
    CScriptedTimers timers;
    CQtDialogRunner runner(false);
    CAboutDialog startScreen(help, timers, true);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About NorvoCAD"));
            auto* picture = dialog.findChild<QLabel*>(QStringLiteral("picture"));
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->pixmap().size(), QSize(200, 90));
            // The tap opens the page but does not end the dialog, since the timer is still there
            // to be fired afterwards.
            QTest::mouseClick(picture, Qt::LeftButton);
            // The start screen's timer ends the model, and the model its dialog.
            EXPECT_TRUE(timers.Fire(CAboutDialog::kStartScreenTimer));
        },
        [&] { return runner.DoModal(startScreen); });
    // Running out of time gives 1, and the timer must be stopped by then so that it cannot fire
    // for a dialog that has ended.
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(timers.IsRunning(CAboutDialog::kStartScreenTimer));
    ASSERT_EQ(launcher.Launches().size(), 1u);
    EXPECT_NE(launcher.Launches()[0].args.at(0).find("NorvoCAD_SM2DT.HTM"), std::string::npos);
}

TEST(QtTimers, ATimerFiresUntilKilledEvenFromItsOwnCallback) {
    CQtTimers timers;
    int fired = 0;
    // With an interval of 0 the timer fires whenever Qt gets to it. The second call kills the
    // timer from within its own callback, so KillTimer must cope with a callback that is still
    // running.
    timers.SetTimer(7, 0, [&] {
        if (++fired == 2) timers.KillTimer(7);
    });
    EXPECT_TRUE(timers.IsRunning(7));
    // The number of turns is limited so that a timer that does not fire makes the next check fail
    // instead of hanging the test.
    for (int i = 0; i < 1000 && timers.IsRunning(7); ++i) QTest::qWait(1);
    EXPECT_FALSE(timers.IsRunning(7));
    // The extra wait gives a timer that is still alive the time to fire a third time, which the
    // count of 2 would reveal.
    QTest::qWait(5);
    EXPECT_EQ(fired, 2);
}

}  // namespace
