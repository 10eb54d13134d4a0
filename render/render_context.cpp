// Set-up and mapping of a render pass.
#include "render/render_context.h"

#include <algorithm>
#include <cmath>

#include "model/drawing_settings.h"
#include "model/geometry.h"
#include "model/shared_linetypes.h"
#include "platform/surface.h"

namespace {

// A pass has one of these two backgrounds: a surface colour other than exact white counts as
// black, and the shade outside the limits follows that choice.
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kOutsideOnWhite = 0xE0E0E0;
constexpr ColorRef kOutsideOnBlack = 0x101010;

// The selection pattern (bitmap resource IDB_SELECTION_PATTERN): rows top to bottom, bit 7
// the leftmost pixel; 1 bits show the background, 0 bits the entity colour.
constexpr CBrushPattern kSelectionPattern = {0x55, 0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB};

// Dash and gap of the selection pattern in pixels.
constexpr double kSelectedDashPixels = 2.8284271247462;

}  // namespace

const CBrush& SelectionBrush() {
    // Made once, before any thread can see it, and never changed.
    static const CBrush brush = CBrush::Pattern(kSelectionPattern);
    return brush;
}

// The larger of the two units-per-pixel ratios serves both axes, so the whole view size fits and
// the other axis shows extra world. A client of 0,0,103,53 leaves 1,1,101,51 to draw on, 100 by 50
// pixels; a view of 200 by 50 units has ratios 2 and 1, so the scale is 2 and 100 units show
// vertically.
CViewMapping::CViewMapping(const CDeviceRect& clientRect, const CDrawingSettings& settings)
    : drawRect{clientRect.left + kFrameInsetLeftTop, clientRect.top + kFrameInsetLeftTop,
               clientRect.right - kFrameInsetRightBottom,
               clientRect.bottom - kFrameInsetRightBottom},
      origin(settings.viewOrigin) {
    const int64_t width = int64_t{drawRect.right} - drawRect.left;
    const int64_t height = int64_t{drawRect.bottom} - drawRect.top;
    if (width > 0 && height > 0) {
        const double sx = settings.viewSize.width / static_cast<double>(width);
        const double sy = settings.viewSize.height / static_cast<double>(height);
        scale = std::max(sx, sy);
        // Both ratios are tested because the maximum alone would hide a zero or negative one on
        // the other axis.
        usable = IsPositiveFinite(sx) && IsPositiveFinite(sy);
    }
    if (!usable) scale = 1.0;
}

// Members initialise in declaration order, where backgroundColour precedes outsideColour, so the
// outside shade can be chosen from the background already reduced to white or black.
CRenderContext::CRenderContext(CSurface& dc, const CDeviceRect& clientRect,
                               const CDrawingSettings& settings, RenderFilter filter,
                               void* filterUser, void* filterData)
    : origin(settings.viewOrigin),
      settings(&settings),
      dc(&dc),
      filter(filter),
      filterUser(filterUser),
      filterData(filterData),
      backgroundColour(dc.GetBackgroundColour() == kWhite ? kWhite : kBlack),
      outsideColour(backgroundColour == kWhite ? kOutsideOnWhite : kOutsideOnBlack),
      m_selectionLinetype(SharedLinetypes().selected) {
    const CViewMapping mapping(clientRect, settings);
    drawRect = mapping.drawRect;
    scaleX = scaleY = mapping.scale;
    m_usable = mapping.usable;
    if (!m_usable) {
        upperRight = origin;
        clipRect = {};
        dc.SelectClipRect(clipRect);
        return;
    }

    dc.SetBackgroundMode(BackgroundMode::transparent);
    upperRight =
        origin + CDrawPoint(static_cast<double>(int64_t{drawRect.right} - drawRect.left) * scaleX,
                            static_cast<double>(int64_t{drawRect.bottom} - drawRect.top) * scaleY);

    const CDrawPoint& lowerLeft = settings.limitsLowerLeft;
    // The limits are raised to the view origin before mapping, so the clip starts no further left
    // or lower than the drawable area. The upper right corner is held to the area in pixels below.
    const CDevicePoint clipLowerLeft =
        WorldToPixel({std::max(origin.x, lowerLeft.x), std::max(origin.y, lowerLeft.y)});
    const CDevicePoint clipUpperRight = WorldToPixel(settings.limitsUpperRight);
    clipRect.left = clipLowerLeft.x;
    // Pixel rows grow downwards, so the lower world edge gives the bottom row; the added 1 makes
    // it exclusive, as it does for the right edge.
    clipRect.bottom = clipLowerLeft.y + 1;
    clipRect.right = std::min(clipUpperRight.x, drawRect.right) + 1;
    clipRect.top = std::max(clipUpperRight.y, drawRect.top);
    dc.SelectClipRect(clipRect);

    rop2 = Rop2::copyPen;

    // Stroking multiplies the pattern by the linetype scale again, so selected entities
    // show the same dashes in pixels at every zoom and linetype scale.
    const double linetypeScale = settings.linetypeScale == 0.0 ? 1.0 : settings.linetypeScale;
    // With 0.5 units per pixel and a linetype scale of 2 the dash is about 0.707; stroking doubles
    // it to 1.414 units, which is again 2.83 pixels.
    const double dash = scaleX / linetypeScale * kSelectedDashPixels;
    // The member is refilled in place, since StrokesSelected recognises the selection look by its
    // address.
    m_selectionLinetype =
        CLinetype(m_selectionLinetype.name, m_selectionLinetype.description, u"", false);
    m_selectionLinetype.AddElement(dash);
    m_selectionLinetype.AddElement(-dash);
}

// No frame is inset here: origin maps to cell (0, gridHeight) and the upper right to (gridWidth,
// 0). Both end cells can be drawn on, hence the exclusive clip edges one further.
CRenderContext::CRenderContext(IVectorSink& sink, const CDrawingSettings& settings,
                               const CDrawPoint& origin, double unitsPerCell, int32_t gridWidth,
                               int32_t gridHeight)
    : drawRect{0, 0, gridWidth, gridHeight},
      clipRect{0, 0, gridWidth + 1, gridHeight + 1},
      scaleX(unitsPerCell),
      scaleY(unitsPerCell),
      origin(origin),
      settings(&settings),
      dc(nullptr),
      filter(nullptr),
      filterUser(nullptr),
      filterData(nullptr),
      backgroundColour(kWhite),
      outsideColour(kWhite),
      lineweightDisplayScale(kViewLineweightDisplayScale),
      vectorSink(&sink),
      m_selectionLinetype(SharedLinetypes().selected) {
    m_usable = IsPositiveFinite(unitsPerCell) && gridWidth > 0 && gridHeight > 0 &&
               gridWidth < kPixelCoordinateLimit && gridHeight < kPixelCoordinateLimit &&
               std::isfinite(origin.x) && std::isfinite(origin.y);
    if (!m_usable) {
        scaleX = scaleY = 1.0;
        clipRect = {};
    }
    // Computed after the fallback, so an unusable grid gets its corner from a scale of 1.
    upperRight = origin + CDrawPoint(gridWidth * scaleX, gridHeight * scaleY);
}

void CRenderContext::WorldToPixelMany(std::span<const CDrawPoint> points,
                                      std::span<CDevicePoint> out) const {
    const size_t count = std::min(points.size(), out.size());
    for (size_t i = 0; i < count; ++i) out[i] = WorldToPixel(points[i]);
}

// Undoes the insets of CViewMapping: 1,1,101,51 gives back 0,0,103,53.
CDeviceRect CRenderContext::ClientRect() const {
    return {drawRect.left - kFrameInsetLeftTop, drawRect.top - kFrameInsetLeftTop,
            drawRect.right + kFrameInsetRightBottom, drawRect.bottom + kFrameInsetRightBottom};
}

void CRenderContext::ClearBackground() {
    if (!m_usable) return;
    const CDeviceRect client = ClientRect();
    // The constructor left the limits clip selected, which would cut off the fill outside the
    // limits.
    dc->RemoveClipRect();
    dc->FillSolidRect(client, outsideColour);
    // Painted second, over the outside colour that has just covered the whole client.
    dc->FillSolidRect(clipRect, backgroundColour);
    dc->Draw3dRect(client.left, client.top, client.right - client.left, client.bottom - client.top,
                   outsideColour, outsideColour);
    dc->SelectClipRect(clipRect);
}
