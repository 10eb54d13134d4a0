// The command engine's own hold on the view's input: the request, snap, scroll and selection
// code sets the input state, the pointer's points, what the waiting request offers, the capture
// and the cursor's style through it; the front end, the frame and the commands only read them.
#pragma once

#include <optional>

#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"

class CInputEngine {
public:
    static void SetInputState(CVelmarCADView& view, InputState state) { view.m_inputState = state; }
    // The pointer's point before (raw, grid snap applied) and after object and intersection
    // snap.
    static void SetPointerPoints(CVelmarCADView& view, const CDrawPoint& raw,
                                 const CDrawPoint& cursor) {
        view.m_rawPoint = raw;
        view.m_cursorPoint = cursor;
    }
    // The request waiting, whose offers the view's prompt commands follow; none when it ended.
    static void SetRequest(CVelmarCADView& view, std::optional<CPointRequest> request) {
        view.m_request = std::move(request);
    }
    static void ReleaseCapture(CVelmarCADView& view) { view.ReleaseCapture(); }
    // The scroll handler did one of the keys' scrolls; true when it was the last.
    static bool TakeKeyboardScroll(CVelmarCADView& view) { return view.TakeKeyboardScroll(); }
    static void SetCursorStyle(CVelmarCADView& view, int style) { view.m_cursor.style = style; }
    // Selection: the "Window" soft key asked for a window; a multiple selection runs, which
    // enables that key.
    static void SetWindowRequested(CVelmarCADView& view, bool requested) {
        view.m_windowRequested = requested;
    }
    static void SetWindowAllowed(CVelmarCADView& view, bool allowed) {
        view.m_windowAllowed = allowed;
    }
};
