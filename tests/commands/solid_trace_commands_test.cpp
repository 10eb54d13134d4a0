// The Solid and Trace commands run end to end: taps, prompt-bar commands and message-box
// answers go through the scripted loop and the real point requests.
#include "commands/command_handlers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "commands/velmar_cad_view.h"
#include "model/element_codes.h"
#include "model/solid_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"

namespace {

using Corners = std::array<CDrawPoint, 4>;

std::u16string Text(unsigned id) {
    return std::u16string(LoadString(id));
}

class SolidTraceCommandsTest : public CViewTest {
protected:
    SolidTraceCommandsTest() : CViewTest(240, 320) {
        // Taps land where they are made.
        document.Settings().snapOn = false;
        ShowView();
        view->OnDraw();
    }

    void Post(unsigned commandId) { loop.PostCommand(commandId); }
    void Run(unsigned commandId) {
        ASSERT_TRUE(RunCommandHandler(*view, commandId));
        EXPECT_EQ(view->CurrentCommand(), 0u);
    }
    std::vector<const CDrawEntity*> Live() const {
        std::vector<const CDrawEntity*> live;
        for (const CDrawEntity* entity : document.Entities()) {
            if (!entity->IsErased()) live.push_back(entity);
        }
        return live;
    }
    // The corners of the solids drawn, in drawing order.
    std::vector<Corners> SolidCorners() const {
        std::vector<Corners> corners;
        for (const CDrawEntity* entity : Live()) {
            EXPECT_EQ(entity->GetType(), kElementSolid);
            if (const CSolidEntity* solid = entity->AsSolid()) corners.push_back(solid->corners);
        }
        return corners;
    }
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const CMessageBoxRecord& record : prompts.records()) texts.push_back(record.text);
        return texts;
    }
    void NewDrawing() {
        document.OnNewDocument();
        document.Settings().snapOn = false;
        prompts = CScriptedPrompts();
        frame.prompts.clear();
    }
};

TEST_F(SolidTraceCommandsTest, SolidsMakeAStripEachStartingFromTheLastTwoCornersOfTheOneBefore) {
    // The pixels of the taps; a default stands for "Enter default value" at "Fourth point?".
    const CDevicePoint a{20, 300}, b{100, 300}, c{20, 220}, d{100, 220}, e{20, 140}, f{100, 60};
    constexpr CDevicePoint kDefault{-1, -1};
    struct Case {
        const char* what;
        std::vector<CDevicePoint> taps;
        // Corners of each solid, as pixels.
        std::vector<std::array<CDevicePoint, 4>> solids;
    };
    const std::vector<Case> cases = {
        {"one quadrilateral: the fourth corner goes before the third", {a, b, c, d},
         {{a, b, d, c}}},
        {"a strip of two", {a, b, c, d, e, f}, {{a, b, d, c}, {c, d, f, e}}},
        {"a triangle, and the next starts from its third corner twice",
         {a, b, c, kDefault, e, f},
         {{a, b, c, c}, {c, c, f, e}}},
        {"three corners only make nothing", {a, b, c}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        NewDrawing();
        for (const CDevicePoint& tap : test.taps) {
            if (tap == kDefault) {
                Post(ID_PROMPT_DEFAULT);
            } else {
                TapPixel(tap);
            }
        }
        Post(ID_PROMPT_STOP);
        Run(ID_DRAW_SOLID);
        const std::vector<Corners> solids = SolidCorners();
        ASSERT_EQ(solids.size(), test.solids.size());
        for (size_t i = 0; i < solids.size(); ++i) {
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(solids[i][k], view->PixelToWorld(test.solids[i][k])) << i << " " << k;
            }
        }
        EXPECT_TRUE(prompts.records().empty());
    }
}

TEST_F(SolidTraceCommandsTest, SolidPromptsAndTheSecondCornerOnTheFirstIsRefused) {
    const CDrawPoint a = TapPixel({20, 300});
    TapPixel({20, 300});
    const CDrawPoint b = TapPixel({100, 300});
    const CDrawPoint c = TapPixel({20, 220});
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_SOLID);

    EXPECT_EQ(Messages(), std::vector<std::u16string>{Text(IDS_MSG_ZERO_DISTANCE)});
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].icon, MessageIcon::stop);
    EXPECT_EQ(SolidCorners(), (std::vector<Corners>{{a, b, c, c}}));
    const std::vector<std::u16string> expected = {
        Text(IDS_SOLID_FIRST), Text(IDS_SOLID_SECOND), Text(IDS_SOLID_SECOND),
        Text(IDS_SOLID_THIRD), Text(IDS_SOLID_FOURTH), Text(IDS_SOLID_THIRD)};
    EXPECT_EQ(frame.prompts, expected);
}

TEST_F(SolidTraceCommandsTest, SolidPreviewFollowsThePointerInXorAndLeavesTheFilledSolid) {
    // Inside the quadrilateral (20,300)-(100,300)-(100,220)-(20,220), and inside the triangle
    // that the third corner's preview shows, off both crosshairs.
    constexpr CDevicePoint kInside{40, 280};
    const ColorRef background = window.surface.GetPixel(kInside.x, kInside.y);
    const ColorRef inverted = background ^ 0xFFFFFF;
    TapPixel({20, 300});
    TapPixel({100, 300});
    loop.PostPointer({PointerAction::down, {20, 220}});
    int step = 0;
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                // The triangle of the third corner's preview.
                EXPECT_EQ(window.surface.GetPixel(kInside.x, kInside.y), inverted);
                loop.PostPointer({PointerAction::up, {20, 220}});
                loop.PostPointer({PointerAction::down, {100, 220}});
                return true;
            case 1:
                EXPECT_EQ(window.surface.GetPixel(kInside.x, kInside.y), inverted);
                EXPECT_EQ(window.surface.GetPixel(90, 230), inverted);
                loop.PostPointer({PointerAction::up, {100, 220}});
                return true;
            case 2:
                // The preview gave way to the solid, filled in colour 7.
                EXPECT_EQ(window.surface.GetPixel(kInside.x, kInside.y), 0xFFFFFFu);
                EXPECT_EQ(window.surface.GetPixel(90, 230), 0xFFFFFFu);
                Post(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    Run(ID_DRAW_SOLID);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(SolidCorners().size(), 1u);
}

TEST_F(SolidTraceCommandsTest, SolidRunIsOneUndoStepThatGivesBackTheSavedBytes) {
    const std::vector<uint8_t> before = Save(document);
    for (const CDevicePoint& tap : std::initializer_list<CDevicePoint>{
             {20, 300}, {100, 300}, {20, 220}, {100, 220}, {20, 140}, {100, 140}}) {
        TapPixel(tap);
    }
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_SOLID);
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_TRUE(document.IsModified());
    const std::vector<uint8_t> after = Save(document);
    document.Undo();
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Save(document), before);
    document.Redo();
    EXPECT_EQ(Save(document), after);
}

}  // namespace
