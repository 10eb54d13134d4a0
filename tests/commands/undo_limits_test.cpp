// The undo limits the profile gives each document: defaults, values out of range brought into
// it, and the application's document taking them.
#include "app/undo_limits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/profile_store.h"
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

}  // namespace
