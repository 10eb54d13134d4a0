// Move, Copy, Rotate, Scale and Mirror run end to end through the scripted loop: their results,
// the questions' answers, the refused scale factor, damaged geometry, and undo giving back the
// drawing's exact bytes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "commands/command_handlers.h"
#include "commands/modify_commands.h"
#include "commands/velmar_cad_view.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"
#include "tests/platform/temp_folder.h"

namespace {

// Runs the modify commands on drawings made only of lines and checks the geometry, the selection,
// the modified flag and undo. A command handler returns only when its command has ended, so each
// test first queues the taps, prompt commands and message box answers, then calls the handler
// once. The bytes saved before the run are the measure for undo. Settle has to come between
// drawing the lines and the run, so that the modified flag speaks for the command alone.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

using Segment = std::array<double, 4>;

class ModifyTransformTest : public CViewTest {
protected:
    ModifyTransformTest() : CViewTest(kWidth, kHeight) {
        // Points land on the 10-unit grid exactly, whatever pixel they are tapped at.
        document.Settings().snapOn = true;
        document.Settings().snapStep = 10.0;
        ShowView();
    }

    // Added in a step of its own, as a drawing command adds it.
    CLineEntity* AddLine(const Segment& s) {
        auto* line = new CLineEntity(s[0], s[1], s[2], s[3], document.Settings());
        // This step is also what Undo falls back to when the command under test changed nothing,
        // which the tests below count on.
        document.BeginUndoStep();
        document.Add(line);
        document.EndUndoStep();
        return line;
    }
    // A fresh drawing state: painted, unmodified, its last command's step closed.
    void Settle() {
        view->OnDraw();
        document.SetDrawingModified(false);
    }
    // The live lines in list order.
    std::vector<const CLineEntity*> Lines() const {
        std::vector<const CLineEntity*> out;
        for (const CDrawEntity* e : document.Entities()) {
            // The cast is valid only because the tests add nothing but lines; an entity of another
            // kind would need a check here. Entities that are not visible are left out of the
            // counts.
            if (e->IsVisible()) out.push_back(static_cast<const CLineEntity*>(e));
        }
        return out;
    }
};

// The tolerance absorbs rounding from rotating and mirroring. It is absolute, so near 1e308, where
// neighbouring doubles lie far more than 1e-9 apart, it amounts to exact equality.
void ExpectSegment(const CLineEntity& line, const Segment& s) {
    EXPECT_NEAR(line.start.x, s[0], 1e-9);
    EXPECT_NEAR(line.start.y, s[1], 1e-9);
    EXPECT_NEAR(line.end.x, s[2], 1e-9);
    EXPECT_NEAR(line.end.y, s[3], 1e-9);
}

// Its middle is (40, 100), the point tapped to select it, so a quarter turn about that point gives
// the upright line from (40, 80) to (40, 120).
constexpr Segment kSource = {20, 100, 60, 100};

TEST_F(ModifyTransformTest, EachCommandTransformsTheSelectionAndUndoGivesBackTheBytes) {
    struct Case {
        const char* name;
        unsigned command;
        CDrawPoint base;
        CDrawPoint second;
        // Empty for the commands that ask no question, here move and scale.
        std::optional<MessageAnswer> answer;
        // The source afterwards, and the copy appended (if any).
        Segment source;
        std::optional<Segment> copy;
    };
    // Move shifts by second minus base, (40, 50), taking x from 20 to 60. Rotate turns by the
    // direction from base to second, here straight up, a quarter turn. Scale uses their distance
    // as its factor: 20 times the length 40 puts the end at 20 + 800 = 820, and a second point on
    // the base counts as factor 1. The answer yes changes the source itself, no keeps it and
    // appends a changed copy, cancel does neither.
    const Case cases[] = {
        {"move", ID_MODIFY_MOVE, {40, 100}, {80, 150}, {}, {60, 150, 100, 150}, {}},
        {"rotate yes",
         ID_MODIFY_ROTATE,
         {40, 100},
         {40, 150},
         MessageAnswer::yes,
         {40, 80, 40, 120},
         {}},
        {"rotate no",
         ID_MODIFY_ROTATE,
         {40, 100},
         {40, 150},
         MessageAnswer::no,
         kSource,
         Segment{40, 80, 40, 120}},
        {"rotate cancel",
         ID_MODIFY_ROTATE,
         {40, 100},
         {40, 150},
         MessageAnswer::cancel,
         kSource,
         {}},
        {"scale", ID_MODIFY_SCALE, {20, 100}, {20, 120}, {}, {20, 100, 820, 100}, {}},
        {"scale on the base point", ID_MODIFY_SCALE, {20, 100}, {20, 100}, {}, kSource, {}},
        // The mirror line y - 100 = x - 40 swaps (x, y) into (y - 60, x + 60).
        {"mirror yes",
         ID_MODIFY_MIRROR,
         {40, 100},
         {80, 140},
         MessageAnswer::yes,
         {40, 80, 40, 120},
         {}},
        {"mirror no",
         ID_MODIFY_MIRROR,
         {40, 100},
         {80, 140},
         MessageAnswer::no,
         kSource,
         Segment{40, 80, 40, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.OnNewDocument();
        CLineEntity* line = AddLine(kSource);
        // A line that is never selected: it must stay where it is, and being added last, it is
        // what Undo removes after a cancelled run.
        const CLineEntity* other = AddLine({20, 200, 60, 200});
        Settle();
        const std::vector<uint8_t> before = Save(document);

        // The script in order: pick the source, end selecting, give the two points, answer the
        // question if there is one, and stop the command.
        Tap({40, 100});
        loop.PostCommand(ID_PROMPT_DEFAULT);
        Tap(c.base);
        Tap(c.second);
        if (c.answer) prompts.Answer(*c.answer);
        loop.PostCommand(ID_PROMPT_STOP);
        ASSERT_TRUE(RunCommandHandler(*view, c.command));
        // An answer left over would mean that the command never asked its question.
        EXPECT_EQ(prompts.pendingAnswers(), 0u);
        EXPECT_EQ(view->CurrentCommand(), 0u);

        const std::vector<const CLineEntity*> lines = Lines();
        ASSERT_EQ(lines.size(), c.copy ? 3u : 2u);
        // The source is changed in place, so the same object keeps its position in the list and a
        // copy comes after both lines.
        EXPECT_EQ(lines[0], line);
        EXPECT_EQ(lines[1], other);
        ExpectSegment(*line, c.source);
        ExpectSegment(*other, {20, 200, 60, 200});
        if (c.copy) {
            ExpectSegment(*lines[2], *c.copy);
            EXPECT_FALSE(lines[2]->IsSelected());
        }
        for (const CLineEntity* each : lines) EXPECT_FALSE(each->IsSelected());
        EXPECT_TRUE(document.Selection().IsEmpty());
        // An empty optional never equals a value, so commands without a question count as not
        // cancelled.
        const bool cancelled = c.answer == MessageAnswer::cancel;
        EXPECT_EQ(document.IsModified(), !cancelled);

        view->OnCommand(ID_EDIT_UNDO);
        if (cancelled) {
            // A run that changed nothing leaves the step before it, which Undo takes back.
            EXPECT_TRUE(other->IsErased());
            // The bytes were saved with both lines in the drawing, so the second one has to come
            // back before they are compared.
            view->OnCommand(ID_EDIT_REDO);
        }
        EXPECT_EQ(Save(document), before);
        EXPECT_TRUE(document.Selection().IsEmpty());
    }
}

TEST_F(ModifyTransformTest, CopyMakesOneUnselectedCopyPerPointAndReturnsToSelecting) {
    CLineEntity* line = AddLine(kSource);
    Settle();
    const std::vector<uint8_t> before = Save(document);

    Tap({40, 100});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    // The base point, from which each later point is measured: (40, 150) shifts by (0, 50) and
    // (80, 100) by (40, 0). Measuring from the previous point would shift the second copy by (40,
    // -50).
    Tap({40, 100});
    Tap({40, 150});
    Tap({80, 100});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    // Back at selecting: the copies can be picked like any entity.
    Tap({20, 150});
    // Stops while the picked copy is still being selected, so that selection has to be dropped as
    // well.
    loop.PostCommand(ID_PROMPT_STOP);
    ASSERT_TRUE(RunCommandHandler(*view, ID_MODIFY_COPY));

    const std::vector<const CLineEntity*> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], line);
    ExpectSegment(*line, kSource);
    ExpectSegment(*lines[1], {20, 150, 60, 150});
    ExpectSegment(*lines[2], {60, 100, 100, 100});
    for (const CLineEntity* each : lines) EXPECT_FALSE(each->IsSelected());
    EXPECT_TRUE(document.Selection().IsEmpty());
    EXPECT_TRUE(document.IsModified());

    // One Undo takes back both copies, as they belong to the same run.
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Save(document), before);
}

TEST_F(ModifyTransformTest, ScaleRefusesAFactorThatWouldOverflowAndAsksAgain) {
    CLineEntity* line = AddLine({20, 100, 1e308, 100});
    Settle();

    Tap({40, 100});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    // The base point. A refused factor asks only for the second point again, so the three taps
    // that follow are three tries at it with the same selection.
    Tap({20, 100});
    Tap({20, 120});  // factor 20: past the double range
    Tap({30, 100});  // factor 10: still past it
    Tap({20, 100});  // on the base: factor 1
    loop.PostCommand(ID_PROMPT_STOP);
    ASSERT_TRUE(RunCommandHandler(*view, ID_MODIFY_SCALE));

    ASSERT_EQ(prompts.records().size(), 2u);
    for (const CMessageBoxRecord& record : prompts.records()) {
        EXPECT_EQ(record.text, LoadString(IDS_MSG_SCALE_TOO_LARGE));
    }
    ExpectSegment(*line, {20, 100, 1e308, 100});
    EXPECT_TRUE(std::isfinite(line->end.x));
    EXPECT_TRUE(document.IsModified());  // the factor 1 was applied
}

TEST_F(ModifyTransformTest, DamagedGeometryIsTransformedWithoutHangingAndUndoneExactly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Coordinates that are not numbers, infinite ones, and finite ones whose extent, 2e308,
    // overflows a double.
    const Segment damaged[] = {
        {nan, 100, 60, nan},
        {-inf, 100, inf, 100},
        {-1e308, -1e308, 1e308, 1e308},
    };
    struct Run {
        unsigned command;
        std::optional<MessageAnswer> answer;
    };
    // The answers cover both ways a result is stored: rotate changes the line itself, mirror adds
    // a copy.
    const Run runs[] = {
        {ID_MODIFY_MOVE, {}},
        {ID_MODIFY_COPY, {}},
        {ID_MODIFY_ROTATE, MessageAnswer::yes},
        {ID_MODIFY_SCALE, {}},
        {ID_MODIFY_MIRROR, MessageAnswer::no},
    };
    for (const Segment& geometry : damaged) {
        for (const Run& run : runs) {
            SCOPED_TRACE(testing::Message() << geometry[0] << " " << run.command);
            document.OnNewDocument();
            CLineEntity* line = AddLine(geometry);
            AddLine(kSource);
            Settle();
            const std::vector<uint8_t> before = Save(document);

            // Windows cannot catch what is not a number: the selection is made beforehand.
            document.Select(line);
            Tap({40, 100});
            loop.PostCommand(ID_PROMPT_DEFAULT);
            Tap({40, 100});
            // The distance from the base is about 31.6, which as a scale factor takes 1e308 past
            // the double range. That run is refused, and Stop then answers the repeated question.
            Tap({50, 130});
            if (run.answer) prompts.Answer(*run.answer);
            loop.PostCommand(ID_PROMPT_STOP);
            ASSERT_TRUE(RunCommandHandler(*view, run.command));
            EXPECT_EQ(view->CurrentCommand(), 0u);
            EXPECT_TRUE(document.Selection().IsEmpty());
            // Painting has to cope with the transformed geometry too.
            view->OnDraw();

            // A run that changed nothing (a scale refused) leaves the step before it.
            const bool changed = document.IsModified();
            view->OnCommand(ID_EDIT_UNDO);
            if (!changed) view->OnCommand(ID_EDIT_REDO);
            // Comparing bytes also works for coordinates that are not numbers, which would compare
            // unequal even to themselves.
            EXPECT_EQ(Save(document), before);
        }
    }
}

}  // namespace
