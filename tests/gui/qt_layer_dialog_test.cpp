// The layer dialog shown by the Qt dialog runner on the offscreen platform: it opens on the
// drawing's layers, a press and a release in a cell tap it, New and Rename follow the name field,
// a name it cannot take is refused in a box with the dialog kept open, the keyboard reaches every control
// (the cells too), OK and Cancel end it, rows grow on a desktop, and ten thousand layers open.
#include "gui/qt_layer_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest/QTest>

#include "commands/layer_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "gui/qt_prompts.h"
#include "model/layer.h"
#include "model/named_table.h"
#include "model/shared_linetypes.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

class QtLayerDialog : public testing::Test {
protected:
    QtLayerDialog() {
        for (const char16_t* name : {u"0", u"Doors", u"Walls"})
            table.Add(new CLayer(name, 0, &SharedLinetypes().continuous, 7, kLineweightDefault));
    }
    std::unique_ptr<CLayerDialog> Model() {
        return std::make_unique<CLayerDialog>(table, table.Lookup(u"0"), nullptr);
    }
    static CQtLayerList& List(QDialog& dialog) {
        return Control<CQtLayerList>(dialog, IDC_LAYER_LIST);
    }
    // The middle of a cell of a row, in the list's viewport.
    static QPoint CellPoint(CQtLayerList& list, int row, LayerCell cell) {
        const QRect r = list.visualRect(list.model()->index(row, 0));
        const int h = list.RowHeight();
        return QPoint(r.left() + static_cast<int>(cell) * h + h / 2, r.center().y());
    }
    static void TapCell(CQtLayerList& list, int row, LayerCell cell) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, row, cell));
    }

    CNamedTable<CLayer> table;
};

TEST_F(QtLayerDialog, OpensOnTheLayersTakesTapsAndNewAndEndsWithOk) {
    const auto model = Model();
    CQtDialogRunner runner(false);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.size(), QSize(240, 320));
            CQtLayerList& list = List(dialog);
            EXPECT_EQ(list.model()->rowCount(), 3);
            EXPECT_EQ(list.RowHeight(), 16);
            EXPECT_EQ(list.visualRect(list.model()->index(1, 0)).height(), 16);
            auto& name = Control<QLineEdit>(dialog, IDC_LAYER_NAME);
            auto& newButton = Control<QPushButton>(dialog, IDC_LAYER_NEW);
            auto& rename = Control<QPushButton>(dialog, IDC_LAYER_RENAME);
            EXPECT_FALSE(newButton.isEnabled());
            EXPECT_FALSE(rename.isEnabled());
            EXPECT_EQ(model->SelectedRow(), -1) << "no row is chosen until the user chooses one";
            EXPECT_TRUE(name.text().isEmpty());

            // A press on a row's name selects it and fills the field.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              CellPoint(list, 2, LayerCell::none) + QPoint(40, 0));
            EXPECT_EQ(model->SelectedRow(), 2);
            EXPECT_EQ(name.text(), QStringLiteral("Walls"));
            // The lock cell of Doors, pressed and released in it.
            TapCell(list, 1, LayerCell::lock);
            EXPECT_TRUE(model->RowLayer(1).flags & CLayer::flagLocked);
            // Pressed in one cell and released in the next: no tap.
            QTest::mousePress(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 1, LayerCell::off));
            QTest::mouseRelease(list.viewport(), Qt::LeftButton, {},
                                CellPoint(list, 1, LayerCell::lock));
            EXPECT_FALSE(model->RowLayer(1).IsOff());
            EXPECT_TRUE(model->RowLayer(1).flags & CLayer::flagLocked);

            name.clear();
            QTest::keyClicks(&name, QStringLiteral("Attic"));
            EXPECT_TRUE(newButton.isEnabled());
            EXPECT_TRUE(rename.isEnabled());
            QTest::mouseClick(&newButton, Qt::LeftButton);
            EXPECT_EQ(list.model()->rowCount(), 4);
            EXPECT_EQ(list.currentIndex().row(), 1) << "the new row, selected in its place";
            EXPECT_FALSE(newButton.isEnabled());
            EXPECT_EQ(dialog.focusWidget(), &name);
            EXPECT_EQ(name.selectedText(), QStringLiteral("Attic"));

            // Its delete cell shows now and deletes it.
            TapCell(list, 1, LayerCell::erase);
            EXPECT_EQ(list.model()->rowCount(), 3);
            dynamic_cast<CQtLayerDialog&>(dialog).Command(ID_OK);
        },
        [&] { return runner.DoModal(*model); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(model->RowOf(u"Attic"), -1);
    EXPECT_EQ(table.Lookup(u"Doors")->flags, 0) << "the table waits for the command";
}

TEST_F(QtLayerDialog, ARefusedNameShowsItsMessageInABoxAndTheDialogStaysOpen) {
    const auto model = Model();
    CQtDialogRunner runner(false);
    QString shown;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            auto& name = Control<QLineEdit>(dialog, IDC_LAYER_NAME);
            QTest::keyClicks(&name, QStringLiteral("a/b"));
            auto* layerDialog = dynamic_cast<CQtLayerDialog*>(&dialog);
            ASSERT_TRUE(layerDialog);
            WhileModal<QDialog>(
                [&](QDialog& modal) {
                    auto* box = dynamic_cast<CQtMessageBox*>(&modal);
                    ASSERT_TRUE(box) << "no message box";
                    shown = box->Text();
                    box->Button(MessageAnswer::ok)->click();
                },
                [&] { layerDialog->Command(IDC_LAYER_NEW); });
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(List(dialog).model()->rowCount(), 3);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [&] { return runner.DoModal(*model); });
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("cannot hold"))) << shown.toStdString();
}

TEST_F(QtLayerDialog, TheKeyboardReachesTheRowsTheirCellsAndTheButtons) {
    const auto model = Model();
    CQtDialogRunner runner(false);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            CQtLayerList& list = List(dialog);
            list.setFocus();
            // Down to the second row (Doors), Right to its off cell, Space taps it.
            QTest::keyClick(&list, Qt::Key_Home);
            EXPECT_EQ(model->SelectedRow(), 0);
            QTest::keyClick(&list, Qt::Key_Down);
            EXPECT_EQ(model->SelectedRow(), 1);
            QTest::keyClick(&list, Qt::Key_Right);
            QTest::keyClick(&list, Qt::Key_Right);
            EXPECT_EQ(list.KeyCell(), static_cast<int>(LayerCell::off));
            QTest::keyClick(&list, Qt::Key_Space);
            EXPECT_TRUE(model->RowLayer(1).IsOff());
            // Tab on to the name field and the buttons.
            QTest::keyClick(&list, Qt::Key_Tab);
            EXPECT_EQ(dialog.focusWidget(), &Control<QLineEdit>(dialog, IDC_LAYER_NAME));
            QTest::keyClicks(dialog.focusWidget(), QStringLiteral("X"));
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(dialog.focusWidget(), &Control<QPushButton>(dialog, IDC_LAYER_NEW));
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            EXPECT_NE(model->RowOf(u"DoorsX"), -1) << "Enter on New presses it";
            // Enter in the field is OK.
            QTest::keyClick(&Control<QLineEdit>(dialog, IDC_LAYER_NAME), Qt::Key_Return);
        },
        [&] { return runner.DoModal(*model); });
    EXPECT_EQ(result, 1);
}

TEST_F(QtLayerDialog, RowsGrowOnADesktopAndTenThousandLayersOpen) {
    for (int i = 0; i < 10000; ++i) {
        table.Add(new CLayer(u"L" + FromUtf8(std::to_string(i)), 0, &SharedLinetypes().continuous,
                             static_cast<int16_t>(1 + i % 255), kLineweightDefault));
    }
    QWidget desktop;
    desktop.resize(1100, 800);
    const auto model = Model();
    CQtDialogRunner runner(false);
    runner.SetParent(&desktop);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            CQtLayerList& list = List(dialog);
            EXPECT_GT(list.RowHeight(), 16);
            EXPECT_GT(dialog.height(), 320);
            EXPECT_EQ(list.model()->rowCount(), 10003);
            // The last row is reached and selected by the keyboard.
            list.setFocus();
            QTest::keyClick(&list, Qt::Key_End);
            EXPECT_EQ(model->SelectedRow(), 10002);
            EXPECT_EQ(model->RowLayer(10002).name, u"Walls");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [&] { return runner.DoModal(*model); });
    EXPECT_EQ(result, 2);
}

}  // namespace
