// The platform's document base: path, title, modified flag, New, and the open and save
// steps with their failure reports.
#include "platform/document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Stores one dword; loading can be made to fail with a chosen archive error.
class CCountingDocument : public CDocument {
public:
    void DeleteContents() override {
        // Counted so that the tests can tell how often, and so at which steps, the base class
        // clears the document.
        ++deleted;
        value = 0;
    }
    void Serialize(CArchive& archive) override {
        if (archive.IsStoring()) {
            // Thrown before a byte is written, so a failing save has produced no output of its
            // own.
            if (failStoring) throw CArchiveException(CArchiveException::generic);
            archive.WriteDword(value);
        } else {
            value = archive.ReadDword();
            // Thrown after value has been set, so a failed load leaves a half-loaded document
            // behind, and the tests can see whether the base class clears it.
            if (loadFailure) throw CArchiveException(*loadFailure);
        }
    }

    int deleted = 0;
    uint32_t value = 0;
    bool failStoring = false;
    // Empty means that loading fails only if the file itself is too short.
    std::optional<CArchiveException::Cause> loadFailure;
};

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Document, PathGivesTheTitleAndNewClearsEverything) {
    CCountingDocument document;
    document.SetPathName("/data/Pl\xC3\xA4ne/house.NorvoDWG");
    document.SetModifiedFlag(true);
    // The title is the last part of the path with its extension, turned from UTF-8 into UTF-16.
    EXPECT_EQ(document.GetTitle(), u"house.NorvoDWG");
    EXPECT_TRUE(document.IsModified());

    // A new document clears its contents once and drops the flag, the path and the title with it.
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.deleted, 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_EQ(document.GetTitle(), u"");

    document.SetPathName("/data/\xC3\xA9t\xC3\xA9.dxf");
    EXPECT_EQ(document.GetTitle(), u"\u00E9t\u00E9.dxf");
}

TEST(Document, SaveThenOpenTakesThePathAndClearsTheModifiedFlag) {
    const CTempFolder folder;
    CScriptedPrompts prompts;
    CCountingDocument saved;
    // Four different bytes, none of them zero: the stored order 01 02 03 04 is visible, and the
    // literal compared below is not cut short at a null.
    saved.value = 0x04030201;
    saved.SetModifiedFlag(true);
    ASSERT_TRUE(saved.OnSaveDocument(folder / "plan.NorvoDWG", prompts));
    EXPECT_FALSE(saved.IsModified());
    EXPECT_EQ(saved.GetTitle(), u"plan.NorvoDWG");
    EXPECT_EQ(ReadBytes(folder / "plan.NorvoDWG"), std::string("\x01\x02\x03\x04"));

    CCountingDocument opened;
    // Stale contents and a set flag, so the checks below fail if opening leaves either in place.
    opened.value = 7;
    opened.SetModifiedFlag(true);
    ASSERT_TRUE(opened.OnOpenDocument(folder / "plan.NorvoDWG", prompts));
    EXPECT_EQ(opened.value, 0x04030201u);
    EXPECT_EQ(opened.deleted, 1);
    EXPECT_FALSE(opened.IsModified());
    EXPECT_EQ(opened.GetPathName(), folder / "plan.NorvoDWG");
    // Success is silent; the prompts are for failures.
    EXPECT_TRUE(prompts.records().empty());
}

TEST(Document, FailedOpensReportTheirCauseAndLeaveTheDocumentCleared) {
    const CTempFolder folder;
    // Half a dword, so ReadDword runs into the end without a forced failure. The whole file next
    // to it loads, and its cases then throw the chosen cause.
    WriteBytes(folder / "short.NorvoDWG", "\x01\x02");
    WriteBytes(folder / "whole.NorvoDWG", "\x01\x02\x03\x04");
    struct Case {
        const char* file;
        std::optional<CArchiveException::Cause> failure;
        std::u16string message;
    };
    // The first line of a message depends on the cause and may name the file; the second describes
    // the damage. A generic cause falls back to the plain "Failed to open document."
    const Case cases[] = {
        {"short.NorvoDWG", {},
         u"An attempt was made to access short.NorvoDWG past its end.\nDamaged (ends too early)."},
        {"whole.NorvoDWG", CArchiveException::badClass,
         u"whole.NorvoDWG contained an unexpected object.\nDamaged (unexpected object)."},
        {"whole.NorvoDWG", CArchiveException::badIndex,
         u"whole.NorvoDWG has a bad format.\nDamaged (bad format)."},
        {"whole.NorvoDWG", CArchiveException::generic, u"Failed to open document.\nDamaged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CScriptedPrompts prompts;
        CCountingDocument document;
        document.SetPathName("/earlier/path.NorvoDWG");
        document.loadFailure = c.failure;
        EXPECT_FALSE(document.OnOpenDocument(folder / c.file, prompts));
        ASSERT_EQ(prompts.records().size(), 1u);
        EXPECT_EQ(prompts.records()[0].text, c.message);
        // In the whole.NorvoDWG cases Serialize had already set 0x04030201, so zero here shows
        // that the contents were cleared after the failure too.
        EXPECT_EQ(document.value, 0u);
        EXPECT_EQ(document.deleted, 2);  // before reading, and after the failure
        // The path is taken only from an open that succeeds; the earlier one stays.
        EXPECT_EQ(document.GetPathName(), fs::path("/earlier/path.NorvoDWG"));
    }
}

TEST(Document, AFileThatCannotBeOpenedLeavesTheDocumentAlone) {
    const CTempFolder folder;
    // A FIFO is no drawing; opening it must not wait for a writer.
    ASSERT_EQ(::mkfifo((folder / "pipe.NorvoDWG").c_str(), 0644), 0);
    for (const auto& [name, cause] : {std::pair{"missing.NorvoDWG", u"No such file."},
                                      std::pair{"pipe.NorvoDWG", u"Permission denied."}}) {
        SCOPED_TRACE(name);
        CScriptedPrompts prompts;
        CCountingDocument document;
        document.value = 9;
        EXPECT_FALSE(document.OnOpenDocument(folder / name, prompts));
        // The file must be opened before the old contents are deleted; in the other order a
        // mistyped name would cost the user the current drawing.
        EXPECT_EQ(document.value, 9u);
        EXPECT_EQ(document.deleted, 0);
        ASSERT_EQ(prompts.records().size(), 1u);
        EXPECT_EQ(prompts.records()[0].text, u"Failed to open document.\n" + std::u16string(cause));
    }
}

TEST(Document, AFailedSaveKeepsTheEarlierFileAndReportsIt) {
    const CTempFolder folder;
    WriteBytes(folder / "plan.NorvoDWG", "earlier drawing");
    CScriptedPrompts prompts;
    CCountingDocument document;
    document.failStoring = true;
    document.SetModifiedFlag(true);
    EXPECT_FALSE(document.OnSaveDocument(folder / "plan.NorvoDWG", prompts));
    // Serialize threw during the save, and the old file must survive that. Truncating the target
    // before storing would already have lost it.
    EXPECT_EQ(ReadBytes(folder / "plan.NorvoDWG"), "earlier drawing");
    // The changes are still unsaved, so the flag must stay set, and the document does not take the
    // path it failed to write.
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.GetPathName().empty());

    // Storing works from here on, so the next two refusals come from the target path.
    document.failStoring = false;
    EXPECT_FALSE(document.OnSaveDocument(folder / "no such folder" / "plan.NorvoDWG", prompts));
    // A FIFO is no file to replace.
    ASSERT_EQ(::mkfifo((folder / "pipe.NorvoDWG").c_str(), 0644), 0);
    EXPECT_FALSE(document.OnSaveDocument(folder / "pipe.NorvoDWG", prompts));
    ASSERT_EQ(prompts.records().size(), 3u);
    // The platform's text, then the cause: the writer's own words, or the system's reason.
    EXPECT_EQ(prompts.records()[0].text, u"Failed to save document.\nIt cannot be stored.");
    EXPECT_EQ(prompts.records()[1].text, u"The folder " + FromUtf8((folder / "no such folder").string()) +
                                             u" does not exist.\nNo such directory.");
    EXPECT_EQ(prompts.records()[2].text,
              u"Unable to write to pipe.NorvoDWG, it is read-only or opened by someone else.\n"
              u"Permission denied.");
    // The FIFO must still be there: a save that moved a finished file over it would have replaced
    // it.
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.NorvoDWG"));
    // Just plan.NorvoDWG and the FIFO. A temporary file left behind by a failed save would make it
    // three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

}  // namespace
