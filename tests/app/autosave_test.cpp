// Autosave and recovery: the recovery file's header and its damage, the folder's scan, the
// timer that runs only while there are unsaved changes, the writer's failures, and recovery
// through the application, also after the process was killed.
#include "app/autosave.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "../platform/temp_folder.h"
#include "app/recovery_dialog.h"
#include "app/recovery_file.h"
#include "app/script_runner.h"
#include "app/velmar_cad_app.h"
#include "files/native_format.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "recording_face.h"
#include "resources/command_ids.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A drawing of count lines, modified.
void Draw(CVelmarCADDoc& document, int count, double offset = 0) {
    for (int i = 0; i < count; ++i)
        document.Add(new CLineEntity(offset + i, 0, offset + i, 10, document.Settings()));
}

std::vector<fs::path> RecoveryFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == kRecoveryExtension) files.push_back(entry.path());
    return files;
}

class AutosaveTest : public testing::Test {
protected:
    AutosaveTest() : m_profile(m_temp / "profile.ini") {
        // Never the real home: the state folder lies in the test's own.
        ::setenv("XDG_STATE_HOME", (m_temp / "state").c_str(), 1);
        m_folder = RecoveryFolder();
        m_document.OnNewDocument();
        m_document.SetTitle(u"NorvoCAD Drawing");
    }

    // Starts the application with autosave over the recovery folder; the start screen closes.
    CVelmarCADApp& Start(CAutosave& autosave) {
        m_dialogs.Answer([this](CDialogModel&) {
            m_timers.Fire(291);
            return 2;
        });
        CAppHost host{m_prompts, m_loop, m_timers, m_dialogs, m_chooser, m_launcher, m_profile,
                      false, m_temp / "help", m_temp.path()};
        m_app = std::make_unique<CVelmarCADApp>(host);
        m_app->SetAutosave(&autosave);
        EXPECT_TRUE(m_app->InitInstance({}, m_face));
        return *m_app;
    }
    // The next recovery dialog: what it listed is kept, then act answers it.
    void AnswerRecovery(std::function<void(CRecoveryDialog&)> act) {
        m_dialogs.Answer([this, act](CDialogModel& model) {
            auto& dialog = dynamic_cast<CRecoveryDialog&>(model);
            m_offered.clear();
            for (size_t i = 0; i < dialog.Entries().size(); ++i)
                m_offered.push_back(dialog.EntryText(i));
            act(dialog);
            return dialog.IsEnded() ? dialog.Result() : CRecoveryDialog::kLater;
        });
    }

    CTempFolder m_temp;
    fs::path m_folder;
    CVelmarCADDoc m_document;
    CScriptedPrompts m_prompts;
    CScriptedMessageLoop m_loop;
    CScriptedTimers m_timers;
    CScriptedDialogs m_dialogs;
    CScriptedFileChooser m_chooser;
    CScriptedLauncher m_launcher;
    CProfileStore m_profile;
    CRecordingFace m_face;
    std::vector<std::u16string> m_offered;
    std::unique_ptr<CVelmarCADApp> m_app;
};

}  // namespace

// The copy in memory, written in parts on the pool, holds Save's very bytes: the sample of
// every kind of entity, blocks and references included, and a drawing of many parts with
// erased entities and placeholders between them, which a file leaves out.
TEST_F(AutosaveTest, TheCopyInMemoryHoldsTheBytesSaveWrites) {
    CVelmarCADDoc gallery;
    ASSERT_TRUE(gallery.OnOpenDocument(fs::path(NORVOCAD_SOURCE_DIR) /
                                           "examples/entity_gallery.NorvoDWG",
                                       m_prompts));
    CVelmarCADDoc many;
    many.OnNewDocument();
    Draw(many, 9000);
    int i = 0;
    for (CEntityNode* node = many.Entities().Head(); node; node = node->next, ++i) {
        if (i % 7 == 0) many.Erase(node->entity, true);
        if (i % 1000 == 999) many.Select(node->entity);
    }
    many.BringToFront();  // leaves placeholders where the selected lines were
    CVelmarCADDoc empty;
    empty.OnNewDocument();
    for (CVelmarCADDoc* document : {&gallery, &many, &empty}) {
        const fs::path saved = m_temp / "saved.NorvoDWG";
        ASSERT_TRUE(document->OnSaveDocument(saved, m_prompts));
        EXPECT_EQ(NativeDrawingBytes(*document), FileBytes(saved));
    }
    EXPECT_EQ(many.Entities().CountLive(), 9000 - 9000 / 7 - 1);
}

TEST_F(AutosaveTest, TheStateFolderComesFromTheEnvironment) {
    struct CCase {
        const char* state;
        const char* home;
        fs::path expected;
    };
    const CCase cases[] = {
        {"/tmp/st", "/home/u", "/tmp/st/norvocad/recovery"},
        {nullptr, "/home/u", "/home/u/.local/state/norvocad/recovery"},
        {"", "/home/u", "/home/u/.local/state/norvocad/recovery"},
        // A relative setting is to be ignored, as the base directory rules say.
        {"relative/st", "/home/u", "/home/u/.local/state/norvocad/recovery"},
        {nullptr, nullptr, ""},
    };
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const CCase& c : cases) {
        if (c.state) ::setenv("XDG_STATE_HOME", c.state, 1); else ::unsetenv("XDG_STATE_HOME");
        if (c.home) ::setenv("HOME", c.home, 1); else ::unsetenv("HOME");
        EXPECT_EQ(RecoveryFolder(), c.expected) << (c.state ? c.state : "(none)");
    }
    ::setenv("HOME", home.c_str(), 1);
}

TEST_F(AutosaveTest, TheFolderIsMadeForTheUserAlone) {
    ASSERT_TRUE(MakeRecoveryFolder(m_folder));
    struct stat status {};
    ASSERT_EQ(::stat(m_folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ::chmod(m_folder.c_str(), 0755);
    ASSERT_TRUE(MakeRecoveryFolder(m_folder));
    ASSERT_EQ(::stat(m_folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // A file where the folder should be is no folder.
    std::ofstream(m_temp / "plain");
    EXPECT_FALSE(MakeRecoveryFolder(m_temp / "plain" / "recovery"));
}

TEST_F(AutosaveTest, AFileReadsBackAndEveryDamageIsRecognised) {
    Draw(m_document, 3);
    const std::vector<uint8_t> drawing = NativeDrawingBytes(m_document);
    const CRecoveryHeader header{"/home/u/plan.NorvoDWG", "plan.NorvoDWG", 1767225600123};
    const std::vector<uint8_t> bytes = RecoveryFileBytes(header, drawing);
    ASSERT_TRUE(MakeRecoveryFolder(m_folder));
    const fs::path file = m_folder / ("x-0" + std::string(kRecoveryExtension));

    WriteBytes(file, bytes);
    const CRecoveryContent whole = ReadRecoveryFile(file);
    ASSERT_EQ(whole.status, CRecoveryContent::Status::readable);
    EXPECT_EQ(whole.header.path, header.path);
    EXPECT_EQ(whole.header.title, header.title);
    EXPECT_EQ(whole.header.writtenMilliseconds, header.writtenMilliseconds);
    EXPECT_EQ(whole.drawing, drawing);

    using Status = CRecoveryContent::Status;
    struct CCase {
        const char* what;
        std::vector<uint8_t> bytes;
        Status expected;
    };
    std::vector<uint8_t> flipped = bytes;
    flipped[bytes.size() - 5] ^= 0x40;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    std::vector<uint8_t> hugeName = bytes;
    hugeName[16 + 3] = 0x7F;  // the path's length, far beyond the file
    const CCase cases[] = {
        {"empty", {}, Status::foreign},
        {"a drawing, not a copy", drawing, Status::foreign},
        {"cut in the magic", {bytes.begin(), bytes.begin() + 4}, Status::foreign},
        {"cut after the magic", {bytes.begin(), bytes.begin() + 8}, Status::damaged},
        {"cut in the header", {bytes.begin(), bytes.begin() + 30}, Status::damaged},
        {"cut in the drawing", {bytes.begin(), bytes.end() - 1}, Status::damaged},
        {"a byte more", longer, Status::damaged},
        {"a byte changed", flipped, Status::damaged},
        {"a length past the end", hugeName, Status::damaged},
    };
    for (const CCase& c : cases) {
        WriteBytes(file, c.bytes);
        EXPECT_EQ(ReadRecoveryFile(file).status, c.expected) << c.what;
    }
    EXPECT_EQ(ReadRecoveryFile(m_folder / "missing.NorvoRecovery").status, Status::damaged);
}

TEST_F(AutosaveTest, TheScanOffersOnlyWorkNewerThanTheLastSaveOfNoRunningProcess) {
    ASSERT_TRUE(MakeRecoveryFolder(m_folder));
    Draw(m_document, 2);
    const std::vector<uint8_t> drawing = NativeDrawingBytes(m_document);
    const auto put = [&](const std::string& name, const CRecoveryHeader& header) {
        WriteBytes(m_folder / (name + kRecoveryExtension), RecoveryFileBytes(header, drawing));
    };
    const fs::path saved = m_temp / "saved.NorvoDWG";
    std::ofstream(saved) << "saved";
    struct stat status {};
    ASSERT_EQ(::stat(saved.c_str(), &status), 0);
    const int64_t savedMs = int64_t{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1000000;
    put("1.a-0", {"", "NorvoCAD Drawing", savedMs - 50});
    put("2.b-0", {saved.string(), "saved.NorvoDWG", savedMs - 60000});  // saved since
    put("3.c-0", {saved.string(), "saved.NorvoDWG", savedMs + 60000});  // newer than the save
    put("4.d-0", {(m_temp / "gone.NorvoDWG").string(), "gone.NorvoDWG", savedMs});
    WriteBytes(m_folder / "5.e-0.NorvoRecovery", {'j', 'u', 'n', 'k'});
    WriteBytes(m_folder / "notes.txt", {'x'});
    // An ended process's lock goes; a running one's files stay its own.
    WriteBytes(m_folder / "9.z.lock", {});
    CRecoverySession running(m_folder);
    ASSERT_TRUE(running.Valid());
    WriteBytes(running.FileFor(0), RecoveryFileBytes({"", "mine", savedMs}, drawing));

    const std::vector<CRecoveryEntry> entries = ScanRecoveryFolder(m_folder);
    std::vector<std::string> names;
    for (const CRecoveryEntry& entry : entries) names.push_back(entry.file.filename().string());
    // Readable ones newest first, then the unreadable.
    EXPECT_EQ(names, (std::vector<std::string>{"3.c-0.NorvoRecovery", "4.d-0.NorvoRecovery",
                                               "1.a-0.NorvoRecovery", "5.e-0.NorvoRecovery"}));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[3].readable);
    EXPECT_FALSE(fs::exists(m_folder / "9.z.lock"));
    EXPECT_TRUE(fs::exists(m_folder / (running.Token() + ".lock")));
}

TEST_F(AutosaveTest, TheTimerRunsOnlyWhileThereAreUnsavedChanges) {
    CAutosave autosave(m_folder, 5, m_timers, m_prompts);
    autosave.Watch(&m_document);
    autosave.NoteChange();
    EXPECT_FALSE(m_timers.IsRunning(CAutosave::kAutosaveTimer));

    // Enough lines for the copy's records to come in several parts.
    Draw(m_document, 5000);
    autosave.NoteChange();
    EXPECT_EQ(m_timers.Interval(CAutosave::kAutosaveTimer), 5 * 60 * 1000);
    ASSERT_TRUE(m_timers.Fire(CAutosave::kAutosaveTimer));
    // Written once, then nothing runs until the drawing changes again.
    EXPECT_FALSE(m_timers.IsRunning(CAutosave::kAutosaveTimer));
    autosave.Flush();
    EXPECT_FALSE(m_timers.IsRunning(CAutosave::kResultTimer));
    const CRecoveryContent written = ReadRecoveryFile(autosave.CurrentFile());
    ASSERT_EQ(written.status, CRecoveryContent::Status::readable);
    EXPECT_EQ(written.drawing, NativeDrawingBytes(m_document));
    EXPECT_EQ(written.header.title, "NorvoCAD Drawing");
    EXPECT_TRUE(written.header.path.empty());

    // A clean save: the copy goes and the timer stays off.
    m_document.SetModifiedFlag(false);
    autosave.NoteChange();
    EXPECT_FALSE(m_timers.IsRunning(CAutosave::kAutosaveTimer));
    autosave.DrawingSaved();
    autosave.Flush();
    EXPECT_TRUE(RecoveryFiles(m_folder).empty());
    EXPECT_TRUE(m_prompts.records().empty());
}

TEST_F(AutosaveTest, ZeroMinutesSwitchesItOffAndTheProfileValueIsBroughtIntoRange) {
    CAutosave autosave(m_folder, 0, m_timers, m_prompts);
    autosave.Watch(&m_document);
    Draw(m_document, 1);
    autosave.NoteChange();
    EXPECT_FALSE(m_timers.IsRunning(CAutosave::kAutosaveTimer));

    EXPECT_EQ(ReadAutosaveMinutes(m_profile), kDefaultAutosaveMinutes);
    for (const auto& [text, expected] : std::vector<std::pair<std::u16string, int>>{
             {u"0", 0}, {u"2", 2}, {u"-3", 0}, {u"99999", kMaxAutosaveMinutes}, {u"soon", 5}}) {
        m_profile.WriteProfileString(u"SETTINGS", kProfileAutosaveMinutes, text);
        EXPECT_EQ(ReadAutosaveMinutes(m_profile), expected) << ToUtf8(text);
    }
}

TEST_F(AutosaveTest, TwoWindowsWithTheSameDrawingKeepFilesOfTheirOwn) {
    CVelmarCADDoc other;
    other.OnNewDocument();
    const fs::path plan = m_temp / "plan.NorvoDWG";
    m_document.SetPathName(plan);
    other.SetPathName(plan);
    Draw(m_document, 1);
    Draw(other, 7);
    CAutosave first(m_folder, 5, m_timers, m_prompts);
    CAutosave second(m_folder, 5, m_timers, m_prompts);
    first.Watch(&m_document);
    second.Watch(&other);
    first.SaveNow();
    second.SaveNow();
    first.Flush();
    second.Flush();
    EXPECT_NE(first.CurrentFile(), second.CurrentFile());
    EXPECT_EQ(ReadRecoveryFile(first.CurrentFile()).drawing, NativeDrawingBytes(m_document));
    EXPECT_EQ(ReadRecoveryFile(second.CurrentFile()).drawing, NativeDrawingBytes(other));
    // Both run: neither is offered to a third start.
    EXPECT_TRUE(ScanRecoveryFolder(m_folder).empty());
}

TEST_F(AutosaveTest, AFullDiskFailsQuietlyWithOneMessageASession) {
    Draw(m_document, 500);
    CAutosave autosave(m_folder, 5, m_timers, m_prompts);
    autosave.Watch(&m_document);
    {
        // Files may grow only this far: every write fails as on a full disk.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 3; ++i) {
            Draw(m_document, 1, 100 + i);
            autosave.SaveNow();
            autosave.Flush();
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    ASSERT_EQ(m_prompts.records().size(), 1u);
    EXPECT_NE(m_prompts.records()[0].text.find(u"could not be saved for recovery"),
              std::u16string::npos);
    EXPECT_NE(m_prompts.records()[0].text.find(FromUtf8(m_folder.string())), std::u16string::npos);
    // Nothing half written is left, and the drawing itself is untouched.
    EXPECT_TRUE(RecoveryFiles(m_folder).empty());
    EXPECT_EQ(m_document.Entities().CountLive(), 503);
    EXPECT_TRUE(m_document.IsModified());
    // Space again: the next copy is written, without another message.
    autosave.SaveNow();
    autosave.Flush();
    EXPECT_EQ(ReadRecoveryFile(autosave.CurrentFile()).status,
              CRecoveryContent::Status::readable);
    EXPECT_EQ(m_prompts.records().size(), 1u);
}

TEST_F(AutosaveTest, RecoveringOpensTheDrawingModifiedUnderItsOwnNameAndSaveWritesTheUsersFile) {
    const fs::path plan = m_temp / "plan.NorvoDWG";
    std::vector<uint8_t> autosaved;
    {
        CAutosave crashed(m_folder, 5, m_timers, m_prompts);
        m_document.SetPathName(plan);
        Draw(m_document, 6);
        crashed.Watch(&m_document);
        crashed.SaveNow();
        crashed.Flush();
        autosaved = ReadRecoveryFile(crashed.CurrentFile()).drawing;
        // The run ends without a clean close: its copy stays, as after a crash.
    }
    ASSERT_FALSE(autosaved.empty());
    CAutosave autosave(m_folder, 5, m_timers, m_prompts);
    CVelmarCADApp& app = Start(autosave);
    AnswerRecovery([](CRecoveryDialog& dialog) { dialog.OnRecover(); });
    ASSERT_TRUE(app.OfferRecovery());
    ASSERT_EQ(m_offered.size(), 1u);
    EXPECT_EQ(m_offered[0].find(FromUtf8(plan.string()) + u", "), 0u);
    EXPECT_EQ(NativeDrawingBytes(app.Document()), autosaved);
    EXPECT_TRUE(app.Document().IsModified());
    EXPECT_EQ(app.Document().GetPathName(), plan);
    EXPECT_EQ(m_face.titles.back(), u"plan.NorvoDWG");
    EXPECT_TRUE(m_timers.IsRunning(CAutosave::kAutosaveTimer));
    autosave.Flush();
    // The copy is this run's now: a later start does not offer it while this one runs.
    EXPECT_EQ(RecoveryFiles(m_folder), std::vector<fs::path>{autosave.CurrentFile()});
    EXPECT_TRUE(ScanRecoveryFolder(m_folder).empty());

    // Save writes the user's file and the copy goes.
    EXPECT_TRUE(app.Frame().RouteCommand(ID_FILE_SAVE));
    autosave.Flush();
    EXPECT_EQ(FileBytes(plan), autosaved);
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_TRUE(RecoveryFiles(m_folder).empty());
}

TEST_F(AutosaveTest, DiscardRemovesLaterKeepsAndUnreadableFilesCannotBeRecovered) {
    ASSERT_TRUE(MakeRecoveryFolder(m_folder));
    Draw(m_document, 2);
    const std::vector<uint8_t> drawing = NativeDrawingBytes(m_document);
    WriteBytes(m_folder / "1.a-0.NorvoRecovery", RecoveryFileBytes({"", "one", 2000}, drawing));
    WriteBytes(m_folder / "1.a-1.NorvoRecovery", RecoveryFileBytes({"", "two", 1000}, drawing));
    WriteBytes(m_folder / "2.b-0.NorvoRecovery", {'b', 'a', 'd'});
    CAutosave autosave(m_folder, 5, m_timers, m_prompts);
    CVelmarCADApp& app = Start(autosave);

    // Later keeps all three.
    AnswerRecovery([](CRecoveryDialog& dialog) { dialog.OnLater(); });
    EXPECT_FALSE(app.OfferRecovery());
    EXPECT_EQ(m_offered.size(), 3u);
    EXPECT_EQ(RecoveryFiles(m_folder).size(), 3u);

    // The unreadable one refuses Recover with a message, and Discard removes it and the newest.
    AnswerRecovery([](CRecoveryDialog& dialog) {
        dialog.Select(2);
        EXPECT_FALSE(dialog.CanRecover());
        dialog.OnRecover();
        EXPECT_FALSE(dialog.IsEnded());
        dialog.OnDiscard();
        dialog.Select(0);
        dialog.OnDiscard();
        dialog.OnLater();
    });
    EXPECT_FALSE(app.OfferRecovery());
    EXPECT_EQ(m_offered[2], u"2.b-0.NorvoRecovery (unreadable)");
    ASSERT_EQ(m_prompts.records().size(), 1u);
    EXPECT_NE(m_prompts.records()[0].text.find(u"cannot be recovered"), std::u16string::npos);
    EXPECT_EQ(RecoveryFiles(m_folder), std::vector<fs::path>{m_folder / "1.a-1.NorvoRecovery"});
    EXPECT_TRUE(app.Document().Entities().IsEmpty());

    // Discarding the last one ends the dialog; nothing is shown after.
    AnswerRecovery([](CRecoveryDialog& dialog) { dialog.OnDiscard(); });
    EXPECT_FALSE(app.OfferRecovery());
    EXPECT_TRUE(RecoveryFiles(m_folder).empty());
    const size_t shown = m_dialogs.Shown().size();
    EXPECT_FALSE(app.OfferRecovery());
    EXPECT_EQ(m_dialogs.Shown().size(), shown);
}

TEST_F(AutosaveTest, AKilledRunIsRecoveredAsAutosavedAndACleanExitLeavesNothing) {
    // The run in a child process: edits, an autosave, then it waits to be killed or, asked
    // to end cleanly, closes the drawing (declining to save it) and exits.
    const auto run = [this](bool killed, int lines) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            auto autosave = std::make_unique<CAutosave>(m_folder, 5, m_timers, m_prompts);
            CVelmarCADApp& app = Start(*autosave);
            Draw(app.Document(), lines);
            autosave->NoteChange();
            if (!m_timers.Fire(CAutosave::kAutosaveTimer)) ::_exit(3);
            autosave->Flush();
            if (!fs::exists(autosave->CurrentFile())) ::_exit(5);
            if (!killed) {
                m_prompts.Answer(MessageAnswer::no);  // "Save changes to ...?"
                app.Exit();
                // The program's end: the application, then the autosave, which waits.
                m_app.reset();
                autosave.reset();
            }
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
            if (killed) ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        if (killed) ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    };

    // Both runs before this process starts a thread of its own, which a child of fork lacks.
    const int killedStatus = run(true, 40);
    ASSERT_TRUE(WIFSIGNALED(killedStatus) && WTERMSIG(killedStatus) == SIGKILL);
    const std::vector<fs::path> left = RecoveryFiles(m_folder);
    const int cleanStatus = run(false, 12);
    ASSERT_TRUE(WIFEXITED(cleanStatus) && WEXITSTATUS(cleanStatus) == 0);
    // The clean run took its copy with it; the killed run's stays.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(RecoveryFiles(m_folder), left);
    const std::vector<uint8_t> autosaved = ReadRecoveryFile(left[0]).drawing;
    ASSERT_FALSE(autosaved.empty());
    {
        CAutosave autosave(m_folder, 5, m_timers, m_prompts);
        CVelmarCADApp& app = Start(autosave);
        AnswerRecovery([](CRecoveryDialog& dialog) { dialog.OnRecover(); });
        ASSERT_TRUE(app.OfferRecovery());
        EXPECT_EQ(m_offered.size(), 1u);
        EXPECT_EQ(NativeDrawingBytes(app.Document()), autosaved);
        EXPECT_EQ(app.Document().Entities().CountLive(), 40);
        // A clean end: this run declines the changes, and nothing is left to offer.
        m_prompts.Answer(MessageAnswer::no);
        app.Exit();
        m_app.reset();
    }
    EXPECT_TRUE(ScanRecoveryFolder(m_folder).empty());
    EXPECT_TRUE(RecoveryFiles(m_folder).empty());
}

// A script's run that ends without saving leaves its copy as a crash would; the next run
// recovers it, and Save writes the drawing and removes the copy.
TEST_F(AutosaveTest, ScriptsRecoverWhatAnEarlierRunLeft) {
    const std::string first =
        "command line\ntap 20 20\ntap 100 20\nbutton stop\nsave-as plan.NorvoDWG\n"
        "command line\ntap 20 40\ntap 100 40\nbutton stop\n"
        "autosave\n"
        "# This run's own copy is never offered while it runs.\n"
        "check recovery 0\n";
    const std::string second =
        "check recovery 1\nrecovery recover 1\ncheck entities 2\ncheck modified yes\n"
        "save\ncheck modified no\ncheck recovery 0\n";
    const std::string nothing = "recovery later\n";
    std::ofstream(m_temp / "first.script") << first;
    std::ofstream(m_temp / "second.script") << second;
    std::ofstream(m_temp / "nothing.script") << nothing;
    const fs::path before = fs::current_path();
    fs::current_path(m_temp.path());
    std::ostringstream err;
    EXPECT_EQ(RunScriptFile("first.script", 240, 320, err), 0) << err.str();
    EXPECT_EQ(RecoveryFiles(m_folder).size(), 1u);
    EXPECT_EQ(RunScriptFile("second.script", 240, 320, err), 0) << err.str();
    EXPECT_TRUE(RecoveryFiles(m_folder).empty());
    // Nothing to offer: no dialog takes the answer.
    EXPECT_NE(RunScriptFile("nothing.script", 240, 320, err), 0);
    fs::current_path(before);
    CVelmarCADDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(m_temp / "plan.NorvoDWG", m_prompts));
    EXPECT_EQ(saved.Entities().CountLive(), 2);
    EXPECT_NE(err.str().find("no dialog took"), std::string::npos) << err.str();
}
