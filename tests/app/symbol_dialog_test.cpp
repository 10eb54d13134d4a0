// The symbol dialog's model: where its catalogue comes from, the lists and the preview, rename
// and delete on the selected item with their questions and messages, and confirming in open
// and in save mode with the profile values each writes.
#include "app/symbol_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/symbol_library.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The list entry for the catalogue folder itself, as opposed to one of its subfolders. The tests
// expect it at index 0, and confirming stores this same text in the profile as the library, so its
// leading space and asterisks have to match exactly.
constexpr char16_t kRoot[] = u" *** Root Symbols ***";

// Saves a real drawing holding a single line, so that a preview can be made from it. The ASSERT
// macros return from the function they stand in, which is why the helper is void. A failed save
// ends only the helper: the test is marked failed but runs on.
void WriteSymbol(const fs::path& path, double width = 20, double height = 10) {
    CVelmarCADDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.Entities().AddTail(std::make_unique<CLineEntity>(0, 0, width, height, doc.Settings()));
    CScriptedPrompts prompts;
    ASSERT_TRUE(doc.OnSaveDocument(path, prompts));
}

// Gives a path in the UTF-16 form that profile values and message texts use, taking the path's
// narrow string as UTF-8.
std::u16string Text(const fs::path& path) {
    return FromUtf8(path.string());
}

// Gives each test a fresh catalogue on disk: one symbol at the root, two in Valves and none in
// Doors. The profile, prompts and file chooser belong to the fixture, not to a dialog, so a second
// dialog opened in the same test sees the values, records and answers the first one left.
class SymbolDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        // Registered after the reset, so that nothing the reset does to the process state can
        // replace it.
        SetProcessPrompts(&prompts);
        catalogue = folder / "Symbols";
        fs::create_directories(catalogue / "Valves");
        // Stays empty: a folder without drawings must still be listed as a library.
        fs::create_directories(catalogue / "Doors");
        WriteSymbol(catalogue / "Valves" / "Valve.NorvoDWG");
        WriteSymbol(catalogue / "Valves" / "Check.NorvoDWG");
        WriteSymbol(catalogue / "Title.NorvoDWG");
    }
    // The process holds a pointer to a member of this fixture, so it is cleared before the fixture
    // is destroyed and the pointer would dangle.
    void TearDown() override { SetProcessPrompts(nullptr); }

    // Stores what an earlier session would have left. Call it before Open, as the dialog takes
    // these values up while it initialises.
    void Remember(const fs::path& cat, std::u16string_view library, std::u16string_view symbol) {
        profile.WriteProfileString(u"SETTINGS", u"SymbolCatalog", Text(cat));
        profile.WriteProfileString(u"SETTINGS", u"SymbolLibrary", library);
        profile.WriteProfileString(u"SETTINGS", u"Symbol", symbol);
    }
    // Builds a dialog and runs its initialisation. Unless a test passes places, only the documents
    // folder is set, so there is no starter catalogue to copy. The dialog returned may already
    // have ended, when the folder choice was cancelled, so tests of that path check IsEnded.
    std::unique_ptr<CSymbolDialog> Open(bool saveMode, CSymbolPlaces places = {}) {
        if (places.documents.empty()) places.documents = folder / "Documents";
        auto dialog = std::make_unique<CSymbolDialog>(saveMode, profile, prompts, files, places);
        // Set before initialisation, because that already makes the remembered symbol's preview,
        // which the first test expects at 60 x 40.
        dialog->SetPreviewSize(60, 40);
        dialog->OnInitDialog();
        return dialog;
    }
    // The default "(none)" keeps a key that was never written apart from one stored as empty text.
    std::u16string Stored(std::u16string_view key) {
        return profile.GetProfileString(u"SETTINGS", key, u"(none)");
    }

    // Declared before the profile, whose path is built from it: members are initialised in this
    // order and destroyed in reverse.
    CTempFolder folder;
    fs::path catalogue;
    CProfileStore profile{folder / "profile.ini"};
    CScriptedPrompts prompts;
    CScriptedFileChooser files;
};

TEST_F(SymbolDialogTest, TheRememberedSymbolIsListedSelectedAndPreviewed) {
    Remember(catalogue, u"Valves", u"Valve.NorvoDWG");
    const auto dialog = Open(false);
    // The root comes first and the subfolders follow by name, which puts Valves at index 2.
    EXPECT_EQ(dialog->Libraries(), (std::vector<std::u16string>{kRoot, u"Doors", u"Valves"}));
    EXPECT_EQ(dialog->LibraryIndex(), 2);
    // Labels drop the extension and are sorted, so Valve is at 1 although its file was written
    // first.
    EXPECT_EQ(dialog->Symbols(), (std::vector<std::u16string>{u"Check", u"Valve"}));
    EXPECT_EQ(dialog->SelectedSymbol(), 1);
    EXPECT_TRUE(dialog->CanDeleteOrRename());
    ASSERT_NE(dialog->Preview(), nullptr);
    EXPECT_EQ(dialog->Preview()->Width(), 60);
    EXPECT_EQ(dialog->Preview()->Height(), 40);
    EXPECT_EQ(dialog->SymbolPath(), catalogue / "Valves" / "Valve.NorvoDWG");
    EXPECT_EQ(dialog->MenuBarId(), IDR_MENUBAR_OPEN_SYMBOL);
    EXPECT_EQ(dialog->HelpTopic(), "open_symbol_dialog");
    EXPECT_TRUE(files.Requests().empty());

    // Another library: no name, no preview, its symbols.
    dialog->OnLibraryChanged(0);
    EXPECT_EQ(dialog->Library(), kRoot);
    EXPECT_EQ(dialog->Symbols(), std::vector<std::u16string>{u"Title"});
    EXPECT_EQ(dialog->SymbolName(), u"");
    EXPECT_EQ(dialog->Preview(), nullptr);
    EXPECT_FALSE(dialog->CanDeleteOrRename());
    dialog->OnSymbolSelected(0);
    EXPECT_EQ(dialog->SymbolName(), u"Title.NorvoDWG");
    EXPECT_EQ(dialog->SymbolPath(), catalogue / "Title.NorvoDWG");
    EXPECT_NE(dialog->Preview(), nullptr);
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(SymbolDialogTest, RememberedNamesThatLeaveTheCatalogueAreForgotten) {
    // A real drawing just outside the catalogue: from Symbols, "../Secret.NorvoDWG" leads to this
    // very file. The names are thus dropped for where they point, not because nothing is there.
    WriteSymbol(folder / "Secret.NorvoDWG");
    Remember(catalogue, u"../..", u"../Secret.NorvoDWG");
    const auto dialog = Open(false);
    EXPECT_EQ(dialog->Library(), u"");
    EXPECT_EQ(dialog->SymbolName(), u"");
    EXPECT_EQ(dialog->Preview(), nullptr);
    // Typed, it is refused on confirming, with the focus back in the name.
    dialog->SetSymbolName(u"  ../Secret.NorvoDWG ");
    dialog->OnOK();
    EXPECT_FALSE(dialog->IsEnded());
    EXPECT_TRUE(dialog->TakeNameFocus());
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text,
              FormatString(LoadString(IDS_MSG_BAD_SYMBOL_NAME), {u"../Secret.NorvoDWG"}));
    EXPECT_EQ(Stored(u"Symbol"), u"../Secret.NorvoDWG");  // nothing was written
}

TEST_F(SymbolDialogTest, WithoutACatalogueTheStarterCopyIsOfferedElseTheFolderChoice) {
    // A first use: the shipped catalogue copied for the user, shown at its root.
    const CSymbolPlaces places{folder / "Documents", catalogue, folder / "data" / "Symbols"};
    // Nothing is remembered here, so the dialog has to look for a catalogue. The fixture's own one
    // plays the shipped catalogue, and data/Symbols is where the user's copy goes.
    auto dialog = Open(false, places);
    EXPECT_EQ(dialog->Catalogue(), folder / "data" / "Symbols");
    EXPECT_EQ(dialog->Library(), kRoot);
    EXPECT_EQ(dialog->Symbols(), std::vector<std::u16string>{u"Title"});
    // A file inside a library shows that the copy takes in the subfolders too.
    EXPECT_TRUE(IsPlainFile(folder / "data" / "Symbols" / "Valves" / "Valve.NorvoDWG"));
    EXPECT_TRUE(files.Requests().empty());
    EXPECT_FALSE(dialog->IsEnded());

    // Without one the folder choice opens at once, and cancelling it cancels the dialog.
    dialog = Open(false);
    // The chooser has no answer queued, which counts as cancelling. That it is asked at all shows
    // that merely opening the previous dialog did not store its catalogue in the profile.
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_EQ(files.Requests()[0].kind, CScriptedFileChooser::Kind::folder);
    EXPECT_TRUE(dialog->IsEnded());
    // Cancelling gives 2, confirming gives 1.
    EXPECT_EQ(dialog->Result(), 2);

    // A folder of drawings only is a library of its parent.
    files.Answer(CFileChoice{catalogue / "Valves"});
    dialog = Open(false);
    EXPECT_FALSE(dialog->IsEnded());
    // The folder chosen was Valves, so the catalogue moves up to its parent and Valves becomes the
    // selected library.
    EXPECT_EQ(dialog->Catalogue(), catalogue);
    EXPECT_EQ(dialog->Library(), u"Valves");
    EXPECT_EQ(dialog->Symbols(), (std::vector<std::u16string>{u"Check", u"Valve"}));
}

TEST_F(SymbolDialogTest, RenameActsOnTheSelectedItem) {
    // One edit of the label in the list. No label means the edit was cancelled, and an empty
    // message means that no prompt may appear.
    struct Case {
        const char* what;
        std::optional<std::u16string> label;
        bool renamed;
        const char* file;  // the file that holds Valve afterwards
        std::u16string message;
    };
    const fs::path valves = catalogue / "Valves";
    const Case cases[] = {
        {"cancelled", std::nullopt, false, "Valve.NorvoDWG", u""},
        {"another letter case", u"vALVE", false, "Valve.NorvoDWG", u""},
        {"the extension typed", u"Gate.NorvoDWG", true, "Gate.NorvoDWG", u""},
        {"a plain name", u"Gate valve", true, "Gate valve.NorvoDWG", u""},
        {"onto another symbol", u"Check", false, "Valve.NorvoDWG",
         FormatString(LoadString(IDS_MSG_RENAME_SYMBOL_FAILED),
                      {Text(valves / "Valve.NorvoDWG"), Text(valves / "Check.NorvoDWG")})},
        {"out of the library", u"../Gate", false, "Valve.NorvoDWG",
         FormatString(LoadString(IDS_MSG_BAD_SYMBOL_NAME), {u"../Gate"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each case, since a successful rename leaves a file such as Gate.NorvoDWG
        // that would upset the count of two below.
        fs::remove_all(valves);
        fs::create_directories(valves);
        WriteSymbol(valves / "Valve.NorvoDWG");
        WriteSymbol(valves / "Check.NorvoDWG", 5, 5);
        // Assigned in place rather than replaced by another object, so the pointer the process
        // holds stays valid while old records and answers go.
        prompts = CScriptedPrompts();
        Remember(catalogue, u"Valves", u"Valve.NorvoDWG");
        const auto dialog = Open(false);
        // The name field names another symbol: the selected item is what is renamed.
        dialog->SetSymbolName(u"Check.NorvoDWG");
        EXPECT_EQ(dialog->OnLabelEdited(c.label), c.renamed);
        EXPECT_TRUE(IsPlainFile(valves / c.file));
        // Holds in every case: the symbol named in the field is not the one renamed, and renaming
        // Valve onto it does not remove it.
        EXPECT_TRUE(IsPlainFile(valves / "Check.NorvoDWG"));
        // Still two files, so a rename moves the drawing and leaves no copy under the old name.
        EXPECT_EQ(SymbolNames(valves).size(), 2u);
        if (c.message.empty()) {
            EXPECT_TRUE(prompts.records().empty());
        } else {
            ASSERT_EQ(prompts.records().size(), 1u);
            EXPECT_EQ(prompts.records()[0].text, c.message);
            EXPECT_EQ(prompts.records()[0].icon, MessageIcon::stop);
        }
        // The list shows the file's label, selected and previewed.
        const std::u16string label = FromUtf8(fs::path(c.file).stem().string());
        // Stops here when nothing is selected, as -1 would index outside the list on the next
        // line.
        ASSERT_GE(dialog->SelectedSymbol(), 0);
        EXPECT_EQ(dialog->Symbols()[dialog->SelectedSymbol()], label);
        if (c.renamed) {
            // After a rename the name field follows the file. For the typed "Gate.NorvoDWG" the
            // label is "Gate", so the extension is not doubled.
            EXPECT_EQ(dialog->SymbolName(), label + u".NorvoDWG");
            EXPECT_NE(dialog->Preview(), nullptr);
        }
    }
}

TEST_F(SymbolDialogTest, DeleteAsksAboutTheSelectedItemAndRemovesItOnYes) {
    Remember(catalogue, u"Valves", u"Valve.NorvoDWG");
    const auto dialog = Open(false);
    dialog->SetSymbolName(u"Check.NorvoDWG");
    const fs::path valve = catalogue / "Valves" / "Valve.NorvoDWG";
    const std::u16string question = FormatString(LoadString(IDS_MSG_DELETE_SYMBOL), {Text(valve)});

    // Answers are queued before the call that asks for them.
    prompts.Answer(MessageAnswer::no);
    dialog->OnDelete();
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, question);
    EXPECT_EQ(prompts.records()[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(prompts.records()[0].buttons, MessageButtons::yesNo);
    EXPECT_TRUE(IsPlainFile(valve));

    prompts.Answer(MessageAnswer::yes);
    dialog->OnDelete();
    EXPECT_FALSE(fs::exists(valve));
    EXPECT_TRUE(IsPlainFile(catalogue / "Valves" / "Check.NorvoDWG"));
    EXPECT_EQ(dialog->Symbols(), std::vector<std::u16string>{u"Check"});
    // The selection does not pass on to the remaining symbol, and the name field keeps what was
    // typed, so a further delete has no target.
    EXPECT_EQ(dialog->SelectedSymbol(), -1);
    EXPECT_EQ(dialog->Preview(), nullptr);
    EXPECT_EQ(dialog->SymbolName(), u"Check.NorvoDWG");
    // With nothing selected there is nothing to delete or rename.
    dialog->OnDelete();
    EXPECT_FALSE(dialog->OnLabelEdited(u"Other"));
    // Still the two questions answered above: without a selection neither call asks or reports
    // anything.
    EXPECT_EQ(prompts.records().size(), 2u);
    EXPECT_TRUE(IsPlainFile(catalogue / "Valves" / "Check.NorvoDWG"));
}

TEST_F(SymbolDialogTest, SaveModeWritesPumpNorvoDwgAndAsksBeforeReplacing) {
    Remember(catalogue, u"Valves", u"Valve.NorvoDWG");
    auto dialog = Open(true);
    EXPECT_EQ(dialog->MenuBarId(), IDR_MENUBAR_SAVE_SYMBOL);
    EXPECT_EQ(dialog->HelpTopic(), "save_symbol_dialog");
    // Save mode does not take the remembered symbol.
    EXPECT_EQ(dialog->SymbolName(), u"");
    EXPECT_EQ(dialog->SelectedSymbol(), -1);

    dialog->OnOK();
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, LoadString(IDS_MSG_EMPTY_SYMBOL_NAME));
    // Save mode shows this message without an icon, while open mode shows the same text with the
    // stop icon.
    EXPECT_EQ(prompts.records()[0].icon, MessageIcon::none);
    EXPECT_TRUE(dialog->TakeNameFocus());
    // Taking the focus request clears it, so it is acted on once per refusal.
    EXPECT_FALSE(dialog->TakeNameFocus());
    EXPECT_FALSE(dialog->IsEnded());

    // Both spellings must give the same path: a missing extension is added, blanks around the name
    // are trimmed, and an extension in another letter case becomes ".NorvoDWG".
    for (const char16_t* typed : {u"Pump", u" Pump.norvodwg "}) {
        dialog = Open(true);
        dialog->SetSymbolName(typed);
        dialog->OnOK();
        EXPECT_TRUE(dialog->IsEnded());
        EXPECT_EQ(dialog->SymbolPath(), catalogue / "Valves" / "Pump.NorvoDWG");
    }
    // Over an existing symbol: No stays in the dialog, Yes closes it.
    dialog = Open(true);
    // Index 1 is Valve, after Check. Selecting it fills in the full file name, which then meets an
    // existing file on confirming.
    dialog->OnSymbolSelected(1);
    EXPECT_EQ(dialog->SymbolName(), u"Valve.NorvoDWG");
    // Drops the record of the empty name message, so that the counts below start from zero.
    prompts = CScriptedPrompts();
    prompts.Answer(MessageAnswer::no);
    dialog->OnOK();
    EXPECT_FALSE(dialog->IsEnded());
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text,
              FormatString(LoadString(IDS_MSG_REPLACE_SYMBOL),
                           {Text(catalogue / "Valves" / "Valve.NorvoDWG")}));
    prompts.Answer(MessageAnswer::yes);
    dialog->OnOK();
    EXPECT_TRUE(dialog->IsEnded());
    EXPECT_EQ(dialog->Result(), 1);
    // The profile is written only by open mode.
    EXPECT_EQ(Stored(u"Symbol"), u"Valve.NorvoDWG");
    EXPECT_EQ(Stored(u"SymbolLibrary"), u"Valves");
}

TEST_F(SymbolDialogTest, OpenModeRemembersCatalogueLibraryAndSymbol) {
    // The library is remembered without a symbol, so the name starts empty and confirming is
    // refused.
    Remember(catalogue, u"Valves", u"");
    auto dialog = Open(false);
    dialog->OnOK();
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, LoadString(IDS_MSG_EMPTY_SYMBOL_NAME));
    EXPECT_EQ(prompts.records()[0].icon, MessageIcon::stop);
    EXPECT_FALSE(dialog->IsEnded());

    dialog->OnLibraryChanged(0);
    dialog->OnSymbolSelected(0);
    dialog->OnOK();
    EXPECT_TRUE(dialog->IsEnded());
    EXPECT_EQ(dialog->Result(), 1);
    EXPECT_EQ(dialog->SymbolPath(), catalogue / "Title.NorvoDWG");
    EXPECT_EQ(Stored(u"SymbolCatalog"), Text(catalogue));
    // The root is stored under its list label, not as empty text, and this is what lets the next
    // dialog find it again at index 0.
    EXPECT_EQ(Stored(u"SymbolLibrary"), kRoot);
    EXPECT_EQ(Stored(u"Symbol"), u"Title.NorvoDWG");
    // The next dialog starts where this one ended.
    dialog = Open(false);
    EXPECT_EQ(dialog->LibraryIndex(), 0);
    EXPECT_EQ(dialog->SelectedSymbol(), 0);
}

TEST_F(SymbolDialogTest, ALibraryOfTwoThousandSymbolsListsWithoutPreviews) {
    const fs::path big = catalogue / "Big";
    fs::create_directories(big);
    // Not drawings at all: a preview of any of them would show nothing, and none is made.
    for (int i = 0; i < 2000; ++i)
        std::ofstream(big / ("S" + std::to_string(10000 + i) + ".NorvoDWG")) << "not a drawing";
    // Replaces one of the text files with a real drawing. S11234 is the file made at i = 1234, so
    // the count stays 2000 and, as all names have five digits and sort in number order, its index
    // is 1234.
    WriteSymbol(big / "S11234.NorvoDWG");
    Remember(catalogue, u"Big", u"");
    const auto dialog = Open(false);
    ASSERT_EQ(dialog->Symbols().size(), 2000u);
    EXPECT_EQ(dialog->Symbols().front(), u"S10000");
    EXPECT_EQ(dialog->Symbols().back(), u"S11999");
    EXPECT_EQ(dialog->Preview(), nullptr);
    dialog->OnSymbolSelected(1234);
    EXPECT_NE(dialog->Preview(), nullptr);
    // The neighbour is still plain text: selecting it must drop the preview just shown, and do so
    // without a message.
    dialog->OnSymbolSelected(1235);
    EXPECT_EQ(dialog->Preview(), nullptr);
    EXPECT_TRUE(prompts.records().empty());
}

}  // namespace
