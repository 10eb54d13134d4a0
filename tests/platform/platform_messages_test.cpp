// The platform's texts for failed opens and saves.
#include "platform/platform_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Pins the exact wording users see when a file cannot be opened or saved. Two functions build full
// sentences for message boxes around a file name, and two give a short cause in narrow text.
// Tables of cases feed each cause through them, so a new cause or a changed wording needs its row
// changed here too.
TEST(PlatformMessages, FixedTexts) {
    EXPECT_EQ(kFailedToOpenDocument, u"Failed to open document.");
    EXPECT_EQ(kFailedToSaveDocument, u"Failed to save document.");
    EXPECT_EQ(kInvalidFileName, u"Invalid filename.");
}

TEST(PlatformMessages, ArchiveFailuresNameTheFile) {
    struct Case {
        CArchiveException::Cause cause;
        std::u16string expected;
    };
    // A generic cause has no sentence of its own and gives the fixed text for a failed open,
    // without the file name.
    const Case cases[] = {
        {CArchiveException::badClass, u"plan.NorvoDWG contained an unexpected object."},
        {CArchiveException::badIndex, u"plan.NorvoDWG has a bad format."},
        {CArchiveException::endOfFile,
         u"An attempt was made to access plan.NorvoDWG past its end."},
        {CArchiveException::tooLarge,
         u"plan.NorvoDWG would need more memory than the program allows."},
        {CArchiveException::generic, u"Failed to open document."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArchiveErrorText(c.cause, u"plan.NorvoDWG"), c.expected) << c.cause;
    }
}

// A save names what stopped it where it knows: the missing folder of the file it tried to
// create, the file the user may not write, a name the file system refuses; otherwise the
// default text.
TEST(PlatformMessages, SaveFailuresSayWhatStoppedThem) {
    struct Case {
        CFileException::Cause cause;
        int osError;
        const char* failedPath;  // where the failed call was made
        std::u16string expected;
    };
    const Case cases[] = {
        {CFileException::accessDenied, EACCES, "/data/plan.dxf",
         u"Unable to write to plan.dxf, it is read-only or opened by someone else."},
        {CFileException::fileNotFound, ENOENT, "/data/missing/plan.dxf",
         u"The folder /data/missing does not exist."},
        // A link followed into a missing folder: the folder where the file was to be made.
        {CFileException::fileNotFound, ENOENT, "/elsewhere/gone/real.dxf",
         u"The folder /elsewhere/gone does not exist."},
        {CFileException::fileNotFound, ENOTDIR, "/data/file/plan.dxf",
         u"The folder /data/file does not exist."},
        {CFileException::generic, ENAMETOOLONG, "/data/plan.dxf", u"Invalid filename."},
        {CFileException::diskFull, ENOSPC, "/data/plan.dxf", u"Failed to save document."},
        {CFileException::generic, 0, "/data/plan.dxf", u"Failed to save document."},
    };
    for (const Case& c : cases) {
        const CFileException e(c.cause, c.failedPath, "create", c.osError);
        EXPECT_EQ(FileSaveErrorText(e, "/data/plan.dxf"), c.expected) << c.failedPath;
    }
}

TEST(PlatformMessages, CausesInAFewWords) {
    using Op = CFileFailure::Operation;
    // osError holds an errno value, with 0 for no reason from the system.
    struct FileCase {
        CFileException::Cause cause;
        int osError;
        Op operation;
        const char* expected;
    };
    // EISDIR and EACCES share the cause accessDenied but give different words, so the system's
    // reason goes before the cause. The operation matters as well: ENOENT names the file on open
    // and the directory on write.
    const FileCase fileCases[] = {
        {CFileException::fileNotFound, ENOENT, Op::open, "no such file"},
        // Creating a file fails with ENOENT only when its folder is missing.
        {CFileException::fileNotFound, ENOENT, Op::write, "no such directory"},
        {CFileException::accessDenied, EISDIR, Op::open, "is a directory"},
        {CFileException::accessDenied, EACCES, Op::write, "permission denied"},
        {CFileException::generic, EIO, Op::open, "input/output error"},
        // Without the system's reason the cause speaks.
        {CFileException::diskFull, 0, Op::write, "no space left on device"},
        {CFileException::endOfFile, 0, Op::open, "ends too early"},
        {CFileException::generic, 0, Op::open, "file error"},
    };
    for (const FileCase& c : fileCases) {
        EXPECT_EQ(FileFailureCause(CFileException(c.cause, "f", {}, c.osError), c.operation),
                  c.expected);
    }
    struct ArchiveCase {
        CArchiveException::Cause cause;
        const char* detail;
        const char* expected;
    };
    // A generic cause gives its detail alone, or "damaged" when the detail is empty. For badClass
    // the detail goes inside the brackets after the kind of damage.
    const ArchiveCase archiveCases[] = {
        {CArchiveException::generic, "not a drawing file", "not a drawing file"},
        {CArchiveException::generic, "", "damaged"},
        {CArchiveException::endOfFile, "", "damaged (ends too early)"},
        {CArchiveException::badClass, "entity layer check",
         "damaged (unexpected object: entity layer check)"},
        {CArchiveException::badIndex, "", "damaged (bad format)"},
    };
    for (const ArchiveCase& c : archiveCases) {
        EXPECT_EQ(ArchiveFailureCause(CArchiveException(c.cause, c.detail)), c.expected);
    }
}

}  // namespace
