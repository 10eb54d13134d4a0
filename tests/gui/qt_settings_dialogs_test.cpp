// The drawing settings and text style dialogs shown by the Qt dialog runner on the offscreen
// platform: their fields from the model, refusals shown while the dialog stays open, the
// buttons' enabling, OK and Cancel, Tab through every field, and their size on a handheld's
// and a desktop's window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "commands/drawing_settings_dialog.h"
#include "commands/text_style_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "model/text_style.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "resources/resource_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// Runs real modal dialogs and works them from within: a test builds a model, hands WhileModal a
// callback that acts as the user, and a second one that calls DoModal, whose return value comes
// back as the result. Inside the callback, controls are found by resource id, and refusals and
// field texts are copied into locals so that they can be checked once the dialog has gone. The
// callback has to end the dialog itself, with OK, Escape or close, or DoModal would not return.
// The style tests share a fixture with a two-style document.
void Type(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    // With the old text selected the first key replaces it: "0" typed over the grid step's "5"
    // gives "0", not "50".
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

// A refused OK must leave both the dialog and its model open, so the same run goes on to correct
// the value and end with OK.
TEST(QtDrawingSettingsDialog, ARefusedStepShowsItsMessageThenOkTakesTheFieldsAndCheckBoxes) {
    CQtDialogRunner runner(false);
    CDrawingSettings settings;
    CDrawingSettingsDialog model(settings, false);
    QString refusal;
    bool stayed = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            auto& grid = Control<QLineEdit>(dialog, IDC_SETTINGS_GRID_STEP);
            // The 297 here and the 5 below come from a default-constructed CDrawingSettings; a
            // change to those defaults has to be followed here.
            EXPECT_EQ(Control<QLineEdit>(dialog, IDC_SETTINGS_UPPER_RIGHT_Y).text(), "297");
            EXPECT_EQ(grid.text(), "5");
            EXPECT_TRUE(Control<QCheckBox>(dialog, IDC_SETTINGS_SNAP_ON).isChecked());
            EXPECT_EQ(dialog.focusWidget(), &Control<QLineEdit>(dialog, IDC_SETTINGS_LOWER_LEFT_X));
            // Zero lies below the smallest step accepted, 1e-16, so this value alone makes OK
            // refuse.
            Type(grid, "0");
            refusal = RefusalOnOk(dialog);
            // Both sides are checked: the window is still on the screen, and the model has not
            // recorded an end.
            stayed = dialog.isVisible() && !model.IsEnded();
            // The refused edit has the focus; the keypad types into it.
            EXPECT_EQ(dialog.focusWidget(), &grid);
            Tap(dialog, {1901, 1904});  // "25" over the selected "0"
            Control<QCheckBox>(dialog, IDC_SETTINGS_WHITE_BACKGROUND).click();
            // A click toggles the box, so the expected gridOn of true also relies on the grid
            // being off in the default settings.
            Control<QCheckBox>(dialog, IDC_SETTINGS_GRID_ON).click();
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(refusal, "Please enter a number between 1e-16 and 1e+15.");
    EXPECT_TRUE(stayed);
    // OK gives 1, while Escape and closing give 2 in the tests below. Without OK the stored values
    // would mean nothing, so the test stops here.
    ASSERT_EQ(result, 1);
    // The grid values are read from settings below, so the model has to write them there first;
    // the white background is asked of the model itself.
    model.StoreIn(settings);
    EXPECT_EQ(settings.gridStep, 25.0);
    EXPECT_TRUE(settings.gridOn);
    EXPECT_TRUE(model.WhiteBackground());
}

TEST(QtDrawingSettingsDialog, TabReachesEveryFieldInTheOrderShownAndEscapeCancels) {
    CQtDialogRunner runner(false);
    CDrawingSettings settings;
    CDrawingSettingsDialog model(settings, false);
    std::vector<QString> reached;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            // Each round notes the focused field before pressing Tab, so the first entry is the
            // field focused on opening and twelve rounds note twelve fields.
            for (int i = 0; i < 12; ++i) {
                reached.push_back(dialog.focusWidget() ? dialog.focusWidget()->objectName()
                                                       : QString());
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            }
            // The twelfth Tab has already moved on from the last field, so Escape goes to
            // whichever widget has the focus now.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        },
        [&] { return runner.DoModal(model); });
    std::vector<QString> expected;
    // The ids stand in tab order, not in numeric order; each widget's object name is "control"
    // followed by its id.
    for (const unsigned id :
         {IDC_SETTINGS_LOWER_LEFT_X, IDC_SETTINGS_LOWER_LEFT_Y, IDC_SETTINGS_UPPER_RIGHT_X,
          IDC_SETTINGS_UPPER_RIGHT_Y, IDC_SETTINGS_BASE_X, IDC_SETTINGS_BASE_Y,
          IDC_SETTINGS_GRID_ON, IDC_SETTINGS_GRID_STEP, IDC_SETTINGS_SNAP_ON,
          IDC_SETTINGS_SNAP_STEP, IDC_SETTINGS_WHITE_BACKGROUND, IDC_SETTINGS_OBJECT_SNAP}) {
        expected.push_back(QStringLiteral("control%1").arg(id));
    }
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(result, 2);
}

// On the handheld the form scrolls above the keypad; a desktop's window shows all of it.
TEST(QtDrawingSettingsDialog, TheHandheldsDialogScrollsItsFormAndADesktopsShowsItWhole) {
    // A window size and whether the form is expected to need scrolling in it.
    struct Case {
        QSize window;
        bool scrolls;
    };
    for (const Case c : {Case{{240, 320}, true}, Case{{1100, 800}, false}}) {
        QWidget window;
        window.resize(c.window);
        window.show();
        CQtDialogRunner runner(false);
        // The dialog takes its size from this window, so the parent must be set before DoModal.
        runner.SetParent(&window);
        CDrawingSettings settings;
        CDrawingSettingsDialog model(settings, false);
        QSize shown;
        int scrollRange = -1;
        bool lastReachable = false;
        WhileModal<QDialog>(
            [&](QDialog& dialog) {
                shown = dialog.size();
                auto* form = dialog.findChild<QScrollArea*>(QStringLiteral("form"));
                ASSERT_TRUE(form);
                // A scroll bar's maximum is 0 when the whole form fits and positive when part of
                // it is out of view.
                scrollRange = form->verticalScrollBar()->maximum();
                auto& last = Control<QCheckBox>(dialog, IDC_SETTINGS_OBJECT_SNAP);
                last.setFocus();
                form->ensureWidgetVisible(&last);
                // The visible region leaves out what the scroll area clips, so equal heights mean
                // the check box shows from top to bottom and not just in part.
                lastReachable = last.visibleRegion().boundingRect().height() == last.height();
                dialog.close();
            },
            [&] { return runner.DoModal(model); });
        EXPECT_EQ(scrollRange > 0, c.scrolls) << c.window.width();
        EXPECT_TRUE(lastReachable) << c.window.width();
        if (c.scrolls) {
            // On the small window the dialog covers it exactly; on the large one it only has to be
            // bigger than the handheld's 240 by 320.
            EXPECT_EQ(shown, c.window);
        } else {
            EXPECT_GT(shown.width(), 240);
            EXPECT_GT(shown.height(), 320);
        }
    }
}

// The undo limits are the desktop's fields: typed there, refused with their message, reached
// by Tab after the last check box; the handheld's dialog keeps its template's fields alone.
TEST(QtDrawingSettingsDialog, ADesktopsDialogShowsTheUndoLimitsAndAHandheldsDoesNot) {
    for (const QSize size : {QSize(240, 320), QSize(1100, 800)}) {
        SCOPED_TRACE(size.width());
        // Only tells the two sizes of this loop apart: 240 is not above 240, 1100 is.
        const bool desktop = size.width() > 240;
        // The desktop's text size, which the offscreen platform's default falls short of: at it
        // the form is taller than the dialog's first size hint.
        const QFont font = QApplication::font();
        // The application's font is shared by the whole process, so the old one is kept in font
        // and put back after the dialog.
        QFont desktopFont = font;
        desktopFont.setPixelSize(17);
        QApplication::setFont(desktopFont);
        QWidget window;
        window.resize(size);
        window.show();
        CQtDialogRunner runner(false);
        runner.SetParent(&window);
        const CDrawingSettings settings;
        // The byte limit is 256 shifted by 20 bits, 268435456 bytes, which the dialog shows as
        // "256" megabytes.
        CDrawingSettingsDialog model(settings, false, {100, size_t{256} << 20});
        QString refusal;
        std::vector<QString> tabbed;
        const int result = WhileModal<QDialog>(
            [&](QDialog& dialog) {
                // A plain findChild gives null for a missing field, which is the expected answer
                // on the handheld.
                auto* levels = dialog.findChild<QLineEdit*>(
                    QStringLiteral("control%1").arg(IDC_SETTINGS_UNDO_LEVELS));
                auto* megabytes = dialog.findChild<QLineEdit*>(
                    QStringLiteral("control%1").arg(IDC_SETTINGS_UNDO_MEGABYTES));
                // OK without any edit: the limits given to the model have to come out of it
                // unchanged although no field showed them.
                if (!desktop) {
                    EXPECT_EQ(levels, nullptr);
                    EXPECT_EQ(megabytes, nullptr);
                    PressOk(dialog);
                    return;
                }
                ASSERT_TRUE(levels && megabytes);
                // The whole form shows above the keypad, without scrolling.
                const auto* key = dialog.findChild<QPushButton*>(QStringLiteral("key1900"));
                ASSERT_TRUE(key);
                // Both points are mapped to the dialog, since the edit and the key have different
                // parents: the edit's bottom edge may not lie below the key's top edge.
                EXPECT_LE(megabytes->mapTo(&dialog, QPoint(0, megabytes->height())).y(),
                          key->mapTo(&dialog, QPoint(0, 0)).y());
                EXPECT_EQ(dialog.findChild<QScrollArea*>(QStringLiteral("form"))
                              ->verticalScrollBar()
                              ->maximum(),
                          0);
                EXPECT_EQ(levels->text(), "100");
                EXPECT_EQ(megabytes->text(), "256");
                auto& last = Control<QCheckBox>(dialog, IDC_SETTINGS_OBJECT_SNAP);
                last.setFocus();
                // Here the name is noted after each Tab, so the check box the walk starts from is
                // not in the list.
                for (int i = 0; i < 2; ++i) {
                    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
                    tabbed.push_back(dialog.focusWidget()->objectName());
                }
                // Zero is under the lower limit of 1, so OK refuses and puts the focus back on
                // this edit; 12 and 64 then pass.
                Type(*levels, "0");
                refusal = RefusalOnOk(dialog);
                EXPECT_EQ(dialog.focusWidget(), levels);
                Type(*levels, "12");
                Type(*megabytes, "64");
                PressOk(dialog);
            },
            [&] { return runner.DoModal(model); });
        ASSERT_EQ(result, 1);
        // The handheld's pass leaves refusal and tabbed empty, so they are compared for the
        // desktop alone.
        if (desktop) {
            EXPECT_EQ(refusal, "Please enter an integer between 1 and 10000.");
            EXPECT_EQ(tabbed, (std::vector<QString>{
                                  QStringLiteral("control%1").arg(IDC_SETTINGS_UNDO_LEVELS),
                                  QStringLiteral("control%1").arg(IDC_SETTINGS_UNDO_MEGABYTES)}));
        }
        QApplication::setFont(font);
        EXPECT_EQ(model.UndoLimits().levels, desktop ? 12u : 100u);
        // The value is widened to size_t before the shift: 64 gives 67108864 bytes, and the
        // handheld keeps its 256 megabytes.
        EXPECT_EQ(model.UndoLimits().bytes, size_t{desktop ? 64u : 256u} << 20);
    }
}

// A new document with its STANDARD style and a second one, "Other", whose font and height differ
// from it so that a switch between the two can be seen in the fields.
class QtTextStyleDialogTest : public testing::Test {
protected:
    QtTextStyleDialogTest() {
        document.OnNewDocument();
        document.TextStyles().Add(new CTextStyle(u"Other", u"GOTHIC", 2.5, 1.0, 0.0, 0, 0));
    }
    CVelmarCADDoc document;
    CScriptedPrompts prompts;
    // No test here puts a font file in this folder; the font list still offers GOTHIC and TXT, the
    // fonts of the two styles.
    CTempFolder fonts;
};

// Walks the buttons through their states: both off at first, Apply on after a changed value, New
// on after a changed name, and both off again once the new style is made.
TEST_F(QtTextStyleDialogTest, NewAndApplyFollowTheEditsAndARefusedNameKeepsTheDialogOpen) {
    CQtDialogRunner runner(false);
    CTextStyleDialog model(document.TextStyles(), document.TextStyles().Lookup(u"STANDARD"),
                           fonts.path(), prompts);
    QString refusal;
    QStringList styles;
    QStringList fontNames;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            auto& style = Control<QComboBox>(dialog, IDC_STYLE_NAME);
            auto& font = Control<QComboBox>(dialog, IDC_STYLE_FONT);
            auto& apply = Control<QPushButton>(dialog, IDC_STYLE_APPLY);
            auto& create = Control<QPushButton>(dialog, IDC_STYLE_NEW);
            EXPECT_EQ(style.currentText(), "STANDARD");
            EXPECT_EQ(font.currentText(), "TXT");
            EXPECT_FALSE(apply.isEnabled());
            EXPECT_FALSE(create.isEnabled());
            Type(Control<QLineEdit>(dialog, IDC_STYLE_HEIGHT), "4");
            EXPECT_TRUE(apply.isEnabled());
            // A changed height alone does not enable New, which waits for another name in the
            // style box.
            EXPECT_FALSE(create.isEnabled());
            style.lineEdit()->selectAll();
            // Differs from the existing "Other" only in case. New is enabled all the same, and the
            // name is refused when the button is pressed.
            QTest::keyClicks(style.lineEdit(), "other");
            EXPECT_TRUE(create.isEnabled());
            // The click does not return while the message box is open, so it is itself the modal
            // call here, and the inner callback answers the box.
            WhileModal<QDialog>(
                [&](QDialog& modal) {
                    auto* box = dynamic_cast<CQtMessageBox*>(&modal);
                    ASSERT_TRUE(box);
                    refusal = box->Text();
                    box->Button(MessageAnswer::ok)->click();
                },
                [&] { create.click(); });
            EXPECT_TRUE(dialog.isVisible());
            style.lineEdit()->selectAll();
            QTest::keyClicks(style.lineEdit(), "Notes");
            // The new style becomes the current one with the values shown, so nothing is left to
            // create or apply.
            create.click();
            EXPECT_FALSE(create.isEnabled());
            EXPECT_FALSE(apply.isEnabled());
            for (int i = 0; i < style.count(); ++i) styles << style.itemText(i);
            for (int i = 0; i < font.count(); ++i) fontNames << font.itemText(i);
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(refusal, "Style name \"other\" is already in use.");
    EXPECT_EQ(styles, (QStringList{"Notes", "Other", "STANDARD"}));
    EXPECT_EQ(fontNames, (QStringList{"GOTHIC", "TXT"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(model.SelectedName(), u"Notes");
    // The height typed before the refusal is still there after the new style was made.
    EXPECT_EQ(model.HeightText(), u"4");
}

// Picks another style through the list and reads the fields it fills, without pressing OK.
TEST_F(QtTextStyleDialogTest, ChoosingAStyleShowsItsValuesAndClosingCancels) {
    CQtDialogRunner runner(false);
    CTextStyleDialog model(document.TextStyles(), document.TextStyles().Lookup(u"STANDARD"),
                           fonts.path(), prompts);
    QString height;
    QString font;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            auto& style = Control<QComboBox>(dialog, IDC_STYLE_NAME);
            style.setFocus();
            // The list is sorted: "Other" comes first; Down and Enter choose it from the keyboard.
            style.showPopup();
            // The open list has the application's focus, so the keys go there and not to the
            // dialog's focus widget; Home reaches the first row from whichever row is current.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            height = Control<QLineEdit>(dialog, IDC_STYLE_HEIGHT).text();
            font = Control<QComboBox>(dialog, IDC_STYLE_FONT).currentText();
            dialog.close();
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(height, "2.5");
    EXPECT_EQ(font, "GOTHIC");
    // Closing the window counts as Cancel, even after another style was chosen.
    EXPECT_EQ(result, 2);
}

TEST_F(QtTextStyleDialogTest, TabReachesEveryEnabledFieldInTheOrderShown) {
    CQtDialogRunner runner(false);
    CTextStyleDialog model(document.TextStyles(), document.TextStyles().Lookup(u"STANDARD"),
                           fonts.path(), prompts);
    std::vector<QString> reached;
    WhileModal<QDialog>(
        [&](QDialog& dialog) {
            // As in the settings test, the field is noted before Tab moves on, so the list starts
            // with the style box.
            for (int i = 0; i < 7; ++i) {
                QWidget* focus = dialog.focusWidget();
                // The style box's edit has the focus on the box's behalf.
                while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
                // The inner edit has no name of its own; climbing to the first named parent turns
                // it into the style box's "control" name.
                reached.push_back(focus ? focus->objectName() : QString());
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            }
            dialog.close();
        },
        [&] { return runner.DoModal(model); });
    std::vector<QString> expected;
    for (const unsigned id :
         {IDC_STYLE_NAME, IDC_STYLE_FONT, IDC_STYLE_HEIGHT, IDC_STYLE_UPSIDE_DOWN,
          IDC_STYLE_WIDTH_FACTOR, IDC_STYLE_BACKWARDS, IDC_STYLE_OBLIQUE}) {
        expected.push_back(QStringLiteral("control%1").arg(id));
    }
    EXPECT_EQ(reached, expected);
}

}  // namespace
