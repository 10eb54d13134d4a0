// Match Properties end to end through the scripted loop: the source and its "<Settings>", the
// prompts, the current properties taken from a source, a text target edited in the Define Text
// dialog, and the exact undo of a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../render/font_test_builder.h"
#include "commands/define_text_dialog.h"
#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

namespace {

// A tap on a drawing point, or a command posted.
struct CStep {
    // The tap is used when the command is 0. Otherwise the command is posted and the tap is
    // ignored.
    CDrawPoint tap;
    unsigned command = 0;
};
const CStep kDefault = {{}, ID_PROMPT_DEFAULT};
const CStep kStop = {{}, ID_PROMPT_STOP};

// Two lines, a red one on layer WALLS with a lineweight and a plain one, and a text "A" (one
// upright stroke) in a style of its own.
class ModifyMatchTest : public CViewTest {
protected:
    // The font file is written before the drawing is made, because the style PROBE names that font
    // and the text is picked by its stroke.
    ModifyMatchTest() : CViewTest(240, 320) {
        WriteFontFile(fonts.path() / "PROBE.ncdfnt",
                      IndexedFont({{u'A', 1.0f, {{0, 0, 0, 1}}, {}}}));
        document.Settings().snapOn = false;
        ShowView();
        MakeDrawing();
    }

    // Tests call this again to start over. It replaces the document's contents and points the
    // members at the new entities, so a pointer copied before the call must not be used after it.
    void MakeDrawing() {
        document.OnNewDocument();
        // The whole drawing is made in one undo step that is closed before a test runs. An Undo
        // after a run then takes back the run and leaves the drawing itself alone.
        document.BeginUndoStep();
        walls = new CLayer(u"WALLS", 0, document.Settings().layer->linetype, 3, 0.35);
        document.Layers().Add(walls);
        probe = new CTextStyle(u"PROBE", u"PROBE", 0.0, 1.0, 0.0, 0, 0);
        document.TextStyles().Add(probe);
        red = document.Add(new CLineEntity(20, 60, 80, 60, document.Settings()))->entity;
        // Layer, colour and lineweight all differ from those of the plain line, so a property that
        // isn't carried over is noticed.
        red->layer = walls;
        red->SetColourIndex(1);
        red->lineweight = 0.5;
        plain = document.Add(new CLineEntity(20, 110, 80, 110, document.Settings()))->entity;
        auto* made = new CTextEntity({50, 150}, 10.0, 0.0, 1.0, 0.0, u"A", document.Settings());
        made->style = probe;
        text = made;
        document.Add(made);
        document.EndUndoStep();
        // The flag is cleared so that a modified document afterwards can be put down to the run.
        document.SetModifiedFlag(false);
        view->OnDraw();
        frame.prompts.clear();
    }

    // The whole script is queued before the command starts, since the command returns only when it
    // has ended.
    void Run(const std::vector<CStep>& script) {
        for (const CStep& step : script) {
            if (step.command != 0) {
                loop.PostCommand(step.command);
                continue;
            }
            Tap(step.tap);
        }
        ASSERT_TRUE(view->OnCommand(ID_MODIFY_MATCH_PROPERTIES));
        EXPECT_FALSE(loop.IsQuitting());
        // An empty queue shows that the command used up the whole script. A step too many would
        // remain here, and with it a question that the test expected but that never came.
        EXPECT_EQ(loop.QueuedCount(), 0u);
        EXPECT_EQ(view->CurrentCommand(), 0u);
        EXPECT_TRUE(document.Selection().IsEmpty());
    }

    std::vector<std::string> Prompts() const {
        std::vector<std::string> shown;
        for (const std::u16string& p : frame.prompts) shown.push_back(ToUtf8(p));
        return shown;
    }

    // The next Define Text dialog gets these edits and OK.
    void AnswerTextDialog(std::u16string content, std::u16string height, std::u16string rotation) {
        // The edits are captured by value, because the dialog opens later, inside Run, when the
        // arguments of this call are gone.
        dialogs.Answer([=](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_DEFINE_TEXT);
            // The template id tells which model this is, and the cast relies on it.
            auto& dialog = static_cast<CDefineTextDialog&>(model);
            // It opens on the text.
            EXPECT_EQ(ToUtf8(dialog.Text()), "A");
            EXPECT_EQ(ToUtf8(dialog.HeightText()), "10");
            dialog.SetText(content);
            dialog.SetHeightText(height);
            dialog.SetRotationText(rotation);
            dialog.OnOK();
            return dialog.Result();
        });
    }

    CTempFolder fonts;
    // This is declared after the folder because it uses its path. Members are destroyed in reverse
    // order, so the folder also outlasts the scope.
    CFontFolderScope fontScope{fonts.path()};
    CLayer* walls = nullptr;
    CTextStyle* probe = nullptr;
    CDrawEntity* red = nullptr;
    CDrawEntity* plain = nullptr;
    CTextEntity* text = nullptr;
    // The lines are tapped at their middle: x runs from 20 to 80, so 50. The text stands at
    // (50,150) with a height of 10, which puts its one stroke between y 150 and 160, and the tap
    // at 155 hits it halfway up.
    const CDrawPoint onRed{50, 60};
    const CDrawPoint onPlain{50, 110};
    const CDrawPoint onText{50, 155};
};

TEST_F(ModifyMatchTest, TargetsTakeTheSourcesPropertiesAndThePromptSaysDoneAfterTheFirst) {
    // The same default has two meanings in a run. At the target question it offers the settings
    // until a target has been changed, and after that it means done and leads back to the question
    // for a source.
    Run({{onRed}, {onPlain}, kDefault, kStop});
    EXPECT_EQ(plain->layer, walls);
    EXPECT_EQ(plain->GetColourIndex(), 1);
    EXPECT_EQ(plain->lineweight, 0.5);
    EXPECT_TRUE(document.IsModified());
    // The point request's bar, not the selection's.
    EXPECT_EQ(frame.bars.front(), IDR_MENUBAR_POINT_REQUEST);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "Select source object? <Settings>", "Select target object? <Settings>",
                             "Select target object? <done>", "Select source object? <Settings>"}));
}

TEST_F(ModifyMatchTest, SettingsAsTheSourceGiveTheCurrentPropertiesAndNoSettingsChoice) {
    document.Settings().colourIndex = 5;
    document.Settings().lineweight = 0.25;
    // The first default makes the settings the source. The target question then offers done from
    // the start, as the prompts below show, since settings can't be their own target.
    Run({kDefault, {onRed}, kDefault, kStop});
    EXPECT_EQ(red->GetColourIndex(), 5);
    EXPECT_EQ(red->lineweight, 0.25);
    // The red line leaves layer WALLS, so the layer is taken from the settings together with
    // colour and lineweight.
    EXPECT_EQ(red->layer, document.Settings().layer);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "Select source object? <Settings>", "Select target object? <done>",
                             "Select target object? <done>", "Select source object? <Settings>"}));
}

TEST_F(ModifyMatchTest, SettingsChosenWithASourceMakeItsPropertiesCurrentAndUndoGivesThemBack) {
    // A line has no text style and must leave the current one alone, while a text also makes its
    // own style current.
    struct Case {
        const char* name;
        CDrawPoint source;
        bool textSource;
    };
    const Case cases[] = {{"line", onRed, false}, {"text", onText, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDrawing();
        const std::vector<uint8_t> before = Save(document);
        // The style is noted before the run, so the case with the line can show that it is
        // unchanged.
        CTextStyle* const styleBefore = document.Settings().textStyle;
        // The source is tapped, the default picks the settings as the target, and stop answers the
        // target question, which is asked again.
        Run({{c.source}, kDefault, kStop});
        const CDrawingSettings& settings = document.Settings();
        const CDrawEntity* source = c.textSource ? text : red;
        EXPECT_EQ(settings.layer, source->layer);
        EXPECT_EQ(settings.colourIndex, source->GetColourIndex());
        EXPECT_EQ(settings.lineweight, source->lineweight);
        EXPECT_EQ(settings.linetype, source->linetype);
        EXPECT_EQ(settings.textStyle, c.textSource ? probe : styleBefore);
        // The same question again: no target was changed yet.
        EXPECT_EQ(Prompts(), (std::vector<std::string>{"Select source object? <Settings>",
                                                       "Select target object? <Settings>",
                                                       "Select target object? <Settings>"}));
        view->OnCommand(ID_EDIT_UNDO);
        // The saved bytes include the current properties, so the comparison shows that Undo
        // restores the settings and not just entities.
        EXPECT_EQ(Save(document), before);
        frame.prompts.clear();
    }
}

TEST_F(ModifyMatchTest, ATextTargetIsEditedInTheDialogAndAHeightOfZeroKeepsItsHeight) {
    // The answer is queued first because the dialog opens during the run. The height of 0 clears
    // the dialog's height flag at OK, and the text keeps its 10. The rotation of 90 degrees is
    // stored as pi/2, and the line break as a single line feed.
    AnswerTextDialog(u"B\r\nC", u"0", u"90");
    Run({{onRed}, {onText}, kDefault, kStop});
    EXPECT_EQ(dialogs.Shown(), (std::vector<unsigned>{IDD_DEFINE_TEXT}));
    EXPECT_EQ(ToUtf8(text->text), "B\nC");
    EXPECT_EQ(text->height, 10.0);
    EXPECT_DOUBLE_EQ(text->rotation, 3.14159265358979323846 / 2);
    EXPECT_EQ(text->style, probe);
    EXPECT_EQ(text->layer, walls);
    EXPECT_EQ(text->GetColourIndex(), 1);

    MakeDrawing();
    AnswerTextDialog(u"A", u"4", u"0");
    // Here the settings are the source, and a height other than 0 is taken over: 10 becomes 4.
    Run({kDefault, {onText}, kDefault, kStop});
    EXPECT_EQ(text->height, 4.0);
    // Cancel keeps the text's values but not its old properties.
    MakeDrawing();
    // This answer returns the cancel id without touching the model.
    dialogs.Answer([](CDialogModel&) { return static_cast<int>(ID_CANCEL); });
    Run({{onRed}, {onText}, kDefault, kStop});
    EXPECT_EQ(text->height, 10.0);
    // The layer has changed despite the cancel, so matching the properties doesn't depend on how
    // the dialog ends.
    EXPECT_EQ(text->layer, walls);
}

TEST_F(ModifyMatchTest, UndoOfARunGivesBackTheSavedBytesAndRedoTheRunsOwn) {
    const std::vector<uint8_t> before = Save(document);
    AnswerTextDialog(u"BB", u"6", u"30");
    // One run with two rounds. First the red line is the source for the plain line and the text,
    // and a default ends the round. The next default takes the settings as the source, the red
    // line becomes the target, and the last default ends that round before the stop. A single Undo
    // must take back both.
    Run({{onRed}, {onPlain}, {onText}, kDefault, kDefault, {onRed}, kDefault, kStop});
    const std::vector<uint8_t> after = Save(document);
    // Without a change the comparison after Undo would hold even if Undo did nothing.
    ASSERT_NE(after, before);
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Save(document), before);
    view->OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(Save(document), after);
}

}  // namespace
