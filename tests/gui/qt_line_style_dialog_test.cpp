// The line style dialog shown by the Qt dialog runner on the offscreen platform: the values it
// opens with, a tap on the picker, the check boxes, a colour refused on OK with the dialog kept
// open, the keyboard's way through every control, Cancel, and the layer's and the desktop's forms.
#include "gui/qt_line_style_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include "commands/line_style_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "model/linetype.h"
#include "model/linetype_table.h"
#include "model/shared_linetypes.h"
#include "resources/resource_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// These tests open the line style dialog through the dialog runner and work it as a user would.
// The fixture fills a linetype table, Model builds a dialog model on it, and WhileModal runs
// DoModal in its second callable while the first one drives the open widgets. Findings that must
// be judged after the dialog has ended are carried out of the callable in local variables. The
// model outlives the widgets, so its Values() are compared once DoModal has returned.
class QtLineStyleDialog : public testing::Test {
protected:
    QtLineStyleDialog() {
        table.Add(&SharedLinetypes().continuous);
        // The third argument lists dash lengths as positive numbers and gaps as negative ones. The
        // next linetype has exactly half of both: 12.7 becomes 6.35 and 6.35 becomes 3.175.
        dashed = new CLinetype(u"DASHED", u"Dashed", u"12.7,-6.35", false);
        dashedHalf = new CLinetype(u"DASHED2", u"Dashed (.5x)", u"6.35,-3.175", false);
        table.AddAtTail(dashed);
        table.AddAtTail(dashedHalf);
    }
    // The caller owns the model and must keep it until DoModal has returned, because the results
    // are read from it afterwards.
    std::unique_ptr<CLineStyleDialog> Model(const CLineStyleValues& values,
                                            unsigned restrictions, bool highResolution) {
        return std::make_unique<CLineStyleDialog>(
            table, std::vector<std::unique_ptr<CLinetype>>{}, values, restrictions,
            highResolution);
    }
    static QWidget& Picker(QDialog& dialog) { return Control<QWidget>(dialog, IDC_STYLE_PALETTE); }

    CLinetypeTable table;
    // Kept so that a test can name a linetype both in the values it passes in and in those it
    // expects back.
    CLinetype* dashed;
    CLinetype* dashedHalf;
};

TEST_F(QtLineStyleDialog, ShowsTheValuesTakesATapAndRefusesABadColourBeforeOk) {
    const auto model = Model({45, 0.25, dashedHalf, 2.0}, 0, false);
    CQtDialogRunner runner(false);
    QString refusal;
    bool stillOpen = false;
    bool colourFocused = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Line Type/Color/Weight"));
            EXPECT_EQ(dialog.size(), QSize(240, 320));
            auto& linetype = Control<QComboBox>(dialog, IDC_STYLE_LINETYPE);
            auto& weight = Control<QComboBox>(dialog, IDC_STYLE_LINEWEIGHT);
            auto& scale = Control<QComboBox>(dialog, IDC_STYLE_SCALE);
            auto& colour = Control<QLineEdit>(dialog, IDC_STYLE_COLOUR);
            auto& byLayer = Control<QCheckBox>(dialog, IDC_STYLE_BY_LAYER);
            // The list shows the linetype's description, not its name DASHED2, so the searches
            // below also go by description.
            EXPECT_EQ(linetype.currentText(), QStringLiteral("Dashed (.5x)"));
            EXPECT_EQ(weight.currentText(), QStringLiteral("0.25"));
            // findText gives -1 for a missing entry. The index of 0.50 is used further down, so
            // its presence is settled here.
            EXPECT_NE(weight.findText(QStringLiteral("0.50")), -1);
            EXPECT_TRUE(scale.isVisible());
            EXPECT_EQ(scale.currentText(), QStringLiteral("2"));
            EXPECT_EQ(colour.text(), QStringLiteral("45"));
            EXPECT_EQ(Picker(dialog).size(), QSize(216, 115));

            // Strip swatch 12 is colour 253; then By layer empties the field.
            QTest::mouseClick(&Picker(dialog), Qt::LeftButton, {}, QPoint(180, 7));
            EXPECT_EQ(colour.text(), QStringLiteral("253"));
            byLayer.click();
            EXPECT_TRUE(byLayer.isChecked());
            EXPECT_EQ(colour.text(), QString());
            // Column 3, row 7 of the grid.
            QTest::mouseClick(&Picker(dialog), Qt::LeftButton, {}, QPoint(31, 90));
            // The tap both fills the emptied field again and, as the next check shows, takes the
            // tick from By layer.
            EXPECT_EQ(colour.text(), QStringLiteral("45"));
            EXPECT_FALSE(byLayer.isChecked());

            colour.setFocus();
            // With the old 45 selected, the first key tapped replaces it. Without the selection
            // the digits would be added to the text already there.
            colour.selectAll();
            Tap(dialog, {1902, 1908, 1909});  // "3", "9", "0"
            EXPECT_EQ(colour.text(), QStringLiteral("390"));
            // The handheld's dialog has the soft keys for OK; Enter is OK too.
            WhileModal<QDialog>(
                [&](QDialog& modal) {
                    // The refusal is a second modal dialog on top of the first, so it needs a
                    // WhileModal of its own. Its OK button has to be clicked before the outer
                    // steps can go on.
                    auto* box = dynamic_cast<CQtMessageBox*>(&modal);
                    ASSERT_TRUE(box) << "no message box";
                    refusal = box->Text();
                    box->Button(MessageAnswer::ok)->click();
                },
                [&] { QTest::keyClick(&colour, Qt::Key_Return); });
            // Taken after the message box has closed: the widget must still show and the model
            // must not have ended.
            stillOpen = dialog.isVisible() && !model->IsEnded();
            colourFocused = dialog.focusWidget() == &colour;
            colour.selectAll();
            QTest::keyClicks(&colour, QStringLiteral("130"));
            weight.setCurrentIndex(weight.findText(QStringLiteral("0.50")));
            // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
            // sent by hand to stand for the choice.
            emit weight.activated(weight.currentIndex());
            // findText matches the whole text by default, so "Dashed" does not stop at "Dashed
            // (.5x)".
            linetype.setCurrentIndex(linetype.findText(QStringLiteral("Dashed")));
            emit linetype.activated(linetype.currentIndex());
            scale.setEditText(QStringLiteral("0.25"));
            EXPECT_EQ(dialog.findChild<QDialogButtonBox*>(), nullptr);
            // Return in the scale's own editor ends the dialog, so this must be the last step. The
            // scale typed just before is taken with it.
            QTest::keyClick(scale.lineEdit(), Qt::Key_Return);
        },
        [&] { return runner.DoModal(*model); });
    EXPECT_EQ(refusal, QStringLiteral("Please enter an integer between 1 and 255."));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(colourFocused);
    EXPECT_EQ(result, 1);
    // The four values are those set after the refusal. Nothing of the refused 390 is left.
    EXPECT_EQ(model->Values(), (CLineStyleValues{130, 0.5, dashed, 0.25}));
}

// Tab reaches every control in order and the arrows move the picker's selection; Escape cancels.
TEST_F(QtLineStyleDialog, TheKeyboardReachesEveryControlAndEscapeCancels) {
    const auto model = Model({45, 0.25, dashed, 1.0}, 0, false);
    CQtDialogRunner runner(false);
    std::vector<QString> reached;
    int picked = 0;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            // Ten steps for the seven controls looked for below leave room for other stops in the
            // Tab chain. A control visited twice does no harm, as the check asks only whether a
            // name was met.
            for (int i = 0; i < 10; ++i) {
                QWidget* focus = dialog.focusWidget();
                // With no focus widget there is nothing to name or to send Tab to, so the walk
                // ends here.
                if (!focus) break;
                reached.push_back(focus->objectName());
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            Picker(dialog).setFocus();
            QTest::keyClick(&Picker(dialog), Qt::Key_Right);
            QTest::keyClick(&Picker(dialog), Qt::Key_Down);
            // Two arrow keys are enough to test both directions: one column to the right adds 10
            // to the colour, and one row down from there adds 2.
            picked = model->Picker().Selected();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [&] { return runner.DoModal(*model); });
    for (const unsigned id : {IDC_STYLE_LINETYPE, IDC_STYLE_LINEWEIGHT, IDC_STYLE_SCALE,
                              IDC_STYLE_COLOUR, IDC_STYLE_BY_LAYER, IDC_STYLE_BY_BLOCK,
                              IDC_STYLE_PALETTE}) {
        // Control names are built from the resource id, "control" followed by the number, and the
        // focus walk recorded the same names.
        EXPECT_NE(std::find(reached.begin(), reached.end(), QStringLiteral("control%1").arg(id)),
                  reached.end())
            << id;
    }
    // Right of 45 (column 3, row 7) is 55; below it 57.
    EXPECT_EQ(picked, 57);
    EXPECT_EQ(result, 2);
}

// For a layer: no By entries, the check boxes disabled and the scale hidden; on a desktop the
// high-resolution form with the doubled picker.
TEST_F(QtLineStyleDialog, TheLayersFormOnADesktopHasNoByChoicesAndADoubledPicker) {
    const auto model = Model({3, kLineweightDefault, dashed, 0.0}, kLayerRestrictions, true);
    CQtDialogRunner runner(true);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.size(), QSize(480, 640));
            // The first entry is enough to show that no By choice leads the list, since Continuous
            // was put into the table first.
            EXPECT_EQ(Control<QComboBox>(dialog, IDC_STYLE_LINETYPE).itemText(0),
                      QStringLiteral("Continuous"));
            EXPECT_EQ(Control<QComboBox>(dialog, IDC_STYLE_LINEWEIGHT).itemText(0),
                      QStringLiteral("Default"));
            EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_STYLE_BY_LAYER).isEnabled());
            EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_STYLE_BY_BLOCK).isEnabled());
            EXPECT_FALSE(Control<QComboBox>(dialog, IDC_STYLE_SCALE).isVisible());
            EXPECT_FALSE(Control<QLabel>(dialog, IDC_STYLE_SCALE_LABEL).isVisible());
            // Twice the handheld picker in both directions: 216 x 115 becomes 432 x 230. The tap
            // below is doubled likewise, from (180, 7) to (360, 14), and so meets the same colour,
            // 253.
            EXPECT_EQ(Picker(dialog).size(), QSize(432, 230));
            // The doubled swatch 12.
            QTest::mouseClick(&Picker(dialog), Qt::LeftButton, {}, QPoint(360, 14));
            PressOk(dialog);
        },
        [&] { return runner.DoModal(*model); });
    EXPECT_EQ(result, 1);
    // The scale went in as 0.0 with its field hidden and comes back as 1.0. The weight and the
    // linetype return as they were given.
    EXPECT_EQ(model->Values(), (CLineStyleValues{253, kLineweightDefault, dashed, 1.0}));
}

}  // namespace
