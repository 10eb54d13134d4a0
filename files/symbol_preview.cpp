// The symbol preview: reading the symbol into a drawing of its own and rendering it fitted.
#include "files/symbol_preview.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "files/bitmap_export.h"
#include "files/symbol_library.h"
#include "model/velmar_cad_doc.h"
#include "platform/host.h"
#include "render/picture_render.h"
#include "render/render_context.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

// A preview that cannot be read shows nothing: the reader's messages are not the user's
// business while they browse.
class CQuietPrompts : public IUserPrompts {
public:
    MessageAnswer MessageBox(const std::u16string&, MessageIcon, MessageButtons buttons) override {
        return DefaultAnswer(buttons);
    }
    void ReportFileFailure(const CFileFailure&) override {}
};

}  // namespace

CPreviewWindow FitPreviewWindow(const CDrawBox& extents, int width, int height) {
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    const CDrawPoint span = extents.max - extents.min;
    // The pixels the symbol may fill; a picture narrower than its margins gets one.
    const double inner = 2.0 * kSymbolPreviewMargin;
    const double s = std::max(span.x / std::max(w - inner, 1.0), span.y / std::max(h - inner, 1.0));
    // One point (or a symbol whose size is no number) has nothing to fit: scale 1.
    const double scale = IsPositiveFinite(s) ? s : 1.0;
    const CDrawPoint centre = extents.min + span * 0.5;
    return {{centre.x - w * scale * 0.5, centre.y - h * scale * 0.5}, {w * scale, h * scale}};
}

CSymbolPreview RenderSymbolPreview(const std::filesystem::path& path, int width, int height) {
    CSymbolPreview preview;
    if (!IsPlainFile(path)) return preview;
    try {
        CVelmarCADDoc symbol;
        CQuietPrompts quiet;
        if (!symbol.OnOpenDocument(path, quiet)) return preview;
        symbol.SetModifiedFlag(false);

        preview.picture = CSurface::Create(width, height, PixelFormat::indexed8, BitmapPalette());
        if (!preview.picture) {
            preview.result = SymbolPreviewResult::noMemory;
            return preview;
        }
        CSurface& picture = *preview.picture;
        picture.FillSolidRect({0, 0, width, height}, kWhite);
        preview.result = SymbolPreviewResult::shown;
        CDrawBox extents;
        if (!symbol.Entities().GetExtents(extents)) return preview;

        // The symbol's own sheet does not cut it: the limits are the window shown. The client
        // rectangle reaches past the picture by the frame's insets, so that the drawable area
        // is the picture itself and the margins are counted from its edges.
        CDrawingSettings& settings = symbol.Settings();
        const CPreviewWindow window = FitPreviewWindow(extents, width, height);
        settings.viewOrigin = window.origin;
        settings.viewSize = window.size;
        settings.limitsLowerLeft = window.origin;
        settings.limitsUpperRight = window.origin + CDrawPoint(window.size.width, window.size.height);
        const std::vector<const CDrawEntity*> entities(symbol.Entities().begin(),
                                                       symbol.Entities().end());
        RenderPicture(picture,
                      {-kFrameInsetLeftTop, -kFrameInsetLeftTop, width + kFrameInsetRightBottom,
                       height + kFrameInsetRightBottom},
                      settings, entities, {.backgroundColour = kWhite, .outsideColour = kWhite});
        picture.RemoveClipRect();
        return preview;
    } catch (const std::bad_alloc&) {
        preview = {};
        preview.result = SymbolPreviewResult::noMemory;
        return preview;
    } catch (const std::exception&) {
        // Whatever a damaged symbol raises past the reader: no preview.
        return {};
    }
}
