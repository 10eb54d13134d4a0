// The application object: start-up, the document's lifecycle, the file commands, closing the
// drawing and the end of the program, all through the scripted host.
#include "app/velmar_cad_app.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "../platform/temp_folder.h"
#include "app/bitmap_options_dialog.h"
#include "app/print_options_dialog.h"
#include "app/vector_output.h"
#include "commands/options_panels.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/files.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "app/symbol_dialog.h"
#include "recording_face.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/model/font_folder_scope.h"

namespace fs = std::filesystem;

namespace {

// The gallery lies in the source tree, so tests read or copy it but save under other names. A test
// that ran Save while this was the document's path would write over the example itself.
const fs::path kGallery = fs::path(NORVOCAD_SOURCE_DIR) / "examples/entity_gallery.NorvoDWG";

// Binary mode keeps every byte as it is, so lengths and offsets can be checked. A file that cannot
// be opened gives an empty string instead of a failure, so comparing two results proves something
// only when one of them is known not to be empty.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the next line runs. An earlier file is cut to nothing first. The folder must already
// exist, as a failed open is not reported.
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A drawing counts as new when it has layer "0" and text style "STANDARD" but neither entities nor
// a path. The modified flag is not part of this, so tests that care about it check it separately.
bool IsNewDrawing(const CVelmarCADDoc& document) {
    return document.Layers().Lookup(u"0") && document.TextStyles().Lookup(u"STANDARD") &&
           document.Entities().IsEmpty() && document.GetPathName().empty();
}

// Each test gets its own temporary folder and its own scripted host. Answers to dialogs, boxes and
// the file chooser are queued before the command that needs them, because the command runs to its
// end inside the call; what was shown or written is checked afterwards.
class CAppTest : public testing::Test {
protected:
    // The profile's path is built from the temporary folder, so m_folder has to stay declared
    // before m_profile: members are initialised in the order of their declaration, not in the
    // order written here.
    CAppTest() : m_profile(m_folder / "profile.ini") {}

    // Starts the program with drawing (empty: none), closing the start screen by its timer.
    CVelmarCADApp& Start(const fs::path& drawing = {}) {
        // The start screen is shown inside InitInstance, so its answer has to be queued first. The
        // interval is read before the timer is fired, since the timer no longer runs once start-up
        // is over.
        m_dialogs.Answer([this](CDialogModel&) {
            m_startScreenInterval = m_timers.Interval(291);
            m_timers.Fire(291);
            return 2;
        });
        // The values are matched to the members of CAppHost by position. The last one, the
        // temporary folder itself, is where the document list looks for drawings and where Save As
        // proposes a new drawing's name.
        CAppHost host{m_prompts, m_loop, m_timers, m_dialogs, m_chooser, m_launcher, m_profile,
                      false, m_folder / "help", m_folder.path()};
        host.vectors = &m_vectors;
        // The pointer is read at this moment, so a test that wants no printer must set m_printer
        // to null before it calls Start.
        host.printer = m_printer;
        // On a second Start the assignment would build the new application before destroying the
        // old one. A test that starts more than once therefore resets m_app itself first.
        m_app = std::make_unique<CVelmarCADApp>(host);
        EXPECT_TRUE(m_app->InitInstance(drawing, m_face));
        return *m_app;
    }
    // Goes through the frame's routing as a menu choice does. True means that the command was
    // handled, not that it succeeded: a cancelled Open and a failed Save As return true as well,
    // so results have to be checked on the document, the files or the prompts.
    bool Command(unsigned id) { return m_app->Frame().RouteCommand(id); }
    // The next bitmap options dialog: the sizes typed (null keeps the default), the background
    // chosen, then OK; the defaults it showed are kept.
    void AnswerBitmapOptions(const char16_t* width, const char16_t* height, bool white) {
        // The pointers are copied, not the texts, and are read only when the dialog appears, so
        // callers pass string literals. The cast to a reference throws if another dialog comes up
        // in place of the bitmap options.
        m_dialogs.Answer([=, this](CDialogModel& model) {
            auto& dialog = dynamic_cast<CBitmapOptionsDialog&>(model);
            // Read before anything is typed, otherwise the test would see its own sizes instead of
            // those the dialog offered, such as "240x320".
            m_bitmapDefaults = dialog.WidthText() + u"x" + dialog.HeightText();
            if (width) dialog.SetWidthText(width);
            if (height) dialog.SetHeightText(height);
            dialog.SetWhiteBackground(white);
            dialog.OnCommand(ID_OK);
            return dialog.Result();
        });
    }
    // The next page options dialog: the choices made by change, then OK.
    void AnswerPageOptions(std::function<void(CPrintOptionsDialog&)> change) {
        // The function is captured by value because it runs after AnswerPageOptions has returned.
        // Anything it refers to must live until the command has shown the dialog.
        m_dialogs.Answer([change](CDialogModel& model) {
            auto& dialog = dynamic_cast<CPrintOptionsDialog&>(model);
            change(dialog);
            dialog.OnCommand(ID_OK);
            return dialog.Result();
        });
    }
    // The back-ends as the application reaches them: what they were asked to write or print.
    struct CPageRecorder : IVectorOutput, IPagePrinter {
        bool Write(const CVelmarCADDoc&, const fs::path& path, VectorFormat format,
                   const CPrintOptions& options, IUserPrompts&) override {
            pages.push_back({path, format, options});
            return true;
        }
        bool Print(const CVelmarCADDoc&, const CPrintOptions& options, IUserPrompts&) override {
            // Printing has neither a path nor a format, so the entry gets the path "printer" and
            // an arbitrary format. Tests tell a print from an export by that path.
            pages.push_back({"printer", VectorFormat::pdf, options});
            return true;
        }
        struct CPage {
            fs::path path;
            VectorFormat format;
            // Held by value, so each entry keeps the options as they were at its call, even though
            // the application goes on changing them for the next page.
            CPrintOptions options;
        };
        std::vector<CPage> pages;
    };
    CPageRecorder m_vectors;
    IPagePrinter* m_printer = &m_vectors;
    // The check is an EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value. It does not stop the test, so call this only after a command that opened the file
    // chooser.
    const CScriptedFileChooser::CRequest& LastRequest() {
        EXPECT_FALSE(m_chooser.Requests().empty());
        return m_chooser.Requests().back();
    }

    CTempFolder m_folder;
    CScriptedPrompts m_prompts;
    CScriptedMessageLoop m_loop;
    CScriptedTimers m_timers;
    CScriptedDialogs m_dialogs;
    CScriptedFileChooser m_chooser;
    CScriptedLauncher m_launcher;
    CProfileStore m_profile;
    CRecordingFace m_face;
    // Set by the answer to the start screen, so it is still 0 if the screen never appeared.
    int m_startScreenInterval = 0;
    std::u16string m_bitmapDefaults;
    // Pictures of drawings with texts need the fonts, which lie in the sources here.
    CFontFolderScope m_fonts{fs::path(NORVOCAD_SOURCE_DIR) / "resources/fonts"};
    // Declared last so that it is destroyed first: the application is gone before the scripted
    // host objects it was started with.
    std::unique_ptr<CVelmarCADApp> m_app;
};

}  // namespace

TEST_F(CAppTest, StartsWithANewDrawingAfterTheStartScreen) {
    CVelmarCADApp& app = Start();
    // Exactly one dialog, the start screen. Any other dialog during start-up would lengthen this
    // list.
    EXPECT_EQ(m_dialogs.Shown(), std::vector<unsigned>{100});
    EXPECT_EQ(m_startScreenInterval, 5000);
    EXPECT_FALSE(m_timers.IsRunning(291));
    EXPECT_FALSE(app.StartedWithFile());
    EXPECT_TRUE(IsNewDrawing(app.Document()));
    EXPECT_EQ(app.Document().GetTitle(), u"NorvoCAD Drawing");
    ASSERT_NE(app.View(), nullptr);
    // The face must have been given the very view that the application and the document hold, so
    // pointers are compared here and not contents.
    EXPECT_EQ(m_face.shownView, app.View());
    EXPECT_EQ(app.Document().GetView(), app.View());
    EXPECT_EQ(app.Frame().MenuBarId(), 128u);
    EXPECT_EQ(m_face.titles.back(), u"NorvoCAD Drawing");
    EXPECT_EQ(app.ToolbarStateMessageId(), ToolbarStateMessage());
    // The messages are found by their exact names, which makes the spelling part of what is
    // tested. For the first one the number must also be the one the application reports.
    EXPECT_EQ(FindRegisteredMessage(u"velmarCAD:g_SetTBBtnMsg"), app.ToolbarStateMessageId());
    EXPECT_NE(FindRegisteredMessage(u"velmarCAD:g_uSetSB_XY"), 0u);
    EXPECT_NE(FindRegisteredMessage(u"velmarCAD:g_uShowCmdPalette"), 0u);
    EXPECT_TRUE(m_prompts.records().empty());
}

TEST_F(CAppTest, StartedWithAFileOpensItAndClosingEndsTheProgram) {
    CVelmarCADApp& app = Start(kGallery);
    EXPECT_TRUE(app.StartedWithFile());
    EXPECT_EQ(app.Document().GetPathName(), kGallery);
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_FALSE(app.Document().Entities().IsEmpty());
    EXPECT_EQ(m_face.titles.back(), u"entity_gallery.NorvoDWG");

    EXPECT_TRUE(Command(1));  // the title bar's OK, through the view
    // Started with a file, closing the drawing ends the program. Started without one, the same
    // command leads to the document list, as ClosingTheDrawingShowsTheDocumentList checks.
    EXPECT_TRUE(m_loop.IsQuitting());
    EXPECT_EQ(m_face.closed, 1);
    EXPECT_EQ(app.View(), nullptr);
    // The document outlives its view here, so its pointer to the view must be cleared along with
    // the application's own.
    EXPECT_EQ(app.Document().GetView(), nullptr);
}

TEST_F(CAppTest, DamagedFileShowsThePlatformsMessageAndLeavesANewDrawing) {
    const std::string gallery = Bytes(kGallery);
    // Half of a good file begins like a drawing and then ends too early, so reading fails part of
    // the way through and whatever was read by then has to be dropped.
    Write(m_folder / "cut.NorvoDWG", gallery.substr(0, gallery.size() / 2));
    CVelmarCADApp& app = Start(m_folder / "cut.NorvoDWG");
    ASSERT_EQ(m_prompts.records().size(), 1u);
    // Only the presence of a text is checked, since its wording comes from the platform. Start has
    // already checked that InitInstance succeeds in spite of the damaged file.
    EXPECT_FALSE(m_prompts.records()[0].text.empty());
    EXPECT_TRUE(IsNewDrawing(app.Document()));
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_NE(app.View(), nullptr);
}

// The snap switches: toggled through the view, undone, and shown as the drawing opened has
// them, whatever they showed before.
TEST_F(CAppTest, SnapSwitchesRunAsCommandsAndFollowTheDrawingOpened) {
    CVelmarCADApp& app = Start();
    const unsigned ids[] = {ID_VIEW_GRID, ID_SNAP_GRID, ID_SNAP_OBJECT, ID_SNAP_INTERSECTION};
    // Compares the menu's check marks with the document's settings, fetched afresh at each call
    // because opening a drawing changes them. The states must stand in the same order as ids.
    const auto expectShown = [&](const char* when) {
        const CDrawingSettings& settings = app.Document().Settings();
        const bool states[] = {settings.gridOn, settings.snapOn, settings.objectSnapOn,
                               settings.intersectionSnapOn};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(app.Frame().IsMenuChecked(ids[i]), states[i]) << when << " " << ids[i];
    };
    expectShown("new");
    EXPECT_TRUE(Command(ID_SNAP_OBJECT));
    EXPECT_TRUE(app.Document().Settings().objectSnapOn);
    // A switch can be undone like an edit but does not mark the drawing as modified, so no
    // question about saving stands in the way of the opens below.
    EXPECT_FALSE(app.Document().IsModified());
    expectShown("toggled");
    EXPECT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_FALSE(app.Document().Settings().objectSnapOn);
    expectShown("undone");

    ASSERT_TRUE(app.OpenDocumentFile(kGallery));
    // Every switch now differs from what the file holds, whichever way the file has it. Opening
    // the file again must therefore change all four marks, and a mark left standing is noticed.
    for (const unsigned id : ids) EXPECT_TRUE(Command(id));
    expectShown("all toggled");
    ASSERT_TRUE(app.OpenDocumentFile(kGallery));
    expectShown("opened again");
}

// Only a drawing really read takes the native name; a ".dxf" that cannot be read is no
// reason to rename anything.
TEST_F(CAppTest, DxfNameBecomesNativeOnlyAfterADrawingWasRead) {
    // The content is a native drawing and only the name says DXF, so this shows that the reader
    // goes by the content. The capital letters check that the extension is recognised in either
    // case.
    fs::copy_file(kGallery, m_folder / "plan.DXF");
    // The smallest useful DXF file: pairs of a group code and a value, giving one LINE on layer 0
    // from (1, 2) to (3, 4). The count of one live entity below rests on it.
    Write(m_folder / "real.dxf",
          "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n"
          "0\nENDSEC\n0\nEOF\n");
    Write(m_folder / "broken.dxf", "0\nSECTION\nnot a code\n");
    CVelmarCADApp& app = Start();

    // A drawing of the program under a DXF name is read as the drawing it is.
    EXPECT_TRUE(app.OpenDocumentFile(m_folder / "plan.DXF"));
    EXPECT_EQ(app.Document().GetPathName(), m_folder / "plan.NorvoDWG");
    // Under its new name the drawing is not on disk yet, so it counts as modified until it is
    // saved.
    EXPECT_TRUE(app.Document().IsModified());
    EXPECT_TRUE(Command(57603));
    // Reading and saving again gives the same bytes as the original, so nothing is lost or
    // reordered on the way.
    EXPECT_EQ(Bytes(m_folder / "plan.NorvoDWG"), Bytes(kGallery));
    EXPECT_EQ(Bytes(m_folder / "plan.DXF"), Bytes(kGallery));
    EXPECT_FALSE(app.Document().IsModified());

    // A DXF file read takes the native name, so that Save never writes over it.
    EXPECT_TRUE(app.OpenDocumentFile(m_folder / "real.dxf"));
    EXPECT_EQ(app.Document().GetPathName(), m_folder / "real.NorvoDWG");
    EXPECT_TRUE(app.Document().IsModified());
    EXPECT_EQ(app.Document().Entities().CountLive(), 1);
    EXPECT_TRUE(m_prompts.records().empty());

    // The drawing is modified at this point, yet the only box is the one about the unreadable
    // file. OpenDocumentFile does not ask about unsaved changes; that question belongs to the
    // commands.
    EXPECT_FALSE(app.OpenDocumentFile(m_folder / "broken.dxf"));
    EXPECT_TRUE(IsNewDrawing(app.Document()));
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_FALSE(fs::exists(m_folder / "broken.NorvoDWG"));
    ASSERT_EQ(m_prompts.records().size(), 1u);
    EXPECT_EQ(m_prompts.records()[0].text,
              u"broken.dxf could not be read.\nLine 3: group code expected.");
}

TEST_F(CAppTest, OpenOffersDrawingsAndDxfFiles) {
    CVelmarCADApp& app = Start();
    // The entry number counts the filter's entries from 1, so 1 is the native drawing and 2 is DXF
    // in this list.
    m_chooser.Answer(CFileChoice{kGallery, 1});
    EXPECT_TRUE(Command(57601));
    const CFileDialogSpec& spec = LastRequest().spec;
    EXPECT_EQ(LastRequest().kind, CScriptedFileChooser::Kind::open);
    EXPECT_EQ(spec.filter, u"NorvoCAD Drawing|*.NorvoDWG|DXF Drawing (*.dxf)|*.dxf||");
    EXPECT_EQ(spec.defaultExtension, u"NorvoDWG");
    EXPECT_EQ(spec.flags, unsigned(kHideReadOnly | kFileMustExist));
    EXPECT_EQ(app.Document().GetPathName(), kGallery);

    // Cancelled: the drawing stays.
    EXPECT_TRUE(Command(57601));
    // No answer was queued for this second request, and the scripted chooser takes that as Cancel.
    // Other tests use the same way to cancel.
    EXPECT_EQ(app.Document().GetPathName(), kGallery);
}

TEST_F(CAppTest, SaveAsOffersTheKindsThatCanBeWritten) {
    struct Case {
        fs::path proposalOf;  // the document's path; empty for a new drawing
        fs::path proposal;
    };
    // A dot counts as the start of an extension only inside the file name: the one in "v1.2"
    // belongs to a folder, and the leading one in ".hidden" belongs to the name. The new drawing
    // must come first, as its empty path is never set back.
    const Case cases[] = {
        {{}, m_folder / "NorvoCAD Drawing"},
        {"/data/plan.NorvoDWG", "/data/plan"},
        {"/data/v1.2/plan", "/data/v1.2/plan"},
        {"/data/.hidden", "/data/.hidden"},
    };
    CVelmarCADApp& app = Start();
    for (const Case& c : cases) {
        if (!c.proposalOf.empty()) app.Document().SetPathName(c.proposalOf);
        // No choice is queued, so each Save As is cancelled after its request was recorded and
        // nothing is written under "/data".
        EXPECT_TRUE(Command(57604));
        const CFileDialogSpec& spec = LastRequest().spec;
        EXPECT_EQ(spec.initialPath, c.proposal);
        EXPECT_EQ(spec.title, u"Save Drawing As");
        EXPECT_EQ(spec.filter,
                  u"NorvoCAD Drawing|*.NorvoDWG|DXF Drawing (*.dxf)|*.dxf|"
                  u"256 Color Bitmap (*.bmp)|*.bmp|PNG Picture (*.png)|*.png|"
                  u"PDF Document (*.pdf)|*.pdf|SVG Drawing (*.svg)|*.svg||");
        EXPECT_EQ(spec.defaultExtension, u"NorvoDWG");
        EXPECT_EQ(spec.flags, unsigned(kOverwritePrompt | kHideReadOnly | kPathMustExist));
    }
}

// What is written follows the chosen entry, and the name gets that kind's extension.
TEST_F(CAppTest, SaveAsWritesTheKindOfTheChosenEntry) {
    enum class Kind { drawing, dxf, bitmap };
    struct Case {
        const char* typed;
        int entry;
        const char* written;
        Kind kind;
    };
    // The extension is added unless the name already ends in that of the chosen kind, in any case
    // of letters. Another kind's extension counts as part of the name: "c.bmp" with entry 1
    // becomes "c.bmp.NorvoDWG".
    const Case cases[] = {
        {"a", 1, "a.NorvoDWG", Kind::drawing},
        {"b.norvodwg", 1, "b.norvodwg", Kind::drawing},
        {"c.bmp", 1, "c.bmp.NorvoDWG", Kind::drawing},
        {"d", 3, "d.bmp", Kind::bitmap},
        {"e.NorvoDWG", 3, "e.NorvoDWG.bmp", Kind::bitmap},
        {"f.BMP", 3, "f.BMP", Kind::bitmap},
        {"g", 2, "g.dxf", Kind::dxf},
        {"h.DXF", 2, "h.DXF", Kind::dxf},
    };
    CVelmarCADApp& app = Start(kGallery);
    for (const Case& c : cases) {
        // A case that saved the drawing left it with a new path and no changes. Both are put back
        // so that the checks for an export start from known values.
        app.Document().SetPathName(kGallery);
        app.Document().SetModifiedFlag(true);
        m_chooser.Answer(CFileChoice{m_folder / c.typed, c.entry});
        // Only the bitmap entry shows an options dialog. An answer queued for another kind would
        // stay in the queue and go to the next dialog instead.
        if (c.kind == Kind::bitmap) AnswerBitmapOptions(nullptr, nullptr, false);
        EXPECT_TRUE(Command(57604));
        const fs::path written = m_folder / c.written;
        ASSERT_TRUE(fs::exists(written)) << c.written;
        // &c - cases is the index of the case, so the third case (index 2) expects 3 files. Each
        // save must add exactly one, which also shows that no temporary file is left behind.
        EXPECT_EQ(ListFiles(m_folder.path(), u"").size(), 1u + (&c - cases)) << c.written;
        const std::string bytes = Bytes(written);
        if (c.kind == Kind::drawing) {
            EXPECT_EQ(bytes.substr(0, 8), "NRVCAD01") << c.written;
            EXPECT_EQ(app.Document().GetPathName(), written);
            EXPECT_FALSE(app.Document().IsModified());
            continue;
        }
        if (c.kind == Kind::bitmap) {
            // 240 x 320 at one byte a pixel after the headers and the colour table.
            EXPECT_EQ(bytes.substr(0, 2), "BM") << c.written;
            // 14 and 40 bytes of headers and 256 colours of 4 bytes make 1078; 240 * 320 pixels
            // add 76800, together 77878. A width of 240 is a multiple of 4, so the rows need no
            // padding.
            EXPECT_EQ(bytes.size(), 77878u);
        } else {
            EXPECT_EQ(bytes.substr(0, 18), "0\nSECTION\n2\nHEADER") << c.written;
            EXPECT_EQ(bytes.substr(bytes.size() - 4), "EOF\n") << c.written;
        }
        // An export leaves the drawing its name and its unsaved changes.
        EXPECT_EQ(app.Document().GetPathName(), kGallery);
        EXPECT_TRUE(app.Document().IsModified());
    }
}

// Reads size bytes, at most 4, with the lowest byte first. The loop runs from the highest byte
// down: 36 04 (hex) gives 04, then 04 * 256 + 36 (hex) = 1078. The cast keeps bytes from 80 (hex)
// up from being extended with their sign. offset + size must lie within the string.
uint32_t LittleEndian(const std::string& bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// The bitmap entry asks the options first, starting at the screen's size: Cancel touches no
// file, OK writes the size and background chosen, and a size of 0 is refused as too large for
// the memory without a file.
// PDF and SVG ask the page options after the name; the options stay for the next page, and a
// refused scale keeps the dialog open; Export PDF/SVG offers the two kinds, Print prints.
TEST_F(CAppTest, PagesOfTheDrawingAskThePageOptionsAndKeepThem) {
    Start();
    // Entry 5 of the Save As list is PDF. The name is typed without an extension, and the recorded
    // path below shows that ".pdf" was added.
    m_chooser.Answer(CFileChoice{m_folder / "plan", 5});
    AnswerPageOptions([](CPrintOptionsDialog& dialog) {
        dialog.Options().paper = PaperName::a3;
        dialog.SetScaleEntry(5);  // 1:50
    });
    EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
    // The export has a list of its own, in which entry 2 is SVG; in the Save As list the same
    // number means DXF.
    m_chooser.Answer(CFileChoice{m_folder / "plan", 2});
    // Changes the orientation alone. The paper and scale recorded for this page can therefore only
    // come from the page before.
    AnswerPageOptions([](CPrintOptionsDialog& dialog) { dialog.Options().landscape = true; });
    EXPECT_TRUE(Command(ID_FILE_EXPORT_PAGE));
    EXPECT_EQ(LastRequest().spec.filter, u"PDF Document (*.pdf)|*.pdf|SVG Drawing (*.svg)|*.svg||");
    bool refused = false;
    // Presses OK twice in one showing of the dialog. The scale 0:1 is refused with a message and
    // the dialog stays open; after the change to the fit entry the second OK ends it.
    m_dialogs.Answer([&refused](CDialogModel& model) {
        auto& dialog = dynamic_cast<CPrintOptionsDialog&>(model);
        dialog.SetScaleEntry(kCustomScaleEntry);
        dialog.customScaleText = u"0:1";
        dialog.OnCommand(ID_OK);
        refused = !dialog.IsEnded() &&
                  dialog.ValidationMessage() == u"The scale must be two positive numbers such as 1:50.";
        dialog.SetScaleEntry(kFitEntry);
        dialog.OnCommand(ID_OK);
        return dialog.Result();
    });
    EXPECT_TRUE(Command(ID_FILE_PRINT));
    // Set inside the answer while the dialog was open, so it also fails if the dialog was never
    // shown.
    EXPECT_TRUE(refused);
    ASSERT_EQ(m_vectors.pages.size(), 3u);
    EXPECT_EQ(m_vectors.pages[0].path, m_folder / "plan.pdf");
    EXPECT_EQ(m_vectors.pages[0].format, VectorFormat::pdf);
    EXPECT_EQ(m_vectors.pages[0].options.scale.drawing, 50);
    EXPECT_EQ(m_vectors.pages[1].path, m_folder / "plan.svg");
    EXPECT_EQ(m_vectors.pages[1].format, VectorFormat::svg);
    // The paper and scale chosen before stay.
    EXPECT_EQ(m_vectors.pages[1].options.paper, PaperName::a3);
    EXPECT_EQ(m_vectors.pages[1].options.scale.drawing, 50);
    EXPECT_TRUE(m_vectors.pages[1].options.landscape);
    EXPECT_EQ(m_vectors.pages[2].path, "printer");
    EXPECT_TRUE(m_vectors.pages[2].options.fit);
    EXPECT_TRUE(m_prompts.records().empty());
}

TEST_F(CAppTest, PrintWithoutAPrinterSaysSo) {
    // Must come before Start, which hands this pointer to the application.
    m_printer = nullptr;
    Start();
    m_prompts.Answer(MessageAnswer::ok);
    EXPECT_TRUE(Command(ID_FILE_PRINT));
    ASSERT_EQ(m_prompts.records().size(), 1u);
    EXPECT_EQ(m_prompts.records()[0].text, u"There is no printer to print on here.");
    EXPECT_TRUE(m_vectors.pages.empty());
}

TEST_F(CAppTest, SaveAsBitmapAsksTheOptionsFirst) {
    CVelmarCADApp& app = Start();
    const fs::path picture = m_folder / "view.bmp";
    // The file exists beforehand with a known content, so that even opening it for writing before
    // the options are confirmed would be noticed.
    Write(picture, "earlier");
    // Ends the dialog the way Cancel does, so the application is left with a chosen name but no
    // options.
    m_dialogs.Answer([](CDialogModel& model) {
        model.EndDialog(2);
        return 2;
    });
    m_chooser.Answer(CFileChoice{picture, 3});
    EXPECT_TRUE(Command(57604));
    EXPECT_EQ(m_dialogs.Shown().back(), IDD_BITMAP_OPTIONS);
    EXPECT_EQ(Bytes(picture), "earlier");
    EXPECT_TRUE(m_prompts.records().empty());

    m_chooser.Answer(CFileChoice{picture, 3});
    AnswerBitmapOptions(u"41", u"7", true);
    EXPECT_TRUE(Command(57604));
    EXPECT_EQ(m_bitmapDefaults, u"240x320");
    const std::string bytes = Bytes(picture);
    const uint32_t stride = 44;  // 41 rounded up to a multiple of 4
    // 1078 bytes come before the pixels, as in any bitmap with 256 colours, and 44 * 7 = 308
    // follow, 1386 in all.
    ASSERT_EQ(bytes.size(), 1078 + stride * 7);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // The fields of the file's headers: the size of the whole file at 2, the width at 18, the
    // height at 22 and the size of the pixels at 34. The width is the 41 asked for, while the
    // pixel size counts the padded rows.
    EXPECT_EQ(LittleEndian(bytes, 2, 4), bytes.size());
    EXPECT_EQ(LittleEndian(bytes, 18, 4), 41u);
    EXPECT_EQ(LittleEndian(bytes, 22, 4), 7u);
    EXPECT_EQ(LittleEndian(bytes, 34, 4), stride * 7);
    // A new drawing shows only the background: white is the palette's entry 7, and the rows'
    // padding stays 0.
    for (uint32_t row = 0; row < 7; ++row) {
        EXPECT_EQ(bytes.substr(1078 + row * stride, stride),
                  std::string(41, '\7') + std::string(3, '\0'));
    }
    EXPECT_TRUE(app.Document().GetPathName().empty());

    // A zero in either direction must be refused, so each is tried with a valid value in the
    // other.
    for (const auto& [width, height] : {std::pair{u"0", u"320"}, std::pair{u"240", u"0"}}) {
        const fs::path refused = m_folder / "refused.bmp";
        m_chooser.Answer(CFileChoice{refused, 3});
        AnswerBitmapOptions(width, height, false);
        EXPECT_TRUE(Command(57604));
        EXPECT_FALSE(fs::exists(refused));
        ASSERT_FALSE(m_prompts.records().empty());
        EXPECT_EQ(m_prompts.records().back().text, u"Not enough memory to complete the operation!");
        EXPECT_EQ(m_prompts.records().back().icon, MessageIcon::stop);
    }
    // One box for each refused size and none from the cancelled or the successful export before.
    EXPECT_EQ(m_prompts.records().size(), 2u);
    // Only view.bmp is left, so the refused exports left no temporary file either.
    EXPECT_EQ(ListFiles(m_folder.path(), u"").size(), 1u);
}

// The drawing goes through a temporary file beside the target: a failed save creates nothing
// and leaves what was at the path as it was.
TEST_F(CAppTest, FailedSaveAsLeavesAnEarlierFileAndCreatesNone) {
    CVelmarCADApp& app = Start();
    app.Document().SetDrawingModified(true);
    // A FIFO is something at the path that is not an ordinary file. Opening one for writing
    // normally waits for a reader, so a save that wrote straight to the target would hang here
    // instead of failing.
    ASSERT_EQ(::mkfifo((m_folder / "pipe.NorvoDWG").c_str(), 0600), 0);
    m_chooser.Answer(CFileChoice{m_folder / "pipe.NorvoDWG", 1});
    EXPECT_TRUE(Command(57604));
    EXPECT_TRUE(fs::is_fifo(m_folder / "pipe.NorvoDWG"));
    // Here the folder itself is missing, so a temporary file beside the target cannot be created.
    // The save must not make the folder.
    m_chooser.Answer(CFileChoice{m_folder / "missing" / "x.NorvoDWG", 1});
    EXPECT_TRUE(Command(57604));
    EXPECT_FALSE(fs::exists(m_folder / "missing"));
    // A DXF export the same.
    ASSERT_EQ(::mkfifo((m_folder / "pipe.dxf").c_str(), 0600), 0);
    m_chooser.Answer(CFileChoice{m_folder / "pipe.dxf", 2});
    EXPECT_TRUE(Command(57604));
    EXPECT_TRUE(fs::is_fifo(m_folder / "pipe.dxf"));
    // One box for each of the three failures, the drawing to the FIFO, the drawing to the missing
    // folder and the DXF export, and no further questions.
    EXPECT_EQ(m_prompts.records().size(), 3u);
    EXPECT_TRUE(app.Document().GetPathName().empty());
    EXPECT_TRUE(app.Document().IsModified());
}

// A chosen name that names no file is refused with a box before anything is written or
// closed: no hidden "sub/.NorvoDWG", no "pipe.bmp" beside a FIFO, and the drawing stays as it was.
TEST_F(CAppTest, OpenAndSaveAsRefuseNamesThatNameNoFile) {
    CVelmarCADApp& app = Start(kGallery);
    app.Document().SetModifiedFlag(true);
    // Makes "sub" and, inside it, a folder that bears a drawing's full name, for the case where
    // the name becomes a folder's only after the extension was added.
    fs::create_directories(m_folder / "sub" / "plan.NorvoDWG");
    ASSERT_EQ(::mkfifo((m_folder / "pipe").c_str(), 0600), 0);
    const auto named = [](const fs::path& name, const char16_t* text) {
        return FromUtf8(name.string()) + text;
    };
    const std::u16string folderText = u" is a folder. Please enter the name of a file.";
    struct Case {
        unsigned command;
        fs::path name;
        int entry;
        std::u16string text;
    };
    // The name is checked both as typed and with its extension. "sub" and "pipe" are refused as
    // typed, so their messages name no ".dxf" or ".bmp", while "sub/plan" is refused as
    // "sub/plan.NorvoDWG".
    const Case cases[] = {
        {57604, "", 1, u"Please enter a file name."},
        {57604, m_folder / "sub/", 1, named(m_folder / "sub/", folderText.c_str())},
        {57604, m_folder / "sub", 2, named(m_folder / "sub", folderText.c_str())},
        // The name takes the kind's extension, and that name is a folder.
        {57604, m_folder / "sub" / "plan", 1,
         named(m_folder / "sub" / "plan.NorvoDWG", folderText.c_str())},
        {57604, m_folder / "pipe", 3,
         named(m_folder / "pipe", u" is not an ordinary file. Please enter another name.")},
        {57601, "", 1, u"Please enter a file name."},
        {57601, m_folder / "sub/", 1, named(m_folder / "sub/", folderText.c_str())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns into the same object, so the application goes on using it while the records
        // start again from none. That makes the count of one below hold for each case.
        m_prompts = CScriptedPrompts();
        m_chooser.Answer(CFileChoice{c.name, c.entry});
        EXPECT_TRUE(Command(c.command));
        // No "Save changes?" before an open that cannot happen.
        ASSERT_EQ(m_prompts.records().size(), 1u);
        EXPECT_EQ(m_prompts.records()[0].text, c.text);
        EXPECT_EQ(app.Document().GetPathName(), kGallery);
        EXPECT_TRUE(app.Document().IsModified());
    }
    EXPECT_EQ(ListFiles(m_folder.path(), u"").size(), 1u);  // the FIFO
    EXPECT_EQ(ListFolders(m_folder / "sub").size(), 1u);
    EXPECT_TRUE(ListFiles(m_folder / "sub", u"").empty());
}

TEST_F(CAppTest, SaveWithoutAPathAsksForOne) {
    CVelmarCADApp& app = Start();
    m_chooser.Answer(CFileChoice{m_folder / "first", 1});
    // Save turns into Save As when the drawing has no path: the chooser is asked, the extension
    // added and the title follows the new name.
    EXPECT_TRUE(Command(57603));
    EXPECT_EQ(LastRequest().kind, CScriptedFileChooser::Kind::save);
    EXPECT_EQ(app.Document().GetPathName(), m_folder / "first.NorvoDWG");
    EXPECT_EQ(m_face.titles.back(), u"first.NorvoDWG");
    EXPECT_TRUE(fs::exists(m_folder / "first.NorvoDWG"));
}

// "Save changes to %1?" on Exit and New of a modified drawing: yes saves, no discards,
// cancel stays.
TEST_F(CAppTest, SaveChangesOnExitAndNew) {
    struct Case {
        unsigned command;
        MessageAnswer answer;
        bool saved;
        bool goesOn;
    };
    const Case cases[] = {
        {57665, MessageAnswer::yes, true, true},      {57665, MessageAnswer::no, false, true},
        {57665, MessageAnswer::cancel, false, false}, {57600, MessageAnswer::yes, true, true},
        {57600, MessageAnswer::no, false, true},      {57600, MessageAnswer::cancel, false, false},
    };
    for (const Case& c : cases) {
        // The old application has to go before the host objects it uses are set back, and before
        // Start builds the next one.
        m_app.reset();
        m_loop = CScriptedMessageLoop();
        m_face = CRecordingFace();
        m_prompts = CScriptedPrompts();
        // A case answered with yes leaves this file behind, and its presence is how the next case
        // tells whether it saved. Removing a file that is not there is no error.
        fs::remove(m_folder / "mine.NorvoDWG");
        CVelmarCADApp& app = Start();
        // Only names the drawing; no file is created. The name also lets Save write without asking
        // the chooser, for which no answer is queued.
        app.Document().SetPathName(m_folder / "mine.NorvoDWG");
        app.Document().SetDrawingModified(true);
        m_prompts.Answer(c.answer);
        EXPECT_TRUE(Command(c.command));
        ASSERT_EQ(m_prompts.records().size(), 1u);
        EXPECT_EQ(m_prompts.records()[0].text, u"Save changes to mine.NorvoDWG?");
        EXPECT_EQ(m_prompts.records()[0].icon, MessageIcon::question);
        EXPECT_EQ(m_prompts.records()[0].buttons, MessageButtons::yesNoCancel);
        EXPECT_EQ(fs::exists(m_folder / "mine.NorvoDWG"), c.saved) << c.command;
        if (c.command == 57665) {
            EXPECT_EQ(m_face.closed, c.goesOn ? 1 : 0);
            EXPECT_EQ(m_loop.IsQuitting(), c.goesOn);
        } else {
            EXPECT_EQ(IsNewDrawing(app.Document()), c.goesOn);
        }
        const bool replaced = c.command == 57600 && c.goesOn;
        // The flag is cleared by saving or by a new drawing in place of the old one. Exit answered
        // with no does neither, so the flag stays set although the program is ending; after Cancel
        // it stays set as well.
        EXPECT_EQ(app.Document().IsModified(), !c.saved && !replaced) << c.command;
    }
}

TEST_F(CAppTest, UnmodifiedDrawingEndsWithoutAQuestion) {
    Start();
    EXPECT_TRUE(Command(57665));
    EXPECT_TRUE(m_prompts.records().empty());
    EXPECT_TRUE(m_loop.IsQuitting());
    EXPECT_EQ(m_face.closed, 1);
}

TEST_F(CAppTest, ClosingTheDrawingShowsTheDocumentList) {
    fs::copy_file(kGallery, m_folder / "g.NorvoDWG");
    CVelmarCADApp& app = Start();
    // The change makes closing ask its question, which is answered with no. This is the single
    // prompt counted at the end of the test.
    app.Document().SetDrawingModified(true);
    m_prompts.Answer(MessageAnswer::no);
    EXPECT_TRUE(Command(1));
    EXPECT_EQ(app.View(), nullptr);
    ASSERT_NE(app.DocumentList(), nullptr);
    EXPECT_EQ(m_face.shownList, app.DocumentList());
    // The list has a menu bar of its own; 128 belongs to the drawing's view and comes back once a
    // drawing is opened.
    EXPECT_EQ(app.Frame().MenuBarId(), 169u);
    EXPECT_TRUE(m_face.menuBars.back().inputPanelButton);
    EXPECT_FALSE(m_loop.IsQuitting());
    EXPECT_EQ(app.DocumentList()->Files(), std::vector<fs::path>{m_folder / "g.NorvoDWG"});

    // The list's commands reach it through the frame; a tap opens a drawing in a new view.
    app.DocumentList()->Select(0, true);
    EXPECT_TRUE(app.Frame().IsCommandEnabled(57612));
    EXPECT_TRUE(app.Frame().IsCommandEnabled(32889));
    app.DocumentList()->Open(0);
    ASSERT_NE(app.View(), nullptr);
    EXPECT_EQ(m_face.shownView, app.View());
    EXPECT_EQ(app.Document().GetPathName(), m_folder / "g.NorvoDWG");
    EXPECT_EQ(app.Frame().MenuBarId(), 128u);

    // Closed again, and "New" from the list's bar.
    EXPECT_TRUE(Command(1));
    EXPECT_TRUE(Command(57600));
    ASSERT_NE(app.View(), nullptr);
    EXPECT_TRUE(IsNewDrawing(app.Document()));
    EXPECT_EQ(m_prompts.records().size(), 1u);
}

// The commands' options last the program's run: a drawing closed to the list takes its view,
// not the rectangle's kind of corners nor the trace width.
TEST_F(CAppTest, TheCommandsPanelsOutliveTheViewOfAClosedDrawing) {
    CVelmarCADApp& app = Start();
    ASSERT_NE(app.View(), nullptr);
    // The reference is kept across the closing of the view. That holds only because the panels do
    // not belong to the view, which is what this test is about.
    auto& panel = PanelIn(app.View()->Panels().rectangle);
    panel.SetCorners(RectangleCorners::fillet);
    app.View()->Panels().traceWidth = 2.5;
    EXPECT_TRUE(Command(1));
    EXPECT_EQ(app.View(), nullptr);
    EXPECT_TRUE(Command(57600));
    ASSERT_NE(app.View(), nullptr);
    auto& again = PanelIn(app.View()->Panels().rectangle);
    // Compares addresses: the new view must use the same panel, not a copy with equal values.
    EXPECT_EQ(&again, &panel);
    EXPECT_EQ(again.Corners(), RectangleCorners::fillet);
    EXPECT_EQ(app.View()->Panels().traceWidth, 2.5);
}

TEST_F(CAppTest, UnreadableDrawingFromTheListKeepsTheList) {
    // Only the signature with nothing after it: enough to be listed and recognised as a drawing,
    // too short to be read.
    Write(m_folder / "bad.NorvoDWG", "NRVCAD01");
    CVelmarCADApp& app = Start();
    Command(1);
    ASSERT_NE(app.DocumentList(), nullptr);
    app.DocumentList()->Open(0);
    // The view may appear only after a successful read. The list stays in use, with an empty
    // document behind it.
    EXPECT_EQ(app.View(), nullptr);
    EXPECT_EQ(m_face.shownList, app.DocumentList());
    EXPECT_EQ(m_prompts.records().size(), 1u);
    EXPECT_TRUE(IsNewDrawing(app.Document()));
    // Exit from the list's menu ends the program.
    EXPECT_TRUE(Command(57665));
    EXPECT_TRUE(m_loop.IsQuitting());
}

TEST_F(CAppTest, AboutHasNoTimer) {
    CVelmarCADApp& app = Start();
    m_dialogs.Answer([this](CDialogModel&) {
        // Checked while the dialog is open, the only time its timer could run. The dialog has the
        // start screen's number, 100, so the number alone does not tell the two uses apart.
        EXPECT_FALSE(m_timers.IsRunning(291));
        return 1;
    });
    EXPECT_TRUE(Command(57664));
    EXPECT_EQ(m_dialogs.Shown(), (std::vector<unsigned>{100, 100}));
    EXPECT_TRUE(app.Frame().IsCommandEnabled(57604));
}

// The symbol dialog's next answer: the library and symbol chosen (or the name typed), then OK.
void AnswerSymbolDialog(CScriptedDialogs& dialogs, std::u16string library, std::u16string name,
                        bool* saveMode = nullptr) {
    dialogs.Answer([=](CDialogModel& model) {
        auto& dialog = dynamic_cast<CSymbolDialog&>(model);
        if (saveMode) *saveMode = dialog.SaveMode();
        const auto& libraries = dialog.Libraries();
        dialog.OnLibraryChanged(static_cast<int>(
            std::find(libraries.begin(), libraries.end(), library) - libraries.begin()));
        dialog.SetSymbolName(name);
        dialog.OnCommand(ID_OK);
        return dialog.Result();
    });
}

TEST_F(CAppTest, EditDrawingSymbolOpensTheChosenSymbolAsTheDrawing) {
    const fs::path catalogue = m_folder / "Symbols";
    fs::create_directories(catalogue / "Valves");
    fs::copy_file(kGallery, catalogue / "Valves" / "Gallery.NorvoDWG");
    // Written before Start, so the catalogue's folder is in the profile whenever the application
    // reads it. The folder "Valves" inside it appears as a library.
    m_profile.WriteProfileString(u"SETTINGS", u"SymbolCatalog", FromUtf8(catalogue.string()));
    CVelmarCADApp& app = Start();
    EXPECT_TRUE(app.Frame().IsCommandEnabled(32889));
    app.Document().SetModifiedFlag(true);
    AnswerSymbolDialog(m_dialogs, u"Valves", u"Gallery.NorvoDWG");
    m_prompts.Answer(MessageAnswer::no);  // "Save changes?"
    EXPECT_TRUE(Command(32889));
    EXPECT_EQ(m_dialogs.Shown().back(), 236u);
    EXPECT_EQ(app.Document().GetPathName(), catalogue / "Valves" / "Gallery.NorvoDWG");
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_FALSE(app.Document().Entities().IsEmpty());
    EXPECT_EQ(m_prompts.records().size(), 1u);
    // The chosen symbol's name is kept in the profile, extension included.
    EXPECT_EQ(m_profile.GetProfileString(u"SETTINGS", u"Symbol"), u"Gallery.NorvoDWG");

    // From the document list the symbol opens into the drawing's view.
    Command(1);
    ASSERT_EQ(app.View(), nullptr);
    EXPECT_TRUE(app.Frame().IsCommandEnabled(32889));
    // Saving as a symbol needs a drawing in a view, while opening a symbol works from the list as
    // well.
    EXPECT_FALSE(app.Frame().IsCommandEnabled(32887));
    AnswerSymbolDialog(m_dialogs, u"Valves", u"Gallery.NorvoDWG");
    EXPECT_TRUE(Command(32889));
    ASSERT_NE(app.View(), nullptr);
    EXPECT_EQ(m_face.shownView, app.View());
    EXPECT_EQ(app.Document().GetPathName(), catalogue / "Valves" / "Gallery.NorvoDWG");

    // Cancelled, nothing changes.
    m_dialogs.Answer([](CDialogModel&) { return 2; });
    EXPECT_TRUE(Command(32889));
    EXPECT_EQ(app.Document().GetPathName(), catalogue / "Valves" / "Gallery.NorvoDWG");
}

TEST_F(CAppTest, SaveDrawingAsSymbolWritesTheSymbolAndTheDrawingGoesOnAsIt) {
    const fs::path catalogue = m_folder / "Symbols";
    fs::create_directories(catalogue / "Valves");
    m_profile.WriteProfileString(u"SETTINGS", u"SymbolCatalog", FromUtf8(catalogue.string()));
    fs::copy_file(kGallery, m_folder / "Motor.NorvoDWG");
    CVelmarCADApp& app = Start(m_folder / "Motor.NorvoDWG");
    app.Document().SetModifiedFlag(true);
    // The name starts as the drawing's file name.
    std::u16string preset;
    // The first showing only reads the name proposed and then cancels, which must leave the
    // drawing's path alone.
    m_dialogs.Answer([&preset](CDialogModel& model) {
        preset = dynamic_cast<CSymbolDialog&>(model).SymbolName();
        return 2;
    });
    EXPECT_TRUE(Command(32887));
    EXPECT_EQ(preset, u"Motor.NorvoDWG");
    EXPECT_EQ(app.Document().GetPathName(), m_folder / "Motor.NorvoDWG");

    bool saveMode = false;
    AnswerSymbolDialog(m_dialogs, u"Valves", u"Pump", &saveMode);
    EXPECT_TRUE(Command(32887));
    EXPECT_TRUE(saveMode);
    const fs::path pump = catalogue / "Valves" / "Pump.NorvoDWG";
    // The drawing is a copy of the gallery and was only flagged as modified, so the symbol written
    // must match the gallery byte for byte.
    EXPECT_EQ(Bytes(pump), Bytes(kGallery));
    EXPECT_EQ(app.Document().GetPathName(), pump);
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_EQ(m_face.titles.back(), u"Pump.NorvoDWG");

    // A failed save reports it and still leaves the drawing named after the symbol.
    fs::create_directories(catalogue / "Valves" / "Gate.NorvoDWG");
    AnswerSymbolDialog(m_dialogs, u"Valves", u"Gate");
    m_prompts.Answer(MessageAnswer::yes);  // the question before replacing
    EXPECT_TRUE(Command(32887));
    EXPECT_EQ(app.Document().GetPathName(), catalogue / "Valves" / "Gate.NorvoDWG");
    EXPECT_FALSE(m_prompts.records().empty());
    // The question before replacing comes first and the report of the failure second. The
    // successful save of "Pump" asked nothing, although the drawing had unsaved changes.
    ASSERT_EQ(m_prompts.records().size(), 2u);
    EXPECT_EQ(m_prompts.records()[1].text,
              u"Unable to write to Gate.NorvoDWG, it is read-only or opened by someone else.\n"
              u"Is a directory.");
}

TEST_F(CAppTest, HelpCommandsOpenTheHelpFolder) {
    Start();
    EXPECT_TRUE(Command(57668));
    EXPECT_TRUE(Command(32858));
    ASSERT_EQ(m_launcher.Launches().size(), 2u);
    // The help folder given to the host at Start, as a file URL. The folder does not exist, so the
    // commands pass the address on without looking for the page.
    const std::string folder = "file://" + (m_folder / "help").string();
    EXPECT_EQ(m_launcher.Launches()[0].args[0], folder + "/NorvoCAD.htm#Main_Contents");
    EXPECT_EQ(m_launcher.Launches()[1].args[0], folder + "/NorvoCAD_SM2DT.HTM");
}

TEST(DocumentTemplate, IsStringOneHundredTwentyEight) {
    // Seven parts separated by line breaks and told apart by position alone, so none may be
    // dropped or moved. The second is the text that a new drawing shows as its title in the first
    // test.
    EXPECT_EQ(DocumentTemplateString(),
              u"NorvoCAD\nNorvoCAD Drawing\nCAD Drawing\nNorvoCAD Drawings\n.NorvoDWG\n"
              u"NorvoCAD.Document\nNorvoCAD.Document");
}
