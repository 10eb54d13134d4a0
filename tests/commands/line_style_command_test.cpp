// Line Type/Width/Color end to end through the scripted loop and dialogs: the current properties
// OK sets, a linetype of the definition file joining the drawing, the undo step that OK alone
// begins (by saved bytes), and the step it joins inside a running command.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "commands/command_handlers.h"
#include "commands/line_style_dialog.h"
#include "commands/velmar_cad_view.h"
#include "model/linetype.h"
#include "model/shared_linetypes.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"

namespace {

// Fixture that drives the real command against an empty drawing. Dialog answers, taps and posted
// commands are queued first; then the command runs and consumes them in order. What it did is read
// from the document, its saved bytes and the calls the frame recorded.
class LineStyleCommandTest : public CViewTest {
protected:
    LineStyleCommandTest() : CViewTest(240, 320) {
        // Without snapping, the tapped points reach the command as given.
        document.Settings().snapOn = false;
        ShowView();
    }

    // The next line style dialog: fill changes it, then OK.
    void Answer(std::function<void(CLineStyleDialog&)> fill) {
        // The callback runs only when the command opens its dialog, after Answer has returned, so
        // fill is captured by value.
        dialogs.Answer([fill](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_LINE_STYLE);
            auto& dialog = static_cast<CLineStyleDialog&>(model);
            fill(dialog);
            dialog.OnOK();
            // OnOK leaves the dialog open when a field is refused; the validation message then
            // says which input was wrong.
            EXPECT_TRUE(dialog.IsEnded()) << ToUtf8(dialog.ValidationMessage());
            return dialog.Result();
        });
    }
    void Cancel() {
        // Returns the cancel result without touching the model, so nothing is filled in.
        dialogs.Answer([](CDialogModel&) { return static_cast<int>(ID_CANCEL); });
    }
    static void Choose(CLineStyleDialog& dialog, std::u16string_view name) {
        const auto& choices = dialog.Linetypes();
        const auto found = std::find_if(choices.begin(), choices.end(),
                                        [&](const auto& c) { return c.linetype->name == name; });
        // A failed ASSERT leaves only this helper, not the test. It still keeps the index of a
        // missing name from reaching ChooseLinetype.
        ASSERT_NE(found, choices.end()) << ToUtf8(std::u16string(name));
        dialog.ChooseLinetype(static_cast<int>(found - choices.begin()));
    }
    // Both points and the stop are queued before the command starts: the first two taps make one
    // line, and the stop ends the chain that would otherwise wait for another point.
    void DrawLine() {
        Tap(CDrawPoint{20, 20});
        Tap(CDrawPoint{100, 20});
        loop.PostCommand(ID_PROMPT_STOP);
        ASSERT_TRUE(RunCommandHandler(*view, ID_DRAW_LINE));
    }
    // Erased entities are skipped, as the document's list can still hold them.
    size_t LiveCount() const {
        size_t count = 0;
        for (const CDrawEntity* entity : document.Entities()) count += entity->IsErased() ? 0 : 1;
        return count;
    }
    bool Logged(const std::string& call) const {
        return std::find(frame.calls.begin(), frame.calls.end(), call) != frame.calls.end();
    }
};

TEST_F(LineStyleCommandTest, OkSetsTheCurrentPropertiesAndNewEntitiesTakeThem) {
    ASSERT_EQ(document.Linetypes().Lookup(u"CENTER"), nullptr);
    Answer([](CLineStyleDialog& dialog) {
        Choose(dialog, u"CENTER");
        dialog.SetColourText(u"45");
        dialog.SetLineweightText(u"0.50");
        dialog.SetScaleText(u"2");
    });
    ASSERT_TRUE(view->OnCommand(ID_SETTINGS_LINE_STYLE));
    const CDrawingSettings& settings = document.Settings();
    const CLinetype* center = document.Linetypes().Lookup(u"CENTER");
    ASSERT_NE(center, nullptr) << "the file's linetype joins the drawing";
    EXPECT_EQ(settings.linetype, center);
    // Positive lengths are dashes and negative ones gaps: 31.75 drawn, 6.35 open, 6.35 drawn, 6.35
    // open.
    EXPECT_EQ(center->elements(), (std::vector<double>{31.75, -6.35, 6.35, -6.35}));
    EXPECT_EQ(settings.colourIndex, 45);
    EXPECT_EQ(settings.lineweight, 0.5);
    EXPECT_EQ(settings.linetypeScale, 2.0);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(Logged("remember 32787"));
    // rfind with position 0 can match only at the very start, so this is a prefix test: the last
    // call the frame got has to be a state update.
    EXPECT_EQ(frame.calls.back().rfind("state ", 0), 0u) << frame.calls.back();
    EXPECT_NE(frame.calls.back().find("pressed 0"), std::string::npos);
    // The state after the dialog is the baseline for both undos below: the line's undo and the
    // second dialog's undo each have to come back to exactly these bytes.
    const std::vector<uint8_t> after = Save(document);

    // A new entity takes them.
    DrawLine();
    ASSERT_EQ(LiveCount(), 1u);
    const CDrawEntity* line = *document.Entities().begin();
    EXPECT_EQ(line->linetype, center);
    EXPECT_EQ(line->GetColourIndex(), 45);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    // Undoing the line must not take back the properties that the dialog had set before it.
    EXPECT_EQ(Save(document), after);

    // The line's step replaced the dialog's; a dialog on its own is undone in one step.
    Answer([](CLineStyleDialog& dialog) { dialog.CheckByLayer(); });
    ASSERT_TRUE(view->OnCommand(ID_SETTINGS_LINE_STYLE));
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(Save(document), after);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_REDO));
    EXPECT_EQ(document.Settings().colourIndex, kColourByLayer);
}

// The linetype enters the drawing and becomes current in one step, so one undo removes both. The
// bytes are compared in both directions, which also catches leftovers that a lookup by name would
// miss.
TEST_F(LineStyleCommandTest, UndoOfTheDialogTakesTheAdoptedLinetypeOutAgain) {
    const std::vector<uint8_t> before = Save(document);
    Answer([](CLineStyleDialog& dialog) { Choose(dialog, u"HIDDEN"); });
    ASSERT_TRUE(view->OnCommand(ID_SETTINGS_LINE_STYLE));
    ASSERT_NE(document.Linetypes().Lookup(u"HIDDEN"), nullptr);
    const std::vector<uint8_t> after = Save(document);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(document.Linetypes().Lookup(u"HIDDEN"), nullptr);
    EXPECT_EQ(Save(document), before);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_REDO));
    EXPECT_EQ(Save(document), after);
}

// A cancelled dialog, or one whose OK changes nothing, must not take the last command's undo.
TEST_F(LineStyleCommandTest, CancelAndAnUnchangedOkLeaveTheLastCommandsUndo) {
    const std::vector<uint8_t> empty = Save(document);
    // Each pass draws a line whose undo step the dialog could wrongly replace. If it did, the undo
    // below would act on the dialog's step and the line would stay.
    for (const bool cancel : {true, false}) {
        DrawLine();
        ASSERT_EQ(LiveCount(), 1u);
        if (cancel) {
            Cancel();
        } else {
            Answer([](CLineStyleDialog&) {});
        }
        ASSERT_TRUE(view->OnCommand(ID_SETTINGS_LINE_STYLE));
        EXPECT_EQ(document.Settings().colourIndex, kColourByLayer);
        ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
        EXPECT_EQ(LiveCount(), 0u) << (cancel ? "after Cancel" : "after an unchanged OK");
        EXPECT_EQ(Save(document), empty);
        // Drops the undone line's step, so the second pass does not start with the first one's
        // redo.
        document.Journal().Clear();
    }
}

// Chosen while a line chain waits for its end, the change joins the line's step.
TEST_F(LineStyleCommandTest, WithinARunningCommandTheChangeJoinsItsStep) {
    const std::vector<uint8_t> empty = Save(document);
    // The dialog opens between the two taps, so colour 3 is already current when the second point
    // completes the line, and the line takes it.
    Answer([](CLineStyleDialog& dialog) { dialog.SetColourText(u"3"); });
    Tap(CDrawPoint{20, 20});
    loop.PostCommand(ID_SETTINGS_LINE_STYLE);
    Tap(CDrawPoint{100, 20});
    loop.PostCommand(ID_PROMPT_STOP);
    ASSERT_TRUE(RunCommandHandler(*view, ID_DRAW_LINE));
    ASSERT_EQ(LiveCount(), 1u);
    EXPECT_EQ((*document.Entities().begin())->GetColourIndex(), 3);
    EXPECT_FALSE(Logged("remember 32787")) << "the running command keeps its place in the strip";
    // A single undo has to remove the line and reset the colour; a step of the dialog's own would
    // leave one of them behind.
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(LiveCount(), 0u);
    EXPECT_EQ(document.Settings().colourIndex, kColourByLayer);
    EXPECT_EQ(Save(document), empty);
}

}  // namespace
