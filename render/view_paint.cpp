// The view's paint: the busy picture, the culled render into the back buffer, the dotted grid,
// the copy to the window and the cursor on top.
#include "render/view_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "model/draw_box.h"
#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/velmar_cad_doc.h"
#include "platform/mono_bitmap.h"
#include "platform/thread_pool.h"
#include "render/draw_frame.h"
#include "render/glyph_preload.h"
#include "render/render_context.h"

namespace {

constexpr ColorRef kWhiteBackground = 0xFFFFFF;
constexpr ColorRef kBlackBackground = 0x000000;

// Pixels one grid step must span on either axis for the grid to show.
constexpr int kGridMinimumPixels = 3;

}  // namespace

void SetPaintColours(CSurface& buffer, bool white) {
    buffer.SetBackgroundColour(white ? kWhiteBackground : kBlackBackground);
    buffer.SetTextColour(white ? kBlackBackground : kWhiteBackground);
}

int GridLineCount(double first, double last, double step, int limit) {
    if (!(step > 0) || !std::isfinite(first) || !std::isfinite(last) || limit <= 0) return 0;
    if (last < first) return 0;
    const double count = std::floor((last - first) / step) + 1;
    if (!(count < limit)) return limit;
    return static_cast<int>(count);
}

namespace {

// Whether the entity crosses the window, as CrossesBox answers, with its extents tried first:
// an entity whose box lies inside the window crosses it, one whose box misses it does not, and
// only those across an edge need the geometric test. The extents are found once (state 0)
// and kept in box with state 1, or state 2 for none.
bool CrossesWindow(const CDrawEntity& entity, const CDrawBox& window, CDrawBox& box,
                   uint8_t& state) {
    if (state == 0) state = entity.GetExtents(box) && !box.IsEmpty() ? 1 : 2;
    if (state == 1) {
        if (!box.Intersects(window)) return false;
        if (window.Contains(box.min) && window.Contains(box.max)) return true;
    }
    return entity.CrossesBox(window.min.x, window.min.y, window.max.x, window.max.y);
}

}  // namespace

void CViewCulling::Cull(CEntityList& entities, const CDrawPoint& origin,
                        const CDrawPoint& upperRight, CThreadPool& pool, unsigned maxThreads,
                        bool unchanged) {
    CullFrom(entities.Head(), origin, upperRight, pool, maxThreads, unchanged);
}

void CViewCulling::CullFrom(CEntityNode* first, const CDrawPoint& origin,
                            const CDrawPoint& upperRight, CThreadPool& pool, unsigned maxThreads,
                            bool unchanged) {
    m_items.clear();
    m_asDrawn.clear();
    Walk(first, nullptr);
    if (!unchanged || m_extents.size() != m_items.size()) {
        m_extents.assign(m_items.size(), CDrawBox());
        m_extentsState.assign(m_items.size(), 0);
    }

    // Each entity is listed once, so each test writes only the flags of its own entity.
    // Measuring a text needs its glyphs' strokes, which load on this thread.
    const CDrawBox window{origin, upperRight};
    m_drawn.assign(m_items.size(), 0);
    ForEachWithGlyphsLoaded(
        pool, m_items.size(), maxThreads,
        [&](size_t i) -> const CDrawEntity& { return *m_items[i].entity; },
        [&](size_t i) {
            // The walk lists only entities of the drawing, which it may flag.
            auto& entity = const_cast<CDrawEntity&>(*m_items[i].entity);
            const bool outside = !CrossesWindow(entity, window, m_extents[i], m_extentsState[i]);
            entity.SetOutsideView(outside);
            m_drawn[i] = !outside && entity.IsVisible();
        });
    size_t kept = 0;
    m_places.clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_drawn[i]) continue;
        m_items[kept++] = m_items[i];
        m_places.push_back(static_cast<uint32_t>(i));
    }
    m_items.resize(kept);
}

// Every entity that is not erased, references and polylines flattened: each child is culled
// on its own and drawn through the reference as its own Draw would draw it.
void CViewCulling::Walk(CEntityNode* first, const CInsertEntity* block) {
    for (CEntityNode* node = first; node != nullptr; node = node->next) {
        CDrawEntity* entity = node->entity;
        if (entity->IsErased()) continue;
        CInsertEntity* container = entity->AsInsert();
        if (container && !container->children.IsEmpty()) {
            if (!container->valid || !container->IsVisible()) continue;
            CInsertEntity& asDrawn = m_asDrawn.emplace_back();
            ResolveReferenceAsDrawn(*container, block, asDrawn);
            Walk(container->children.Head(), &asDrawn);
            continue;
        }
        m_items.push_back({entity, block});
    }
}

CViewPaint::CViewPaint(CVelmarCADDoc& document, IPaintWindow& window, bool whiteBackground,
                       const CSurface* busyPicture)
    : m_document(document),
      m_window(window),
      m_whiteBackground(whiteBackground),
      m_busyPicture(busyPicture) {}

void CViewPaint::SetWhiteBackground(bool white) {
    if (white != m_whiteBackground) DiscardBackBuffer();
    m_whiteBackground = white;
}

void CViewPaint::OnSize(int sizeType, int width, int height) {
    if (m_sizeType != sizeType || width != m_width || height != m_height) DiscardBackBuffer();
    m_sizeType = sizeType;
    m_width = width;
    m_height = height;
}

CViewPaint::CRendered CViewPaint::RenderedFor(const CDrawingSettings& settings,
                                              bool whiteBackground) {
    return {settings.viewOrigin,      settings.viewSize,        whiteBackground,
            settings.gridOn,          settings.gridStep,        settings.limitsLowerLeft,
            settings.limitsUpperRight};
}

bool CViewPaint::NeedsRender(const CDeviceRect& client) const {
    if (!m_backBuffer || !m_current) return true;
    if (m_backBuffer->Width() != client.right - client.left ||
        m_backBuffer->Height() != client.bottom - client.top) {
        return true;
    }
    return !(m_rendered == RenderedFor(m_document.Settings(), m_whiteBackground));
}

std::optional<CDevicePoint> CViewPaint::MoveShift(const CDeviceRect& client) const {
    if (!NeedsRender(client) || !m_backBuffer || !m_current || !m_movable) return std::nullopt;
    if (m_backBuffer->Width() != client.right - client.left ||
        m_backBuffer->Height() != client.bottom - client.top) {
        return std::nullopt;
    }
    const CDrawingSettings& settings = m_document.Settings();
    CRendered moved = m_rendered;
    moved.viewOrigin = settings.viewOrigin;
    if (!(moved == RenderedFor(settings, m_whiteBackground))) return std::nullopt;
    CDrawingSettings before = settings;
    before.viewOrigin = m_rendered.viewOrigin;
    const CDeviceRect rect{0, 0, m_backBuffer->Width(), m_backBuffer->Height()};
    return WholePixelShift(CViewMapping(rect, before), CViewMapping(rect, settings));
}

void CViewPaint::Paint() {
    m_window.StoreBackground(Background());
    const CDeviceRect client = m_window.GetClientRect();
    if (client.IsEmpty()) {
        m_thumbScrolling = false;
        return;
    }
    // Appended entities are drawn on top only of a picture that stays where it is: a pending
    // move of the picture would keep pixels that lack them.
    if (std::exchange(m_appendNoted, false) && (NeedsRender(client) || !DrawAppended())) {
        DiscardBackBuffer();
    }
    const bool render = NeedsRender(client);
    if (render && !m_thumbScrolling && !MoveShift(client)) ShowBusyPicture(client);

    if (CSurface* window = m_window.GetWindowSurface()) {
        if (render) Render(*window, client);
        if (m_backBuffer) {
            window->RemoveClipRect();
            window->BitBlt(client.left, client.top, m_backBuffer->Width(), m_backBuffer->Height(),
                           *m_backBuffer, 0, 0, RasterOp::srcCopy);
            if (m_cursor) m_cursor->DrawCursor(*window);
        }
        m_window.ReleaseWindowSurface();
        // The overlay draws through the window itself (DrawOnView); XOR does not mind the order.
        if (m_backBuffer && m_overlay) m_overlay->RedrawOverlay();
    }
    m_thumbScrolling = false;
}

// Drawn on the window and shown at once, so that it stays while the render runs.
void CViewPaint::ShowBusyPicture(const CDeviceRect& client) {
    if (!m_busyPicture) return;
    CSurface* window = m_window.GetWindowSurface();
    if (!window) return;
    const int half = kBusyPictureSize / 2;
    const int x = client.left + (client.right - client.left) / 2 - half;
    const int y = client.top + (client.bottom - client.top) / 2 - half;
    window->RemoveClipRect();
    window->BitBlt(x, y, kBusyPictureSize, kBusyPictureSize, *m_busyPicture, 0, 0,
                   RasterOp::srcCopy);
    m_window.ReleaseWindowSurface();
}

void CViewPaint::Render(const CSurface& window, const CDeviceRect& client) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const std::optional<CDevicePoint> shift = MoveShift(client);
    if (!m_backBuffer || m_backBuffer->Width() != width || m_backBuffer->Height() != height) {
        m_backBuffer = window.CreateCompatible(width, height);
        if (!m_backBuffer) return;
    }
    CSurface& buffer = *m_backBuffer;
    const CDrawingSettings& settings = m_document.Settings();
    const CDeviceRect rect{0, 0, width, height};
    SetPaintColours(buffer, m_whiteBackground);

    // The mapping of the pass, for the culling window, a move and the grid.
    CRenderContext ctx(buffer, rect, settings);
    ctx.lineweightDisplayScale = kViewLineweightDisplayScale;
    CThreadPool& pool = ProcessThreadPool();
    // A move shows the drawing as it was at the last render.
    m_culling.Cull(m_document.Entities(), ctx.origin, ctx.upperRight, pool, m_maxThreads,
                   shift.has_value());
    if (!shift) m_move.Forget();
    CPictureOptions options;
    options.lineweightDisplayScale = kViewLineweightDisplayScale;
    options.maxThreads = m_maxThreads;
    if (shift && m_move.Plan(ctx, *shift, m_culling.Items(), m_culling.WalkPlaces(),
                             m_culling.Walked(), options, pool)) {
        // The grid's dots invert what lies beneath: inverting the old ones again takes them
        // off, so that the moved picture gets the dots of the new window exactly.
        CDrawingSettings before = settings;
        before.viewOrigin = m_rendered.viewOrigin;
        const CRenderContext old(buffer, rect, before);
        if (old.IsUsable()) DrawGrid(old, width);
        m_move.Apply(ctx, m_culling.Items(), options, pool);
        m_renderedAreas = m_move.Areas();
    } else {
        RenderPicture(buffer, rect, settings, m_culling.Items(), options, pool);
        m_renderedAreas = {rect};
    }
    if (ctx.IsUsable()) DrawGrid(ctx, width);
    m_rendered = RenderedFor(settings, m_whiteBackground);
    m_current = true;
    m_movable = false;
    m_appendBase = CAppendBase::Of(m_document.Entities(), m_document.Selection(), settings);
}

// One monochrome row with a bit flipped at every grid column, combined with the buffer at
// every grid row: each dot inverts the pixel beneath it. The limits clip the picture left
// selected keeps the dots inside the limits.
void CViewPaint::DrawGrid(const CRenderContext& ctx, int width) {
    const CDrawingSettings& settings = *ctx.settings;
    const double s = settings.gridStep;
    if (!settings.gridOn || !(s > 0)) return;
    const CDevicePoint zero = ctx.WorldToPixel({0.0, 0.0});
    const CDevicePoint step = ctx.WorldToPixel({s, s});
    const int64_t dx = std::abs(int64_t{step.x} - zero.x);
    const int64_t dy = std::abs(int64_t{step.y} - zero.y);
    if (dx < kGridMinimumPixels && dy < kGridMinimumPixels) return;

    CDrawPoint upperRight = ctx.PixelToWorld({ctx.drawRect.right - ctx.drawRect.left + 2, 0});
    upperRight.x = std::min(upperRight.x, settings.limitsUpperRight.x);
    upperRight.y = std::min(upperRight.y, settings.limitsUpperRight.y);
    const CDrawPoint lowerLeft{std::max(ctx.origin.x, settings.limitsLowerLeft.x),
                               std::max(ctx.origin.y, settings.limitsLowerLeft.y)};
    const double x0 = std::ceil(lowerLeft.x / s) * s;
    const double y0 = std::ceil(lowerLeft.y / s) * s;
    CSurface& buffer = *ctx.dc;
    const int columns = GridLineCount(x0, upperRight.x, s, width);
    const int rows = GridLineCount(y0, upperRight.y, s, buffer.Height());
    if (columns == 0 || rows == 0) return;

    CMonoBitmap row(width, 1);
    if (!m_whiteBackground) std::fill_n(row.Row(0), row.Stride(), uint8_t{0xFF});
    for (int i = 0; i < columns; ++i) {
        const int x = ctx.WorldToPixel({x0 + i * s, y0}).x;
        if (x >= 0 && x < width) row.SetBit(x, 0, m_whiteBackground);
    }
    SetPaintColours(buffer, m_whiteBackground);
    for (int j = 0; j < rows; ++j) {
        const int y = ctx.WorldToPixel({x0, y0 + j * s}).y;
        if (y >= 0) buffer.BitBlt(0, y, width, 1, row, 0, 0, RasterOp::srcInvert);
    }
}
