// The drawing settings and text style dialogs: their fields' rules, the font list of the font
// folder, and their commands' undo steps, compared by the saved bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/font_test_builder.h"
#include "commands/command_handlers.h"
#include "commands/drawing_settings_dialog.h"
#include "commands/text_style_dialog.h"
#include "commands/undo_limits.h"
#include "commands/velmar_cad_view.h"
#include "model/line_entity.h"
#include "model/text_style.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

namespace {

// Copies the resource into a string of its own, so the case tables below can hold it beside
// literals and use an empty string to mean that no message is expected.
std::u16string Text(unsigned id) {
    return std::u16string(LoadString(id));
}

// The bounds come in as finished text, not as numbers, so a test that compares the message also
// pins how the dialog writes them, such as 1e-16 and 1e+15.
std::u16string Range(const char16_t* low, const char16_t* high) {
    return FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE), {low, high});
}

// One glyph is enough here: the dialog tests only need a file that reads as a font, and nothing in
// them draws its text.
void WriteGoodFont(const std::filesystem::path& path) {
    WriteFontFile(path, IndexedFont({{u'A', 1.0f, {{0.5f, 0, 0.5f, 1}}, {}}}));
}

// Every case gets fresh default settings and a new dialog, edits a single control and presses OK.
// The other fields hold their defaults, so a refusal can only come from the typed text, and the
// control reported as refused has to be the edited one.
TEST(DrawingSettingsDialog, EachEditTakesOnlyAFiniteNumberInItsRange) {
    // An empty message also stands for the dialog ending, and such rows give 0 as the refused
    // control.
    struct Case {
        unsigned control;
        std::u16string typed;
        std::u16string message;  // empty: taken
        unsigned refused;
    };
    const std::u16string number = Text(IDS_MSG_ENTER_NUMBER);
    const std::u16string order = Text(IDS_MSG_LIMITS_ORDER);
    const std::u16string step = Range(u"1e-16", u"1e+15");
    const std::u16string coordinate = Range(u"-1e+15", u"1e+15");
    // The undo limits have a message of their own for whole numbers. Text that is no integer, such
    // as 2.5 or an empty edit, gets this same range message and not the plain number one that the
    // drawing coordinates give.
    const std::u16string levels =
        FormatPositional(LoadString(IDS_MSG_ENTER_INTEGER_RANGE), {u"1", u"10000"});
    const std::u16string megabytes =
        FormatPositional(LoadString(IDS_MSG_ENTER_INTEGER_RANGE), {u"1", u"65536"});
    // Two kinds of refusal are kept apart. 1e400 overflows a double, so it counts as no finite
    // number, like nan, inf and empty text. 2e15 is finite but beyond 1e+15, so it gets the range
    // message. The lowest step, 1e-16, is itself taken, while 0 is not.
    const Case cases[] = {
        {IDC_SETTINGS_GRID_STEP, u"0", step, IDC_SETTINGS_GRID_STEP},
        {IDC_SETTINGS_GRID_STEP, u"1e-16", {}, 0},
        {IDC_SETTINGS_SNAP_STEP, u"-2", step, IDC_SETTINGS_SNAP_STEP},
        {IDC_SETTINGS_SNAP_STEP, u"nan", number, IDC_SETTINGS_SNAP_STEP},
        {IDC_SETTINGS_LOWER_LEFT_X, u"", number, IDC_SETTINGS_LOWER_LEFT_X},
        {IDC_SETTINGS_LOWER_LEFT_Y, u"1e400", number, IDC_SETTINGS_LOWER_LEFT_Y},
        {IDC_SETTINGS_BASE_X, u"inf", number, IDC_SETTINGS_BASE_X},
        {IDC_SETTINGS_BASE_Y, u"2e15", coordinate, IDC_SETTINGS_BASE_Y},
        // The base point may lie outside the limits.
        {IDC_SETTINGS_BASE_X, u"-500", {}, 0},
        // Limits must enclose something on both axes: equal corners give Zoom All no view.
        {IDC_SETTINGS_UPPER_RIGHT_X, u"0", order, IDC_SETTINGS_UPPER_RIGHT_X},
        {IDC_SETTINGS_UPPER_RIGHT_Y, u"0", order, IDC_SETTINGS_UPPER_RIGHT_Y},
        {IDC_SETTINGS_UPPER_RIGHT_Y, u"-1", order, IDC_SETTINGS_UPPER_RIGHT_Y},
        {IDC_SETTINGS_UPPER_RIGHT_X, u"0.001", {}, 0},
        // The undo limits: whole numbers within what the journal takes.
        {IDC_SETTINGS_UNDO_LEVELS, u"0", levels, IDC_SETTINGS_UNDO_LEVELS},
        {IDC_SETTINGS_UNDO_LEVELS, u"10001", levels, IDC_SETTINGS_UNDO_LEVELS},
        {IDC_SETTINGS_UNDO_LEVELS, u"2.5", levels, IDC_SETTINGS_UNDO_LEVELS},
        {IDC_SETTINGS_UNDO_LEVELS, u"-3", levels, IDC_SETTINGS_UNDO_LEVELS},
        {IDC_SETTINGS_UNDO_LEVELS, u"", levels, IDC_SETTINGS_UNDO_LEVELS},
        {IDC_SETTINGS_UNDO_LEVELS, u" 10000 ", {}, 0},
        {IDC_SETTINGS_UNDO_MEGABYTES, u"0", megabytes, IDC_SETTINGS_UNDO_MEGABYTES},
        {IDC_SETTINGS_UNDO_MEGABYTES, u"65537", megabytes, IDC_SETTINGS_UNDO_MEGABYTES},
        {IDC_SETTINGS_UNDO_MEGABYTES, u"99999999999", megabytes, IDC_SETTINGS_UNDO_MEGABYTES},
        {IDC_SETTINGS_UNDO_MEGABYTES, u"1", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.typed));
        const CDrawingSettings settings;
        CDrawingSettingsDialog dialog(settings, false);
        dialog.SetText(c.control, c.typed);
        dialog.OnOK();
        EXPECT_EQ(dialog.IsEnded(), c.message.empty());
        EXPECT_EQ(dialog.ValidationMessage(), c.message);
        EXPECT_EQ(dialog.RefusedControl(), c.refused);
    }
}

// Only some controls are edited, so the checks after OK cover both directions: edited values
// arrive, and the lower left corner, the base point and the grid switch stay as they were. The 297
// and 2.5 expected at the start come from the default settings.
TEST(DrawingSettingsDialog, StartsAtTheSettingsAndStoresWhatOkTookLeavingTheRest) {
    CDrawingSettings settings;
    settings.limitsLowerLeft = {-10, -20};
    settings.basePoint = {7.5, 8};
    settings.gridOn = true;
    settings.intersectionSnapOn = true;
    CDrawingSettingsDialog dialog(settings, true);
    EXPECT_EQ(dialog.TemplateId(), IDD_DRAWING_SETTINGS);
    EXPECT_EQ(dialog.HelpTopic(), "change_drawing_settings");
    EXPECT_EQ(dialog.Text(IDC_SETTINGS_LOWER_LEFT_Y), u"-20");
    EXPECT_EQ(dialog.Text(IDC_SETTINGS_UPPER_RIGHT_Y), u"297");
    EXPECT_EQ(dialog.Text(IDC_SETTINGS_BASE_X), u"7.5");
    EXPECT_EQ(dialog.Text(IDC_SETTINGS_SNAP_STEP), u"2.5");
    EXPECT_TRUE(dialog.Checked(IDC_SETTINGS_GRID_ON));
    EXPECT_TRUE(dialog.Checked(IDC_SETTINGS_SNAP_ON));
    EXPECT_FALSE(dialog.Checked(IDC_SETTINGS_OBJECT_SNAP));
    EXPECT_TRUE(dialog.Checked(IDC_SETTINGS_WHITE_BACKGROUND));

    // Blanks around a number are accepted: this must store 420.
    dialog.SetText(IDC_SETTINGS_UPPER_RIGHT_X, u" 420 ");
    dialog.SetText(IDC_SETTINGS_GRID_STEP, u"10");
    dialog.SetChecked(IDC_SETTINGS_SNAP_ON, false);
    dialog.SetChecked(IDC_SETTINGS_OBJECT_SNAP, true);
    dialog.SetChecked(IDC_SETTINGS_WHITE_BACKGROUND, false);
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsEnded());
    // Taken before StoreIn, which is the call that writes the dialog's values into the settings.
    // Without this copy the untouched fields would be compared with themselves.
    const CDrawingSettings before = settings;
    dialog.StoreIn(settings);
    EXPECT_EQ(settings.limitsLowerLeft, before.limitsLowerLeft);
    EXPECT_EQ(settings.limitsUpperRight, (CDrawPoint{420, 297}));
    EXPECT_EQ(settings.basePoint, before.basePoint);
    EXPECT_EQ(settings.gridStep, 10.0);
    EXPECT_FALSE(settings.snapOn);
    EXPECT_TRUE(settings.objectSnapOn);
    EXPECT_TRUE(settings.gridOn);
    // Not shown, so not changed.
    EXPECT_TRUE(settings.intersectionSnapOn);
    // The background is no field of CDrawingSettings, so StoreIn does not carry it and the caller
    // reads it from the dialog.
    EXPECT_FALSE(dialog.WhiteBackground());
}

// The limits are passed in bytes and shown in megabytes: 12 << 20 is 12582912 bytes and appears as
// 12. Only the levels are edited, so the bytes must come back unchanged.
TEST(DrawingSettingsDialog, TheUndoLimitsStartAsGivenAndOkTakesThemInWholeMegabytes) {
    const CDrawingSettings settings;
    CDrawingSettingsDialog dialog(settings, false, {40, size_t{12} << 20});
    EXPECT_EQ(dialog.Text(IDC_SETTINGS_UNDO_LEVELS), u"40");
    EXPECT_EQ(dialog.Text(IDC_SETTINGS_UNDO_MEGABYTES), u"12");
    dialog.SetText(IDC_SETTINGS_UNDO_LEVELS, u"7");
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.UndoLimits().levels, 7u);
    EXPECT_EQ(dialog.UndoLimits().bytes, size_t{12} << 20);
}

// The edits show rounded text, and reading that text back would change values nobody touched. The
// comparisons are therefore exact: 0.1 + 0.2 is 0.30000000000000004 as a double, and
// 210.00000000000003 is the next double above 210. The first must become plain 0.3 because it was
// typed over, while the second must survive.
TEST(DrawingSettingsDialog, OkOnEditsLeftAsShownKeepsTheirExactValues) {
    CDrawingSettings settings;
    settings.basePoint = {0.1 + 0.2, 1.0 / 3.0};
    settings.limitsUpperRight = {210.00000000000003, 297};
    CDrawingSettingsDialog dialog(settings, false);
    dialog.SetText(IDC_SETTINGS_BASE_X, u"0.30");  // typed: the typed value
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsEnded());
    CDrawingSettings stored = settings;
    dialog.StoreIn(stored);
    EXPECT_EQ(stored.basePoint.x, 0.3);
    EXPECT_EQ(stored.basePoint.y, 1.0 / 3.0);
    EXPECT_EQ(stored.limitsUpperRight.x, 210.00000000000003);
}

// Runs the commands through the view against the test doubles of CViewTest. Dialog answers are
// queued before the command that opens the dialog, because the dialog is answered while that
// command runs.
class SettingsCommandTest : public CViewTest {
protected:
    SettingsCommandTest() : CViewTest(240, 320) {
        // With snap on, a tapped point could be moved to the snap grid; the tests compare stored
        // points with the tapped ones.
        document.Settings().snapOn = false;
        ShowView();
    }
    // An ASSERT needs a function returning void, and when it fails it leaves only this helper: the
    // calling test goes on.
    void Run(unsigned id) { ASSERT_TRUE(view->OnCommand(id)); }
    // Queues one answer for the drawing settings dialog. The lambda runs later, when the dialog is
    // shown, so it captures by value: the parameters are gone by then. The white background is
    // ticked even when the answer is Cancel, which lets a test see that a cancelled choice is
    // dropped.
    void AnswerSettings(unsigned control, std::u16string text, bool ok = true) {
        dialogs.Answer([=](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_DRAWING_SETTINGS);
            auto& dialog = static_cast<CDrawingSettingsDialog&>(model);
            dialog.SetText(control, text);
            dialog.SetChecked(IDC_SETTINGS_WHITE_BACKGROUND, true);
            if (!ok) return static_cast<int>(ID_CANCEL);
            dialog.OnOK();
            EXPECT_TRUE(dialog.IsEnded()) << ToUtf8(dialog.ValidationMessage());
            return dialog.Result();
        });
    }
    // Each call is one undo step of its own, so the number of calls is the number of steps in the
    // journal.
    void AddLine() {
        document.BeginUndoStep();
        document.Add(new CLineEntity({0, 0}, {50, 50}, document.Settings()));
        document.EndUndoStep();
    }
};

// The white background belongs to the program and not to the document. Undo therefore has to
// restore the saved bytes exactly and still leave the view white.
TEST_F(SettingsCommandTest, OkIsOneUndoStepGivingBackTheBytesWhileTheBackgroundStaysAndPersists) {
    const std::vector<uint8_t> before = Save(document);
    AnswerSettings(IDC_SETTINGS_GRID_STEP, u"7");
    Run(ID_SETTINGS_DRAWING);
    EXPECT_EQ(document.Settings().gridStep, 7.0);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(view->WhiteBackground());
    // The default passed here is 0, so a value that was never written fails the check.
    EXPECT_EQ(profile.GetProfileInt(kProfileSettings, kProfileWhiteBackground, 0), 1);
    // Remembered in the recent strip, its button released after.
    EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(), "remember 32794"),
              frame.calls.end());
    const std::vector<uint8_t> after = Save(document);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Save(document), before);
    EXPECT_TRUE(view->WhiteBackground());
    Run(ID_EDIT_REDO);
    EXPECT_EQ(Save(document), after);
    // The next start reads the choice.
    ShowView();
    EXPECT_TRUE(view->WhiteBackground());
}

// The limits are the program's: they apply to the journal at once and go to the profile, and
// the settings' undo leaves them. The dialog's own step has dropped the steps undone before it.
TEST_F(SettingsCommandTest, OkGivesTheJournalTheUndoLimitsAtOnceAndKeepsThemInTheProfile) {
    // Sets a known starting point, which the dialog must then show as 100 levels and 256
    // megabytes.
    document.Journal().SetLimits(100, CUndoJournal::kDefaultMaxBytes);
    // Five lines with one undone leave four steps done and one to redo. The dialog's own step
    // drops the redo and makes five done, and the new limit of 3 then removes the two oldest.
    for (int i = 0; i < 5; ++i) AddLine();
    Run(ID_EDIT_UNDO);
    dialogs.Answer([](CDialogModel& model) {
        auto& dialog = static_cast<CDrawingSettingsDialog&>(model);
        EXPECT_EQ(dialog.Text(IDC_SETTINGS_UNDO_LEVELS), u"100");
        EXPECT_EQ(dialog.Text(IDC_SETTINGS_UNDO_MEGABYTES), u"256");
        dialog.SetText(IDC_SETTINGS_UNDO_LEVELS, u"3");
        dialog.SetText(IDC_SETTINGS_UNDO_MEGABYTES, u"8");
        dialog.OnOK();
        return dialog.Result();
    });
    Run(ID_SETTINGS_DRAWING);
    const CUndoJournal& journal = document.Journal();
    EXPECT_EQ(journal.levels(), 3u);
    EXPECT_EQ(journal.maxBytes(), size_t{8} << 20);
    // The dialog's step and the two lines before it.
    EXPECT_EQ(journal.done(), 3u);
    EXPECT_EQ(journal.available(), 3u);
    EXPECT_EQ(profile.GetProfileInt(kProfileSettings, kProfileUndoLevels, 0), 3);
    EXPECT_EQ(profile.GetProfileInt(kProfileSettings, kProfileUndoMegabytes, 0), 8);
    // This takes back the settings step, and the journal must still hold 3 levels afterwards.
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(journal.levels(), 3u);
    // Both limits reached the profile, so no message may have been shown.
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(SettingsCommandTest, AProfileThatCannotBeWrittenSaysWhatWasNotKept) {
    struct Case {
        const char16_t* levels;
        unsigned message;
    };
    // The profile unreadable gives the default levels: 100 writes nothing of the limits.
    // A folder where the profile should be: nothing can be written to it.
    std::filesystem::remove(profile.path());
    // A folder under the profile's name makes writing fail without relying on file permissions.
    std::filesystem::create_directory(profile.path());
    // Shows the view again so that it reads the profile in its unreadable state.
    ShowView();
    // The order matters: 100 is tried while the journal still has its default levels, so only the
    // background, which AnswerSettings ticks, is left to write. 20 then changes a limit as well
    // and brings the other message.
    for (const Case& c : {Case{u"100", IDS_MSG_PROFILE_NOT_WRITTEN},
                          Case{u"20", IDS_MSG_SETTINGS_NOT_WRITTEN}}) {
        SCOPED_TRACE(ToUtf8(c.levels));
        AnswerSettings(IDC_SETTINGS_UNDO_LEVELS, c.levels);
        Run(ID_SETTINGS_DRAWING);
        // Stops the test here if no message came, since back() on an empty vector is undefined.
        ASSERT_FALSE(prompts.records().empty());
        EXPECT_EQ(prompts.records().back().text, Text(c.message));
        // Taken for the run all the same.
        EXPECT_EQ(document.Journal().levels(), std::stoul(ToUtf8(c.levels)));
    }
}

// A single undo has to remove the line. Had the cancelled dialog left a step behind, even an empty
// one, that undo would have used it up and the line would remain.
TEST_F(SettingsCommandTest, CancelLeavesTheLastCommandsUndoAlone) {
    const std::vector<uint8_t> empty = Save(document);
    AddLine();
    AnswerSettings(IDC_SETTINGS_GRID_STEP, u"7", false);
    Run(ID_SETTINGS_DRAWING);
    EXPECT_EQ(document.Settings().gridStep, 5.0);
    EXPECT_FALSE(view->WhiteBackground());
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Save(document), empty);
}

// The insertion base command takes the tapped point and posts the settings command, which opens
// the dialog once the loop is pumped. One undo must then take back the base point together with
// whatever the dialog changed. On Cancel the base point stays set and only the dialog's edit is
// dropped.
TEST_F(SettingsCommandTest, TheSettingsInsertionBasePostsJoinItsUndoStepOnOkAndOnCancel) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        AddLine();
        const std::vector<uint8_t> before = Save(document);
        const CDrawPoint given = Tap({40, 50});
        // Queued ahead of the command because the dialog does not open in Run but in PumpAll
        // below.
        AnswerSettings(IDC_SETTINGS_LOWER_LEFT_X, u"-30", ok);
        Run(ID_SETTINGS_INSERTION_BASE);
        EXPECT_TRUE(loop.PumpAll());
        EXPECT_EQ(dialogs.Shown().back(), IDD_DRAWING_SETTINGS);
        EXPECT_EQ(document.Settings().basePoint, given);
        // The second pass expects 0 again because the undo of the first pass took back its -30.
        EXPECT_EQ(document.Settings().limitsLowerLeft.x, ok ? -30.0 : 0.0);
        Run(ID_EDIT_UNDO);
        // Both passes share one document, and each adds a line that its undo must leave alone: the
        // count is 1 after the OK pass and 2 after the Cancel pass.
        EXPECT_EQ(Save(document), before);
        // The line of the step before is still there: only one step was taken back.
        EXPECT_EQ(document.Entities().Count(), 1u + !ok);
    }
}

// The counterpart of the test above: once the insertion base command and the dialog it posted are
// over, its step is closed. Opening the settings anew must not extend it, so one undo goes back to
// the bytes with the base point set and not to the empty drawing.
TEST_F(SettingsCommandTest, SettingsOpenedAfterAnotherCommandMakeAStepOfTheirOwn) {
    Tap({40, 50});
    dialogs.Answer([](CDialogModel&) { return static_cast<int>(ID_CANCEL); });
    Run(ID_SETTINGS_INSERTION_BASE);
    EXPECT_TRUE(loop.PumpAll());
    const std::vector<uint8_t> withBase = Save(document);
    AnswerSettings(IDC_SETTINGS_GRID_STEP, u"9");
    Run(ID_SETTINGS_DRAWING);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Save(document), withBase);
}

// The two taps give the line command its points. It is waiting for the next one when the posted
// settings command arrives, and the posted stop then ends it. The line and the new grid step share
// one undo step, so a single undo gives back the bytes from before both.
TEST_F(SettingsCommandTest, SettingsOpenedWhileACommandWaitsJoinItsStep) {
    const std::vector<uint8_t> before = Save(document);
    Tap({10, 10});
    Tap({60, 60});
    AnswerSettings(IDC_SETTINGS_GRID_STEP, u"7");
    Post(ID_SETTINGS_DRAWING);
    Post(ID_PROMPT_STOP);
    ASSERT_TRUE(RunCommandHandler(*view, ID_DRAW_LINE));
    EXPECT_EQ(document.Settings().gridStep, 7.0);
    EXPECT_EQ(document.Entities().Count(), 1u);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Save(document), before);
}

// Two readable fonts, one with its extension in capitals, and two styles: the STANDARD of the new
// document and one added here. Dialogs made from this fixture leave the document's styles alone
// until ApplyTo, so a test can build one per case.
class TextStyleDialogTest : public testing::Test {
protected:
    TextStyleDialogTest() {
        WriteGoodFont(fonts.path() / "SIMPLEX.ncdfnt");
        WriteGoodFont(fonts.path() / "gothic.NCDFNT");
        document.OnNewDocument();
        standard = document.TextStyles().Lookup(u"STANDARD");
        // After the name and font come height, width factor and oblique angle, then the upside
        // down and backwards flags. The last 1 therefore makes this style backwards, as the start
        // test checks.
        other = new CTextStyle(u"Other", u"GOTHIC", 2.5, 0.8, 0.0, 0, 1);
        document.TextStyles().Add(other);
    }
    CTextStyleDialog Dialog() {
        return CTextStyleDialog(document.TextStyles(), standard, fonts.path(), prompts);
    }

    // Declared before fontScope, whose initializer uses its path. Members are destroyed in reverse
    // order, so the scope also ends before the folder goes.
    CTempFolder fonts;
    CFontFolderScope fontScope{fonts.path()};
    CVelmarCADDoc document;
    CTextStyle* standard = nullptr;
    CTextStyle* other = nullptr;
    CScriptedPrompts prompts;
};

// NOFILE and TXT have no file in the folder and are listed because styles use them, while GOTHIC
// comes from both sources and appears once. The broken and the empty font file are left out, as is
// a good font under another extension.
TEST_F(TextStyleDialogTest, TheFontListHoldsTheReadableFontsOnceAndTheStylesFonts) {
    WriteGoodFont(fonts.path() / "Simplex.ncdfnt");  // the same font in other letters
    WriteFontFile(fonts.path() / "BROKEN.ncdfnt", {0x01, 0x00, 0x7F});
    WriteFontFile(fonts.path() / "EMPTY.ncdfnt", {});
    WriteGoodFont(fonts.path() / "notafont.txt");
    auto* missing = new CTextStyle(u"Lost", u"NOFILE", 0, 1, 0, 0, 0);
    document.TextStyles().Add(missing);
    const CTextStyleDialog dialog = Dialog();
    std::vector<std::u16string> upper;
    // Compared in capitals because the spelling that wins between SIMPLEX and Simplex can depend
    // on the file system; where letter case is ignored, both writes go to the same file.
    for (const std::u16string& name : dialog.FontNames()) upper.push_back(ToUpper(name));
    EXPECT_EQ(upper, (std::vector<std::u16string>{u"GOTHIC", u"NOFILE", u"SIMPLEX", u"TXT"}));
    EXPECT_EQ(dialog.StyleNames(), (std::vector<std::u16string>{u"Lost", u"Other", u"STANDARD"}));
}

// Any edit enables Apply, but New also needs a changed name: a new height alone leaves it
// disabled.
TEST_F(TextStyleDialogTest, StartsOnTheCurrentStyleWithBothButtonsDisabled) {
    CTextStyleDialog dialog(document.TextStyles(), other, fonts.path(), prompts);
    EXPECT_EQ(dialog.TemplateId(), IDD_TEXT_STYLES);
    EXPECT_EQ(dialog.HelpTopic(), "manage_styles");
    EXPECT_EQ(dialog.SelectedName(), u"Other");
    EXPECT_EQ(dialog.FontText(), u"GOTHIC");
    EXPECT_EQ(dialog.HeightText(), u"2.5");
    EXPECT_EQ(dialog.WidthFactorText(), u"0.8");
    EXPECT_TRUE(dialog.Backwards());
    EXPECT_FALSE(dialog.UpsideDown());
    EXPECT_FALSE(dialog.ApplyEnabled());
    EXPECT_FALSE(dialog.NewEnabled());
    // Disabled buttons do nothing.
    EXPECT_TRUE(dialog.OnCommand(IDC_STYLE_NEW));
    EXPECT_EQ(dialog.StyleNames().size(), 2u);
    dialog.SetHeightText(u"3");
    EXPECT_TRUE(dialog.ApplyEnabled());
    EXPECT_FALSE(dialog.NewEnabled());
    dialog.SetNameText(u"Third");
    EXPECT_TRUE(dialog.NewEnabled());
}

// The rows pair each limit with a value just past it: a width factor of 0.01 is taken and 0.009 is
// not, an angle of 85 is taken and 85.5 is not. A name of 255 characters is the longest tried that
// passes. Blanks around a name are trimmed before it is checked, so a name of blanks counts as
// empty.
TEST_F(TextStyleDialogTest, NamesAndNumbersThatCannotBeAreRefusedWithNothingApplied) {
    struct Case {
        std::u16string name;
        std::u16string width;
        std::u16string oblique;
        std::u16string height;
        std::u16string message;  // empty: taken
    };
    const std::u16string characters = Text(IDS_MSG_STYLE_NAME_CHARACTERS);
    const Case cases[] = {
        {u"", u"1", u"0", u"0", Text(IDS_MSG_EMPTY_STYLE_NAME)},
        {u"   ", u"1", u"0", u"0", Text(IDS_MSG_EMPTY_STYLE_NAME)},
        {std::u16string(10000, u'N'), u"1", u"0", u"0", Text(IDS_MSG_STYLE_NAME_TOO_LONG)},
        {std::u16string(255, u'N'), u"1", u"0", u"0", {}},
        {u"A/B", u"1", u"0", u"0", characters},
        {u"A\tB", u"1", u"0", u"0", characters},
        {u"A:B", u"1", u"0", u"0", characters},
        {u"A,B", u"1", u"0", u"0", characters},
        {u"A`B", u"1", u"0", u"0", characters},
        {u"  Two words ", u"1", u"0", u"0", {}},
        {u"N", u"0.01", u"85", u"0", {}},
        {u"N", u"0.009", u"0", u"0", Range(u"0.01", u"100")},
        {u"N", u"100.5", u"0", u"0", Range(u"0.01", u"100")},
        {u"N", u"1", u"85.5", u"0", Range(u"-85", u"85")},
        {u"N", u"1", u"-85.5", u"0", Range(u"-85", u"85")},
        {u"N", u"1", u"0", u"-1", Range(u"0", u"1e+15")},
        {u"N", u"1", u"0", u"inf", Text(IDS_MSG_ENTER_NUMBER)},
        {u"N", u"abc", u"0", u"0", Text(IDS_MSG_ENTER_NUMBER)},
    };
    // Creating and applying must give the same verdict and message for every row.
    for (const bool create : {false, true}) {
        for (const Case& c : cases) {
            // The name is cut to 20 characters so that the one of 10000 does not flood the trace.
            SCOPED_TRACE(ToUtf8(c.name.substr(0, 20)) + " " + ToUtf8(c.width) + " " +
                         ToUtf8(c.oblique) + " " + ToUtf8(c.height) + (create ? " new" : " apply"));
            // A new dialog per row, so a name taken in one row, such as N, is not already in use
            // in the next.
            CTextStyleDialog dialog = Dialog();
            dialog.SetNameText(c.name);
            dialog.SetWidthFactorText(c.width);
            dialog.SetObliqueText(c.oblique);
            dialog.SetHeightText(c.height);
            const bool taken = create ? dialog.CreateStyle() : dialog.ApplyChanges();
            EXPECT_EQ(taken, c.message.empty());
            EXPECT_EQ(dialog.ValidationMessage(), c.message);
            if (!taken) {
                // Nothing half applied: the style and the list as they were, the buttons on.
                EXPECT_EQ(dialog.StyleNames(),
                          (std::vector<std::u16string>{u"Other", u"STANDARD"}));
                EXPECT_EQ(dialog.SelectedName(), u"STANDARD");
                EXPECT_TRUE(dialog.ApplyEnabled());
            } else {
                EXPECT_EQ(dialog.SelectedName(), Trim(c.name));
                EXPECT_FALSE(dialog.ApplyEnabled());
            }
        }
    }
}

// Names are compared without letter case, so oTHER clashes with Other. The style being edited is
// left out of that comparison on Apply, which is what lets STANDARD become Standard.
TEST_F(TextStyleDialogTest, RenamingInLetterCaseIsTakenButNotToAnotherStylesName) {
    CTextStyleDialog dialog = Dialog();
    dialog.SetNameText(u"oTHER");
    EXPECT_FALSE(dialog.ApplyChanges());
    EXPECT_EQ(dialog.ValidationMessage(), u"Style name \"oTHER\" is already in use.");
    EXPECT_FALSE(dialog.CreateStyle());
    dialog.SetNameText(u"Standard");
    EXPECT_TRUE(dialog.ApplyChanges());
    EXPECT_EQ(dialog.SelectedName(), u"Standard");
    // New refuses any working style's name, its own included.
    dialog.SetNameText(u"STANDARD");
    EXPECT_FALSE(dialog.CreateStyle());
}

// Yes puts the height into the dialog's working style, No drops it, and Cancel stays on the style.
// The document is not touched, so every case starts from a height of 0 again.
TEST_F(TextStyleDialogTest, ChoosingAnotherStyleWithPendingChangesAsks) {
    struct Case {
        MessageAnswer answer;
        bool moves;
        std::u16string standardHeight;  // what STANDARD holds after
    };
    const Case cases[] = {{MessageAnswer::cancel, false, u"0"},
                          {MessageAnswer::yes, true, u"4"},
                          {MessageAnswer::no, true, u"0"}};
    for (const Case& c : cases) {
        CTextStyleDialog dialog = Dialog();
        dialog.SetHeightText(u"4");
        prompts.Answer(c.answer);
        EXPECT_EQ(dialog.ChooseStyle(u"Other"), c.moves);
        EXPECT_EQ(prompts.records().back().text, Text(IDS_MSG_APPLY_STYLE_CHANGES));
        EXPECT_EQ(dialog.SelectedName(), c.moves ? u"Other" : u"STANDARD");
        // Cancel keeps the pending change and the button; a move shows the chosen style.
        EXPECT_EQ(dialog.ApplyEnabled(), !c.moves);
        EXPECT_EQ(dialog.HeightText(), c.moves ? u"2.5" : u"4");
        // No second answer is queued, because this call has nothing to ask: after a move no change
        // is pending, and after Cancel STANDARD is already the selected style.
        dialog.ChooseStyle(u"STANDARD");
        EXPECT_EQ(dialog.HeightText(), c.moves ? c.standardHeight : u"4");
    }
}

// The dialog must end before its working set is applied, so heightAfter is compared only in the
// cases that end.
TEST_F(TextStyleDialogTest, OkWithPendingChangesAppliesDropsOrStays) {
    struct Case {
        MessageAnswer answer;
        std::u16string height;
        bool ends;
        double heightAfter;  // of the selected working style
    };
    const Case cases[] = {{MessageAnswer::yes, u"4", true, 4.0},
                          {MessageAnswer::no, u"4", true, 0.0},
                          {MessageAnswer::cancel, u"4", false, 0.0},
                          // Yes with a refused value keeps the dialog open with the message.
                          {MessageAnswer::yes, u"-4", false, 0.0}};
    for (const Case& c : cases) {
        CTextStyleDialog dialog = Dialog();
        dialog.SetHeightText(c.height);
        prompts.Answer(c.answer);
        dialog.OnOK();
        EXPECT_EQ(dialog.IsEnded(), c.ends);
        CTextStyle* current = nullptr;
        if (c.ends) {
            // Hands back the current style through its second argument. It has to be the same
            // object as before with its fields updated, since the document's settings point to it.
            dialog.ApplyTo(document.TextStyles(), current);
            EXPECT_EQ(current, standard);
            EXPECT_EQ(standard->height, c.heightAfter);
            // The document is shared by all cases; without this reset the 4 applied on Yes would
            // still be there when the No case expects 0.
            standard->height = 0;
        }
    }
}

class TextStyleCommandTest : public SettingsCommandTest {
protected:
    TextStyleCommandTest() {
        WriteGoodFont(fonts.path() / "SIMPLEX.ncdfnt");
        // Clears the flag after the setup so that the Cancel check on IsModified tells something
        // about the dialog.
        document.SetModifiedFlag(false);
    }
    CTempFolder fonts;
    CFontFolderScope fontScope{fonts.path()};
};

// One dialog creates a style, then renames and alters the current one. All of it must be a single
// step: one undo gives back the old bytes and one redo the new ones.
TEST_F(TextStyleCommandTest, OkAppliesTheWorkingSetAsOneStepAndCancelChangesNothing) {
    CTextStyle* standard = document.TextStyles().Lookup(u"STANDARD");
    ASSERT_NE(standard, nullptr);
    const std::vector<uint8_t> before = Save(document);
    dialogs.Answer([](CDialogModel&) { return static_cast<int>(ID_CANCEL); });
    Run(ID_SETTINGS_TEXT_STYLES);
    EXPECT_EQ(Save(document), before);
    EXPECT_FALSE(document.IsModified());

    dialogs.Answer([this](CDialogModel& model) {
        auto& dialog = static_cast<CTextStyleDialog&>(model);
        dialog.SetNameText(u"Notes");
        dialog.SetFontText(u"SIMPLEX");
        dialog.SetHeightText(u"3.5");
        dialog.SetObliqueText(u"15");
        EXPECT_TRUE(dialog.CreateStyle());
        // Asks nothing: CreateStyle has already taken the edits, so none are pending when the
        // selection moves.
        EXPECT_TRUE(dialog.ChooseStyle(u"STANDARD"));
        dialog.SetNameText(u"Main");
        dialog.SetUpsideDown(true);
        // OK with the rename pending: applied on Yes, and the current style follows it.
        prompts.Answer(MessageAnswer::yes);
        dialog.OnOK();
        return dialog.Result();
    });
    Run(ID_SETTINGS_TEXT_STYLES);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.TextStyles().Lookup(u"MAIN"), standard);
    EXPECT_EQ(document.TextStyles().Lookup(u"STANDARD"), nullptr);
    EXPECT_EQ(standard->name, u"Main");
    EXPECT_EQ(standard->upsideDown, 1);
    EXPECT_EQ(document.Settings().textStyle, standard);
    const CTextStyle* notes = document.TextStyles().Lookup(u"notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->height, 3.5);
    // The dialog takes degrees and the style stores radians: 15 becomes about 0.2618. The
    // tolerance allows for rounding in the conversion.
    EXPECT_NEAR(notes->obliqueAngle, 15 * std::numbers::pi / 180, 1e-15);
    EXPECT_TRUE(EqualsNoCase(notes->FontName(), u"SIMPLEX"));
    const std::vector<uint8_t> after = Save(document);

    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Save(document), before);
    // Undo restores the style in place, so the pointer held by the settings and by this test
    // remains the same.
    EXPECT_EQ(document.Settings().textStyle, standard);
    Run(ID_EDIT_REDO);
    EXPECT_EQ(Save(document), after);
}

}  // namespace
