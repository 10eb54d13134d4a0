// The rectangle options panel in the coordinate dialog and the donut options dialog, shown by
// the Qt dialog runner on the offscreen platform: the panel's fields follow the choice of
// corners at once, everything fits a handheld's screen clear of the keypad, and refusals keep
// each dialog open with their message.
#include "gui/qt_rectangle_options_panel.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/bitmap_options_dialog.h"
#include "commands/coordinate_dialog.h"
#include "commands/donut_options_dialog.h"
#include "commands/point_request.h"
#include "commands/rectangle_options_panel.h"
#include "gui/qt_dialog_runner.h"
#include "gui/soft_key_bar_widget.h"
#include "model/drawing_settings.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// The tests drive three keypad dialogs on a handheld-sized screen and check both what they accept
// and where their controls lie. One helper clicks a radio button near its left edge, on the
// indicator, since a click at the centre of a wide button may miss its active part. The other
// compares a control's place with the top of the keypad. For refusals the order is the same in
// both option tests: enter or leave a bad value, confirm, read the message, see the dialog still
// open, then mend the value and confirm again.
void Choose(QRadioButton& radio) {
    QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(4, radio.height() / 2));
}

// Whether the control shows within the dialog and above the keypad's top row.
bool ShowsAboveKeypad(QDialog& dialog, QWidget& control) {
    // A hidden control fails at once, whatever place it has, so the result can be compared
    // directly with whether a field should be showing.
    if (!control.isVisible()) return false;
    const QRect place(control.mapTo(&dialog, QPoint(0, 0)), control.size());
    const int keypadTop = Key(dialog, IDC_KEYPAD_FIRST).mapTo(&dialog, QPoint(0, 0)).y();
    // QRect's bottom is the last row inside the rectangle, hence the strict comparison. A control
    // at y 100 with height 20 has its bottom at 119 and passes with the keypad starting at 120.
    return dialog.rect().contains(place) && place.bottom() < keypadTop;
}

TEST(QtRectangleOptionsPanel, TheFieldsFollowTheCornersChosenAndFitBesideTheCoordinates) {
    CQtDialogRunner runner(false);
    CRectangleOptionsPanel panel;
    CCoordinateDialog model({0, 0}, {0, 0}, IDS_RECTANGLE_OTHER_LONG, NoDefault, &panel);
    QString refusal;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            ASSERT_EQ(dialog.size(), QSize(240, 320));
            auto& simple = Control<QRadioButton>(dialog, IDC_RECT_SIMPLE);
            auto& chamfer = Control<QRadioButton>(dialog, IDC_RECT_CHAMFER);
            auto& fillet = Control<QRadioButton>(dialog, IDC_RECT_FILLET);
            auto& width = Control<QLineEdit>(dialog, IDC_RECT_LINE_WIDTH);
            EXPECT_TRUE(simple.isChecked());
            // A corner choice with the fields it should bring up: the two distances, the radius or
            // neither.
            struct Case {
                QRadioButton* choice;
                bool distances;
                bool radius;
            };
            // Chamfer comes twice so that its fields are also seen to return after having been
            // hidden. It comes last because the checks after the loop expect it as the final
            // choice.
            for (const Case& c : {Case{&chamfer, true, false}, Case{&fillet, false, true},
                                  Case{&simple, false, false}, Case{&chamfer, true, false}}) {
                SCOPED_TRACE(c.choice->text().toStdString());
                Choose(*c.choice);
                EXPECT_TRUE(c.choice->isChecked());
                // The labels are checked along with their fields, as a label left behind would
                // stand beside an empty place.
                for (const unsigned id :
                     {IDC_RECT_FIRST_DISTANCE, IDC_RECT_SECOND_DISTANCE,
                      IDC_RECT_FIRST_DISTANCE_LABEL, IDC_RECT_SECOND_DISTANCE_LABEL}) {
                    EXPECT_EQ(Control<QWidget>(dialog, id).isVisible(), c.distances) << id;
                }
                for (const unsigned id : {IDC_RECT_RADIUS, IDC_RECT_RADIUS_LABEL}) {
                    EXPECT_EQ(Control<QWidget>(dialog, id).isVisible(), c.radius) << id;
                }
                // The coordinates and every field shown stay usable on the handheld's screen.
                for (const unsigned id : {IDC_COORD_FIRST_VALUE, IDC_COORD_SECOND_VALUE,
                                          IDC_COORD_RELATIVE, IDC_COORD_POLAR, IDC_RECT_LINE_WIDTH,
                                          IDC_RECT_SIMPLE, IDC_RECT_CHAMFER, IDC_RECT_FILLET}) {
                    EXPECT_TRUE(ShowsAboveKeypad(dialog, Control<QWidget>(dialog, id))) << id;
                }
                for (const unsigned id : {IDC_COORD_FIRST_LABEL, IDC_COORD_SECOND_LABEL}) {
                    auto& label = Control<QLabel>(dialog, id);
                    // A label narrower than its least hint would have its text cut off, even
                    // though its rectangle lies inside the dialog.
                    EXPECT_GE(label.width(), label.minimumSizeHint().width()) << id;
                }
                // True is expected with chamfer and false otherwise, so one comparison covers both
                // the field that fits and the field that is hidden.
                EXPECT_EQ(
                    ShowsAboveKeypad(dialog, Control<QWidget>(dialog, IDC_RECT_SECOND_DISTANCE)),
                    c.distances);
                EXPECT_EQ(ShowsAboveKeypad(dialog, Control<QWidget>(dialog, IDC_RECT_RADIUS)),
                          c.radius);
            }
            // Asked while the dialog is still open: the panel learns of the choice at the click,
            // not on leaving.
            EXPECT_EQ(panel.Corners(), RectangleCorners::chamfer);

            // The keypad types into the panel's fields too.
            width.setFocus();
            width.clear();
            // Key 1914 types the minus sign and 1900 the digit 1. The field was cleared first, so
            // the text is exactly "-1".
            Tap(dialog, {1914, 1900});
            EXPECT_EQ(width.text(), QStringLiteral("-1"));
            Control<QLineEdit>(dialog, IDC_RECT_SECOND_DISTANCE).setText(QStringLiteral("3"));
            CSoftKeyBarWidget* softKeys = SoftKeys(dialog);
            // ADD_FAILURE does not leave the callable. The dialog is closed by hand so that
            // DoModal can return, and the return keeps the null pointer from being used.
            if (!softKeys) {
                ADD_FAILURE() << "no soft keys";
                dialog.close();
                return;
            }
            WhileModal<QDialog>(
                [&](QDialog& modal) {
                    auto* box = dynamic_cast<CQtMessageBox*>(&modal);
                    ASSERT_TRUE(box) << "no message box";
                    refusal = box->Text();
                    box->Button(MessageAnswer::ok)->click();
                },
                [&] { QTest::mouseClick(softKeys->LeftKey(), Qt::LeftButton); });
            // The left soft key checks the fields before it ends the dialog, so the negative width
            // holds the dialog open.
            EXPECT_TRUE(dialog.isVisible());
            width.setText(QStringLiteral("1.5"));
            QTest::mouseClick(softKeys->LeftKey(), Qt::LeftButton);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(refusal, QStringLiteral("A width cannot be negative. Please enter 0 or more."));
    // The left soft key's action here is "On Screen" and not OK, which would have given 1.
    EXPECT_EQ(result, static_cast<int>(ID_ON_SCREEN));
    EXPECT_EQ(panel.Options().width, 1.5);
    // Entered before the refusal and still there after the second press.
    EXPECT_EQ(panel.Options().secondDistance, 3);
    EXPECT_EQ(panel.Options().corners, RectangleCorners::chamfer);
}

TEST(QtDonutOptionsDialog, AnOutsideDiameterOfZeroIsRefusedThenOkTakesTheDiameters) {
    CHelpLog help;
    CQtDialogRunner runner(false);
    // The help log must be attached before the dialog runs, for it is during the run that the
    // topic is asked for.
    runner.SetHelp(&help);
    CDrawingSettings settings;
    CDonutOptionsDialog model(settings);
    QString shownMessage;
    bool stillOpen = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            auto& inside = Control<QLineEdit>(dialog, IDC_DONUT_INSIDE);
            auto& outside = Control<QLineEdit>(dialog, IDC_DONUT_OUTSIDE);
            EXPECT_EQ(inside.text(), QStringLiteral("0"));
            EXPECT_EQ(outside.text(), QStringLiteral("0"));
            EXPECT_EQ(dialog.focusWidget(), &inside);
            // Confirmed with both diameters still at 0. The refusal concerns the outside one,
            // whose least value is 1e-06, while an inside diameter of 0 is accepted at the end.
            shownMessage = RefusalOnOk(dialog);
            stillOpen = dialog.isVisible() && !model.IsEnded();
            // The refused field takes the focus: the keypad types the diameter into it.
            EXPECT_EQ(dialog.focusWidget(), &outside);
            Tap(dialog, {1901, 1909});  // "20"
            // Asks for help while the dialog is open. The log must then hold exactly one topic,
            // that of this dialog, and the dialog must still accept OK.
            EXPECT_TRUE(TriggerThisIs(dialog));
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(shownMessage, QStringLiteral("Please enter a number between 1e-06 and 1e+15."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(help.topics, std::vector<std::string>{"donut_options_dialog"});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(model.Inside(), 0);
    EXPECT_EQ(model.Outside(), 20);
}

// A dialog of a few fields was laid out once with the grid's first margins: its OK and Cancel
// lay under the keypad's lower row, which took the taps meant for them.
TEST(QtKeypadDialogs, TheButtonsOfAShortDialogLieAboveTheKeypad) {
    CQtDialogRunner runner(false);
    CDrawingSettings settings;
    CDonutOptionsDialog donut(settings);
    CBitmapOptionsDialog bitmap(240, 320);
    // The casts give both pointers the common base type, without which the braced list would have
    // no single element type to loop over.
    for (CKeypadDialog* model :
         {static_cast<CKeypadDialog*>(&donut), static_cast<CKeypadDialog*>(&bitmap)}) {
        SCOPED_TRACE(model->TemplateId());
        WhileModal<QDialog>(
            [&](QDialog& dialog) {
                // Searched by type alone, as the name does not matter. These dialogs have a button
                // box even on the handheld runner, unlike the line style dialog.
                auto* buttons = dialog.findChild<QDialogButtonBox*>();
                ASSERT_TRUE(buttons);
                EXPECT_TRUE(ShowsAboveKeypad(dialog, *buttons));
                // Ends the modal run so that the loop can go on to the next dialog. The result is
                // of no interest here.
                dialog.close();
            },
            [&] { return runner.DoModal(*model); });
    }
}

}  // namespace
