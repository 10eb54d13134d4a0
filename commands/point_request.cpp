// Point requests: the prompt, the nested loop and what each input state makes of it.
#include "commands/point_request.h"

#include "commands/coordinate_dialog.h"
#include "commands/point_request_engine.h"
#include "commands/velmar_cad_view.h"
#include "model/geometry.h"
#include "platform/frame.h"
#include "platform/message_loop.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The short prompt with the value it offers: the angle or the distance from the base to the
// default, or the default point.
std::u16string FormatPrompt(unsigned shortPrompt, const CDrawPoint& base,
                            const CDrawPoint& defaultPoint, unsigned flags) {
    const std::u16string_view format = LoadString(shortPrompt);
    const bool hasBase = (flags & NoBase) == 0;
    if ((flags & AngleValue) && hasBase) return FormatString(format, {AngleOf(base, defaultPoint)});
    if ((flags & DistanceValue) && hasBase)
        return FormatString(format, {Distance(base, defaultPoint)});
    // Rounded as read-outs are, so that 0.1 + 0.2 reads as 0.3.
    const CDrawPoint shown = RoundPoint(defaultPoint, kDisplayPrecision);
    return FormatString(format, {shown.x, shown.y});
}

void ShowPrompt(CVelmarCADView& view, const std::u16string& text) {
    view.Frame().ShowPromptBar(true);
    view.Frame().SetPromptText(text);
}

// Input state Idle and nothing offered any more.
void EndRequest(CVelmarCADView& view) {
    CInputEngine::SetInputState(view, InputState::Idle);
    CInputEngine::SetRequest(view, std::nullopt);
}

// A point or a default was given: the toolbar shows again.
CPointAnswer GiveResult(CVelmarCADView& view, PointResult result, const CDrawPoint& point) {
    view.Frame().ShowPromptBar(false);
    EndRequest(view);
    return {result, point};
}

}  // namespace

void WaitForInput(CVelmarCADView& view) {
    // A pointer still outside the view is nothing new to a request that began there.
    const bool enteredOutside = view.GetInputState() == InputState::LeftView;
    IMessageLoop& loop = view.Host().loop;
    CInputEngine::SetInputState(view, InputState::Waiting);
    view.Frame().UpdateCommandStates();
    while (view.GetInputState() == InputState::Waiting) {
        if (!loop.PumpMessage()) return;
        if (enteredOutside && view.GetInputState() == InputState::LeftView)
            CInputEngine::SetInputState(view, InputState::Waiting);
    }
}

CPointAnswer RequestPoint(CVelmarCADView& view, const CPointRequest& request) {
    const CDrawPoint& base = request.base;
    const CDrawPoint& defaultPoint = request.defaultPoint;
    const unsigned flags = request.flags;
    // After a quit no request may start: the command reads Quit and ends, and the drawing is
    // left as it is.
    if (view.Host().loop.IsQuitting()) {
        EndRequest(view);
        return {PointResult::Quit};
    }
    const std::u16string prompt = FormatPrompt(request.shortPrompt, base, defaultPoint, flags);
    if (view.GetInputState() == InputState::Idle) ShowPrompt(view, prompt);
    CInputEngine::SetRequest(view, request);
    const CDrawPoint startRaw = view.RawPoint();
    const bool continuous = (flags & Continuous) != 0;
    // The last cursor point seen, also of moves that did not end the request: what the answers
    // without a value of their own carry.
    CDrawPoint moved;

    for (;;) {
        WaitForInput(view);
        switch (view.GetInputState()) {
            case InputState::Moved: {
                moved = view.CursorPoint();
                view.Frame().SetPromptText(
                    FormatString(LoadString(IDS_POINTER_COORDINATES), {moved.x, moved.y}));
                if (continuous || view.RawPoint() == startRaw) continue;
                return {PointResult::Moved, moved};
            }
            case InputState::Finished:
                EndRequest(view);
                return {PointResult::Finished, moved};
            case InputState::PointGiven:
                return GiveResult(view, PointResult::PointGiven, view.CursorPoint());
            case InputState::DefaultChosen:
                return GiveResult(view, PointResult::DefaultChosen, defaultPoint);
            case InputState::DialogRequested: {
                CInputEngine::ReleaseCapture(view);
                CCoordinateDialog dialog(request);
                const int dialogResult = view.Host().dialogs.DoModal(dialog);
                if (dialogResult == static_cast<int>(ID_OK))
                    return GiveResult(view, PointResult::PointGiven, dialog.ResultPoint());
                if (dialogResult == static_cast<int>(ID_ON_SCREEN)) {
                    CInputEngine::SetInputState(view, InputState::Idle);
                    // On-screen input may come back to the dialog, with the same panel.
                    if (continuous) continue;
                    CInputEngine::SetRequest(view, std::nullopt);
                    return {PointResult::Reprompt, moved};
                }
                // Cancel, or a dialog that could not be shown.
                view.Frame().ShowPromptBar(false);
                view.UpdateCursor(false);
                EndRequest(view);
                return {PointResult::Cancelled, moved};
            }
            case InputState::Stopped:
                view.Frame().ShowPromptBar(false);
                view.UpdateCursor(false);
                CInputEngine::ReleaseCapture(view);
                EndRequest(view);
                return {PointResult::Cancelled, moved};
            case InputState::LeftView:
                ShowPrompt(view, prompt);
                if (continuous) continue;
                return {PointResult::Reprompt, moved};
            case InputState::Waiting:
                // The loop ended for the program's quit: the command ends; a stale Waiting
                // would keep "Stop" enabled.
                EndRequest(view);
                return {PointResult::Quit, moved};
            case InputState::Idle:
                return {PointResult::Interrupted, moved};
        }
        return {PointResult::Interrupted, moved};
    }
}

CPointAnswer RequestPoint(CVelmarCADView& view, const CDrawPoint& base,
                          const CDrawPoint& defaultPoint, unsigned shortPrompt, unsigned longPrompt,
                          unsigned flags) {
    return RequestPoint(view, {base, defaultPoint, shortPrompt, longPrompt, flags});
}

CPointAnswer RequestFirstPoint(CVelmarCADView& view, unsigned shortPrompt, unsigned longPrompt,
                               unsigned flags) {
    return RequestPoint(view, {0, 0}, {0, 0}, shortPrompt, longPrompt, flags | NoBase | NoDefault);
}
