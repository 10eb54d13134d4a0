// Scripts replayed through the real application and command engine: what they draw, save and
// check, and how a failed check, an unanswered box or a stray answer stops them with the line.
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <tuple>

#include "model/arc_segment.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/shared_linetypes.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "tests/app/script_test.h"
#include "tests/files/dxf_peer_files.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

namespace {

using ScriptRunnerTest = CScriptTest;

TEST_F(ScriptRunnerTest, DrawsChecksAndSavesWhatItDrew) {
    std::string err;
    const int status =
        Run("command line\n"
            "tap 20 20\n"
            "tap 100 20\n"
            "check prompt \"End?\"\n"
            "tap 100 100\n"
            "button default\n"  // the third segment closes the chain
            "check entities 3\n"
            "check entity 2 line 100 100 20 20\n"
            "check modified yes\n"
            "save-as drawn.NorvoDWG\n"
            "check modified no\n"
            "command undo\n"
            "check entities 0\n",
            err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "");
    CVelmarCADDoc saved;
    CScriptedPrompts prompts;
    ASSERT_TRUE(saved.OnOpenDocument(folder / "drawn.NorvoDWG", prompts));
    int lines = 0;
    for (const CEntityNode* node = saved.Entities().Head(); node; node = node->next) ++lines;
    EXPECT_EQ(lines, 3);
}

const std::string kMatchOnText = "open " NORVOCAD_SOURCE_DIR
                                 "/examples/entity_gallery.NorvoDWG\n"
                                 "command match-properties\nbutton default\n";

TEST_F(ScriptRunnerTest, StopsAtTheFirstProblemWithItsLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"command line\ntap 20 20\ntap 60 20\ncheck entities 2\n",
         "test.script:4: check failed: 1 entities, expected 2"},
        {"command line\ntap 20 20\ntap 60 20\ncheck entity 0 circle 1 2 3\n",
         "test.script:4: check failed: entity 0 is a line, expected a circle"},
        {"command line\ntap 20 20\ntap 60 20\ncheck entity 0 line 20 20 61 20\n",
         "test.script:4: check failed: entity 0 is line 20 20 60 20"},
        {"check entity 0 line\n", "test.script:1: check failed: there is no entity 0 (0 entities)"},
        // An unanswered "Save changes?" takes Cancel: nothing is saved, and New does not run.
        {"command line\ntap 20 20\ntap 60 20\nnew\n",
         "test.script:4: a message box was not answered: \"Save changes to NorvoCAD Drawing?\""},
        {"answer yes\n", "test.script:1: an answer was given that no message box took"},
        {"check pixel 240 0 #000000\n",
         "test.script:1: check failed: the pixel lies outside the 240 x 320 view"},
        {"tap 1 2 3\n", "test.script:1: tap: expected a point"},
        // A command or button its update handler disables is refused, as in the window: Erase
        // on an empty drawing, the default before a line chain has two segments.
        {"command erase\n", "test.script:1: erase is not available now"},
        {"command line\ntap 20 20\ntap 60 20\nbutton default\n",
         "test.script:4: button default is not available now"},
        // The palette's cells follow the menus' rules: Mirror and Chamfer need entities too.
        {"palette erase\nkey enter\n", "test.script:2: erase is disabled in the command palette"},
        {"palette mirror\nkey enter\n", "test.script:2: mirror is disabled in the command palette"},
        {"palette chamfer\nkey space\n",
         "test.script:2: chamfer is disabled in the command palette"},
        {"palette zoom-in\nkey enter\n",
         "test.script:2: the command palette has no cell for zoom-in"},
        {"palette line\ncommand line\n", "test.script:2: a dialog answer was given that no dialog took"},
        // Closing is offered for one arc segment, not for one line; a width the panel
        // refuses stops the script with the panel's message.
        {"command polyline\ntap 20 20\ntap 60 20\nclose-polyline\nbutton dialog\n",
         "test.script:5: close-polyline is not available now"},
        {"command polyline\ntap 20 20\npolyline-options end 1e16\ntap 60 20\nbutton dialog\n",
         "test.script:5: the polyline options refused the values: The width is too large: the "
         "outline would lie too far away to be drawn."},
        {"command line\ntap 20 20\nclose-polyline\nbutton dialog\n",
         "test.script:4: the dialog shown is not the coordinate dialog with the polyline options"},
        // The bitmap entry shows the options: unanswered, or refused, it writes nothing; a
        // failed answer is reported at the action that showed the dialog.
        {"save-as drawn.bmp bitmap\n", "test.script:1: a dialog was not answered"},
        {"bitmap-options -5 320\nsave-as drawn.bmp bitmap\n",
         "test.script:2: the bitmap options dialog refused the values: Please enter a positive "
         "integer."},
        {"bitmap-options 240 320\ntype 1 2\ncommand line\nbutton dialog\n",
         "test.script:4: the dialog shown is not the bitmap options dialog"},
        // Match Properties on the gallery's text "Oblique 15 degrees" opens the Define Text
        // dialog, which refuses a slant past 85 degrees and knows only the drawing's styles.
        {kMatchOnText + "text-dialog x oblique 90\ntap 150 5\n",
         "test.script:5: the Define Text dialog refused the values: Please enter a number "
         "between -85 and 85."},
        {kMatchOnText + "text-dialog x style Nope\ntap 150 5\n",
         "test.script:5: the drawing has no text style Nope"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.text, err), 1) << c.text;
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(folder / "drawn.NorvoDWG"));
        EXPECT_FALSE(std::filesystem::exists(folder / "drawn.bmp"));
    }
}

// The bitmap options start at the script's view size; the answer sets size and background.
TEST_F(ScriptRunnerTest, SaveAsBitmapTakesTheOptionsAnswer) {
    std::string err;
    EXPECT_EQ(Run("bitmap-options 240 320\nsave-as drawn.bmp bitmap\n"
                  "bitmap-options 10 20 white\nsave-as small.bmp bitmap\n"
                  "dialog cancel\nsave-as none.bmp bitmap\n",
                  err),
              0)
        << err;
    EXPECT_EQ(std::filesystem::file_size(folder / "drawn.bmp"), 1078u + 240 * 320);
    EXPECT_EQ(std::filesystem::file_size(folder / "small.bmp"), 1078u + 12 * 20);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.bmp"));
}

TEST_F(ScriptRunnerTest, GesturesChangeTheViewAsOneUndoStepEach) {
    std::string err;
    // Undo takes back the last step: the whole wheel burst.
    EXPECT_EQ(Run("check view 0 0 210 297\n"
                  "wheel 105 148 2\n"
                  "check modified yes\n"
                  "command undo\n"
                  "check view 0 0 210 297\n"
                  "pinch-pixel 120 160 1.5\n"
                  "pan 10 10\n"
                  "command undo\n"  // the pan only
                  "pan -10 -10\n"
                  "command undo\n"
                  "command undo\n"  // undoing twice redoes nothing back: one step is kept
                  "command redo\n",
                  err),
              0)
        << err;
    // A pinch of 2 halves the height shown; the failed check says the view it found.
    EXPECT_EQ(Run("pinch 105 148.5 2\ncheck view 0 0 0 0\n", err), 1);
    EXPECT_NE(err.find(" 148.5\n"), std::string::npos) << err;
}

TEST_F(ScriptRunnerTest, PixelChecksSeeThePaintedView) {
    std::string err;
    // A new drawing's background is black, and a line of colour 7 on it is white.
    EXPECT_EQ(Run("check pixel 120 160 #000000\n", err), 0) << err;
    EXPECT_EQ(Run("check pixel 120 160 #FFFFFF\n", err), 1);
    EXPECT_NE(err.find("check failed: the pixel is #000000"), std::string::npos) << err;
}

// A file far larger than memory (a sparse one) is refused at the bound, not read until
// memory runs out.
TEST_F(ScriptRunnerTest, AHugeScriptFileIsRefusedAtTheBound) {
    const std::filesystem::path script = folder / "huge.script";
    std::ofstream(script) << "command line\n";
    std::filesystem::resize_file(script, uintmax_t{1} << 40);
    std::ostringstream err;
    EXPECT_EQ(RunScriptFile(script, 240, 320, err), 1);
    EXPECT_EQ(err.str(), "norvocad: " + script.string() + ": the script is longer than 16 MiB\n");
}

// A view larger than the largest surface (more than 1 GiB of pixels) is refused with a line
// that says so, instead of running on a surface that was never made.
TEST_F(ScriptRunnerTest, AViewPastTheSurfaceLimitIsRefusedInsteadOfCrashing) {
    const std::filesystem::path script = folder / "draw.script";
    std::ofstream(script) << "command line\ntap 20 20\n";
    std::ostringstream err;
    EXPECT_EQ(RunScriptFile(script, 16385, 16385, err), 1);
    EXPECT_EQ(err.str(),
              "norvocad: a view of 16385 x 16385 pixels needs more memory than the program allows\n");
}

// Far points, in pixels or in drawing units, with a view or with the document list shown,
// map and interpolate within the pixel range instead of overflowing.
TEST_F(ScriptRunnerTest, FarPointsStayWithinThePixelRange) {
    std::string err;
    EXPECT_EQ(Run("drag-pixel -2000000000 -2000000000 2000000000 2000000000\n"
                  "drag 1e20 -1e20 -1e20 1e20\n"
                  "command ok\n"  // closes the drawing: the document list shows
                  "tap 1e20 -1e20\n"
                  "drag -1e20 1e20 1e20 -1e20\n",
                  err),
              0)
        << err;
}

// Runs every script of source from a copy of that folder in the test's folder; returns how many.
int RunEveryScriptIn(const std::filesystem::path& source, const CTempFolder& folder) {
    std::filesystem::copy(
        source, folder.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        if (entry.path().extension() != ".script") continue;
        ++scripts;
        std::ostringstream err;
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        EXPECT_EQ(RunScriptFile(entry.path().filename(), 240, 320, err), 0) << err.str();
        std::filesystem::current_path(before);
    }
    return scripts;
}

// Every example script runs from a copy of the examples folder, as its header says. A DXF a
// script exports beside its drawing is kept for the ezdxf check with the drawing's counts.
TEST_F(ScriptRunnerTest, TheExampleScriptsRun) {
    const std::filesystem::path examples = std::filesystem::path(NORVOCAD_SOURCE_DIR) / "examples";
    EXPECT_GE(RunEveryScriptIn(examples, folder), 3);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::filesystem::path dxf = entry.path();
        std::filesystem::path drawing = dxf;
        drawing.replace_extension(".NorvoDWG");
        // The examples' own files are not what a script wrote.
        if (dxf.extension() != ".dxf" || std::filesystem::exists(examples / dxf.filename()))
            continue;
        SCOPED_TRACE(dxf.filename().string());
        CScriptedPrompts prompts;
        CVelmarCADDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(drawing, prompts));
        // Traces read back as solids: the file may hold either.
        DxfCounts counts = CountDxfEntities(doc);
        if (const auto solids = counts.extract("SOLID")) counts["SOLID+TRACE"] = solids.mapped();
        KeepForPeerCheck(dxf, counts);
    }
}

// A closed polyline of a tapered line from (0, 0) to (10, 0) and a half circle turning left
// back to (10, 10), and a line after it; the checks read its flag, its segments in the order
// of travel, their widths and the arc's bulge.
TEST_F(ScriptRunnerTest, PolylineChecksReadFlagSegmentsWidthsAndBulge) {
    CVelmarCADDoc doc;
    doc.OnNewDocument();
    const CDrawingSettings& settings = doc.Settings();
    auto polyline = std::make_unique<CPolylineEntity>(settings);
    auto line = std::make_unique<CLineSegment>(CDrawPoint(0, 0), CDrawPoint(10, 0), settings);
    line->endWidth = 2;
    polyline->AddSegment(std::move(line), false);
    polyline->AddSegment(
        std::make_unique<CArcSegment>(CDrawPoint(0, 0), CDrawPoint(10, 0), CDrawPoint(10, 10), 2.0,
                                      1.0, settings, CArcEntity::Construction::tangentContinuation),
        false);
    polyline->closed = 1;
    polyline->RebuildJoins();
    doc.Add(std::move(polyline));
    doc.Add(std::make_unique<CLineEntity>(0.0, 50.0, 10.0, 50.0, settings));
    CScriptedPrompts prompts;
    ASSERT_TRUE(doc.OnSaveDocument(folder / "pl.NorvoDWG", prompts));

    const std::string open = "open pl.NorvoDWG\n";
    std::string err;
    EXPECT_EQ(Run(open + "check entity 0 polyline closed 2\n"
                         "check segment 0 0 line 0 0 10 0 0 2 0\n"
                         "check segment 0 1 arc 10 0 10 10 2 1 1\n",
                  err),
              0)
        << err;
    struct Case {
        std::string check;
        std::string error;
    };
    const Case cases[] = {
        {"check entity 0 polyline open", "check failed: entity 0 is polyline 1 2"},
        {"check entity 0 polyline closed 3", "check failed: entity 0 is polyline 1 2"},
        {"check entity 1 polyline open", "check failed: entity 1 is a line, expected a polyline"},
        {"check segment 0 1 line", "check failed: segment 1 is no line"},
        {"check segment 0 0 line 0 0 10 0 2 0", "check failed: segment 0 is line 0 0 10 0 0 2 0"},
        {"check segment 0 1 arc 10 0 10 10 2 1 -1",
         "check failed: segment 1 is arc 10 0 10 10 2 1 1"},
        {"check segment 0 2 line", "check failed: there is no segment 2 (2 segments)"},
        {"check segment 1 0 line", "check failed: entity 1 is no polyline"},
        {"check entity 0 polyline shut", "expected closed or open after polyline"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(open + c.check + "\n", err), 1) << c.check;
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
}

// The drawing the edge-case scripts select on, described at the top of selection.script.
void SaveSelectionDrawing(const std::filesystem::path& path) {
    CVelmarCADDoc doc;
    doc.OnNewDocument();
    CDrawingSettings& settings = doc.Settings();
    CLayer* zero = settings.layer;
    auto line = [&](double x1, double y1, double x2, double y2) {
        doc.Add(std::make_unique<CLineEntity>(x1, y1, x2, y2, settings));
    };
    line(20, 250, 100, 250);
    CEntityList pair;
    pair.AddTail(std::make_unique<CLineEntity>(20.0, 200.0, 60.0, 200.0, settings));
    pair.AddTail(std::make_unique<CLineEntity>(80.0, 200.0, 120.0, 200.0, settings));
    doc.CreateBlock(u"Pair", pair, {}, {}, {210, 297});
    doc.Add(std::make_unique<CInsertEntity>(u"Pair", CDrawPoint(0, 0), 1.0, 1.0, 0.0, settings));
    for (const auto& [name, flags, y] : {std::tuple{u"Locked", CLayer::flagLocked, 150.0},
                                         std::tuple{u"Off", CLayer::flagOff, 130.0}}) {
        settings.layer = new CLayer(name, flags, &SharedLinetypes().continuous, 7, 0.0);
        doc.Layers().Add(settings.layer);
        line(20, y, 100, y);
    }
    settings.layer = zero;
    line(20, 100, 100, 100);
    line(20, 100, 120, 100);
    line(150, 59.35, 190, 59.35);
    line(150, 19.45, 190, 19.45);
    CScriptedPrompts prompts;
    ASSERT_TRUE(doc.OnSaveDocument(path, prompts));
}

// The edge cases of selection, the modify commands, zoom and scrolling, end to end.
TEST_F(ScriptRunnerTest, TheEdgeCaseScriptsRun) {
    SaveSelectionDrawing(folder / "edges.NorvoDWG");
    EXPECT_EQ(
        RunEveryScriptIn(std::filesystem::path(NORVOCAD_SOURCE_DIR) / "tests/app/scripts", folder),
        23);
}

}  // namespace
