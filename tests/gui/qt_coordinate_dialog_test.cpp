// The coordinate dialog shown by the Qt dialog runner on the offscreen platform: a point typed
// with the keypad into the focused edits, a refused value that keeps the dialog open with its
// message, and the soft keys.
#include "gui/qt_coordinate_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/help.h"
#include "commands/coordinate_dialog.h"
#include "commands/point_request.h"
#include "gui/qt_dialog_runner.h"
#include "gui/soft_key_bar_widget.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// A check box takes a click on its box or caption, at its left.
void Click(QCheckBox& box) {
    // Without a position QTest clicks the widget's centre, which can lie beyond the end of a short
    // caption, where a check box ignores the click.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(4, box.height() / 2));
}

// The base is (1, 1) and the default point (2, 3). The test switches to polar entry, replaces both
// values with the keypad and checks the point worked out from them.
TEST(QtCoordinateDialog, APolarPointTypedOnTheKeypadEndsWithThePoint) {
    CQtDialogRunner runner(false);
    CCoordinateDialog model({1, 1}, {2, 3}, IDS_LINE_END_LONG, 0);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("NorvoCAD"));
            EXPECT_EQ(Control<QLabel>(dialog, IDC_COORD_PROMPT).text(),
                      QStringLiteral("Enter the line end point:"));
            auto& first = Control<QLineEdit>(dialog, IDC_COORD_FIRST_VALUE);
            auto& second = Control<QLineEdit>(dialog, IDC_COORD_SECOND_VALUE);
            EXPECT_EQ(first.text(), QStringLiteral("2"));
            EXPECT_EQ(second.text(), QStringLiteral("3"));
            // Every key has its place in the portrait dialog.
            for (const CKeypadKey& key : CKeypadDialog::Keys()) {
                EXPECT_TRUE(Key(dialog, key.id).isVisible()) << key.id;
            }

            // The edits start with the absolute 2 and 3, so Relative is clear at first. This click
            // ticks it and the click on Polar clears it again: the two modes exclude each other.
            Click(Control<QCheckBox>(dialog, IDC_COORD_RELATIVE));
            Click(Control<QCheckBox>(dialog, IDC_COORD_POLAR));
            EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_COORD_RELATIVE).isChecked());
            EXPECT_EQ(Control<QLabel>(dialog, IDC_COORD_FIRST_LABEL).text(), QStringLiteral("A:"));
            EXPECT_EQ(Control<QLabel>(dialog, IDC_COORD_SECOND_LABEL).text(), QStringLiteral("L:"));
            // The edits show the default point (2, 3) in each mode: now its angle and length
            // from the base.
            EXPECT_EQ(first.text(), QStringLiteral("63.4349"));
            EXPECT_EQ(second.text(), QStringLiteral("2.236068"));

            // "0", "0", backspace, Left, "9": "90".
            first.setFocus();
            first.clear();
            // The Left key has to move the cursor in front of the remaining 0, otherwise the 9
            // would give "09".
            Tap(dialog, {1909, 1909, 1912, 1910, 1908});
            EXPECT_EQ(first.text(), QStringLiteral("90"));
            second.setFocus();
            second.clear();
            Tap(dialog, {1914, 1901, 1913, 1904});  // "-2.5"
            EXPECT_EQ(second.text(), QStringLiteral("-2.5"));
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(result, 1);
    // A negative length runs against the angle: 90 degrees and -2.5 from (1, 1) end at (1, 1 -
    // 2.5) = (1, -1.5). The tolerance is there because the cosine of 90 degrees isn't exactly zero
    // in floating point.
    EXPECT_NEAR(model.ResultPoint().x, 1, 1e-12);
    EXPECT_NEAR(model.ResultPoint().y, -1.5, 1e-12);
}

TEST(QtCoordinateDialog, ABadValueShowsTheMessageAndKeepsTheDialogOpen) {
    CHelpLog help;
    CQtDialogRunner runner(false);
    runner.SetHelp(&help);
    // With neither a base nor a default, the edit has nothing to show and starts empty, and Polar
    // is disabled because an angle and length need a base to start from.
    CCoordinateDialog model({0, 0}, {0, 0}, IDS_LINE_START_LONG, NoBase | NoDefault);
    QString shownMessage;
    bool stillOpen = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_TRUE(Control<QLineEdit>(dialog, IDC_COORD_FIRST_VALUE).text().isEmpty());
            EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_COORD_POLAR).isEnabled());
            // The standard library's number parsing accepts "nan", so this text checks that the
            // dialog itself insists on a real number. The second edit holds a valid 1, which
            // leaves the first as the only cause of the refusal.
            Control<QLineEdit>(dialog, IDC_COORD_FIRST_VALUE).setText(QStringLiteral("nan"));
            Control<QLineEdit>(dialog, IDC_COORD_SECOND_VALUE).setText(QStringLiteral("1"));
            shownMessage = RefusalOnOk(dialog);
            // Recorded here because the On Screen key closes the dialog further down. Both the
            // window and the model must still be open, since either could end without the other.
            stillOpen = dialog.isVisible() && !model.IsEnded();

            // "This is..." from the soft keys' menu, then "On Screen".
            if (!TriggerThisIs(dialog)) {
                ADD_FAILURE() << "no soft keys";
                // Closing before the return lets DoModal come back, so a missing menu fails the
                // test instead of blocking it.
                dialog.close();
                return;
            }
            CSoftKeyBarWidget* softKeys = SoftKeys(dialog);
            EXPECT_EQ(softKeys->LeftKey()->text(), QStringLiteral("On Screen"));
            QTest::mouseClick(softKeys->LeftKey(), Qt::LeftButton);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(shownMessage, QStringLiteral("Please enter a number."));
    EXPECT_TRUE(stillOpen);
    // Exactly one topic is expected: the refusal before it must not open help by itself.
    EXPECT_EQ(help.topics, std::vector<std::string>{"specify_points"});
    // On Screen ends the dialog with its own result, 7, distinct from 1 for OK and 2 for closing
    // the window. It goes through although the first edit still holds the refused text, and the
    // result point stays at (0, 0).
    EXPECT_EQ(result, 7);
    EXPECT_EQ(model.ResultPoint(), CDrawPoint(0, 0));
}

TEST(QtCoordinateDialog, AnAngleRequestShowsOneEditAndClosingTheWindowCancels) {
    CQtDialogRunner runner(false);
    // The point (0, 2) lies straight above the base (0, 0), so the single edit starts at 90
    // degrees.
    CCoordinateDialog model({0, 0}, {0, 2}, IDS_LINE_END_LONG, AngleValue);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(Control<QLineEdit>(dialog, IDC_COORD_FIRST_VALUE).text(),
                      QStringLiteral("90"));
            EXPECT_FALSE(Control<QLineEdit>(dialog, IDC_COORD_SECOND_VALUE).isVisible());
            EXPECT_EQ(Control<QCheckBox>(dialog, IDC_COORD_POLAR).text(),
                      QStringLiteral("By point"));
            // In an angle request the Polar check box is captioned "By point". Ticking it brings
            // back the second edit, because a point needs two values.
            Click(Control<QCheckBox>(dialog, IDC_COORD_POLAR));
            EXPECT_TRUE(Control<QLineEdit>(dialog, IDC_COORD_SECOND_VALUE).isVisible());
            dialog.close();
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(result, 2);
}

}  // namespace
