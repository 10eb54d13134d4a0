// The Define Text dialog shown by the Qt dialog runner on the offscreen platform: an empty text
// refused with its message and the dialog kept open, then a text typed, a style chosen and a
// height typed on the keypad, ending with the values.
#include "gui/qt_define_text_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "commands/define_text_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "model/drawing_settings.h"
#include "model/named_table.h"
#include "model/text_style.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// Takes the dialog through a refusal and then a successful entry in one modal run, using the real
// widgets. The styles table and the drawing settings supply the starting values, the widgets pass
// the edits on to the model, and Values() is read once DoModal has returned. What is seen during
// the run goes into local variables and is checked at the end. The model also keeps track of
// whether the height was changed by the user or came from the chosen style.
TEST(QtDefineTextDialog, AnEmptyTextIsRefusedThenTheTypedValuesEndTheDialog) {
    CNamedTable<CTextStyle> styles;
    auto* standard = new CTextStyle(u"STANDARD", u"", 0.0, 1.0, 0.0, 0, 0);
    auto* wide = new CTextStyle(u"WIDE", u"", 2.5, 1.5, 0.0, 0, 0);
    styles.Add(standard);
    styles.Add(wide);
    CDrawingSettings settings;
    // The settings' current style becomes the one selected at the start, and its height of 0.0
    // shows up as "0" in the height edit.
    settings.textStyle = standard;
    CDefineTextDialog model(styles, CTextValues::ForNewText(settings));
    CQtDialogRunner runner(false);
    QString shownMessage;
    bool stillOpen = false;
    bool textFocused = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Define Text"));
            auto& text = Control<QPlainTextEdit>(dialog, IDC_TEXT_TEXT);
            auto& style = Control<QComboBox>(dialog, IDC_TEXT_STYLE);
            auto& height = Control<QLineEdit>(dialog, IDC_TEXT_HEIGHT);
            EXPECT_EQ(style.count(), 2);
            EXPECT_EQ(style.currentText(), QStringLiteral("STANDARD"));
            EXPECT_EQ(height.text(), QStringLiteral("0"));
            EXPECT_EQ(Control<QLineEdit>(dialog, IDC_TEXT_ROTATION).text(), QStringLiteral("0"));

            shownMessage = RefusalOnOk(dialog);
            stillOpen = dialog.isVisible() && !model.IsEnded();
            // The focus is read right after the refusal, before the test moves it, to show that
            // the user is led back to the edit that needs a value.
            textFocused = dialog.focusWidget() == &text;

            QTest::keyClicks(&text, QStringLiteral("ab"));
            // Return has to insert a line break here and not press the dialog's default button,
            // hence the expected "ab\nc".
            QTest::keyClick(&text, Qt::Key_Return);
            QTest::keyClicks(&text, QStringLiteral("c"));
            // The other style, chosen from the list, loads its values.
            style.setFocus();
            // The test does not rely on the order of the styles in the list: it looks up where
            // WIDE stands relative to the current entry and moves one step that way, which is
            // enough with two entries.
            const bool below = style.findText(QStringLiteral("WIDE")) > style.currentIndex();
            QTest::keyClick(&style, below ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(style.currentText(), QStringLiteral("WIDE"));
            EXPECT_EQ(height.text(), QStringLiteral("2.5"));
            EXPECT_EQ(Control<QLineEdit>(dialog, IDC_TEXT_WIDTH_FACTOR).text(),
                      QStringLiteral("1.5"));
            // The height changed from "0" to "2.5" by loading the style, which must not count as
            // an edit by the user. The same flag turns true further down, once the keypad has
            // typed into the edit.
            EXPECT_FALSE(model.HeightEdited());
            // The height typed on the keypad into the focused edit.
            height.setFocus();
            height.selectAll();
            for (const unsigned key : {1903u, 1913u, 1904u}) {  // "4", ".", "5"
                // The keypad buttons are found by object name, made of "key" and the number: 1903
                // gives "key1903".
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("key%1").arg(key)),
                                  Qt::LeftButton);
            }
            EXPECT_EQ(height.text(), QStringLiteral("4.5"));
            EXPECT_TRUE(model.HeightEdited());
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(shownMessage, QStringLiteral("Please enter a text."));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(textFocused);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ToUtf8(model.Values().text), "ab\nc");
    // The pointers are compared, so the result must refer to the very style object in the table
    // and not to a copy with equal values.
    EXPECT_EQ(model.Values().style, wide);
    EXPECT_EQ(model.Values().height, 4.5);
    // The width factor was never typed; it is the value that choosing WIDE loaded into its edit.
    EXPECT_EQ(model.Values().widthFactor, 1.5);
}

// Pasted into the edit: 10,000 lines, a line of 100,000 characters, control characters and
// characters outside Latin-1 (one beyond the 16-bit range) reach the text whole, line feeds only.
TEST(QtDefineTextDialog, AHugeTextOfAnyCharactersReachesTheValuesWhole) {
    CNamedTable<CTextStyle> styles;
    auto* standard = new CTextStyle(u"STANDARD", u"", 0.0, 1.0, 0.0, 0, 0);
    styles.Add(standard);
    CDrawingSettings settings;
    settings.textStyle = standard;
    std::u16string expected;
    for (int i = 0; i < 10000; ++i) expected += u"line\n";
    expected += std::u16string(100000, u'W');
    expected += u"\n\x01\t\x1B\x7F\u00E9\u20AC\u4E2D\U0001F600";
    QString pasted = QString::fromStdU16String(expected);
    pasted.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    CDefineTextDialog model(styles, CTextValues::ForNewText(settings));
    CQtDialogRunner runner(false);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            auto& text = Control<QPlainTextEdit>(dialog, IDC_TEXT_TEXT);
            text.setFocus();
            text.insertPlainText(pasted);
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(model.Values().text == expected);
}

}  // namespace
