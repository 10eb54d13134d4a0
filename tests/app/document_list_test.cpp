// The document list: the drawings of a folder, opening, New, mailing and renaming.
#include "app/document_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temp_folder.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"

namespace fs = std::filesystem;

namespace {

class CRecordingOwner : public CDocumentList::IOwner {
public:
    void OpenFromList(const fs::path& drawing) override { opened.push_back(drawing); }
    void NewFromList() override { ++newDrawings; }
    std::vector<fs::path> opened;
    int newDrawings = 0;
};

// One byte of text is enough, since the list takes these files for drawings without their holding
// one.
void Touch(const fs::path& path) {
    std::ofstream(path) << "x";
}

class CDocumentListTest : public testing::Test {
protected:
    // Three drawings, one with a lower-case ending and one whose name looks like an option, beside
    // two things to be left out: a text file and a folder that bears a drawing's ending.
    // "elsewhere" is the target for the moves.
    CDocumentListTest() {
        for (const char* name : {"b.NorvoDWG", "-rf.NorvoDWG", "A.norvodwg", "notes.txt"})
            Touch(m_folder / name);
        fs::create_directory(m_folder / "sub.NorvoDWG");
        fs::create_directory(m_folder / "elsewhere");
    }
    // Returns whether the list enables the command, and fails the test if the list does not know
    // it. The flag starts as true, so a false answer must have been set by the list.
    bool Enabled(const CDocumentList& list, unsigned command) {
        bool enabled = true;
        EXPECT_TRUE(list.OnUpdateCommand(command, enabled));
        return enabled;
    }

    // Each test hands these to a list that is its own local variable, so the list is gone before
    // they are.
    CTempFolder m_folder;
    CRecordingOwner m_owner;
    CScriptedLauncher m_launcher;
    CScriptedFileChooser m_chooser;
    CScriptedPrompts m_prompts;
};

}  // namespace

TEST_F(CDocumentListTest, ListsTheDrawingsOfTheFolderOnly) {
    CDocumentList list(m_folder.path(), m_owner, m_launcher, m_chooser, m_prompts);
    EXPECT_EQ(list.Files(),
              (std::vector<fs::path>{m_folder / "-rf.NorvoDWG", m_folder / "A.norvodwg",
                                     m_folder / "b.NorvoDWG"}));
    list.Open(2);
    list.Open(3);  // past the end: nothing
    EXPECT_EQ(m_owner.opened, std::vector<fs::path>{m_folder / "b.NorvoDWG"});
    // 57600 asks the owner for a new drawing. 57601 is not the list's command, and the false
    // answer leaves it to others.
    EXPECT_TRUE(list.OnCommand(57600));
    EXPECT_EQ(m_owner.newDrawings, 1);
    EXPECT_FALSE(list.OnCommand(57601));
}

TEST_F(CDocumentListTest, EnablingFollowsTheSelection) {
    CDocumentList list(m_folder.path(), m_owner, m_launcher, m_chooser, m_prompts);
    struct Case {
        std::vector<size_t> selected;
        bool mail;
        bool move;
    };
    // Mailing (57612) needs exactly one file, renaming or moving (32850) at least one: with {0, 2}
    // selected the first is off and the second on.
    const Case cases[] = {{{}, false, false}, {{1}, true, true}, {{0, 2}, false, true}};
    for (const Case& c : cases) {
        list.ClearSelection();
        for (const size_t index : c.selected) list.Select(index, true);
        EXPECT_EQ(Enabled(list, 57612), c.mail) << c.selected.size();
        EXPECT_EQ(Enabled(list, 32850), c.move) << c.selected.size();
    }
    list.Select(7, true);  // no such file
    // Still the two files of the last case; an index past the end neither adds an entry nor clears
    // the others.
    EXPECT_EQ(list.Selection().size(), 2u);
    bool enabled = false;
    EXPECT_FALSE(list.OnUpdateCommand(57600, enabled));

    // Disabled commands do nothing.
    list.ClearSelection();
    // The command counts as taken even while disabled, so it returns true, but neither the
    // launcher nor the chooser is called.
    EXPECT_TRUE(list.OnCommand(57612));
    EXPECT_TRUE(list.OnCommand(32850));
    EXPECT_TRUE(m_launcher.Launches().empty());
    EXPECT_TRUE(m_chooser.Requests().empty());
}

// A name beginning with "-" reaches the mail composer as an absolute path, never as an option.
TEST_F(CDocumentListTest, SendViaEmailAttachesTheAbsolutePath) {
    const fs::path previous = fs::current_path();
    // The list is built with "." while the folder is current, and the old folder is put back
    // before the command runs. The path must therefore be made absolute when the list is built, or
    // it would point into the wrong folder. No check that could leave the test stands between the
    // two changes, as the current folder is shared by the whole process.
    fs::current_path(m_folder.path());
    CDocumentList list(".", m_owner, m_launcher, m_chooser, m_prompts);
    fs::current_path(previous);
    list.Select(0, true);
    EXPECT_TRUE(list.OnCommand(57612));
    ASSERT_EQ(m_launcher.Launches().size(), 1u);
    EXPECT_EQ(m_launcher.Launches()[0].program, "xdg-email");
    const std::vector<std::string>& args = m_launcher.Launches()[0].args;
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "--attach");
    EXPECT_TRUE(fs::path(args[1]).is_absolute()) << args[1];
    // Compares the files themselves, not the spelling of the paths, which may differ by a "." or a
    // link.
    EXPECT_TRUE(fs::equivalent(args[1], m_folder / "-rf.NorvoDWG"));
    EXPECT_TRUE(m_prompts.records().empty());

    // A launch that fails must be reported, in a stop box that names the drawing.
    m_launcher.SetResult(false);
    list.OnCommand(57612);
    ASSERT_EQ(m_prompts.records().size(), 1u);
    EXPECT_EQ(m_prompts.records()[0].icon, MessageIcon::stop);
    EXPECT_NE(m_prompts.records()[0].text.find(u"-rf.NorvoDWG"), std::u16string::npos);
}

TEST_F(CDocumentListTest, RenameOneFileProposesItAndAddsTheExtension) {
    CDocumentList list(m_folder.path(), m_owner, m_launcher, m_chooser, m_prompts);
    list.Select(2, true);  // b.NorvoDWG
    // The name is given without an ending, so the file must arrive as "c.NorvoDWG".
    m_chooser.Answer(CFileChoice{m_folder / "elsewhere" / "c", 1});
    EXPECT_TRUE(list.OnCommand(32850));
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_EQ(m_chooser.Requests()[0].kind, CScriptedFileChooser::Kind::save);
    EXPECT_EQ(m_chooser.Requests()[0].spec.initialPath, m_folder / "b.NorvoDWG");
    EXPECT_FALSE(fs::exists(m_folder / "b.NorvoDWG"));
    EXPECT_TRUE(fs::exists(m_folder / "elsewhere" / "c.NorvoDWG"));
    // The drawing went into a subfolder, which the list does not show, so two of three remain. The
    // selection is emptied, as its index would now point past the end.
    EXPECT_EQ(list.Files().size(), 2u);
    EXPECT_TRUE(list.Selection().empty());
    EXPECT_TRUE(m_prompts.records().empty());
}

TEST_F(CDocumentListTest, RenameNeverReplacesAFileAndSaysSo) {
    CDocumentList list(m_folder.path(), m_owner, m_launcher, m_chooser, m_prompts);
    list.Select(2, true);
    // The target is an existing drawing, which must stay; the message names the file that could
    // not be moved.
    m_chooser.Answer(CFileChoice{m_folder / "A.norvodwg", 1});
    list.OnCommand(32850);
    EXPECT_TRUE(fs::exists(m_folder / "b.NorvoDWG"));
    ASSERT_EQ(m_prompts.records().size(), 1u);
    EXPECT_EQ(m_prompts.records()[0].icon, MessageIcon::stop);
    EXPECT_NE(m_prompts.records()[0].text.find(u"b.NorvoDWG"), std::u16string::npos);
    EXPECT_EQ(list.Files().size(), 3u);

    // Cancelled: nothing moves, nothing is said.
    list.Select(2, true);
    // No answer is waiting in the chooser this time, which stands for Cancel. The message count
    // stays at the 1 from the refusal above.
    list.OnCommand(32850);
    EXPECT_TRUE(fs::exists(m_folder / "b.NorvoDWG"));
    EXPECT_EQ(m_prompts.records().size(), 1u);
}

// A new name that names no file is refused: an empty one would move the drawing to the hidden
// ".NorvoDWG", a folder's to "elsewhere/.NorvoDWG".
TEST_F(CDocumentListTest, RenameRefusesANameThatNamesNoFile) {
    CDocumentList list(m_folder.path(), m_owner, m_launcher, m_chooser, m_prompts);
    // An empty path, a folder with a closing slash and the same folder without it. Each must be
    // refused with one message, 3 in all, and the drawing keeps its place at index 2 for the next
    // round.
    for (const fs::path& name : {fs::path(), m_folder / "elsewhere/", m_folder / "elsewhere"}) {
        list.Select(2, true);  // b.NorvoDWG
        m_chooser.Answer(CFileChoice{name, 1});
        EXPECT_TRUE(list.OnCommand(32850));
        EXPECT_TRUE(fs::exists(m_folder / "b.NorvoDWG")) << name;
    }
    ASSERT_EQ(m_prompts.records().size(), 3u);
    EXPECT_EQ(m_prompts.records()[0].text, u"Please enter a file name.");
    EXPECT_FALSE(fs::exists(m_folder / ".NorvoDWG"));
    EXPECT_TRUE(fs::is_empty(m_folder / "elsewhere"));
}

TEST_F(CDocumentListTest, MoveSeveralIntoAChosenFolder) {
    Touch(m_folder / "elsewhere" / "b.NorvoDWG");  // already there: that one stays
    CDocumentList list(m_folder.path(), m_owner, m_launcher, m_chooser, m_prompts);
    list.Select(1, true);
    list.Select(2, true);
    m_chooser.Answer(CFileChoice{m_folder / "elsewhere", 1});
    list.OnCommand(32850);
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    // With more than one file selected the chooser is asked for a folder, not for a new name, and
    // the files keep their names.
    EXPECT_EQ(m_chooser.Requests()[0].kind, CScriptedFileChooser::Kind::folder);
    EXPECT_TRUE(fs::exists(m_folder / "elsewhere" / "A.norvodwg"));
    EXPECT_FALSE(fs::exists(m_folder / "A.norvodwg"));
    EXPECT_TRUE(fs::exists(m_folder / "b.NorvoDWG"));
    // One message, for "b" alone: its refusal does not undo the move of "A", and the list then
    // shows the two files that stayed.
    EXPECT_EQ(m_prompts.records().size(), 1u);
    EXPECT_EQ(list.Files(),
              (std::vector<fs::path>{m_folder / "-rf.NorvoDWG", m_folder / "b.NorvoDWG"}));
}
