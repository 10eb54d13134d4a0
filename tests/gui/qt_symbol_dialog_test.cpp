// The symbol dialog shown by the Qt dialog runner on the offscreen platform: choosing a
// library, selecting a symbol and seeing its preview, renaming it in place, deleting it after
// the question, help and OK.
#include "gui/qt_symbol_dialog.h"

#include <gtest/gtest.h>

#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/symbol_dialog.h"
#include "files/symbol_library.h"
#include "gui/qt_dialog_runner.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Builds a small symbol catalogue of real drawing files in a temporary folder, then works the
// dialog on it and checks the widgets and the disk side by side. WriteSymbol saves a new document
// holding one slanted line, which gives the preview something to draw. The profile entry leads the
// dialog to the catalogue, and the scripted prompts answer its question and record what it says.
// The steps build on each other: Valve is renamed to Gate, Gate is deleted, and Check is left for
// OK to choose.
void WriteSymbol(const fs::path& path) {
    CVelmarCADDoc doc;
    // ASSERT needs a function returning void, and a failure leaves only this function, not the
    // test that called it.
    ASSERT_TRUE(doc.OnNewDocument());
    doc.Entities().AddTail(std::make_unique<CLineEntity>(0, 0, 40, 20, doc.Settings()));
    CScriptedPrompts prompts;
    ASSERT_TRUE(doc.OnSaveDocument(path, prompts));
}

// The texts in row order, so a comparison checks the sorting as well as the content.
QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text());
    return items;
}

TEST(QtSymbolDialog, ChooseALibraryPreviewRenameInPlaceAndDeleteWithTheQuestion) {
    CTempFolder folder;
    const fs::path catalogue = folder / "Symbols";
    // Makes the catalogue folder too. One symbol goes in the catalogue itself and two in "Valves",
    // which gives the two entries expected in the library box.
    fs::create_directories(catalogue / "Valves");
    WriteSymbol(catalogue / "Valves" / "Valve.NorvoDWG");
    WriteSymbol(catalogue / "Valves" / "Check.NorvoDWG");
    WriteSymbol(catalogue / "Title.NorvoDWG");
    CProfileStore profile(folder / "profile.ini");
    // Written before the model is built from this profile.
    profile.WriteProfileString(u"SETTINGS", u"SymbolCatalog", FromUtf8(catalogue.string()));
    CScriptedPrompts prompts;
    CScriptedFileChooser files;
    CSymbolDialog model(false, profile, prompts, files, {folder / "Documents", {}, {}});
    CHelpLog help;
    CQtDialogRunner runner(false);
    runner.SetHelp(&help);

    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            auto& libraries = Control<QComboBox>(dialog, IDC_SYMBOL_LIBRARIES);
            auto& list = Control<QListWidget>(dialog, IDC_SYMBOL_LIST);
            auto& preview = Control<QLabel>(dialog, IDC_SYMBOL_PREVIEW);
            auto& rename = Control<QPushButton>(dialog, IDC_SYMBOL_RENAME);
            auto& remove = Control<QPushButton>(dialog, IDC_SYMBOL_DELETE);
            auto& name = Control<QLineEdit>(dialog, IDC_SYMBOL_NAME);
            EXPECT_EQ(libraries.count(), 2);
            EXPECT_EQ(libraries.itemText(0), QStringLiteral(" *** Root Symbols ***"));
            // Names, not numbers: no keypad.
            EXPECT_FALSE(Key(dialog, 1900).isVisible());
            EXPECT_FALSE(rename.isEnabled());
            EXPECT_FALSE(remove.isEnabled());
            EXPECT_TRUE(preview.isHidden());

            // Of the three symbols only the two in "Valves" are listed, sorted and without their
            // extension; the name edit shows the full file name.
            libraries.setCurrentIndex(1);
            EXPECT_EQ(Items(list), (QStringList{"Check", "Valve"}));
            const QRect valve = list.visualItemRect(list.item(1));
            // An item's rectangle is in the viewport's coordinates, so the click goes to the
            // viewport and not to the list itself.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, valve.center());
            EXPECT_EQ(name.text(), QStringLiteral("Valve.NorvoDWG"));
            EXPECT_TRUE(rename.isEnabled());
            EXPECT_TRUE(remove.isEnabled());
            EXPECT_FALSE(preview.isHidden());
            const QImage picture = preview.pixmap().toImage();
            EXPECT_EQ(picture.size(), QSize(200, 90));
            // The line from corner to corner: ink 5 pixels in from the left and the right.
            EXPECT_EQ(picture.pixel(100, 45) & 0xFFFFFF, 0u);
            EXPECT_EQ(picture.pixel(2, 45) & 0xFFFFFF, 0xFFFFFFu);

            // Renamed in place: the file and the list follow.
            QTest::mouseClick(&rename, Qt::LeftButton);
            // The list makes this edit only when renaming starts, so it can't be looked up
            // earlier.
            auto* editor = list.findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("Gate.NorvoDWG"));
            QTest::keyClick(editor, Qt::Key_Return);
            // Return commits the edit through a queued call, so events have to run before the file
            // and the list are checked.
            QApplication::processEvents();
            EXPECT_TRUE(IsPlainFile(catalogue / "Valves" / "Gate.NorvoDWG"));
            EXPECT_FALSE(fs::exists(catalogue / "Valves" / "Valve.NorvoDWG"));
            EXPECT_EQ(Items(list), (QStringList{"Check", "Gate"}));
            // "Gate" sorts after "Check" and keeps row 1, still selected.
            EXPECT_EQ(list.currentRow(), 1);
            EXPECT_EQ(name.text(), QStringLiteral("Gate.NorvoDWG"));

            // Deleted after the question.
            prompts.Answer(MessageAnswer::yes);
            // The answer is queued before this click, because the question is asked while the
            // click is being handled.
            QTest::mouseClick(&remove, Qt::LeftButton);
            EXPECT_FALSE(fs::exists(catalogue / "Valves" / "Gate.NorvoDWG"));
            EXPECT_EQ(Items(list), QStringList{"Check"});
            EXPECT_FALSE(remove.isEnabled());
            EXPECT_TRUE(preview.isHidden());

            // With an empty name OK stays and the name takes the focus.
            name.clear();
            // A lone space counts as an empty name.
            QTest::keyClicks(&name, QStringLiteral(" "));
            // The refusal goes to the scripted prompts, so no message box opens that would have to
            // be closed.
            PressOk(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), &name);
            // The path expected at the end has no leading space, although the edit held one before
            // this typing.
            QTest::keyClicks(&name, QStringLiteral("Check.NorvoDWG"));
            EXPECT_TRUE(TriggerThisIs(dialog));
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(help.topics, std::vector<std::string>{"open_symbol_dialog"});
    EXPECT_EQ(model.SymbolPath(), catalogue / "Valves" / "Check.NorvoDWG");
    // The question and the refused name, in that order; the rename asked nothing. The entries are
    // indexed below, so a wrong count stops the test.
    ASSERT_EQ(prompts.records().size(), 2u);
    EXPECT_EQ(prompts.records()[0].text,
              u"Are you sure you want to delete '" +
                  FromUtf8((catalogue / "Valves" / "Gate.NorvoDWG").string()) + u"'?");
    EXPECT_EQ(prompts.records()[1].text, u"Specify a correct name of Symbol!");
}

}  // namespace
