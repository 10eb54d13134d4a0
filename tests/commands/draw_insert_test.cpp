// The Insert command end to end through the scripted loop and dialogs: the scale and rotation
// asked or preset, later placements reusing them, symbol files read as blocks with their
// tables merged and their free-line blocks renamed, the reload question, the refusals, and the
// exact undo of a run.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/command_handlers.h"
#include "commands/select_block_dialog.h"
#include "commands/symbol_chooser.h"
#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/linetype.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"

namespace {

// The library as the tests script it: each "..." takes the next path.
class CQueuedChooser : public ISymbolChooser {
public:
    // Paths are taken from the front in the order they were queued. With none left the answer is
    // nullopt, as when no file was chosen, so a test that browses must queue its path before the
    // command runs.
    std::optional<std::u16string> ChooseSymbolFile() override {
        if (answers.empty()) return std::nullopt;
        std::u16string next = answers.front();
        answers.pop_front();
        return next;
    }
    std::deque<std::u16string> answers;
};

// What the next block dialog is given before OK: a block by name, or a symbol from the
// library ("..."), and the boxes with their values (none: the box cleared).
struct CBlockAnswer {
    // Left empty, it leaves the selection as the dialog has it, which is what a test wants after
    // browsing.
    std::u16string block;
    bool browse = false;
    // The x and y texts as typed, so that the dialog's own parsing and validation take part in the
    // test.
    std::optional<std::pair<std::u16string, std::u16string>> scale = std::nullopt;
    std::optional<std::u16string> rotation = std::nullopt;
};

// A set makes the comparisons independent of the order in which a table holds its records.
std::set<std::u16string> NamesOf(const auto& table) {
    std::set<std::u16string> names;
    for (const auto& entry : table) names.insert(entry.record->name);
    return names;
}

// A test queues everything first, dialog answers, taps and prompt buttons in the order the command
// will ask for them, and then calls Run, which plays the whole command. The checks on the drawing,
// the prompts and the message boxes come after that.
class DrawInsertTest : public CViewTest {
protected:
    DrawInsertTest() : CViewTest(240, 320) {
        // The chooser is a member of this class, so its address stays good for as long as the test
        // body runs.
        symbols = &chooser;
        NewDrawing(document);
        ShowView();
        view->OnDraw();
    }

    // A new drawing that takes taps where they are made.
    static void NewDrawing(CVelmarCADDoc& drawing) {
        drawing.OnNewDocument();
        // With snap on, a tap could be moved to a grid point, and the points the tests compare to
        // 1e-9 would be off.
        drawing.Settings().snapOn = false;
        // Cleared after the setting is changed, so that a drawing starts out as unmodified; the
        // refusal test checks that it still is after the command.
        drawing.SetModifiedFlag(false);
    }

    // Nothing happens here but queueing: the handler runs later, when the command shows the
    // dialog. It browses first, then selects a block, then fills the boxes, and ends with OK.
    void Answer(const CBlockAnswer& answer) {
        // The answer is captured by value because callers pass temporaries, which are gone by the
        // time Run shows the dialog.
        dialogs.Answer([answer](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_SELECT_BLOCK);
            auto& dialog = static_cast<CSelectBlockDialog&>(model);
            // This takes the next path from the chooser, so the path has to be in its queue by
            // now.
            if (answer.browse) dialog.OnCommand(IDC_BLOCK_BROWSE);
            if (!answer.block.empty()) {
                const auto& entries = dialog.Entries();
                for (size_t i = 0; i < entries.size(); ++i) {
                    // The list can hold symbol files beside blocks; an entry of the same text that
                    // stands for a file is passed over. If no entry matches, the selection stays
                    // as it was, and the test fails later at the block name.
                    if (entries[i].text == answer.block && !entries[i].symbolFile) {
                        dialog.Select(static_cast<int>(i));
                    }
                }
            }
            // Set in both directions: the boxes keep their ticks from one dialog to the next, so
            // one not wanted has to be cleared explicitly.
            dialog.SetScaleGiven(answer.scale.has_value());
            if (answer.scale) {
                dialog.SetScaleXText(answer.scale->first);
                dialog.SetScaleYText(answer.scale->second);
            }
            dialog.SetRotationGiven(answer.rotation.has_value());
            if (answer.rotation) dialog.SetRotationText(*answer.rotation);
            dialog.OnOK();
            // OK can be refused by validation, which leaves the dialog open; the message then
            // tells which value was not accepted.
            EXPECT_TRUE(dialog.IsEnded()) << ToUtf8(dialog.ValidationMessage());
            return dialog.Result();
        });
    }
    // "..." chooses this symbol file in the library.
    void Browse(const std::filesystem::path& file, CBlockAnswer answer = {}) {
        // The path and the dialog answer are queued together, one for one, so several calls in a
        // test stay in step.
        chooser.answers.push_back(FromUtf8(file.string()));
        answer.browse = true;
        Answer(answer);
    }
    void Cancel() {
        dialogs.Answer([](CDialogModel&) { return static_cast<int>(ID_CANCEL); });
    }
    // Zero queued events at the end proves that the command asked for exactly as much as the test
    // scripted. A tap or button left over means it ended early or skipped a question. A failed
    // ASSERT here leaves Run but not the test that called it.
    void Run() {
        ASSERT_TRUE(RunCommandHandler(*view, ID_DRAW_INSERT));
        EXPECT_EQ(view->CurrentCommand(), 0u);
        EXPECT_EQ(loop.QueuedCount(), 0u);
    }

    // The live references in drawing order, oldest first, so index 0 is the one placed earliest. A
    // live entity of another kind fails the test. The pointers belong to the document; fetch them
    // again after an undo or another run.
    std::vector<const CInsertEntity*> References() const {
        std::vector<const CInsertEntity*> found;
        for (const CDrawEntity* entity : document.Entities()) {
            if (entity->IsErased()) continue;
            const CInsertEntity* reference = entity->AsInsert();
            EXPECT_NE(reference, nullptr);
            if (reference) found.push_back(reference);
        }
        return found;
    }
    // Converted to UTF-8 so that a failed comparison prints readable text.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> shown;
        for (const std::u16string& p : frame.prompts) shown.push_back(ToUtf8(p));
        return shown;
    }
    // A block of one line from (0, 0) to (10, 0) with base point (0, 0), of this source size.
    CBlockDefinition* MakeLineBlock(const std::u16string& name, const CDrawSize& size) {
        // The size is independent of the line: the line stays 10 long while the size sets what a
        // scale point is measured against. With a width of 10, a point 30 to the right gives scale
        // 3.
        CEntityList lines;
        lines.AddTail(std::make_unique<CLineEntity>(0.0, 0.0, 10.0, 0.0, document.Settings()));
        return document.CreateBlock(name, lines, {0, 0}, {0, 0}, size);
    }

    // A symbol drawing: a line on its layer "Walls" (linetype "DASHED"), a text in its style
    // "Notes", and a free-line group *FLD0 of one line placed at (5, 5); base point (2, 1),
    // view 40 x 20. Saved at path.
    static void WriteSymbol(const std::filesystem::path& path, double lineEnd = 20.0) {
        // The symbol is built in a document of its own, so its layer, linetype and style records
        // are different objects from those of the drawing under test, and the tests can tell by
        // pointer which ones an entity uses.
        CVelmarCADDoc symbol;
        NewDrawing(symbol);
        CDrawingSettings& settings = symbol.Settings();
        auto* dashed = new CLinetype(u"DASHED", u"Dashed", u"1, -1", false);
        symbol.Linetypes().Add(dashed);
        auto* walls = new CLayer(u"Walls", 0, dashed, 3, 0.0);
        symbol.Layers().Add(walls);
        auto* notes = new CTextStyle(u"Notes", u"", 2.5, 1.0, 0.0, 0, 0);
        symbol.TextStyles().Add(notes);
        CLayer* zero = settings.layer;
        // An entity takes its layer from the settings when it is constructed. Walls is current
        // just for the line; the text and the group go on the layer that was current before.
        settings.layer = walls;
        symbol.Add(std::make_unique<CLineEntity>(0.0, 0.0, lineEnd, 0.0, settings));
        settings.layer = zero;
        settings.textStyle = notes;
        symbol.Add(std::make_unique<CTextEntity>(CDrawPoint(0, 5), 2.5, 0.0, 1.0, 0.0, u"V",
                                                 settings));
        CEntityList group;
        group.AddTail(std::make_unique<CLineEntity>(0.0, 0.0, 3.0, 3.0, settings));
        // The block has to exist before the reference below, which looks it up and copies its
        // content.
        symbol.CreateBlock(u"*FLD0", group, {0, 0}, {0, 0}, {3, 3});
        auto reference =
            std::make_unique<CInsertEntity>(u"*FLD0", CDrawPoint(5, 5), 1.0, 1.0, 0.0, settings);
        // Constructing a reference stores the block's name; this call gives it its children, which
        // the tests count later.
        reference->PlaceCopyOf(*symbol.FindBlock(u"*FLD0"));
        symbol.Add(std::move(reference));
        // When the file is inserted, these become the block's base point and source size: the undo
        // test finds (2, 1) and a width of 40 in the block Valve.
        settings.basePoint = {2, 1};
        settings.viewSize = {40, 20};
        // No answers are scripted, since saving is expected to ask nothing, also when the file
        // exists and is written again.
        CScriptedPrompts none;
        ASSERT_TRUE(symbol.OnSaveDocument(path, none));
    }

    CQueuedChooser chooser;
};

// The scale is the tap's offset from the insertion point divided by the source size, per axis, and
// the rotation is the direction of the tap. An offset of (-20, -40) with a source of 10 x 20 gives
// -2 and 2, since pixel y runs downwards. The second placement gets a single tap: scale and
// rotation are not asked again.
TEST_F(DrawInsertTest, TheScaleAndRotationPointsGiveTheFirstReferenceAndTheNextReuseThem) {
    // Offsets and sizes in pixels of the view, so that every tap lands where it is meant to.
    struct Case {
        const char* name;
        // In pixels here; it is turned into world units when the block is made. A width of 0
        // cannot be divided by, which is the case that keeps x at 1.
        CDevicePoint sourceSize;
        std::optional<CDevicePoint> scaleOffset;  // none: "Enter default value"
        std::optional<CDevicePoint> rotationOffset;
        double scaleX, scaleY, degrees;
    };
    const Case cases[] = {
        {"the defaults keep the size", {10, 20}, std::nullopt, std::nullopt, 1, 1, 0},
        {"a scale point left of the insertion mirrors", {10, 20}, CDevicePoint{-20, -40},
         std::nullopt, -2, 2, 0},
        {"a scale point level with the insertion keeps y", {10, 20}, CDevicePoint{30, 0},
         std::nullopt, 3, 1, 0},
        {"a source of no width keeps x", {0, 20}, CDevicePoint{30, -40}, std::nullopt, 1, 2, 0},
        {"a rotation point straight above turns a quarter", {10, 20}, std::nullopt,
         CDevicePoint{0, -10}, 1, 1, 90},
    };
    const CDrawPoint origin = view->PixelToWorld({0, 0});
    const double perPixelX = view->PixelToWorld({1, 0}).x - origin.x;
    // Subtracted the other way round from x, because world y grows upwards while pixel y grows
    // downwards; both factors come out positive.
    const double perPixelY = origin.y - view->PixelToWorld({0, 1}).y;
    // With the offsets of the cases, the taps around this point stay between (80, 110) and (130,
    // 150), well inside the 240 x 320 view.
    constexpr CDevicePoint kFirst{100, 150};
    constexpr CDevicePoint kSecond{40, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh drawing for each case: the name Bar is free again, and the two references
        // counted below are this case's own.
        NewDrawing(document);
        MakeLineBlock(u"Bar", {c.sourceSize.x * perPixelX, c.sourceSize.y * perPixelY});
        Answer({u"Bar"});
        // The world point of the tap is known at once, though the command takes the tap later, in
        // Run.
        const CDrawPoint first = TapPixel(kFirst);
        if (c.scaleOffset) {
            TapPixel({kFirst.x + c.scaleOffset->x, kFirst.y + c.scaleOffset->y});
        } else {
            Post(ID_PROMPT_DEFAULT);
        }
        if (c.rotationOffset) {
            TapPixel({kFirst.x + c.rotationOffset->x, kFirst.y + c.rotationOffset->y});
        } else {
            Post(ID_PROMPT_DEFAULT);
        }
        const CDrawPoint second = TapPixel(kSecond);
        // Stop ends the command at the insertion prompt, so no further dialog answer is needed.
        Post(ID_PROMPT_STOP);
        Run();
        const auto references = References();
        ASSERT_EQ(references.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const CInsertEntity& reference = *references[i];
            EXPECT_EQ(reference.blockName, u"Bar");
            EXPECT_NEAR(reference.scaleX, c.scaleX, 1e-9);
            EXPECT_NEAR(reference.scaleY, c.scaleY, 1e-9);
            EXPECT_NEAR(reference.rotation, c.degrees * kRadiansPerDegree, 1e-9);
            // The block's line from its base point runs 10 * scaleX along the rotation.
            const CDrawPoint at = i == 0 ? first : second;
            ASSERT_EQ(reference.children.CountLive(), 1);
            const CLineEntity* line = reference.children.Head()->entity->AsLine();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(reference.insertionPoint, at);
            EXPECT_NEAR(line->start.x, at.x, 1e-9);
            EXPECT_NEAR(line->start.y, at.y, 1e-9);
            const double angle = c.degrees * kRadiansPerDegree;
            // For scale -2 without rotation the end lies 20 to the left of the insertion point;
            // for scale 1 at 90 degrees it lies 10 above. The line runs along the block's x axis,
            // so scaleY has no part in it and is checked by its field alone.
            EXPECT_NEAR(line->end.x, at.x + 10 * c.scaleX * std::cos(angle), 1e-9);
            EXPECT_NEAR(line->end.y, at.y + 10 * c.scaleX * std::sin(angle), 1e-9);
        }
    }
}

// The run is: dialog, tap, done, dialog, tap, done, dialog, cancel. Each OK leads to two insertion
// prompts, one answered by the tap and one by done, which makes the four prompts and three dialogs
// counted at the end.
TEST_F(DrawInsertTest, ValuesPresetInTheDialogAskNothingOnScreenAndDoneOpensTheDialogAgain) {
    MakeLineBlock(u"Bar", {10, 20});
    MakeLineBlock(u"Post", {10, 20});
    Answer({u"Bar", false, std::pair{u"-1.5", u"2"}, u"30"});
    Tap({100, 150});
    // The default of this prompt is "<done>", which returns to the dialog; Stop would end the
    // command.
    Post(ID_PROMPT_DEFAULT);
    // The boxes keep their ticks and values: the next block is placed as preset too.
    dialogs.Answer([](CDialogModel& model) {
        // Written out instead of using the helper, which would overwrite the boxes before their
        // kept values could be checked.
        auto& dialog = static_cast<CSelectBlockDialog&>(model);
        EXPECT_TRUE(dialog.ScaleGiven());
        EXPECT_TRUE(dialog.RotationGiven());
        EXPECT_EQ(dialog.ScaleXText(), u"-1.5");
        EXPECT_EQ(dialog.RotationText(), u"30");
        // The name chosen last is preselected.
        EXPECT_EQ(dialog.Entries()[static_cast<size_t>(dialog.Selected())].text, u"Bar");
        // Entry 1 is Post, as the second reference's block name confirms.
        dialog.Select(1);
        dialog.OnOK();
        return dialog.Result();
    });
    Tap({50, 50});
    Post(ID_PROMPT_DEFAULT);
    // Cancelling the third dialog ends the command but keeps the two references already placed.
    Cancel();
    Run();
    const auto references = References();
    ASSERT_EQ(references.size(), 2u);
    EXPECT_EQ(references[1]->blockName, u"Post");
    for (const CInsertEntity* reference : references) {
        EXPECT_DOUBLE_EQ(reference->scaleX, -1.5);
        EXPECT_DOUBLE_EQ(reference->scaleY, 2.0);
        EXPECT_NEAR(reference->rotation, 30 * kRadiansPerDegree, 1e-12);
    }
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Insertion point? <done>",
                                                   "Insertion point? <done>",
                                                   "Insertion point? <done>",
                                                   "Insertion point? <done>"}));
    EXPECT_EQ(dialogs.Shown().size(), 3u);
}

// No path is queued and no message box may appear, so treating the name as a file path would show
// up as a failed read or a missing reference.
TEST_F(DrawInsertTest, ABlockNameWithASlashReadFromADrawingIsABlockNotAFile) {
    MakeLineBlock(u"Plans/Door", {10, 10});
    Answer({u"Plans/Door", false, std::pair{u"1", u"1"}, u"0"});
    Tap({100, 150});
    Post(ID_PROMPT_STOP);
    Run();
    ASSERT_EQ(References().size(), 1u);
    EXPECT_EQ(References()[0]->blockName, u"Plans/Door");
    EXPECT_EQ(References()[0]->children.CountLive(), 1);
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(DrawInsertTest, ASymbolComesInWithItsTablesAndRenamedGroupsAndUndoGivesBackTheBytes) {
    const auto file = folder / "Valve.NorvoDWG";
    WriteSymbol(file);
    // The drawing has a free-line group of the symbol's group's name.
    CEntityList stroke;
    stroke.AddTail(std::make_unique<CLineEntity>(0.0, 0.0, 1.0, 0.0, document.Settings()));
    // The two groups of one name differ in their line: this one ends at (1, 0), the symbol's at
    // (3, 3). That is how the checks below tell whether the drawing's group was replaced.
    document.CreateBlock(u"*FLD0", stroke, {0, 0}, {0, 0}, {1, 0});
    auto group = std::make_unique<CInsertEntity>(u"*FLD0", CDrawPoint(1, 1), 1.0, 1.0, 0.0,
                                                 document.Settings());
    group->PlaceCopyOf(*document.FindBlock(u"*FLD0"));
    document.Add(std::move(group));
    document.SetModifiedFlag(false);
    // Taken after the setup and before the command, so the undo has to remove all of the command's
    // effects and nothing else.
    const std::vector<uint8_t> before = Save(document);
    const auto layersBefore = NamesOf(document.Layers());

    // The drawing's blocks are all free-line groups: the library opens at once.
    chooser.answers.push_back(FromUtf8(file.string()));
    // No "..." is pressed here: the dialog takes the queued path by itself when it opens. Pressing
    // it as well would ask the chooser a second time, with its queue empty.
    Answer({});
    Tap({100, 150});
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_DEFAULT);
    const CDrawPoint second = Tap({150, 150});
    Post(ID_PROMPT_STOP);
    Run();

    EXPECT_EQ(NamesOf(document.Blocks()), (std::set<std::u16string>{u"*FLD0", u"*FLD1", u"Valve"}));
    // The drawing's own group is untouched; the symbol's took the next free name.
    EXPECT_EQ(document.FindBlock(u"*FLD0")->CountLive(), 1);
    const CLineEntity* own = document.FindBlock(u"*FLD0")->Head()->entity->AsLine();
    EXPECT_EQ(own->end, CDrawPoint(1, 0));
    const CBlockDefinition* valve = document.FindBlock(u"Valve");
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->basePoint, CDrawPoint(2, 1));
    EXPECT_EQ(valve->sourceSize.width, 40.0);
    bool followsRename = false;
    for (const CDrawEntity* entity : *valve) {
        if (const CInsertEntity* inner = entity->AsInsert()) {
            // A reference inside the block that kept the old name would show the drawing's own
            // stroke instead of the symbol's line. It must carry the new name and still have its
            // one child.
            followsRename = inner->blockName == u"*FLD1" && inner->children.CountLive() == 1;
        }
    }
    EXPECT_TRUE(followsRename);
    // The symbol's layer, its linetype and its style are the drawing's now, each entity of the
    // block and of the references pointing at the drawing's own records.
    CLayer* walls = document.Layers().Lookup(u"WALLS");
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->linetype, document.Linetypes().Lookup(u"DASHED"));
    ASSERT_NE(document.TextStyles().Lookup(u"Notes"), nullptr);
    const auto references = References();
    ASSERT_EQ(references.size(), 3u);
    // The first reference is the group placed during the setup; the two of the run follow it.
    for (const CInsertEntity* reference : {references[1], references[2]}) {
        EXPECT_EQ(reference->blockName, u"Valve");
        // The first child is the line, the entity the symbol drew on Walls.
        EXPECT_EQ(reference->children.Head()->entity->layer, walls);
        for (const CDrawEntity* child : reference->children) {
            if (const CTextEntity* text = child->AsText()) {
                EXPECT_EQ(text->style, document.TextStyles().Lookup(u"NOTES"));
            }
        }
    }
    EXPECT_EQ(references[2]->insertionPoint, second);
    const std::vector<uint8_t> after = Save(document);

    // A single undo takes back the whole run: both placements, the blocks, and the merged layer,
    // linetype and style.
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(References().size(), 1u);
    EXPECT_EQ(NamesOf(document.Layers()), layersBefore);
    EXPECT_EQ(document.FindBlock(u"Valve"), nullptr);
    EXPECT_EQ(document.Linetypes().Lookup(u"DASHED"), nullptr);
    EXPECT_EQ(Save(document), before);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_REDO));
    EXPECT_EQ(Save(document), after);
}

// The cases share one drawing and build on each other. Each has to leave it with the single
// reference placed here, so Cancel adds nothing and the other two are undone before the next case.
TEST_F(DrawInsertTest, ChoosingThePlacedSymbolAgainAsksWhetherToReloadIt) {
    const auto file = folder / "Valve.NorvoDWG";
    WriteSymbol(file);
    Browse(file);
    Tap({100, 150});
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_STOP);
    Run();
    ASSERT_EQ(References().size(), 1u);
    const std::vector<uint8_t> placed = Save(document);
    // The file changes: its line is longer now.
    WriteSymbol(file, 60.0);
    const std::u16string question =
        FormatString(LoadString(IDS_MSG_RELOAD_BLOCK), {std::u16string(u"Valve")});

    struct Case {
        const char* name;
        MessageAnswer answer;
        size_t references;  // after the run
        double lineLength;  // of the first reference's line
    };
    const Case cases[] = {
        {"Cancel ends the command", MessageAnswer::cancel, 1, 20},
        {"No places the drawing's block", MessageAnswer::no, 2, 20},
        {"Yes reads the file again, also for the reference placed before", MessageAnswer::yes, 2,
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t boxes = prompts.records().size();
        Browse(file);
        // Queued before Run, because the question comes up inside it, once the file has been
        // chosen.
        prompts.Answer(c.answer);
        // After Cancel nothing more is asked; taps queued here would be left over and fail the
        // count in Run.
        if (c.answer != MessageAnswer::cancel) {
            Tap({60, 60});
            // Scale and rotation are asked again: values given on screen hold for the placements
            // of one run, not for the next run.
            Post(ID_PROMPT_DEFAULT);
            Post(ID_PROMPT_DEFAULT);
            Post(ID_PROMPT_STOP);
        }
        Run();
        // The records pile up over the cases, so the check is for one more than before.
        ASSERT_EQ(prompts.records().size(), boxes + 1);
        EXPECT_EQ(prompts.records().back().text, question);
        EXPECT_EQ(prompts.records().back().buttons, MessageButtons::yesNoCancel);
        const auto references = References();
        ASSERT_EQ(references.size(), c.references);
        // This is the reference placed before the loop. With No it keeps its line of 20, and with
        // Yes it has to show the 60 of the rewritten file without being placed again.
        const CLineEntity* line = references[0]->children.Head()->entity->AsLine();
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->end.x - line->start.x, c.lineLength, 1e-9);
        if (c.answer == MessageAnswer::yes) {
            // The reloaded symbol's group clashes with the group the first load brought.
            EXPECT_NE(document.FindBlock(u"*FLD1"), nullptr);
            // Undo puts the block read first back, in the reference placed before too.
            ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
            const CLineEntity* back = References()[0]->children.Head()->entity->AsLine();
            EXPECT_NEAR(back->end.x - back->start.x, 20, 1e-9);
            EXPECT_EQ(document.FindBlock(u"*FLD1"), nullptr);
            EXPECT_EQ(Save(document), placed);
        } else if (c.answer == MessageAnswer::no) {
            // Removes the second reference, so that the Yes case starts from one again.
            ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
        }
    }
}

// A block of one line and the references given, in drawing.
void AddBlockOf(CVelmarCADDoc& drawing, const std::u16string& name,
                std::initializer_list<const char16_t*> references) {
    // The references are given by name and get no children, so a block can lead to a name that its
    // drawing does not hold, as the Hinge that refers to Leaf does.
    CEntityList entities;
    entities.AddTail(std::make_unique<CLineEntity>(0.0, 0.0, 10.0, 0.0, drawing.Settings()));
    for (const char16_t* to : references) {
        entities.AddTail(
            std::make_unique<CInsertEntity>(to, CDrawPoint(0, 0), 1.0, 1.0, 0.0, drawing.Settings()));
    }
    drawing.CreateBlock(name, entities, {0, 0}, {0, 0}, {10, 10});
}

void AddReference(CVelmarCADDoc& drawing, const std::u16string& name) {
    drawing.Add(std::make_unique<CInsertEntity>(name, CDrawPoint(0, 0), 1.0, 1.0, 0.0,
                                                drawing.Settings()));
}

// The loops are: Door holds a reference to DOOR; Gate holds Frame, which holds Gate; Leaf holds
// Hinge, and the drawing's Hinge holds Leaf. The last one closes only when the file and the
// drawing are taken together, so checking the file alone would miss it.
TEST_F(DrawInsertTest, ASymbolThatWouldContainItselfIsRefusedBeforeAnythingIsAdded) {
    struct Case {
        const char* name;
        const char16_t* file;  // the symbol's name
        std::function<void(CVelmarCADDoc&)> symbol;
        std::function<void(CVelmarCADDoc&)> drawing;
        const char16_t* named;  // in the message
    };
    const Case cases[] = {
        {"a drawing saved as the symbol Door while it held a block Door", u"Door",
         [](CVelmarCADDoc& symbol) {
             AddBlockOf(symbol, u"Door", {});
             // The capitals differ from the block's name, so the loop is found only if names are
             // compared without regard to case.
             AddReference(symbol, u"DOOR");
         },
         [](CVelmarCADDoc&) {}, u"Door"},
        {"the symbol's own block leads back to the symbol's name", u"Gate",
         [](CVelmarCADDoc& symbol) {
             AddBlockOf(symbol, u"Gate", {});
             AddBlockOf(symbol, u"Frame", {u"Gate"});
             AddReference(symbol, u"Frame");
         },
         [](CVelmarCADDoc&) {}, u"Frame"},
        {"the drawing's block leads back to the symbol's name", u"Leaf",
         [](CVelmarCADDoc& symbol) {
             AddBlockOf(symbol, u"Hinge", {});
             AddReference(symbol, u"Hinge");
         },
         [](CVelmarCADDoc& drawing) { AddBlockOf(drawing, u"Hinge", {u"Leaf"}); }, u"Leaf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDrawing(document);
        c.drawing(document);
        const auto file = folder / (ToUtf8(c.file) + ".NorvoDWG");
        {
            // The scope ends the symbol's document before the command runs, so what the command
            // knows of it comes from the saved file.
            CVelmarCADDoc symbol;
            NewDrawing(symbol);
            c.symbol(symbol);
            CScriptedPrompts none;
            ASSERT_TRUE(symbol.OnSaveDocument(file, none));
        }
        const std::vector<uint8_t> before = Save(document);
        const size_t blocks = document.Blocks().Count();
        const size_t boxes = prompts.records().size();
        Browse(file);
        // No taps and no second dialog are scripted: the refusal has to come before the insertion
        // prompt and end the command by itself.
        Run();
        ASSERT_EQ(prompts.records().size(), boxes + 1);
        EXPECT_EQ(prompts.records().back().text,
                  FormatString(LoadString(IDS_MSG_BLOCK_CONTAINS_ITSELF),
                               {std::u16string(c.named)}));
        EXPECT_EQ(prompts.records().back().icon, MessageIcon::stop);
        EXPECT_TRUE(References().empty());
        EXPECT_EQ(document.Blocks().Count(), blocks);
        EXPECT_EQ(Save(document), before);
        // Equal bytes alone would not show a drawing that was changed, put back and left marked as
        // modified.
        EXPECT_FALSE(document.IsModified());
    }
}

TEST_F(DrawInsertTest, ASymbolThatIsNotReadOrNotPlacedAddsNothing) {
    const auto damaged = folder / "Damaged.NorvoDWG";
    {
        std::ofstream out(damaged, std::ios::binary);
        // This file exists and opens, so reading fails on its content, while the missing file of
        // the next case fails earlier.
        out << "NRVCAD01 and then nothing a drawing holds";
    }
    const auto good = folder / "Valve.NorvoDWG";
    WriteSymbol(good);
    // One baseline serves all cases, as the drawing is not renewed between them; anything left
    // behind by one case also fails the ones after it.
    const std::vector<uint8_t> before = Save(document);
    struct Case {
        const char* name;
        std::filesystem::path file;
        bool stopAtScale;
        size_t boxes;
    };
    const Case cases[] = {
        {"a damaged file is reported and ends the command", damaged, false, 1},
        {"a missing file is reported and ends the command", folder / "Gone.NorvoDWG", false, 1},
        {"Stop before the first placement leaves the drawing as it was", good, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t boxes = prompts.records().size();
        Browse(c.file);
        // The tap answers the insertion prompt and Stop the scale prompt. By then the symbol has
        // been read but no reference is placed, so its block and its layer Walls have to be gone
        // again.
        if (c.stopAtScale) {
            Tap({100, 150});
            Post(ID_PROMPT_STOP);
        }
        Run();
        EXPECT_EQ(prompts.records().size(), boxes + c.boxes);
        EXPECT_TRUE(References().empty());
        // Counted apart from the bytes, so that a block left in memory is noticed even if saving
        // would leave it out.
        EXPECT_EQ(document.Blocks().Count(), 0u);
        EXPECT_EQ(document.Layers().Lookup(u"Walls"), nullptr);
        EXPECT_EQ(Save(document), before);
    }
}

}  // namespace
