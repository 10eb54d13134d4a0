// The Text command end to end through the scripted loop and dialogs: lines placed one line
// spacing apart, the height and rotation asked only when the dialog left them open, "<no
// more>" and the next text, the preview, the exact undo of a run, and texts of any size or
// character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../render/font_test_builder.h"
#include "commands/command_handlers.h"
#include "commands/define_text_dialog.h"
#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/geometry.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/vector_font.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

namespace {

// What the next Define Text dialog is given before OK; the fields left unset keep what the
// dialog opened with.
struct CTextAnswer {
    std::u16string text;
    std::optional<std::u16string> height = std::nullopt;
    std::optional<std::u16string> rotation = std::nullopt;
    int style = -1;  // the place in the dialog's list to choose; -1 keeps the current one
};

class DrawTextTest : public CViewTest {
protected:
    DrawTextTest() : CViewTest(240, 320) {
        // "A" is an upright stroke half a height right of its origin, clear of the crosshair.
        WriteFontFile(fonts.path() / "TEXTPROBE.ncdfnt",
                      IndexedFont({{u'A', 1.0f, {{0.5f, 0, 0.5f, 1}}, {}},
                                   {u'?', 1.0f, {{0, 0, 1, 0}}, {}}}));
        NewDrawing();
        ShowView();
        view->OnDraw();
    }

    // A new drawing whose current style is PROBE; taps land where they are made.
    void NewDrawing() {
        document.OnNewDocument();
        probe = new CTextStyle(u"PROBE", u"TEXTPROBE", 0.0, 1.0, 0.0, 0, 0);
        document.TextStyles().Add(probe);
        document.Settings().textStyle = probe;
        document.Settings().snapOn = false;
        document.SetModifiedFlag(false);
    }

    void Answer(const CTextAnswer& answer) {
        dialogs.Answer([answer](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_DEFINE_TEXT);
            auto& dialog = static_cast<CDefineTextDialog&>(model);
            if (answer.style >= 0) dialog.ChooseStyle(answer.style);
            dialog.SetText(answer.text);
            if (answer.height) dialog.SetHeightText(*answer.height);
            if (answer.rotation) dialog.SetRotationText(*answer.rotation);
            dialog.OnOK();
            EXPECT_TRUE(dialog.IsEnded()) << ToUtf8(dialog.ValidationMessage());
            return dialog.Result();
        });
    }
    void Cancel() {
        dialogs.Answer([](CDialogModel&) { return static_cast<int>(ID_CANCEL); });
    }
    void Run() {
        ASSERT_TRUE(RunCommandHandler(*view, ID_DRAW_TEXT));
        EXPECT_EQ(view->CurrentCommand(), 0u);
        EXPECT_EQ(loop.QueuedCount(), 0u);
    }

    std::vector<const CTextEntity*> Texts() const {
        std::vector<const CTextEntity*> texts;
        for (const CDrawEntity* entity : document.Entities()) {
            if (entity->IsErased()) continue;
            const CTextEntity* text = entity->AsText();
            EXPECT_NE(text, nullptr);
            if (text) texts.push_back(text);
        }
        return texts;
    }
    std::vector<std::string> Prompts() const {
        std::vector<std::string> shown;
        for (const std::u16string& p : frame.prompts) shown.push_back(ToUtf8(p));
        return shown;
    }

    CTempFolder fonts;
    CFontFolderScope fontScope{fonts.path()};
    CTextStyle* probe = nullptr;
};

void ExpectNear(const CDrawPoint& actual, const CDrawPoint& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST_F(DrawTextTest, EachLineThatIsNotEmptyIsATextOneLineSpacingOfTheStyleFurther) {
    struct Case {
        const char* name;
        std::u16string typed;
        std::optional<double> styleSpacing;  // the drawing's own for the style
        double degrees;
        std::vector<std::pair<std::u16string, int>> expected;  // content, line number
    };
    const std::vector<Case> cases = {
        {"empty middle line", u"A\r\n\r\nC  \t", std::nullopt, 0.0, {{u"A", 0}, {u"C", 2}}},
        {"own spacing, turned", u"A\r\nB", 2.0, 90.0, {{u"A", 0}, {u"B", 1}}},
        {"blank first line", u" \t\r\nA", std::nullopt, 30.0, {{u"A", 1}}},
        {"blanks only", u"  ", std::nullopt, 0.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDrawing();
        if (c.styleSpacing) probe->SetLineSpacing(*c.styleSpacing);
        frame.prompts.clear();
        const double rotation = c.degrees * kRadiansPerDegree;
        Answer({c.typed, u"4", FromUtf8(std::to_string(c.degrees))});
        const CDrawPoint start = TapPixel({60, 100});
        Post(ID_PROMPT_STOP);
        Run();

        const std::vector<const CTextEntity*> texts = Texts();
        ASSERT_EQ(texts.size(), c.expected.size());
        const double spacing = c.styleSpacing.value_or(kDefaultLineSpacing);
        const CDrawPoint down(std::cos(rotation - kHalfPi), std::sin(rotation - kHalfPi));
        for (size_t i = 0; i < texts.size(); ++i) {
            const auto& [content, line] = c.expected[i];
            EXPECT_EQ(texts[i]->text, content);
            ExpectNear(texts[i]->insertionPoint, start + line * 4.0 * spacing * down);
            EXPECT_EQ(texts[i]->height, 4.0);
            EXPECT_NEAR(texts[i]->rotation, rotation, 1e-12);
            EXPECT_EQ(texts[i]->style, probe);
        }
        // Typed height and rotation: only the start is asked, and again after the text.
        EXPECT_EQ(Prompts(), (std::vector<std::string>{"Start? <no more>", "Start? <no more>"}));
    }
}

TEST_F(DrawTextTest, HeightIsAskedUnlessTypedAndWithoutDefaultWhenItIsZero) {
    struct Case {
        const char* name;
        double styleHeight;
        std::optional<std::u16string> typed;
        std::vector<std::string> prompts;  // after "Start? <no more>", before the next start
        std::optional<double> height;      // none: the distance to the point tapped
    };
    const std::vector<Case> cases = {
        {"style of no height", 0.0, std::nullopt, {"Height?", "Angle? <0>"}, std::nullopt},
        {"0 typed", 5.0, u"0", {"Height?", "Angle? <0>"}, std::nullopt},
        {"style height offered", 5.0, std::nullopt, {"Height? <5>", "Angle? <0>"}, 5.0},
        {"height typed", 0.0, u"3", {"Angle? <0>"}, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->height = c.styleHeight;
        frame.prompts.clear();
        Answer({u"A", c.typed, std::nullopt});
        const CDrawPoint start = TapPixel({60, 100});
        double height = c.height.value_or(0.0);
        if (c.prompts.size() > 1) {
            // Refused while the height has no default; taken where it has one.
            Post(ID_PROMPT_DEFAULT);
            if (!c.height) height = Distance(start, TapPixel({60, 93}));
        }
        Post(ID_PROMPT_DEFAULT);  // rotation 0
        Post(ID_PROMPT_STOP);
        Run();
        const std::vector<const CTextEntity*> texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back()->height, height);
        EXPECT_EQ(texts.back()->rotation, 0.0);
        std::vector<std::string> expected = {"Start? <no more>"};
        expected.insert(expected.end(), c.prompts.begin(), c.prompts.end());
        expected.push_back("Start? <no more>");
        EXPECT_EQ(Prompts(), expected);
        EXPECT_TRUE(prompts.records().empty());
    }
}

TEST_F(DrawTextTest, HeightOnTheStartIsRefusedAndRotationFollowsThePointGiven) {
    Answer({.text = u"A"});
    const CDrawPoint start = TapPixel({100, 150});
    TapPixel({100, 150});  // a text of no height
    const CDrawPoint top = TapPixel({100, 140});
    TapPixel({90, 150});
    Post(ID_PROMPT_STOP);
    Run();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0]->height, Distance(start, top));
    EXPECT_NEAR(Texts()[0]->rotation, kPi, 1e-12);
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, LoadString(IDS_MSG_ZERO_DISTANCE));
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Start? <no more>", "Height?", "Height?",
                                                   "Angle? <0>", "Start? <no more>"}));
}

TEST_F(DrawTextTest, NoMoreOpensTheDialogAgainWithTheHeightUsedLastAndCancelEnds) {
    Answer({.text = u"A\r\nA"});
    const CDrawPoint start = TapPixel({50, 100});
    const double height = Distance(start, TapPixel({50, 91}));
    Post(ID_PROMPT_DEFAULT);  // rotation 0
    // The next start would be one line below the last line placed.
    Post(ID_PROMPT_DEFAULT);
    dialogs.Answer([height](CDialogModel& model) {
        auto& dialog = static_cast<CDefineTextDialog&>(model);
        EXPECT_TRUE(dialog.Text().empty());
        EXPECT_EQ(dialog.HeightText(), CKeypadDialog::FormatNumber(height));
        EXPECT_FALSE(dialog.HeightEdited());
        dialog.SetText(u"B");
        dialog.OnOK();
        return dialog.Result();
    });
    const CDrawPoint second = TapPixel({120, 200});
    Post(ID_PROMPT_DEFAULT);  // the height used last
    Post(ID_PROMPT_DEFAULT);  // rotation 0
    TapPixel({120, 250});     // the same text once more: nothing else asked
    Post(ID_PROMPT_DEFAULT);
    Cancel();
    Run();
    EXPECT_EQ(dialogs.Shown().size(), 3u);
    const std::vector<const CTextEntity*> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    ExpectNear(texts[1]->insertionPoint, {start.x, start.y - height * kDefaultLineSpacing});
    ExpectNear(texts[2]->insertionPoint, second);
    EXPECT_EQ(texts[2]->text, u"B");
    EXPECT_EQ(texts[2]->height, height);
    EXPECT_EQ(texts[3]->text, u"B");
    const std::string offered =
        ToUtf8(FormatString(LoadString(IDS_TEXT_HEIGHT_DEFAULT), {height}));
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Start? <no more>", "Height?", "Angle? <0>",
                                                   "Start? <no more>", "Start? <no more>",
                                                   offered, "Angle? <0>", "Start? <no more>",
                                                   "Start? <no more>"}));
}

TEST_F(DrawTextTest, UndoOfARunGivesBackTheSavedBytesAndTheCurrentStyle) {
    auto* other = new CTextStyle(u"OTHER", u"TEXTPROBE", 0.0, 1.0, 0.0, 0, 0);
    document.TextStyles().Add(other);
    const std::vector<uint8_t> before = Save(document);
    CDefineTextDialog probeList(document.TextStyles(), CTextValues{});
    const auto& styles = probeList.Styles();
    const int otherIndex = static_cast<int>(std::find(styles.begin(), styles.end(), other) -
                                            styles.begin());
    Answer({u"A\r\nAA", u"5", u"0", otherIndex});
    Tap({40, 120});
    Tap({100, 250});
    Post(ID_PROMPT_STOP);
    Run();
    ASSERT_EQ(Texts().size(), 4u);
    EXPECT_EQ(Texts()[0]->style, other);
    EXPECT_EQ(document.Settings().textStyle, other);
    EXPECT_TRUE(document.IsModified());
    const std::vector<uint8_t> after = Save(document);

    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(document.Settings().textStyle, probe);
    EXPECT_EQ(Save(document), before);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_REDO));
    EXPECT_EQ(Save(document), after);
}

TEST_F(DrawTextTest, PreviewShowsTheFirstLineAtThePointerInXorAndLeavesOnlyTheTexts) {
    Answer({u"A\r\nA", u"20", u"0"});
    // The stroke of "A" at height 20 stands 10 to the right of the start, 0 to 20 above it.
    const auto onStroke = [&](const CDevicePoint& pointer) {
        const CDrawPoint at = view->PixelToWorld(pointer);
        return view->WorldToPixel({at.x + 10.0, at.y + 12.0});
    };
    constexpr CDevicePoint kFirst{60, 200};
    constexpr CDevicePoint kSecond{140, 150};
    const CDevicePoint firstStroke = onStroke(kFirst);
    const CDevicePoint secondStroke = onStroke(kSecond);
    const ColorRef background = window.surface.GetPixel(firstStroke.x, firstStroke.y);
    const ColorRef inverted = background ^ 0xFFFFFF;
    // The second line of the preview would stand 20 * 1.6666666 below the first.
    const CDrawPoint secondLine = view->PixelToWorld(kFirst) + CDrawPoint(10.0, -26.0);
    const CDevicePoint belowFirst = view->WorldToPixel(secondLine);
    loop.PostPointer({PointerAction::move, kFirst});
    int step = 0;
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                EXPECT_EQ(window.surface.GetPixel(firstStroke.x, firstStroke.y), inverted);
                EXPECT_EQ(window.surface.GetPixel(belowFirst.x, belowFirst.y), background);
                loop.PostPointer({PointerAction::move, kSecond});
                return true;
            case 1:
                EXPECT_EQ(window.surface.GetPixel(firstStroke.x, firstStroke.y), background);
                EXPECT_EQ(window.surface.GetPixel(secondStroke.x, secondStroke.y), inverted);
                TapPixel(kFirst);
                return true;
            case 2:
                // Both lines drawn in the copy pen; the preview at the pointer again shows
                // nothing else (the pointer stayed on the tap's point).
                EXPECT_EQ(window.surface.GetPixel(secondStroke.x, secondStroke.y), background);
                Post(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    Run();
    EXPECT_EQ(step, 3);
    ASSERT_EQ(Texts().size(), 2u);
    view->OnDraw();
    EXPECT_EQ(window.surface.GetPixel(firstStroke.x, firstStroke.y), 0xFFFFFFu);
    EXPECT_EQ(window.surface.GetPixel(secondStroke.x, secondStroke.y), background);
}

// Texts of any size and any characters are placed without a hang; characters the font lacks
// keep their place in the text and draw as the font's "?".
TEST_F(DrawTextTest, HugeTextsAndCharactersWithoutGlyphsArePlacedWhole) {
    std::u16string manyLines;
    for (int i = 0; i < 10000; ++i) manyLines += u"A\r\n";
    const std::u16string longLine(100000, u'A');
    const std::u16string odd = u"A\x01\x1B\x7F\u4E2D\u20AC\U0001F600";
    struct Case {
        const char* name;
        std::u16string typed;
        size_t texts;
        std::u16string firstText;
    };
    const std::vector<Case> cases = {
        {"10,000 lines", manyLines, 10000, u"A"},
        {"a line of 100,000 characters", longLine, 1, longLine},
        {"control and non-Latin-1 characters", odd, 1, odd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDrawing();
        Answer({c.typed, u"2", u"0"});
        Tap({20, 280});
        Post(ID_PROMPT_STOP);
        Run();
        const std::vector<const CTextEntity*> texts = Texts();
        ASSERT_EQ(texts.size(), c.texts);
        EXPECT_EQ(texts.front()->text, c.firstText);
        view->OnDraw();
        // Every code unit takes a glyph: its own or the font's "?".
        CVectorFont* font = probe->GetFont();
        size_t placed = 0;
        size_t questions = 0;
        texts.front()->LayOut(TextLayoutUse::drawing, [&](const CGlyph& glyph, const CGlyphPlacement&) {
            ++placed;
            questions += &glyph == font->GetGlyph(u'?') ? 1 : 0;
        });
        EXPECT_EQ(placed, c.firstText.size());
        const size_t own = static_cast<size_t>(std::count(c.firstText.begin(), c.firstText.end(), u'A'));
        EXPECT_EQ(questions, c.firstText.size() - own);
    }
}

}  // namespace
