// Scrolling the view: the scroll bars' ranges, pages and positions in pixels of the current
// mapping, and the line, page and thumb scrolls of both bars (the keys post line scrolls).
#pragma once

#include "platform/message_loop.h"
#include "render/view_paint.h"

class CVelmarCADView;

// The scroll codes beyond the line scrolls of velmar_cad_view.h; a thumb scroll comes with the
// thumb's new position.
inline constexpr int kScrollPageBack = 2;
inline constexpr int kScrollPageForward = 3;
inline constexpr int kScrollThumbPosition = 4;
inline constexpr int kScrollThumbTrack = 5;

// The bar's range, page and position for the view as it stands; all zero without a usable
// window.
CScrollBarState ScrollBarRange(const CVelmarCADView& view, ScrollBarKind bar);
// Hands both bars' states to the window, horizontal first.
void UpdateScrollBars(CVelmarCADView& view);

// Moves the view window along the bar by half the visible size for a line or page, or to the
// thumb's position, clamped to the limits; adds no undo record. A scroll that changes nothing
// does nothing else; otherwise the bars follow, the drawing is marked modified and the view
// repaints, and after a scroll the keys asked for the cursor comes back at its world point.
// True when the view window changed.
bool Scroll(CVelmarCADView& view, ScrollBarKind bar, int code, int thumbPosition = 0);
