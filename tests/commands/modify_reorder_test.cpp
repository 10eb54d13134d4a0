// Bring to Front and Send to Back run end to end through the scripted loop, and the exact undo
// of Erase and both reorders: the saved drawing after undo is the one before the command, byte
// for byte, with nothing selected and every placeholder out of the drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
#include "model/circle_entity.h"
#include "model/draw_order_placeholder.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "resources/command_ids.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"
#include "tests/platform/temp_folder.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;

// One step of a script: a tap on the entity named by its letter, or a command posted.
struct CStep {
    char tap = 0;
    unsigned command = 0;
};
constexpr CStep TapOn(char name) {
    return {name, 0};
}
constexpr CStep Post(unsigned command) {
    return {0, command};
}
constexpr CStep kNoMore = Post(ID_PROMPT_DEFAULT);
constexpr CStep kStop = Post(ID_PROMPT_STOP);

// A drawing of four lines a to d, one on a layer of its own with a colour and a lineweight,
// and a circle e, so that the saved bytes carry more than one kind and property.
class ModifyReorderTest : public CViewTest {
protected:
    ModifyReorderTest() : CViewTest(kWidth, kHeight) {
        document.Settings().snapOn = false;
        ShowView();

        MakeDrawing();
    }

    // A new drawing of the five entities, drawn in an undo step of their own as a drawing
    // command would, unmodified, painted.
    void MakeDrawing() {
        document.OnNewDocument();
        document.BeginUndoStep();
        auto* walls = new CLayer(u"WALLS", 0, document.Settings().layer->linetype, 3, 0.35);
        document.Layers().Add(walls);
        entities.clear();
        for (const double y : {60.0, 110.0, 160.0, 210.0})
            entities.push_back(
                document.Add(new CLineEntity(20, y, 80, y, document.Settings()))->entity);
        entities[3]->layer = walls;
        entities[3]->SetColourIndex(1);
        entities[3]->lineweight = 0.5;
        entities.push_back(
            document.Add(new CCircleEntity({150, 250}, 20, document.Settings()))->entity);
        document.EndUndoStep();
        document.SetModifiedFlag(false);
        view->OnDraw();
    }

    // Runs the command through the view with the script's taps and commands queued.
    void Run(unsigned commandId, const std::vector<CStep>& script) {
        for (const CStep& step : script) {
            if (step.command != 0) {
                loop.PostCommand(step.command);
                continue;
            }
            Tap(taps[static_cast<size_t>(step.tap - 'a')]);
        }
        ASSERT_TRUE(view->OnCommand(commandId));
        // Every script ends the command (by Stop, or by nothing being left) exactly as its
        // queue runs dry; running dry first would quit the loop.
        EXPECT_FALSE(loop.IsQuitting());
        EXPECT_EQ(loop.QueuedCount(), 0u);
        EXPECT_EQ(view->CurrentCommand(), 0u);
    }

    // The letters of the entities that are drawn, in drawing order.
    std::string LiveOrder() const {
        std::string order;
        for (const CDrawEntity* entity : document.Entities()) {
            if (entity->IsErased()) continue;
            for (size_t i = 0; i < entities.size(); ++i)
                if (entities[i] == entity) order += static_cast<char>('a' + i);
        }
        return order;
    }

    // Nothing is selected, and each placeholder is out of the drawing and leads to the node
    // that holds its entity now (through the placeholders of later moves of the same entity),
    // which is what redo and a later undo rely on.
    void ExpectNothingSelectedAndPlaceholdersAside() const {
        EXPECT_TRUE(document.Selection().IsEmpty());
        const size_t nodes = document.Entities().Count();
        for (const CEntityNode* node = document.Entities().Head(); node; node = node->next) {
            EXPECT_FALSE(node->entity->IsSelected());
            const CDrawOrderPlaceholder* placeholder = node->entity->AsDrawOrderPlaceholder();
            if (placeholder == nullptr) continue;
            EXPECT_EQ(placeholder->flags & 0x03, 0x03);
            const CDrawEntity* reached = placeholder;
            for (size_t hops = 0; hops < nodes && reached->AsDrawOrderPlaceholder(); ++hops) {
                ASSERT_NE(reached->AsDrawOrderPlaceholder()->node, nullptr);
                reached = reached->AsDrawOrderPlaceholder()->node->entity;
            }
            EXPECT_EQ(reached, placeholder->entity);
        }
    }

    int Placeholders() const {
        int count = 0;
        for (const CDrawEntity* entity : document.Entities())
            count += entity->AsDrawOrderPlaceholder() != nullptr;
        return count;
    }
    std::vector<CDrawEntity*> entities;
    // Where each entity is tapped: on each line, on the circle's right.
    const std::vector<CDrawPoint> taps = {{50, 60}, {50, 110}, {50, 160}, {50, 210}, {170, 250}};
};

TEST_F(ModifyReorderTest, SelectionsMoveToTheEndsInTheirRelativeOrderAndAHeadSentBackStays) {
    struct Case {
        const char* name;
        unsigned command;
        std::vector<CStep> script;
        const char* order;
        int moved;  // placeholders left
        bool modified;
    };
    const Case cases[] = {
        // Tapped in either order, the moved entities keep the order they had.
        {"front",
         ID_MODIFY_BRING_TO_FRONT,
         {TapOn('c'), TapOn('a'), kNoMore, kStop},
         "bdeac",
         2,
         true},
        {"front, tapped in order",
         ID_MODIFY_BRING_TO_FRONT,
         {TapOn('a'), TapOn('c'), kNoMore, kStop},
         "bdeac",
         2,
         true},
        {"back",
         ID_MODIFY_SEND_TO_BACK,
         {TapOn('e'), TapOn('c'), kNoMore, kStop},
         "ceabd",
         2,
         true},
        // The head is not moved; the others go ahead of it, underneath it.
        {"back with the head",
         ID_MODIFY_SEND_TO_BACK,
         {TapOn('d'), TapOn('a'), TapOn('b'), kNoMore, kStop},
         "bdace",
         2,
         true},
        {"back with only the head",
         ID_MODIFY_SEND_TO_BACK,
         {TapOn('a'), kNoMore, kStop},
         "abcde",
         0,
         true},
        // Each round selects again within the one run.
        {"front twice",
         ID_MODIFY_BRING_TO_FRONT,
         {TapOn('a'), kNoMore, TapOn('b'), TapOn('e'), kNoMore, kStop},
         "cdabe",
         3,
         true},
        // Regression: a tap on the raw point where the last round's tap ended brought no
        // move, and was lost.
        {"tap on the point of the last round's tap",
         ID_MODIFY_BRING_TO_FRONT,
         {TapOn('a'), kNoMore, TapOn('a'), kNoMore, kStop},
         "bcdea",
         2,
         true},
        // A selection ended by Stop is given up, not acted on.
        {"stopped", ID_MODIFY_BRING_TO_FRONT, {TapOn('a'), kStop}, "abcde", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDrawing();
        Run(c.command, c.script);
        EXPECT_EQ(LiveOrder(), c.order);
        EXPECT_EQ(Placeholders(), c.moved);
        EXPECT_EQ(document.IsModified(), c.modified);
        ExpectNothingSelectedAndPlaceholdersAside();
    }
}

TEST_F(ModifyReorderTest, UndoGivesBackTheSavedBytesAndRedoTheCommandsOwn) {
    struct Case {
        const char* name;
        unsigned command;
        std::vector<CStep> script;
    };
    const Case cases[] = {
        {"erase in two rounds",
         ID_MODIFY_ERASE,
         {TapOn('b'), TapOn('d'), kNoMore, TapOn('e'), kNoMore, kStop}},
        // Nothing left to erase ends the command: the script has no Stop.
        {"erase of the last entities",
         ID_MODIFY_ERASE,
         {TapOn('a'), TapOn('b'), TapOn('c'), kNoMore, TapOn('d'), TapOn('e'), kNoMore}},
        {"front in two rounds",
         ID_MODIFY_BRING_TO_FRONT,
         {TapOn('c'), TapOn('a'), kNoMore, TapOn('b'), kNoMore, kStop}},
        // The second round moves an entity that the first moved already.
        {"front of one entity twice",
         ID_MODIFY_BRING_TO_FRONT,
         {TapOn('a'), kNoMore, TapOn('e'), TapOn('a'), kNoMore, kStop}},
        {"back with the head",
         ID_MODIFY_SEND_TO_BACK,
         {TapOn('a'), TapOn('d'), kNoMore, TapOn('e'), TapOn('c'), kNoMore, kStop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDrawing();
        const std::vector<uint8_t> before = Save(document);
        Run(c.command, c.script);
        const std::vector<uint8_t> after = Save(document);
        ASSERT_NE(after, before);

        view->OnCommand(ID_EDIT_UNDO);
        EXPECT_EQ(Save(document), before);
        EXPECT_EQ(LiveOrder(), "abcde");
        ExpectNothingSelectedAndPlaceholdersAside();

        view->OnCommand(ID_EDIT_REDO);
        EXPECT_EQ(Save(document), after);
        ExpectNothingSelectedAndPlaceholdersAside();
        view->OnCommand(ID_EDIT_UNDO);
        EXPECT_EQ(Save(document), before);
    }
}

}  // namespace
