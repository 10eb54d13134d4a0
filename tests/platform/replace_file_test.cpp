// Saving over a file: the old file survives every failure and every signal that ends the
// process, nothing is left behind, and what the target is (a link, a file the user may not
// write, no file at all) is respected.
#include "platform/replace_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/archive_save.h"
#include "platform/exceptions.h"
#include "platform/scripted_prompts.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks that ReplaceFile swaps in new content as a whole or not at all. The caller's callback
// writes to a hidden temporary file in the target's folder, and the target takes the new content
// only after the callback returns. So the tests look at three things after a save: the text under
// the target name, the file's mode or links, and the number of folder entries, which shows a
// leftover. Cases that need another user, a resource limit or a deadly signal run in a forked
// child, which reports through its exit status or a pipe.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as empty, so a match with a non-empty text also proves that
// the file exists.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

auto Writes(const std::string& text) {
    // The text is captured by value, so the callback does not depend on the string built for the
    // call to Writes.
    return [text](CFile& file) { file.Write(text.data(), text.size()); };
}

// Counts direct entries, hidden ones included, so a forgotten temporary file adds one. Files
// inside subfolders are not counted.
long EntriesIn(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}
long EntriesIn(const CTempFolder& folder) {
    return EntriesIn(folder.path());
}

// The hidden temporary file in folder, if there is one.
std::optional<std::string> TemporaryIn(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // directory_iterator skips "." and "..", so a leading dot marks the temporary file as long
        // as the tests make no dot files themselves.
        if (name.front() == '.') return name;
    }
    return std::nullopt;
}

// Runs body in a child process; its result is the child's exit code. Gives the wait status.
int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    // _exit ends the child without running exit handlers or flushing buffers copied from the
    // parent. A gtest failure recorded in the child would be lost with it, so body must tell its
    // result by the number, of which the low 8 bits arrive.
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// 0 when saving "new" to path is refused as access denied.
int RefusedAsAccessDenied(const fs::path& path) {
    try {
        ReplaceFile(path, Writes("new"));
    } catch (const CFileException& e) {
        return e.cause() == CFileException::accessDenied ? 0 : 1;
    }
    // Reached only when the save went through, which callers report apart from a wrong cause.
    return 2;
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneKeepingItsModeAndGroup) {
    const CTempFolder folder;
    const fs::path path = folder / "plan.NorvoDWG";
    // A new file should get 0666 less the mask: with 027 that is 0640. The mask belongs to the
    // whole process, so it is put back right after the save.
    const mode_t mask = ::umask(027);
    ReplaceFile(path, Writes("first"));
    ::umask(mask);
    EXPECT_EQ(ReadText(path), "first");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));

    // The usual mask would not produce 0604, so finding it after the save shows that the mode came
    // from the old file.
    fs::permissions(path, fs::perms(0604));
    ReplaceFile(path, Writes("second"));
    EXPECT_EQ(ReadText(path), "second");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0604));
    EXPECT_EQ(EntriesIn(folder), 1);

    // The group stays where the user may give it (the superuser may give any).
    if (::geteuid() == 0) {
        // A new file normally gets the group of the process, so group 65534 after the save must
        // have been carried over.
        ASSERT_EQ(::chown(path.c_str(), 0, 65534), 0);
        ReplaceFile(path, Writes("third"));
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_gid, 65534u);
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0604));
    }
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAsItWas) {
    const CTempFolder folder;
    const fs::path path = folder / "plan.NorvoDWG";
    WriteText(path, "the user's drawing");
    // The callback fails after part of the data is written, and its exception must reach the
    // caller with its type unchanged.
    EXPECT_THROW(ReplaceFile(path,
                             [](CFile& file) {
                                 file.Write("half", 4);
                                 throw CArchiveException(CArchiveException::generic);
                             }),
                 CArchiveException);
    EXPECT_EQ(ReadText(path), "the user's drawing");
    EXPECT_EQ(EntriesIn(folder), 1) << "the temporary file was left behind";
}

TEST(ReplaceFile, FailuresOfTheFileSystemAreFileExceptions) {
    const CTempFolder folder;
    // No folder to put the file in.
    try {
        ReplaceFile(folder / "missing" / "plan.NorvoDWG", Writes("x"));
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.cause(), CFileException::fileNotFound);
    }
    // No file name at all: nothing is made, not even a hidden file in the folder.
    for (const fs::path& unnamed : {folder / "sub/", fs::path()}) {
        try {
            ReplaceFile(unnamed, Writes("x"));
            ADD_FAILURE() << "no exception for " << unnamed;
        } catch (const CFileException& e) {
            EXPECT_EQ(e.osError(), EINVAL) << unnamed;
        }
    }
    EXPECT_EQ(EntriesIn(folder), 0);
    // The name is taken by a folder, which a file cannot replace.
    fs::create_directories(folder / "plan.NorvoDWG" / "inside");
    EXPECT_THROW(ReplaceFile(folder / "plan.NorvoDWG", Writes("x")), CFileException);
    EXPECT_TRUE(fs::is_directory(folder / "plan.NorvoDWG" / "inside"));
    EXPECT_EQ(EntriesIn(folder), 1);
}

TEST(ReplaceFile, RefusesATargetThatIsNoRegularFileOrThatTheUserMayNotWrite) {
    const CTempFolder folder;
    const fs::path fifo = folder / "pipe.NorvoDWG";
    // Renaming over a pipe would succeed and destroy it, and opening it for writing would wait for
    // a reader. It has to be refused by its type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(RefusedAsAccessDenied(fifo), 0);
    EXPECT_TRUE(fs::is_fifo(fifo));

    // Not writable for the user, in a folder where anyone may make files: rename alone would
    // replace it. The superuser may write anything, so the save runs as another user then.
    const fs::path locked = folder / "locked.NorvoDWG";
    WriteText(locked, "the owner's drawing");
    // The superuser owns the file at 0644, which the other user may read but not write. An
    // ordinary user stays the owner, so the write bit has to go: 0444.
    fs::permissions(locked, fs::perms(::geteuid() == 0 ? 0644 : 0444));
    fs::permissions(folder.path(), fs::perms(0777));
    const int status = RunInChild([&locked] {
        // The groups are dropped before the user, because after setuid the process no longer has
        // the right to change them. Exit code 3 means that the switch failed.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 3;
        }
        return RefusedAsAccessDenied(locked);
    });
    ASSERT_TRUE(WIFEXITED(status));
    // The skip leaves the test here, so the checks below run only when the child really tried to
    // save.
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no other user to save as";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another cause, 2: saved";
    EXPECT_EQ(ReadText(locked), "the owner's drawing");
    // The two entries are the pipe and the locked file.
    EXPECT_EQ(EntriesIn(folder), 2) << "the temporary file was left behind";
}

TEST(ReplaceFile, SavesThroughSymbolicLinksToTheFileTheyName) {
    const CTempFolder folder;
    fs::create_directories(folder / "real");
    WriteText(folder / "real" / "plan.NorvoDWG", "old");
    fs::permissions(folder / "real" / "plan.NorvoDWG", fs::perms(0600));
    // A chain of relative links, each read from its own folder.
    fs::create_symlink("real/plan.NorvoDWG", folder / "second");
    fs::create_symlink("second", folder / "first");
    // The path runs from first to second to real/plan.NorvoDWG. Renaming over "first" would turn
    // the link into a file and leave the drawing old.
    ReplaceFile(folder / "first", Writes("new"));
    EXPECT_EQ(fs::read_symlink(folder / "first"), "second");
    EXPECT_EQ(fs::read_symlink(folder / "second"), "real/plan.NorvoDWG");
    EXPECT_EQ(ReadText(folder / "real" / "plan.NorvoDWG"), "new");
    EXPECT_EQ(fs::status(folder / "real" / "plan.NorvoDWG").permissions(), fs::perms(0600));
    // The temporary file must be gone from the folder of the final target too, not just from the
    // one that holds the links.
    EXPECT_EQ(EntriesIn(folder / "real"), 1);

    // A link to a file not made yet makes that file.
    fs::create_symlink(folder / "real" / "later.NorvoDWG", folder / "later");
    // The link points at nothing yet, so a plain existence check, which follows links, would say
    // that there is no file here.
    ReplaceFile(folder / "later", Writes("made"));
    EXPECT_TRUE(fs::is_symlink(folder / "later"));
    EXPECT_EQ(ReadText(folder / "real" / "later.NorvoDWG"), "made");

    // Links that name each other lead to no file.
    fs::create_symlink("loopB", folder / "loopA");
    fs::create_symlink("loopA", folder / "loopB");
    // Following the links without a limit would never end; the save must give up with an
    // exception.
    EXPECT_THROW(ReplaceFile(folder / "loopA", Writes("x")), CFileException);
    EXPECT_TRUE(fs::is_symlink(folder / "loopA"));
    // The six entries are real, first, second, later, loopA and loopB.
    EXPECT_EQ(EntriesIn(folder), 6);
}

TEST(ReplaceFile, OtherHardLinksKeepTheEarlierContent) {
    const CTempFolder folder;
    WriteText(folder / "plan.NorvoDWG", "old");
    fs::create_hard_link(folder / "plan.NorvoDWG", folder / "copy.NorvoDWG");
    // Both names share one file until the save. A rename gives plan.NorvoDWG a new file and leaves
    // copy.NorvoDWG with the old one, whose link count no longer includes plan; writing in place
    // would change both.
    ReplaceFile(folder / "plan.NorvoDWG", Writes("new"));
    EXPECT_EQ(ReadText(folder / "plan.NorvoDWG"), "new");
    EXPECT_EQ(ReadText(folder / "copy.NorvoDWG"), "old");
    EXPECT_EQ(fs::hard_link_count(folder / "plan.NorvoDWG"), 1u);
}

TEST(ReplaceFile, TemporaryNamesOfLongFileNamesStayWithinTheLimit) {
    std::string accented;
    for (int i = 0; i < 125; ++i) accented += "\xC3\xA9";  // 250 bytes of two-byte characters
    // Two dots and six characters add 8 bytes to the name, and 250 + 8 = 258 is over the limit of
    // 255 on Linux. At most 247 bytes can be kept, and in the accented name that is the middle of
    // a character, so the cut has to move back to 246 or less.
    for (const std::string& name : {std::string(241, 'a') + ".NorvoDWG", accented}) {
        ASSERT_EQ(name.size(), 250u);
        const CTempFolder folder;
        std::optional<std::string> temporary;
        ReplaceFile(folder / name, [&](CFile& file) {
            // The name can be seen only from inside the callback, because the temporary file is
            // gone once ReplaceFile returns.
            temporary = TemporaryIn(folder.path());
            file.Write("x", 1);
        });
        ASSERT_TRUE(temporary.has_value());
        EXPECT_LE(temporary->size(), size_t{NAME_MAX});
        // ".", a part of the name cut between characters, ".", six unique characters.
        const std::string kept = temporary->substr(1, temporary->size() - 8);
        EXPECT_EQ(name.substr(0, kept.size()), kept);
        // UTF-8 bytes of the form 10xxxxxx continue a character. If the first byte cut off is one
        // of them, its character was split.
        EXPECT_NE(name[kept.size()] & 0xC0, 0x80) << "cut inside a character";
        EXPECT_EQ(ReadText(folder / name), "x");
        EXPECT_EQ(EntriesIn(folder), 1);
    }
}

TEST(ReplaceFile, ASignalThatEndsTheProcessDuringASaveRemovesTheTemporaryFile) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // An ignored signal ends nothing (nohup and background jobs ignore some).
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        // The child would inherit the ignored signal and wait in vain until the alarm ended it.
        if (current.sa_handler == SIG_IGN) continue;
        const CTempFolder folder;
        const fs::path path = folder / "plan.NorvoDWG";
        WriteText(path, "the user's drawing");
        // The pipe tells the parent that the child is in the middle of its save, so the signal
        // cannot come too early.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::alarm(20);  // ends the child should the signal not
            ReplaceFile(path, [&](CFile& file) {
                const std::vector<char> part(1 << 20, 'x');
                file.Write(part.data(), part.size());
                if (::write(ready[1], "!", 1) != 1) ::_exit(1);
                // pause returns when a signal handler does, so the loop keeps the child inside the
                // save until a signal ends it.
                for (;;) ::pause();
            });
            ::_exit(2);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own writing end, so if the child dies early the read returns 0
        // instead of waiting forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never wrote";
        ::close(ready[0]);
        // The temporary file must be there before the signal, or its absence afterwards would
        // prove nothing.
        EXPECT_TRUE(TemporaryIn(folder.path()).has_value());
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must die of the signal itself. Cleaning up and then leaving through exit would
        // fail here, and an end by the alarm would fail on the next line, with SIGALRM.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(ReadText(path), "the user's drawing");
        EXPECT_EQ(EntriesIn(folder), 1) << "the temporary file was left behind";
    }
}

TEST(ReplaceFile, AChildProcessEndedDuringASaveLeavesTheParentsTemporaryFile) {
    const CTempFolder folder;
    const fs::path path = folder / "plan.NorvoDWG";
    // A fork inside the callback copies the parent's memory and signal handlers, so the child
    // holds all that the parent knew about the temporary file. Its end must not undo a save that
    // is the parent's.
    ReplaceFile(path, [&](CFile& file) {
        file.Write("new", 3);
        int ready[2];
        // This assertion returns from the callback only, so ReplaceFile would still go on to
        // finish the save.
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(20);
            if (::write(ready[1], "!", 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        // Checked while the callback is still running, because afterwards the temporary file is
        // gone in any case.
        EXPECT_TRUE(TemporaryIn(folder.path()).has_value()) << "the child removed it";
    });
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(EntriesIn(folder), 1);
}

// The names in folder.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The hidden temporary file that a save of path leaves when SIGKILL ends it midway, which no
// handler sees; empty if the save did not start.
std::string LeftByAKilledSave(const fs::path& path) {
    const std::set<std::string> before = NamesIn(path.parent_path());
    int ready[2];
    if (::pipe(ready) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::alarm(20);  // ends the child should the kill not
        ReplaceFile(path, [&](CFile& file) {
            file.Write("part", 4);
            if (::write(ready[1], "!", 1) != 1) ::_exit(1);
            for (;;) ::pause();
        });
        ::_exit(2);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (const std::string& name : NamesIn(path.parent_path())) {
        if (started && !before.contains(name)) return name;
    }
    return {};
}

// Sets the time the file was last written to seconds ago.
void WrittenAgo(const fs::path& path, int seconds) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// What a save killed with SIGKILL left goes with the next save of the same file: only our own
// name for that file, only a regular file of ours, only once no save has written it for a
// minute.
TEST(ReplaceFile, TheNextSaveRemovesWhatAKilledSaveOfTheFileLeft) {
    const CTempFolder folder;
    const fs::path path = folder / "plan.NorvoDWG";
    WriteText(path, "the user's drawing");
    // Killed saves find nothing old enough to remove before they are aged.
    const std::string stale = LeftByAKilledSave(path);
    const std::string fresh = LeftByAKilledSave(path);
    const std::string otherFile = LeftByAKilledSave(folder / "other.NorvoDWG");
    // Named as ours but no regular file of ours alone: a folder, a link, a file with two names.
    const std::string asFolder = LeftByAKilledSave(path);
    const std::string asLink = LeftByAKilledSave(path);
    const std::string linked = LeftByAKilledSave(path);
    for (const std::string& name : {stale, fresh, otherFile, asFolder, asLink, linked})
        ASSERT_FALSE(name.empty());
    fs::remove(folder / asFolder);
    fs::create_directory(folder / asFolder);
    fs::remove(folder / asLink);
    fs::create_symlink(folder / linked, folder / asLink);
    fs::create_hard_link(folder / linked, folder / "kept.NorvoDWG");
    // The user's own hidden files that look alike.
    const std::vector<std::string> users = {".plan.NorvoDWG.backup", ".plan.NorvoDWG.old",
                                            ".plan.NorvoDWG.", ".plan.NorvoDWG.copy1"};
    for (const std::string& name : users) WriteText(folder / name, "the user's");
    for (const std::string& name : {stale, otherFile, asFolder, asLink, linked})
        WrittenAgo(folder / name, 120);
    WrittenAgo(folder / fresh, 30);
    for (const std::string& name : users) WrittenAgo(folder / name, 3600);
    const long before = EntriesIn(folder);

    ReplaceFile(path, Writes("new"));
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_FALSE(fs::exists(folder / stale));
    EXPECT_EQ(EntriesIn(folder), before - 1);
    for (const std::string& name : {fresh, otherFile, asFolder, linked})
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_symlink(folder / asLink));
    for (const std::string& name : users) EXPECT_EQ(ReadText(folder / name), "the user's");
}

TEST(ReplaceFile, TheFileSizeLimitFailsTheSaveWithItsMessage) {
    const CTempFolder folder;
    const fs::path path = folder / "plan.NorvoDWG";
    WriteText(path, "the user's drawing");
    const int status = RunInChild([&path] {
        const rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        CScriptedPrompts prompts;
        const bool saved = SaveThroughArchive(
            path,
            [](CArchive& archive) {
                const std::vector<uint8_t> picture(1 << 20, 7);
                archive.WriteBytes(picture.data(), picture.size());
            },
            prompts);
        if (saved) return 1;
        return prompts.records().size() == 1 &&
                       prompts.records()[0].text == u"Failed to save document.\nFile too large."
                   ? 0
                   : 2;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved, 2: another message";
    EXPECT_EQ(ReadText(path), "the user's drawing");
    EXPECT_EQ(EntriesIn(folder), 1) << "the temporary file was left behind";
}

}  // namespace
