// The undo limits the profile gives each document: defaults, values out of range brought into
// it, the document taking them, and writing back only what changed.
#include "commands/undo_limits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/profile_store.h"
#include "platform/utf16.h"
#include "tests/platform/temp_folder.h"

namespace {

TEST(UndoLimits, TheProfileGivesTheLevelsAndTheMemoryWithinTheirRanges) {
    struct Case {
        const char* profileText;
        size_t levels;
        size_t megabytes;
    };
    const Case cases[] = {
        {"", 100, 256},
        {"[SETTINGS]\nUndoLevels=1\nUndoMegabytes=8\n", 1, 8},
        {"[settings]\nundolevels=250\n", 250, 256},
        {"[SETTINGS]\nUndoLevels=0\nUndoMegabytes=-5\n", 1, 1},
        {"[SETTINGS]\nUndoLevels=999999999\nUndoMegabytes=999999999\n", CUndoJournal::kMaxLevels,
         size_t{kMaxUndoMegabytes}},
        {"[SETTINGS]\nUndoLevels=many\nUndoMegabytes=\n", 100, 256},
    };
    const CTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profileText);
        const auto path = folder / "profile.ini";
        std::ofstream(path) << c.profileText;
        const CProfileStore profile(path);
        CVelmarCADDoc doc;
        ApplyUndoLimits(profile, doc.Journal());
        EXPECT_EQ(doc.Journal().levels(), c.levels);
        EXPECT_EQ(doc.Journal().maxBytes(), c.megabytes << 20);
    }
}

// A limit left as the profile gives it is not written, so a profile without the key keeps
// following the default; a changed one is read back at the next start.
TEST(UndoLimits, WritingKeepsOnlyTheLimitsThatDifferFromTheProfile) {
    struct Case {
        const char* profileText;
        CUndoLimits written;
        const char* levelsKept;     // the value in the file afterwards, "" when none
        const char* megabytesKept;
    };
    const Case cases[] = {
        {"", {100, size_t{256} << 20}, "", ""},
        {"", {5, size_t{256} << 20}, "5", ""},
        {"[SETTINGS]\nUndoLevels=0\n", {1, size_t{9} << 20}, "0", "9"},
        {"[SETTINGS]\nUndoLevels=30\nUndoMegabytes=4\n", {100, size_t{256} << 20}, "100", "256"},
    };
    const CTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profileText);
        const auto path = folder / "profile.ini";
        std::ofstream(path) << c.profileText;
        CProfileStore profile(path);
        EXPECT_TRUE(WriteUndoLimits(profile, c.written));
        EXPECT_EQ(ToUtf8(profile.GetProfileString(u"SETTINGS", kProfileUndoLevels)), c.levelsKept);
        EXPECT_EQ(ToUtf8(profile.GetProfileString(u"SETTINGS", kProfileUndoMegabytes)),
                  c.megabytesKept);
        const CUndoLimits read = ReadUndoLimits(profile);
        EXPECT_EQ(read.levels, c.written.levels);
        EXPECT_EQ(read.bytes, c.written.bytes);
    }
}

}  // namespace
