// Wheel, pan and pinch: view window changes grouped into one undo step per gesture.
#include "commands/gestures.h"

#include <cmath>

#include "commands/velmar_cad_view.h"
#include "commands/zoom_commands.h"
#include "model/drawing_settings.h"
#include "model/geometry.h"
#include "model/velmar_cad_doc.h"

namespace {

// Stores the window, recording the one the gesture started from at its first change.
bool ChangeByGesture(CVelmarCADView& view, const CDrawPoint& origin, const CDrawSize& size) {
    const CDrawingSettings& settings = view.Document().Settings();
    if (origin == settings.viewOrigin && size == settings.viewSize) return false;
    CZoomState& state = view.Zoom();
    if (!state.gestureRecorded) {
        // Without a running command the gesture's record is a step of its own, complete at
        // once, so that nothing is left open between events.
        RecordSettingsChange(view);
        state.gestureRecorded = state.gestureActive;
    }
    return ChangeViewWindow(view, origin, size, false);
}

}  // namespace

void BeginViewGesture(CVelmarCADView& view) {
    view.Zoom().gestureActive = true;
    view.Zoom().gestureRecorded = false;
}

void EndViewGesture(CVelmarCADView& view) {
    view.Zoom().gestureActive = false;
    view.Zoom().gestureRecorded = false;
}

bool ZoomAboutPixel(CVelmarCADView& view, const CDevicePoint& pixel, double factor) {
    if (view.ClientRect().IsEmpty() || !IsPositiveFinite(factor)) return false;
    const CDrawingSettings& settings = view.Document().Settings();
    const CDrawPoint at = view.PixelToWorld(pixel);
    const CDrawSize visible = VisibleWorldSize(view);
    CDrawSize size{visible.width * factor, visible.height * factor};
    // A window the mapping cannot use would leave nothing to see.
    if (!IsPositiveFinite(size.width) || !IsPositiveFinite(size.height)) return false;
    CDrawPoint origin{at.x - (at.x - settings.viewOrigin.x) * factor,
                      at.y - (at.y - settings.viewOrigin.y) * factor};
    ClampZoomWindow(settings, origin, size);
    return ChangeByGesture(view, origin, size);
}

bool WheelZoom(CVelmarCADView& view, const CDevicePoint& pointer, double notches) {
    return ZoomAboutPixel(view, pointer, std::pow(kWheelZoomPerNotch, -notches));
}

bool PanByPixels(CVelmarCADView& view, int dx, int dy) {
    if (view.ClientRect().IsEmpty()) return false;
    const CDrawingSettings& settings = view.Document().Settings();
    const CDrawPoint from = view.PixelToWorld({0, 0});
    const CDrawPoint to = view.PixelToWorld({dx, dy});
    const CDrawSize visible = VisibleWorldSize(view);
    const CDrawPoint origin{
        ClampScrollOrigin(settings.viewOrigin.x - (to.x - from.x), visible.width,
                          settings.limitsLowerLeft.x, settings.limitsUpperRight.x),
        ClampScrollOrigin(settings.viewOrigin.y - (to.y - from.y), visible.height,
                          settings.limitsLowerLeft.y, settings.limitsUpperRight.y)};
    // Only the origin moves: a picture that showed the drawing moves with it at the next paint.
    CViewPaint* paint = view.Paint();
    const bool current = paint && paint->IsCurrent();
    const bool changed = ChangeByGesture(view, origin, settings.viewSize);
    if (changed && current) paint->KeepAfterViewMove();
    return changed;
}
