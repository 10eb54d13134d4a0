// The sample drawings of examples/: they are what norvocad_make_examples makes now, byte for
// byte, each opens and saves again as the same bytes, the gallery holds every kind of entity
// and its DXF file is what exporting the drawing gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "files/dxf_export.h"
#include "model/element_codes.h"
#include "model/insert_entity.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "tests/files/dxf_peer_files.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Holds the drawings in the examples folder against a fresh run of the tool that makes them,
// against their own bytes after opening and saving, and, for the gallery, against a new DXF
// export. FilesIn gathers names by extension and ReadBytes gives the contents to compare. New
// output goes to a temporary folder, so the committed files are just read. The fixture's scripted
// prompts record the messages raised on the way, and CollectCodes walks nested entities to find
// the kinds a drawing holds.
const fs::path kExamples = fs::path(NORVOCAD_SOURCE_DIR) / "examples";

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A sorted set makes the comparison independent of the order in which the folder lists its files.
// Subfolders are not entered.
std::set<std::string> FilesIn(const fs::path& folder, const std::string& extension) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension) names.insert(entry.path().filename().string());
    }
    return names;
}

std::set<std::string> DrawingsIn(const fs::path& folder) {
    return FilesIn(folder, ".NorvoDWG");
}

class ExamplesTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
    }
    // Clears the process-wide pointer before the fixture's prompts are destroyed.
    void TearDown() override { SetProcessPrompts(nullptr); }

    CScriptedPrompts prompts;
};

TEST_F(ExamplesTest, TheCommittedDrawingsAreWhatTheToolMakesNow) {
    const CTempFolder folder;
    const std::string command =
        std::string("'") + NORVOCAD_MAKE_EXAMPLES + "' '" + folder.path().string() + "'";
    // The quotes keep a path with blanks one argument. A result other than 0 ends the test, as
    // there would be nothing sound to compare.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::set<std::string> made = DrawingsIn(folder.path());
    // Without this, a tool that made nothing would leave little for the loop below to compare.
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made, DrawingsIn(kExamples));
    const std::set<std::string> exports = FilesIn(folder.path(), ".dxf");
    EXPECT_EQ(exports, FilesIn(kExamples, ".dxf"));
    // Adds the DXF names to the drawings, so one loop compares the bytes of both kinds.
    made.insert(exports.begin(), exports.end());
    for (const std::string& name : made) {
        EXPECT_EQ(ReadBytes(folder / name), ReadBytes(kExamples / name))
            << name << " is out of date: build/tools/norvocad_make_examples examples/";
    }
}

TEST_F(ExamplesTest, OpeningAndSavingKeepsTheBytes) {
    for (const std::string& name : DrawingsIn(kExamples)) {
        SCOPED_TRACE(name);
        CVelmarCADDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(kExamples / name, prompts));
        // A new folder for each drawing, so saving does not touch the committed file.
        const CTempFolder folder;
        ASSERT_TRUE(doc.OnSaveDocument(folder / name, prompts));
        EXPECT_EQ(ReadBytes(folder / name), ReadBytes(kExamples / name));
    }
    // The prompts last for the whole test, so one check covers the messages of all the drawings.
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(ExamplesTest, TheGalleryDxfIsTheDrawingExported) {
    // The export reads fonts, for line spacing among other things, so the folder is fixed before
    // the drawing is opened; other fonts could change the bytes or raise a message.
    const CFontFolderScope fonts(NORVOCAD_FONT_FOLDER);
    CVelmarCADDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(kExamples / "entity_gallery.NorvoDWG", prompts));
    const CTempFolder folder;
    ASSERT_TRUE(ExportDxf(doc, folder / "gallery.dxf", prompts));
    KeepForPeerCheck(folder / "gallery.dxf", CountDxfEntities(doc));
    EXPECT_EQ(ReadBytes(folder / "gallery.dxf"), ReadBytes(kExamples / "entity_gallery.dxf"));
    EXPECT_TRUE(prompts.records().empty());
}

// The element codes of the list and of everything the references in it hold.
void CollectCodes(const CEntityList& list, std::set<int>& codes) {
    for (const CDrawEntity* entity : list) {
        codes.insert(entity->GetType());
        // Polylines answer AsInsert as well, and their segments are its children; this is how the
        // codes of line and arc segments get into the set.
        if (const CInsertEntity* reference = entity->AsInsert()) {
            CollectCodes(reference->children, codes);
        }
    }
}

TEST_F(ExamplesTest, EachOpensAndTheGalleryHoldsEveryKindOfEntity) {
    for (const std::string& name : DrawingsIn(kExamples)) {
        SCOPED_TRACE(name);
        CVelmarCADDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(kExamples / name, prompts));
        EXPECT_TRUE(prompts.records().empty());
        EXPECT_GT(doc.Entities().Count(), 10u);
        bool someLayerOff = false;
        // The |= gathers the answer over all layers, so one that is switched off is enough.
        doc.Layers().ForEach([&](const CLayer* layer) { someLayerOff |= layer->IsOff(); });
        EXPECT_TRUE(someLayerOff);
        if (name != "entity_gallery.NorvoDWG") continue;

        std::set<int> codes;
        CollectCodes(doc.Entities(), codes);
        // The sets must be equal, so a kind that is missing fails and so does one that is not
        // listed here.
        const std::set<int> expected = {kElementLine,      kElementCircle,   kElementArc,
                                        kElementText,      kElementSolid,    kElementInsert,
                                        kElementEllipse,   kElementPolyline, kElementLineSegment,
                                        kElementArcSegment};
        EXPECT_EQ(codes, expected);
        // A reference holding a reference, and children that take the reference's colour.
        const CBlockDefinition* bolt = doc.FindBlock(u"Bolt");
        // Ends the test if the block is missing, since it is dereferenced below.
        ASSERT_NE(bolt, nullptr);
        std::set<int> boltCodes;
        CollectCodes(*bolt, boltCodes);
        EXPECT_TRUE(boltCodes.contains(kElementInsert));
        // Looks at the block's direct children alone, while the codes above also include nested
        // ones.
        bool byBlockChild = false;
        for (const CDrawEntity* child : *bolt)
            byBlockChild |= child->GetColourIndex() == kColourByBlock;
        EXPECT_TRUE(byBlockChild);
    }
}

}  // namespace
