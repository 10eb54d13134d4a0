// Drawing at once on the view's window, one entity or a list: previews in XOR and final strokes.
#include "render/draw_on_view.h"

#include <optional>

#include "model/draw_entity.h"
#include "platform/surface.h"
#include "render/render_context.h"
#include "render/view_window.h"

namespace {

// What a pass changes in the window surface's drawing state, put back when the pass ends,
// as releasing a window's device context does.
class CSurfaceStateKeeper {
public:
    // Pen and brush are not kept here, because CDrawEntity::Draw puts those back itself after each
    // stroke.
    explicit CSurfaceStateKeeper(CSurface& dc)
        : m_dc(dc),
          m_rop(dc.GetRop2()),
          m_textColour(dc.GetTextColour()),
          m_backgroundColour(dc.GetBackgroundColour()),
          m_backgroundMode(dc.GetBackgroundMode()),
          m_clip(dc.GetClipRect()) {}
    ~CSurfaceStateKeeper() {
        m_dc.SetRop2(m_rop);
        m_dc.SetTextColour(m_textColour);
        m_dc.SetBackgroundColour(m_backgroundColour);
        m_dc.SetBackgroundMode(m_backgroundMode);
        // An empty m_clip means the surface had no clip rectangle, so one set during the pass has
        // to be removed rather than replaced.
        if (m_clip) {
            m_dc.SelectClipRect(*m_clip);
        } else {
            m_dc.RemoveClipRect();
        }
    }
    CSurfaceStateKeeper(const CSurfaceStateKeeper&) = delete;
    CSurfaceStateKeeper& operator=(const CSurfaceStateKeeper&) = delete;

private:
    // Held by reference: the surface must still be there when the keeper is destroyed.
    CSurface& m_dc;
    Rop2 m_rop;
    ColorRef m_textColour;
    ColorRef m_backgroundColour;
    BackgroundMode m_backgroundMode;
    std::optional<CDeviceRect> m_clip;
};

}  // namespace

void DrawOnViewWindow(IViewWindow& view, const CDrawingSettings& settings, Rop2 rop2,
                      RenderFilter filter, void* filterData,
                      const std::function<void(CRenderContext&)>& draw) {
    CSurface* dc = view.GetWindowSurface();
    if (!dc) return;
    {
        // The inner block ends the keeper's life before ReleaseWindowSurface, so the state is put
        // back while the surface is still held. Declared ahead of the context, the keeper is also
        // destroyed after it.
        const CSurfaceStateKeeper keeper(*dc);
        dc->SetBackgroundColour(view.GetStoredBackground());
        CRenderContext ctx(*dc, view.GetClientRect(), settings, filter, &view, filterData);
        ctx.lineweightDisplayScale = kViewLineweightDisplayScale;
        dc->SetRop2(rop2);
        // The surface and the context both need the operation: the surface combines the pixels,
        // while Draw reads ctx.rop2 to premix its colour with the background for XOR.
        ctx.rop2 = rop2;
        draw(ctx);
    }
    view.ReleaseWindowSurface();
}

void CDrawEntity::DrawOnView(IViewWindow& view, const CDrawingSettings& settings, Rop2 rop2,
                             RenderFilter filter, void* filterData) const {
    // Draw would turn an invalid entity away too, but testing here avoids taking the window's
    // surface for nothing. Draw's result is dropped, since with one entity there is nothing left
    // to stop.
    if (!valid) return;
    DrawOnViewWindow(view, settings, rop2, filter, filterData,
                     [this](CRenderContext& ctx) { Draw(ctx); });
}
