// The Select Drawing Block dialog shown by the Qt dialog runner on the offscreen platform: OK
// without a name refused with its message and the focus on the list, the scale edits shown
// only while their box is ticked, a value typed on the keypad, "..." adding the library's
// symbol, "This is..." opening the dialog's topic, and OK ending with the choices.
#include "gui/qt_select_block_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "commands/select_block_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "gui/qt_text.h"
#include "model/block_definition.h"
#include "model/named_table.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// A tap on the box's square, at its left, where a wide row's centre would miss it.
void Tick(QCheckBox& box) {
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
}

TEST(QtSelectBlockDialog, ANameIsAskedForThenTheTickedValuesAndTheLibrarysSymbolEndTheDialog) {
    CNamedTable<CBlockDefinition> blocks;
    blocks.Add(new CBlockDefinition(u"Nut"));
    blocks.Add(new CBlockDefinition(u"Bolt"));
    blocks.Add(new CBlockDefinition(u"*FLD0"));
    CInsertChoices choices;
    const std::u16string symbol = u"/home/user/Documents/Symbols/Valve.NorvoDWG";
    int browsed = 0;
    CSelectBlockDialog model(blocks, choices, [&]() -> std::optional<std::u16string> {
        ++browsed;
        return symbol;
    });
    CQtDialogRunner runner(false);
    CHelpLog help;
    runner.SetHelp(&help);
    QString shownMessage;
    bool nameFocused = false;
    bool hiddenAtFirst = false;
    bool shownWhenTicked = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Drawing Block"));
            auto& name = Control<QComboBox>(dialog, IDC_BLOCK_NAME);
            auto& scaleX = Control<QLineEdit>(dialog, IDC_BLOCK_SCALE_X);
            auto& rotation = Control<QLineEdit>(dialog, IDC_BLOCK_ROTATION);
            EXPECT_EQ(name.count(), 2);
            EXPECT_EQ(name.itemText(0), QStringLiteral("Bolt"));
            EXPECT_EQ(name.currentIndex(), -1);
            hiddenAtFirst = !scaleX.isVisible() && !rotation.isVisible();

            shownMessage = RefusalOnOk(dialog);
            nameFocused = dialog.focusWidget() == &name;

            Tick(Control<QCheckBox>(dialog, IDC_BLOCK_SCALE_GIVEN));
            shownWhenTicked = scaleX.isVisible() && !rotation.isVisible();
            scaleX.setFocus();
            scaleX.selectAll();
            Tap(dialog, {1914u, 1901u});  // "-", "2"
            EXPECT_EQ(scaleX.text(), QStringLiteral("-2"));
            Tick(Control<QCheckBox>(dialog, IDC_BLOCK_ROTATION_GIVEN));
            EXPECT_TRUE(rotation.isVisible());
            rotation.setFocus();
            rotation.selectAll();
            QTest::keyClicks(&rotation, QStringLiteral("30"));

            QTest::mouseClick(&Control<QPushButton>(dialog, IDC_BLOCK_BROWSE), Qt::LeftButton);
            EXPECT_EQ(name.count(), 3);
            EXPECT_EQ(name.currentText(), ToQString(symbol));
            EXPECT_TRUE(TriggerThisIs(dialog));
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(shownMessage, QStringLiteral("Please enter name of block."));
    EXPECT_TRUE(nameFocused);
    EXPECT_TRUE(hiddenAtFirst);
    EXPECT_TRUE(shownWhenTicked);
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(help.topics, (std::vector<std::string>{"select_block_dialog"}));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(model.Chosen().symbolFile);
    EXPECT_EQ(model.Chosen().text, symbol);
    EXPECT_TRUE(choices.scaleGiven);
    EXPECT_EQ(choices.scaleX, -2.0);
    EXPECT_EQ(choices.scaleY, 1.0);
    EXPECT_TRUE(choices.rotationGiven);
    EXPECT_EQ(choices.rotationDegrees, 30.0);
    EXPECT_EQ(choices.lastName, u"Valve");
}

}  // namespace
