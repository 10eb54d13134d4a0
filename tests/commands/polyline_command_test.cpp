// The Polyline command end to end on a test window: the XOR preview that draws only the end of
// the polyline as the pointer moves and leaves nothing behind, and a run that is one undo step
// giving back the saved bytes, with the polylines reopening as they were drawn.
#include "commands/command_handlers.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/coordinate_dialog.h"
#include "commands/polyline_options.h"
#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/arc_segment.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_host.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"

namespace {

class PolylineCommandTest : public CViewTest {
protected:
    PolylineCommandTest() : CViewTest(240, 320) {
        document.Settings().snapOn = false;
        ShowView();
        view->OnDraw();
    }

    void Run() {
        ASSERT_TRUE(RunCommandHandler(*view, ID_DRAW_POLYLINE));
        EXPECT_EQ(view->CurrentCommand(), 0u);
    }
    // "Dialog...", answered in the polyline options with the widths and the kind, then On Screen.
    void PostOptions(const char16_t* start, const char16_t* end, unsigned kindButton) {
        dialogs.Answer([=](CDialogModel& model) {
            auto& dialog = static_cast<CCoordinateDialog&>(model);
            auto& panel = static_cast<CPolylineOptionsPanel&>(*dialog.OptionsPanel());
            panel.SetStartWidthText(start);
            panel.SetEndWidthText(end);
            dialog.OnCommand(kindButton);
            dialog.OnCommand(ID_ON_SCREEN);
            return static_cast<int>(ID_ON_SCREEN);
        });
        loop.PostCommand(ID_PROMPT_DIALOG);
    }
    std::vector<const CPolylineEntity*> Polylines() const {
        std::vector<const CPolylineEntity*> found;
        for (const CDrawEntity* entity : document.Entities()) {
            if (!entity->IsErased() && entity->AsPolyline()) found.push_back(entity->AsPolyline());
        }
        return found;
    }
    std::vector<ColorRef> Pixels() const {
        std::vector<ColorRef> pixels;
        for (int y = 0; y < window.surface.Height(); ++y)
            for (int x = 0; x < window.surface.Width(); ++x)
                pixels.push_back(window.surface.GetPixel(x, y));
        return pixels;
    }
};

TEST_F(PolylineCommandTest, ThePreviewDrawsTheFixedPartOnceAndLeavesOnlyThePolyline) {
    // Wide segments, so that the joint the pointer moves changes the last segment's outline.
    document.Settings().polylineWidth = 6;
    const std::vector<ColorRef> empty = Pixels();
    // Off the crosshairs: inside the first segment's outline, and on the middle of the second.
    constexpr CDevicePoint kOnFirst{60, 200};
    constexpr CDevicePoint kOnSecond{140, 160};
    const ColorRef background = window.surface.GetPixel(kOnFirst.x, kOnFirst.y);
    const ColorRef inverted = background ^ 0xFFFFFF;
    TapPixel({40, 200});
    TapPixel({120, 200});
    loop.PostPointer({PointerAction::down, {160, 120}});
    int step = 0;
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), inverted);
                EXPECT_EQ(window.surface.GetPixel(kOnSecond.x, kOnSecond.y), inverted);
                loop.PostPointer({PointerAction::move, {180, 120}});
                return true;
            case 1:
                // The candidate moved away; the segment before it stays.
                EXPECT_EQ(window.surface.GetPixel(kOnSecond.x, kOnSecond.y), background);
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), inverted);
                loop.PostPointer({PointerAction::up, {180, 120}});
                return true;
            case 2:
                // A repaint while the preview shows draws it again, fixed part and end.
                document.SetDrawingModified(true);
                view->OnDraw();
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), inverted);
                loop.PostPointer({PointerAction::move, {200, 60}});
                return true;
            case 3:
                loop.PostCommand(ID_PROMPT_DEFAULT);
                return true;
            case 4:
                loop.PostCommand(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    Run();
    EXPECT_EQ(step, 5);
    ASSERT_EQ(Polylines().size(), 1u);
    EXPECT_EQ(Polylines()[0]->children.Count(), 2u);
    // What shows is the polyline as a repaint draws it: no trace of any preview.
    const std::vector<ColorRef> drawn = Pixels();
    EXPECT_NE(drawn, empty);
    view->DiscardBackBuffer();
    view->OnDraw();
    EXPECT_EQ(drawn, Pixels());
}

TEST_F(PolylineCommandTest, ARunIsOneUndoStepGivingBackTheSavedBytesAndReopensAsDrawn) {
    document.Settings().polylineWidth = 0.25;
    const std::vector<uint8_t> before = Save(document);
    TapPixel({40, 200});
    TapPixel({120, 200});
    PostOptions(u"1", u"2", IDC_POLYLINE_TANGENT_ARC);
    TapPixel({120, 100});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    // The next polyline of the run keeps the panel's widths and kind.
    TapPixel({40, 280});
    TapPixel({40, 240});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    loop.PostCommand(ID_PROMPT_STOP);
    Run();

    const auto polylines = Polylines();
    ASSERT_EQ(polylines.size(), 2u);
    const CDrawEntity& line = *polylines[0]->children.Head()->entity;
    const CDrawEntity& arc = *polylines[0]->children.Tail()->entity;
    ASSERT_NE(line.AsLineSegment(), nullptr);
    ASSERT_NE(arc.AsArcSegment(), nullptr);
    EXPECT_EQ(line.AsLineSegment()->startWidth, 0.25);
    EXPECT_EQ(arc.AsArcSegment()->startWidth, 1);
    EXPECT_EQ(arc.AsArcSegment()->endWidth, 2);
    EXPECT_NE(polylines[1]->children.Head()->entity->AsArcSegment(), nullptr);
    EXPECT_EQ(document.Settings().polylineWidth, 2);

    const std::vector<uint8_t> after = Save(document);
    CVelmarCADDoc reopened;
    Load(after, reopened);
    EXPECT_EQ(Save(reopened), after);
    document.Undo();
    EXPECT_TRUE(Polylines().empty());
    EXPECT_EQ(document.Settings().polylineWidth, 0.25);
    EXPECT_EQ(Save(document), before);
    document.Redo();
    EXPECT_EQ(Save(document), after);
}

// An end on the ray from the centre through the arc's start gives equal angles, which an arc
// takes for a full turn: the command refuses it as Arc does and asks for the end again.
TEST_F(PolylineCommandTest, ACentreArcEndingOnItsStartRayIsAskedAgainNotMadeAFullTurn) {
    TapPixel({40, 200});
    TapPixel({120, 200});
    PostOptions(u"0", u"0", IDC_POLYLINE_CENTER_ARC);
    TapPixel({120, 160});
    TapPixel({120, 240});
    TapPixel({160, 160});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    loop.PostCommand(ID_PROMPT_STOP);
    Run();
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, std::u16string(LoadString(IDS_MSG_INVALID_ARC_END)));
    ASSERT_EQ(Polylines().size(), 1u);
    const CArcSegment* arc = Polylines()[0]->children.Tail()->entity->AsArcSegment();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->end - arc->start, kHalfPi, 1e-9);
}

}  // namespace
