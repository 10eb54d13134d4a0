// The drawing view's paint: the rendered drawing kept in a back buffer of the window's format
// and copied to the window, re-rendered only after the buffer was discarded.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "model/draw_box.h"
#include "model/draw_point.h"
#include "model/draw_size.h"
#include "model/insert_entity.h"
#include "platform/message_loop.h"
#include "platform/surface.h"
#include "render/picture_render.h"
#include "render/view_append.h"
#include "render/view_strips.h"
#include "render/view_window.h"

class CDrawingSettings;
class CEntityList;
struct CEntityNode;
class CRenderContext;
class CThreadPool;
class CVelmarCADDoc;

// A scroll bar in pixels of the view's mapping: the range (bounds included), the page and the
// position. A bar whose page covers its range cannot scroll and is shown disabled.
struct CScrollBarState {
    int min = 0;
    int max = 0;
    int page = 0;
    int position = 0;
    bool CanScroll() const { return int64_t{max} - min + 1 > page; }
    friend bool operator==(const CScrollBarState&, const CScrollBarState&) = default;
};

// The window as the paint sees it: besides drawing at once, it keeps the background colour
// of the last paint for DrawOnView (the window's user data).
class IPaintWindow : public IViewWindow {
public:
    virtual void StoreBackground(ColorRef colour) = 0;
    // Schedule a paint of the whole window.
    virtual void Invalidate() = 0;
    // The system's pointer over the window: hidden while the stylus draws the XOR cursor,
    // the arrow again after.
    virtual void ShowSystemCursor(bool show) { (void)show; }
    // The scroll bar beside the view, set after every paint and scroll; a window without
    // bars ignores it.
    virtual void SetScrollBar(ScrollBarKind bar, const CScrollBarState& state) {
        (void)bar;
        (void)state;
    }
};

// What the command engine draws on top of the copied picture: its XOR cursor, which the copy
// has just overwritten.
class ICursorPainter {
public:
    virtual ~ICursorPainter() = default;
    virtual void DrawCursor(CSurface& window) = 0;
};

// What a command shows on top of the picture in XOR (its rubber band): a copy of the back
// buffer overwrites it, so the paint has it drawn again, and the next XOR erase still finds it.
class IViewOverlay {
public:
    virtual ~IViewOverlay() = default;
    virtual void RedrawOverlay() = 0;
};

// The side of the busy picture shown while a render runs.
constexpr int kBusyPictureSize = 64;

// The entities of the visible window, each child of a block reference or polyline on its own
// with the reference it is drawn as. Walking decides every entity's outside-view flag
// afresh: an entity an edit moved into the window is drawn at the next render, and undoing a
// zoom cannot bring back a stale decision.
class CViewCulling {
public:
    // Sets or clears CDrawEntity::flagOutsideView of every entity the walk reaches and lists
    // those that cross the window (origin, upperRight) and draw, testing on at most
    // maxThreads threads of the pool (0: all).
    // unchanged says that the drawing is as at the last cull, so that the extents found then
    // still hold.
    void Cull(CEntityList& entities, const CDrawPoint& origin, const CDrawPoint& upperRight,
              CThreadPool& pool, unsigned maxThreads, bool unchanged = false);
    // The same for the entities of the list from first (null: none) to its tail.
    void CullFrom(CEntityNode* first, const CDrawPoint& origin, const CDrawPoint& upperRight,
                  CThreadPool& pool, unsigned maxThreads, bool unchanged = false);
    const std::vector<CPictureItem>& Items() const { return m_items; }
    // Where each item came in the walk, and how many entities the walk reached: the same
    // entity has the same place while the drawing does not change.
    const std::vector<uint32_t>& WalkPlaces() const { return m_places; }
    size_t Walked() const { return m_extents.size(); }

private:
    void Walk(CEntityNode* first, const CInsertEntity* block);

    std::vector<CPictureItem> m_items;
    std::vector<uint32_t> m_places;
    std::vector<uint8_t> m_drawn;  // per listed entity, while culling
    // Per entity of the walk: its extents, once asked for (0 not yet, 1 known, 2 none).
    std::vector<CDrawBox> m_extents;
    std::vector<uint8_t> m_extentsState;
    // The references as their children see them, alive until the next walk.
    std::deque<CInsertEntity> m_asDrawn;
};

class CViewPaint {
public:
    // The busy picture is kBusyPictureSize square, or null to show none.
    CViewPaint(CVelmarCADDoc& document, IPaintWindow& window, bool whiteBackground,
               const CSurface* busyPicture);

    // The paint of the window (OnDraw). Renders when the back buffer was discarded, when it no
    // longer fits the client area and when the view window or the background changed since
    // the render; otherwise one copy. A buffer kept through a move of the view window by
    // whole pixels (KeepAfterViewMove) has its pixels moved and only the rest rendered.
    void Paint();
    // The next paint renders.
    void DiscardBackBuffer() { m_current = false; }
    // Whether the back buffer shows the drawing as it stands (for the window it was made for).
    bool IsCurrent() const { return m_backBuffer && m_current; }
    // After a change of the view window's origin alone, which discarded the back buffer: the
    // buffer current before it (the caller asked IsCurrent) may be moved by the next paint.
    void KeepAfterViewMove() {
        m_current = m_backBuffer.has_value();
        m_movable = m_current;
    }
    // The parts of the back buffer the last render drew afresh, right and bottom exclusive:
    // the whole client area, or the areas of a move.
    const std::vector<CDeviceRect>& RenderedAreas() const { return m_renderedAreas; }
    // Entities were added at the tail of the drawing's list: the next paint draws them on top
    // of the back buffer where that gives the pixels of a full render (render/view_append.cpp),
    // and renders otherwise.
    void NoteAppended() { m_appendNoted = true; }
    // The window's size handler: a new size type or client size discards the back buffer.
    void OnSize(int sizeType, int width, int height);
    // The view moves with a dragged scroll thumb: the next paint shows no busy picture.
    void SetThumbScrolling() { m_thumbScrolling = true; }
    void SetWhiteBackground(bool white);
    ColorRef Background() const { return m_whiteBackground ? 0xFFFFFF : 0; }
    // The cursor is on the screen and drawn again after each copy; null when it is not.
    void SetCursor(ICursorPainter* cursor) { m_cursor = cursor; }
    // The overlay shown on the window and drawn again after each copy; null when there is none.
    void SetOverlay(IViewOverlay* overlay) { m_overlay = overlay; }
    // The render uses at most this many threads of the process's pool; 0 uses them all.
    void SetMaxThreads(unsigned threads) { m_maxThreads = threads; }

private:
    // What the back buffer was rendered for.
    struct CRendered {
        CDrawPoint viewOrigin;
        CDrawSize viewSize;
        bool whiteBackground;
        // What the grid and the limits clip were drawn with.
        bool gridOn;
        double gridStep;
        CDrawPoint limitsLowerLeft;
        CDrawPoint limitsUpperRight;
        friend bool operator==(const CRendered&, const CRendered&) = default;
    };

    static CRendered RenderedFor(const CDrawingSettings& settings, bool whiteBackground);
    bool NeedsRender(const CDeviceRect& client) const;
    // How far the picture in the back buffer moves to show the view window, when it can.
    std::optional<CDevicePoint> MoveShift(const CDeviceRect& client) const;
    void ShowBusyPicture(const CDeviceRect& client);
    void Render(const CSurface& window, const CDeviceRect& client);
    void DrawGrid(const CRenderContext& ctx, int width);
    // Draws the entities appended since the render into the back buffer; false when the
    // buffer cannot take them so, because the list or the settings changed otherwise.
    bool DrawAppended();

    CVelmarCADDoc& m_document;
    IPaintWindow& m_window;
    bool m_whiteBackground;
    const CSurface* m_busyPicture;
    std::optional<CSurface> m_backBuffer;
    CRendered m_rendered{};
    bool m_current = false;
    // The view window moved since the render, and nothing else changed.
    bool m_movable = false;
    std::vector<CDeviceRect> m_renderedAreas;
    bool m_thumbScrolling = false;
    ICursorPainter* m_cursor = nullptr;
    IViewOverlay* m_overlay = nullptr;
    unsigned m_maxThreads = 0;
    std::optional<int> m_sizeType;
    int m_width = 0;
    int m_height = 0;
    CViewCulling m_culling;
    // What the back buffer shows of the list and settings, for the appends drawn on top.
    CAppendBase m_appendBase;
    bool m_appendNoted = false;
    CViewMove m_move;
};

// The back buffer's background and text colours: entities resolve white against the
// background, and the grid's monochrome row turns into dots through them.
void SetPaintColours(CSurface& buffer, bool white);

// The grid columns (or rows) first, first + step, ... up to last, at most limit of them
// (one per pixel): a step too small to move a coordinate of that size cannot loop forever.
// 0 when the step is not positive or a bound is not finite.
int GridLineCount(double first, double last, double step, int limit);
