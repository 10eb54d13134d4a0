// The scroll bars' ranges and the scroll handlers of both bars.
#include "commands/scrolling.h"

#include <algorithm>

#include "commands/point_request_engine.h"
#include "commands/velmar_cad_view.h"
#include "commands/zoom_commands.h"
#include "model/drawing_settings.h"
#include "model/velmar_cad_doc.h"

// Turns the view's position within the drawing limits into scroll bar states, and scroll codes
// back into a new view origin. Both directions use the same pixel mapping, so a thumb scroll
// measures its distance from the position the range calculation gives. A scroll works on a copy of
// the origin, clamps it, and lets the view window change decide whether anything moved; only then
// are the bars refreshed.
CScrollBarState ScrollBarRange(const CVelmarCADView& view, ScrollBarKind bar) {
    const CDeviceRect client = view.ClientRect();
    if (client.IsEmpty()) return {};
    const CDrawingSettings& settings = view.Document().Settings();
    const CDevicePoint low = view.WorldToPixel(settings.limitsLowerLeft);
    const CDevicePoint high = view.WorldToPixel(settings.limitsUpperRight);
    if (bar == ScrollBarKind::horizontal) {
        const CDevicePoint origin = view.WorldToPixel(settings.viewOrigin);
        // With client.left 0, low.x -100 and origin.x 1 the position is 102; an origin at the
        // lower limit gives 1, the start of the range.
        return {client.left + 1, std::max(client.right - 2, high.x - low.x),
                (client.right - 2) - (client.left + 1) + 1, origin.x - low.x + 1};
    }
    // Pixel y grows downward, so high.y is the top of the limits. Taking the smaller value keeps
    // the position from going negative when that top lies inside the client area. With client.top
    // 0, high.y -200 and low.y 600, the range ends at 800 and the position is 201.
    const int top = std::min(high.y, client.top + 1);
    return {client.top + 1, low.y - top, (client.bottom - 2) - (client.top + 1),
            (client.top + 1) - top};
}

void UpdateScrollBars(CVelmarCADView& view) {
    IPaintWindow* window = view.Window();
    if (!window) return;
    window->SetScrollBar(ScrollBarKind::horizontal,
                         ScrollBarRange(view, ScrollBarKind::horizontal));
    window->SetScrollBar(ScrollBarKind::vertical, ScrollBarRange(view, ScrollBarKind::vertical));
}

bool Scroll(CVelmarCADView& view, ScrollBarKind bar, int code, int thumbPosition) {
    // Counted before anything can end the scroll, so that no keyboard scroll stays pending.
    const bool lastKeyboardScroll = CInputEngine::TakeKeyboardScroll(view);
    if (view.ClientRect().IsEmpty()) return false;
    CVelmarCADDoc& document = view.Document();
    const CDrawingSettings& settings = document.Settings();
    const bool horizontal = bar == ScrollBarKind::horizontal;
    const CDrawSize visible = VisibleWorldSize(view);
    const double half = (horizontal ? visible.width : visible.height) / 2;
    CDrawPoint origin = settings.viewOrigin;
    double& along = horizontal ? origin.x : origin.y;
    // Towards the start is left, or up: up shows larger y.
    const double backward = horizontal ? -half : half;
    switch (code) {
        case kScrollLineBack:
        case kScrollPageBack:
            along += backward;
            break;
        case kScrollLineForward:
        case kScrollPageForward:
            along -= backward;
            break;
        case kScrollThumbPosition:
        case kScrollThumbTrack: {
            // The view moves by as many pixels as the thumb; down the bar shows smaller y.
            const int moved = thumbPosition - ScrollBarRange(view, bar).position;
            const CDeviceRect client = view.ClientRect();
            const CDrawPoint at = view.PixelToWorld({client.left + 1 + (horizontal ? moved : 0),
                                                     client.bottom - 2 + (horizontal ? 0 : moved)});
            along = horizontal ? at.x : at.y;
            if (CViewPaint* paint = view.Paint()) paint->SetThumbScrolling();
            break;
        }
        default:
            return false;
    }
    if (horizontal) {
        along = ClampScrollOrigin(along, visible.width, settings.limitsLowerLeft.x,
                                  settings.limitsUpperRight.x);
    } else {
        along = ClampScrollOrigin(along, visible.height, settings.limitsLowerLeft.y,
                                  settings.limitsUpperRight.y);
    }
    // Only the origin moves: a picture that showed the drawing moves with it at the next paint.
    CViewPaint* paint = view.Paint();
    const bool current = paint && paint->IsCurrent();
    const bool changed = ChangeViewWindow(view, origin, settings.viewSize, false);
    if (changed && current) paint->KeepAfterViewMove();
    if (changed) UpdateScrollBars(view);
    if (lastKeyboardScroll) {
        // The crosshair and the preview come back at the world point the keys reached, after
        // the last scroll they asked for; also when it was clamped away, since the keys took
        // the cursor off the view.
        const CDevicePoint at = view.WorldToPixel(view.ScrollFollowPoint());
        view.Host().loop.PostPointer({PointerAction::down, at, true});
        view.Host().loop.PostPointer({PointerAction::move, at, true});
    }
    return changed;
}
