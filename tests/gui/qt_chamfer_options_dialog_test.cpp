// The chamfer options dialog shown by the Qt dialog runner on the offscreen platform: the
// distances and Trim it starts with, a negative distance refused with the range message in its
// field while the dialog stays open, Trim cleared, help, OK; and everything on a handheld's
// screen shows above the keypad.
#include "gui/qt_chamfer_options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include "commands/chamfer_options_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "resources/resource_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

TEST(QtChamferOptionsDialog, ANegativeDistanceIsRefusedInItsFieldThenOkTakesTheValues) {
    CHelpLog help;
    CQtDialogRunner runner(false);
    runner.SetHelp(&help);
    CChamferOptionsDialog model(2.5, 4, true);
    QString shownMessage;
    bool stillOpen = false;
    QWidget* focusAfterRefusal = nullptr;
    QLineEdit* secondField = nullptr;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("NorvoCAD"));
            auto& first = Control<QLineEdit>(dialog, IDC_CHAMFER_FIRST);
            auto& second = Control<QLineEdit>(dialog, IDC_CHAMFER_SECOND);
            auto& trim = Control<QCheckBox>(dialog, IDC_CHAMFER_TRIM);
            auto& polyline = Control<QCheckBox>(dialog, IDC_CHAMFER_POLYLINE);
            secondField = &second;
            EXPECT_EQ(Control<QLabel>(dialog, IDC_CHAMFER_CAPTION).text(),
                      QStringLiteral("Specify Chamfer distances"));
            EXPECT_EQ(first.text(), QStringLiteral("2.5"));
            EXPECT_EQ(second.text(), QStringLiteral("4"));
            EXPECT_TRUE(trim.isChecked());
            EXPECT_FALSE(polyline.isVisible());
            EXPECT_FALSE(polyline.isChecked());
            EXPECT_EQ(dialog.focusWidget(), &first);

            // The keypad's minus makes "-4" in the second field.
            second.setFocus();
            second.home(false);
            Tap(dialog, {1914});
            if (second.text() != QStringLiteral("-4")) {
                ADD_FAILURE() << "the keypad typed " << second.text().toStdString();
                dialog.close();
                return;
            }
            shownMessage = RefusalOnOk(dialog);
            stillOpen = dialog.isVisible() && !model.IsEnded();
            focusAfterRefusal = dialog.focusWidget();

            second.selectAll();
            Tap(dialog, {1906});  // "7"
            QTest::mouseClick(&trim, Qt::LeftButton, {}, QPoint(4, trim.height() / 2));
            EXPECT_FALSE(model.Trim());
            EXPECT_TRUE(TriggerThisIs(dialog));
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(shownMessage, QStringLiteral("Please enter a number between 0 and 1e+15."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focusAfterRefusal, secondField);
    EXPECT_EQ(help.topics, std::vector<std::string>{"chamfer_options_dialog"});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(model.First(), 2.5);
    EXPECT_EQ(model.Second(), 7);
    EXPECT_FALSE(model.Trim());
}

// On a 240 x 320 screen, low and high resolution, the fields, Trim and the soft keys show
// whole above the keypad.
TEST(QtChamferOptionsDialog, EverythingShowsAboveTheKeypadOnAHandheldsScreen) {
    for (const bool highResolution : {false, true}) {
        CQtDialogRunner runner(highResolution);
        CChamferOptionsDialog model(0, 0, true);
        WhileModal<QDialog>(
            [&](QDialog& dialog) {
                const int keypadTop =
                    Key(dialog, IDC_KEYPAD_FIRST).mapTo(&dialog, QPoint(0, 0)).y();
                for (const unsigned id : {IDC_CHAMFER_FIRST, IDC_CHAMFER_SECOND, IDC_CHAMFER_TRIM}) {
                    QWidget& control = Control<QWidget>(dialog, id);
                    const QRect place(control.mapTo(&dialog, QPoint(0, 0)), control.size());
                    EXPECT_TRUE(control.isVisible()) << id;
                    EXPECT_TRUE(dialog.rect().contains(place)) << id << " " << highResolution;
                    EXPECT_LT(place.bottom(), keypadTop) << id << " " << highResolution;
                }
                dialog.close();
            },
            [&] { return runner.DoModal(model); });
    }
}

}  // namespace
