// The symbol library on disk and the symbol preview: the catalogue rule for chosen folders,
// the names that may and may not be used, the listing, the starter catalogue's copy, the fit
// of a symbol into its preview, and symbol files that cannot be previewed.
#include "files/symbol_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/native_format.h"
#include "files/symbol_preview.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "model/insert_entity.h"
#include "platform/files.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr char16_t kRoot[] = u" *** Root Symbols ***";
constexpr uint8_t kBackgroundIndex = 7;  // white, the first palette entry that is

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A symbol drawing of the lines given (x1, y1, x2, y2 each) saved at path.
void WriteSymbol(const fs::path& path, const std::vector<std::array<double, 4>>& lines) {
    CVelmarCADDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    for (const auto& l : lines)
        doc.Entities().AddTail(std::make_unique<CLineEntity>(l[0], l[1], l[2], l[3], doc.Settings()));
    CScriptedPrompts prompts;
    ASSERT_TRUE(doc.OnSaveDocument(path, prompts));
}

// The box of the pixels that are not background; left > right when there are none.
struct CInk {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
CInk InkOf(const CSurface& picture) {
    CInk ink;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Row(y)[x] == kBackgroundIndex) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The bytes of a drawing whose block "Door" holds a reference to "Door": the program's writer
// never makes one, so a reference to "Doox" is saved and its name's bytes are changed.
std::string BlockContainingItself(const fs::path& scratch) {
    CVelmarCADDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    CEntityList parts;
    parts.AddTail(std::make_unique<CLineEntity>(0, 0, 1, 1, doc.Settings()));
    parts.AddTail(std::make_unique<CInsertEntity>(u"Doox", CDrawPoint(0, 0), 1, 1, 0, doc.Settings()));
    doc.CreateBlock(u"Door", parts, {}, {}, {1, 1});
    doc.Entities().AddTail(
        std::make_unique<CInsertEntity>(u"Door", CDrawPoint(0, 0), 1, 1, 0, doc.Settings()));
    CScriptedPrompts prompts;
    EXPECT_TRUE(doc.OnSaveDocument(scratch, prompts));
    std::string bytes = Text(ReadFileBytes(scratch));
    const std::string doox("D\0o\0o\0x\0", 8);
    const size_t at = bytes.find(doox);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) bytes[at + 6] = 'r';
    return bytes;
}

// A drawing of a few kilobytes whose blocks expand into fanOut^levels lines: L0 is a line and
// each level above holds fanOut references to the one below; the drawing refers to the top.
std::string FannedOut(const fs::path& scratch, int fanOut, int levels) {
    CVelmarCADDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    const auto name = [](int level) { return u"L" + FromUtf8(std::to_string(level)); };
    CEntityList line;
    line.AddTail(std::make_unique<CLineEntity>(0, 0, 1, 0, doc.Settings()));
    doc.CreateBlock(name(0), line, {}, {}, {1, 1});
    for (int level = 1; level <= levels; ++level) {
        CEntityList references;
        for (int i = 0; i < fanOut; ++i)
            references.AddTail(std::make_unique<CInsertEntity>(name(level - 1), CDrawPoint(i, 0),
                                                                1, 1, 0, doc.Settings()));
        doc.CreateBlock(name(level), references, {}, {}, {1, 1});
    }
    doc.Entities().AddTail(
        std::make_unique<CInsertEntity>(name(levels), CDrawPoint(0, 0), 1, 1, 0, doc.Settings()));
    CScriptedPrompts prompts;
    EXPECT_TRUE(doc.OnSaveDocument(scratch, prompts));
    return Text(ReadFileBytes(scratch));
}

class SymbolLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
        // Ten million lines need more than this: the reader refuses them before expanding.
        SetExpansionMemoryBudget(size_t{64} << 20);
    }
    void TearDown() override {
        SetExpansionMemoryBudget(0);
        SetProcessPrompts(nullptr);
    }

    CTempFolder folder;
    CScriptedPrompts prompts;
};

TEST_F(SymbolLibraryTest, TheCatalogueRuleForChosenFolders) {
    const fs::path documents = folder / "home" / "Documents";
    fs::create_directories(documents / "Symbols" / "Doors");
    fs::create_directories(folder / "media" / "usb" / "Symbols" / "Valves");
    fs::create_directories(folder / "media" / "usb" / "Parts" / "Valves");
    WriteSymbol(folder / "media" / "usb" / "Parts" / "Valves" / "Gate.NorvoDWG", {{0, 0, 1, 1}});
    struct Case {
        fs::path chosen;
        fs::path catalogue;
        std::u16string library;
    };
    const Case cases[] = {
        // A library of the documents folder, sub-folders or not.
        {documents / "Symbols", documents, u"Symbols"},
        {documents.string() + "/Symbols/", documents, u"Symbols"},
        // Sub-folders: a catalogue at its root entry.
        {folder / "media" / "usb" / "Symbols", folder / "media" / "usb" / "Symbols", kRoot},
        // Drawings only: a library of its parent.
        {folder / "media" / "usb" / "Parts" / "Valves", folder / "media" / "usb" / "Parts",
         u"Valves"},
        // The top of the file system has no parent to be a library of.
        {"/", "/", kRoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.string());
        const CCatalogueChoice choice = ResolveChosenFolder(c.chosen, documents, kRoot);
        EXPECT_EQ(choice.catalogue, c.catalogue);
        EXPECT_EQ(choice.library, c.library);
    }
}

TEST_F(SymbolLibraryTest, NamesThatWouldLeaveTheCatalogueAreRefused) {
    const std::pair<std::u16string, SymbolNameFault> cases[] = {
        {u"Gate", SymbolNameFault::none},
        {u"Gate valve 2.NorvoDWG", SymbolNameFault::none},
        {u"Ventil \u00c4\u4e2d", SymbolNameFault::none},
        {u"a..b", SymbolNameFault::none},
        {u"", SymbolNameFault::empty},
        {u"../Gate", SymbolNameFault::leadingDot},
        {u"..", SymbolNameFault::leadingDot},
        {u".hidden", SymbolNameFault::leadingDot},
        {u"Valves/Gate", SymbolNameFault::separator},
        {u"/etc/passwd", SymbolNameFault::separator},
        {u"Valves\\Gate", SymbolNameFault::separator},
        {std::u16string(u"Ga\0te", 5), SymbolNameFault::control},
        {u"Ga\nte", SymbolNameFault::control},
    };
    for (const auto& [name, fault] : cases) {
        EXPECT_EQ(CheckSymbolName(name), fault) << ToUtf8(name);
    }
}

TEST_F(SymbolLibraryTest, SaveNamesEndInTheDrawingExtensionOnce) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Pump", u"Pump.NorvoDWG"},
        {u"Pump.norvodwg", u"Pump.NorvoDWG"},
        {u"Pump.NorvoDWG", u"Pump.NorvoDWG"},
        {u"Pump.old", u"Pump.old.NorvoDWG"},
        {u"Pump.NorvoDWG.NorvoDWG", u"Pump.NorvoDWG.NorvoDWG"},
    };
    for (const auto& [name, saved] : cases) EXPECT_EQ(WithSymbolExtension(name), saved);
}

TEST_F(SymbolLibraryTest, ALibraryListsItsDrawingsSortedAndNothingElse) {
    const fs::path library = folder / "Valves";
    fs::create_directories(library / "folder.NorvoDWG");
    for (const char* name : {"gate.NorvoDWG", "Ball.norvodwg", "check.valve.NorvoDWG",
                             "notes.txt", ".hidden.NorvoDWG", ".NorvoDWG", "Angle.NorvoDWG"})
        WriteBytes(library / name, "x");
    EXPECT_EQ(SymbolNames(library), (std::vector<std::u16string>{u"Angle", u"Ball", u"check.valve",
                                                                 u"gate"}));
    fs::create_directories(folder / "cat" / "Valves");
    fs::create_directories(folder / "cat" / "doors");
    fs::create_directories(folder / "cat" / ".cache");
    WriteBytes(folder / "cat" / "Root.NorvoDWG", "x");
    EXPECT_EQ(LibraryNames(folder / "cat"), (std::vector<std::u16string>{u"doors", u"Valves"}));
    EXPECT_EQ(SymbolNames(LibraryFolder(folder / "cat", kRoot)),
              std::vector<std::u16string>{u"Root"});
    EXPECT_EQ(LibraryFolder(folder / "cat", u"doors"), folder / "cat" / "doors");
    EXPECT_TRUE(SymbolNames(folder / "missing").empty());
}

TEST_F(SymbolLibraryTest, TheStarterCatalogueIsCopiedOnceAndTheCopyIsKept) {
    const fs::path shipped = folder / "program" / "Symbols";
    fs::create_directories(shipped / "Electrical");
    WriteBytes(shipped / "Electrical" / "Lamp.NorvoDWG", "lamp");
    WriteBytes(shipped / "Title block.NorvoDWG", "title");
    const fs::path copy = folder / "data" / "Quonta" / "NorvoCAD" / "Symbols";
    ASSERT_EQ(OfferStarterCatalogue(shipped, copy), copy);
    EXPECT_TRUE(IsPlainFile(copy / "Electrical" / "Lamp.NorvoDWG"));
    EXPECT_TRUE(IsPlainFile(copy / "Title block.NorvoDWG"));
    // What the user deleted stays deleted: an existing copy is theirs.
    fs::remove(copy / "Electrical" / "Lamp.NorvoDWG");
    EXPECT_EQ(OfferStarterCatalogue(shipped, copy), copy);
    EXPECT_FALSE(fs::exists(copy / "Electrical" / "Lamp.NorvoDWG"));
    EXPECT_TRUE(IsPlainFile(shipped / "Electrical" / "Lamp.NorvoDWG"));
    // Without a shipped catalogue there is nothing to offer, and nothing is made.
    EXPECT_EQ(OfferStarterCatalogue(folder / "none", folder / "data2" / "Symbols"), fs::path());
    EXPECT_FALSE(fs::exists(folder / "data2"));
}

TEST_F(SymbolLibraryTest, ASymbolTwiceAsWideAsHighHasFivePixelMarginsLeftAndRight) {
    // Far outside its own sheet's limits, which must not cut the preview.
    const fs::path path = folder / "Wide.NorvoDWG";
    WriteSymbol(path, {{-500, 40, -300, 40}, {-300, 40, -300, 140}, {-300, 140, -500, 140},
                       {-500, 140, -500, 40}});
    const int sizes[][2] = {{100, 100}, {120, 80}, {64, 90}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        const CSymbolPreview preview = RenderSymbolPreview(path, size[0], size[1]);
        ASSERT_EQ(preview.result, SymbolPreviewResult::shown);
        ASSERT_TRUE(preview.picture);
        const CInk ink = InkOf(*preview.picture);
        EXPECT_EQ(ink.left, kSymbolPreviewMargin);
        // The last pixel column drawn lies at w - 5, so 4 columns are free after it.
        EXPECT_EQ(ink.right, size[0] - kSymbolPreviewMargin);
        // Half as high as wide, centred between top and bottom.
        const int inkHeight = ink.bottom - ink.top;
        EXPECT_NEAR(inkHeight, (ink.right - ink.left) / 2.0, 1.0);
        EXPECT_NEAR(ink.top, size[1] - 1 - ink.bottom, 1.0);
    }
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(SymbolLibraryTest, ASymbolOfOnePointShowsAtScaleOne) {
    const CPreviewWindow window = FitPreviewWindow(CDrawBox::Spanning({3, 4}, {3, 4}), 80, 60);
    EXPECT_EQ(window.size, (CDrawSize{80, 60}));
    EXPECT_EQ(window.origin, CDrawPoint(3 - 40, 4 - 30));

    const fs::path path = folder / "Dot.NorvoDWG";
    WriteSymbol(path, {{3, 4, 3, 4}});
    const CSymbolPreview preview = RenderSymbolPreview(path, 80, 60);
    ASSERT_EQ(preview.result, SymbolPreviewResult::shown);
    const CInk ink = InkOf(*preview.picture);
    EXPECT_LE(ink.left, ink.right);
    EXPECT_NEAR(ink.left, 40, 1);
    EXPECT_NEAR(ink.top, 30, 1);
}

TEST_F(SymbolLibraryTest, SymbolFilesThatCannotBePreviewedShowNothingAndSayNothing) {
    const fs::path library = folder / "Broken";
    fs::create_directories(library / "Folder.NorvoDWG");
    WriteBytes(library / "Empty.NorvoDWG", "");
    WriteBytes(library / "Garbage.NorvoDWG", std::string(5000, '\xA5'));
    WriteSymbol(library / "Whole.NorvoDWG", {{0, 0, 10, 10}});
    const std::string whole = Text(ReadFileBytes(library / "Whole.NorvoDWG"));
    WriteBytes(library / "Cut.NorvoDWG", whole.substr(0, whole.size() / 2));
    WriteBytes(library / "Itself.NorvoDWG", BlockContainingItself(folder / "door.NorvoDWG"));
    ASSERT_EQ(::mkfifo((library / "Pipe.NorvoDWG").c_str(), 0600), 0);
    WriteBytes(library / "Huge.NorvoDWG", FannedOut(folder / "fan.NorvoDWG", 10, 7));
    for (const char* name : {"Folder", "Garbage", "Cut", "Itself", "Pipe", "Missing", "Huge"}) {
        SCOPED_TRACE(name);
        const fs::path path = library / (std::string(name) + ".NorvoDWG");
        const CSymbolPreview preview = RenderSymbolPreview(path, 100, 100);
        EXPECT_EQ(preview.result, SymbolPreviewResult::nothing);
        EXPECT_FALSE(preview.picture);
    }
    EXPECT_TRUE(prompts.records().empty());
    // A drawing without entities, and an empty file, which reads as one, show the background.
    WriteSymbol(library / "Blank.NorvoDWG", {});
    for (const char* name : {"Blank", "Empty"}) {
        SCOPED_TRACE(name);
        const CSymbolPreview blank =
            RenderSymbolPreview(library / (std::string(name) + ".NorvoDWG"), 50, 40);
        ASSERT_EQ(blank.result, SymbolPreviewResult::shown);
        const CInk ink = InkOf(*blank.picture);
        EXPECT_GT(ink.left, ink.right);
    }
    // A picture no memory can hold is reported as such.
    EXPECT_EQ(RenderSymbolPreview(library / "Whole.NorvoDWG", 1 << 20, 1 << 20).result,
              SymbolPreviewResult::noMemory);
}

TEST_F(SymbolLibraryTest, EveryStarterSymbolReadsAndPreviewsWithinItsMargins) {
    // The title block's texts need the fonts, which lie beside the program, not this test.
    const CFontFolderScope fonts(NORVOCAD_FONT_FOLDER);
    const fs::path starter = NORVOCAD_STARTER_SYMBOLS;
    const std::vector<std::u16string> libraries = LibraryNames(starter);
    EXPECT_EQ(libraries,
              (std::vector<std::u16string>{u"Architecture", u"Electrical", u"Fasteners"}));
    std::vector<std::u16string> all = {kRoot};
    all.insert(all.end(), libraries.begin(), libraries.end());
    for (const std::u16string& library : all) {
        const std::vector<std::u16string> symbols = SymbolNames(LibraryFolder(starter, library));
        EXPECT_FALSE(symbols.empty()) << ToUtf8(library);
        for (const std::u16string& symbol : symbols) {
            SCOPED_TRACE(ToUtf8(library + u"/" + symbol));
            const CSymbolPreview preview = RenderSymbolPreview(
                LibraryFolder(starter, library) / ToUtf8(symbol + u".NorvoDWG"), 120, 90);
            ASSERT_EQ(preview.result, SymbolPreviewResult::shown);
            const CInk ink = InkOf(*preview.picture);
            // Fitted on its tighter side, inside the margins on the other.
            EXPECT_GE(std::min(ink.left, ink.top), kSymbolPreviewMargin - 1);
            EXPECT_LE(std::max(ink.right - 120, ink.bottom - 90), -kSymbolPreviewMargin + 1);
            EXPECT_TRUE(ink.left <= kSymbolPreviewMargin || ink.top <= kSymbolPreviewMargin);
        }
    }
    EXPECT_TRUE(prompts.records().empty());
}

}  // namespace
