// The bitmap options dialog shown by the Qt dialog runner on the offscreen platform: its
// defaults, a size that is no positive integer refused with its message while the dialog stays
// open, the keypad, the background's radio buttons, help and OK.
#include "gui/qt_bitmap_options_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "app/bitmap_options_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "resources/resource_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// Drives the dialog through its real widgets while the runner's modal call is in progress.
// WhileModal pairs two lambdas: one works on the open dialog, the other makes the DoModal call
// whose return value becomes the result. Checks inside the first lambda read the widgets, and
// those after it read what stayed in the model and the help log. OK ends with 1 and closing the
// window with 2.
TEST(QtBitmapOptionsDialog, ARefusedSizeShowsTheMessageThenOkTakesTheTypedSize) {
    CHelpLog help;
    CQtDialogRunner runner(false);
    runner.SetHelp(&help);
    CBitmapOptionsDialog model(240, 320);
    QString shownMessage;
    bool stillOpen = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("NorvoCAD"));
            auto& width = Control<QLineEdit>(dialog, IDC_BITMAP_WIDTH);
            auto& height = Control<QLineEdit>(dialog, IDC_BITMAP_HEIGHT);
            auto& black = Control<QRadioButton>(dialog, IDC_BITMAP_BLACK);
            auto& white = Control<QRadioButton>(dialog, IDC_BITMAP_WHITE);
            EXPECT_EQ(width.text(), QStringLiteral("240"));
            EXPECT_EQ(height.text(), QStringLiteral("320"));
            EXPECT_TRUE(black.isChecked());
            EXPECT_FALSE(white.isChecked());
            EXPECT_EQ(dialog.focusWidget(), &width);

            // The keypad's minus makes "-240", which is no positive integer.
            width.setFocus();
            // The cursor goes to the front without selecting anything, so the minus lands before
            // "240" instead of replacing it.
            width.home(false);
            Tap(dialog, {1914});
            // A different text might be accepted by OK, and then there would be no refusal to wait
            // for, so the dialog is closed and the test fails here.
            if (width.text() != QStringLiteral("-240")) {
                ADD_FAILURE() << "the keypad typed " << width.text().toStdString();
                dialog.close();
                return;
            }
            shownMessage = RefusalOnOk(dialog);
            stillOpen = dialog.isVisible() && !model.IsEnded();

            width.setFocus();
            width.clear();
            Tap(dialog, {1900, 1909, 1909, 1909});  // "1000"
            height.setFocus();
            // With "320" selected, the first key replaces it; otherwise the digits would be added
            // to the old height.
            height.selectAll();
            Tap(dialog, {1906, 1909, 1909});  // "700"
            // The click is aimed near the left edge, where the button's circle is, because a radio
            // button can be wider than the part that reacts to a click.
            QTest::mouseClick(&white, Qt::LeftButton, {}, QPoint(4, white.height() / 2));
            EXPECT_FALSE(black.isChecked());
            EXPECT_TRUE(TriggerThisIs(dialog));
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(shownMessage, QStringLiteral("Please enter a positive integer."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(help.topics, std::vector<std::string>{"bmp_options_dialog"});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(model.Width(), 1000u);
    EXPECT_EQ(model.Height(), 700u);
    EXPECT_TRUE(model.WhiteBackground());
}

// In a desktop's window the dialog filled all of it with two numbers in the small text; it
// keeps the handheld screen's size it is laid out for, and on a high-resolution one the text
// is as large as its keys.
TEST(QtBitmapOptionsDialog, ADesktopWindowsDialogKeepsAHandheldScreensSizeAndText) {
    struct Case {
        QSize window;
        bool highResolution;
        QSize dialog;
    };
    for (const Case c : {Case{{1100, 800}, true, {480, 640}}, Case{{900, 500}, false, {240, 320}},
                         Case{{248, 367}, false, {248, 367}}}) {
        QWidget window;
        window.resize(c.window);
        window.show();
        CQtDialogRunner runner(c.highResolution);
        runner.SetParent(&window);
        CBitmapOptionsDialog model(1100, 800);
        QSize shown;
        int textPixels = 0;
        WhileModal<QDialog>(
            [&](QDialog& dialog) {
                shown = dialog.size();
                textPixels = Control<QLineEdit>(dialog, IDC_BITMAP_WIDTH).font().pixelSize();
                dialog.close();
            },
            [&] { return runner.DoModal(model); });
        EXPECT_EQ(shown, c.dialog) << c.window.width();
        if (c.highResolution) {
            EXPECT_EQ(textPixels, 22);
        }
    }
}

TEST(QtBitmapOptionsDialog, ClosingTheWindowCancels) {
    CQtDialogRunner runner(false);
    CBitmapOptionsDialog model(240, 320);
    const int result = WhileModal<QDialog>([](QDialog& dialog) { dialog.close(); },
                                           [&] { return runner.DoModal(model); });
    EXPECT_EQ(result, 2);
}

}  // namespace
