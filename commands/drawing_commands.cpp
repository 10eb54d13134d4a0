// The drawing commands by id: each runs in its command bracket and one undo step, so that one
// Undo removes everything the run created.
#include "commands/drawing_commands.h"

#include <functional>

#include "commands/command_scope.h"
#include "commands/drawing_dialogues.h"
#include "commands/velmar_cad_view.h"
#include "resources/command_ids.h"

namespace {

void RunBracketed(CVelmarCADView& view, unsigned commandId,
                  const std::function<void(CVelmarCADView&)>& dialogue) {
    // The scope needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the dialogue runs. As a local it ends after the dialogue returns, or when
    // an exception leaves it.
    const CCommandScope scope(view, commandId);
    dialogue(view);
}

}  // namespace

// The switch only picks the dialogue, and the single call below it runs the choice. True means
// that the dialogue ran, not that it drew anything, since the dialogues report no result.
bool RunDrawingCommand(CVelmarCADView& view, unsigned commandId) {
    using Construction = CArcEntity::Construction;
    std::function<void(CVelmarCADView&)> dialogue;
    switch (commandId) {
        case ID_DRAW_LINE:
            // Assigned directly because it needs only the view; the cases below use a lambda to
            // fix the mode as well.
            dialogue = DrawLineChain;
            break;
        case ID_DRAW_ARC_CENTER_START_END:
            dialogue = [](CVelmarCADView& v) { DrawArcs(v, Construction::centreStartEnd); };
            break;
        case ID_DRAW_ARC_3_POINTS:
            dialogue = [](CVelmarCADView& v) { DrawArcs(v, Construction::threePoints); };
            break;
        case ID_DRAW_CIRCLE_RADIUS:
            dialogue = [](CVelmarCADView& v) { DrawCircles(v, CircleMode::radius); };
            break;
        case ID_DRAW_CIRCLE_DIAMETER:
            dialogue = [](CVelmarCADView& v) { DrawCircles(v, CircleMode::diameter); };
            break;
        case ID_DRAW_CIRCLE_3_POINTS:
            dialogue = [](CVelmarCADView& v) { DrawCircles(v, CircleMode::threePoints); };
            break;
        case ID_DRAW_ELLIPSE_CENTER_AXIS:
            dialogue = [](CVelmarCADView& v) { DrawEllipses(v, EllipseMode::centreAxis); };
            break;
        case ID_DRAW_ELLIPSE_AXIS:
            dialogue = [](CVelmarCADView& v) { DrawEllipses(v, EllipseMode::axis); };
            break;
        default:
            // Returns before any scope is opened. The dialogue is still empty here, and calling an
            // empty std::function throws std::bad_function_call, so each case that breaks must set
            // it first.
            return false;
    }
    RunBracketed(view, commandId, dialogue);
    return true;
}
