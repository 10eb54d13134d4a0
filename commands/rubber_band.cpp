// The rubber-band preview, the requests that draw it, and entity creation of the drawing
// commands.
#include "commands/rubber_band.h"

#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
#include "model/solid_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/host.h"
#include "platform/surface_types.h"
#include "render/view_paint.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

void DrawEntityOnView(CVelmarCADView& view, const CDrawEntity& entity, Rop2 rop2) {
    if (IPaintWindow* window = view.Window()) {
        entity.DrawOnView(*window, view.Document().Settings(), rop2, nullptr, nullptr);
    }
}

// The old entities must be drawn once more before they are replaced, since only they can cancel
// their own image. An empty preview just erases: Erase has already given up the overlay, and it is
// not set again.
void CRubberBand::Show(PreviewEntities preview) {
    Erase();
    m_shown = std::move(preview);
    DrawShown();
    if (!m_shown.empty()) m_view.SetOverlay(this);
}

// Harmless when nothing is shown, as the loop then draws nothing, so the destructor can call it
// after an earlier Erase.
void CRubberBand::Erase() {
    DrawShown();
    m_shown.clear();
    // Another preview may have become the overlay since; that one stays registered.
    if (m_view.Overlay() == this) m_view.SetOverlay(nullptr);
}

// The same call draws and erases, so calls must pair up with the entities unchanged between them,
// or traces stay on the window.
void CRubberBand::DrawShown() const {
    for (const auto& entity : m_shown) DrawEntityOnView(m_view, *entity, Rop2::xorPen);
}

CPointAnswer RequestWithPreview(CVelmarCADView& view, const CDrawPoint& base,
                                const CDrawPoint& defaultPoint, const CPointPrompt& prompt,
                                PreviewRule rule, const PreviewBuilder& preview) {
    // Local to the request: its destructor erases the preview on every way out, before the caller
    // gets the answer.
    CRubberBand band(view);
    return RequestFollowedBy(view, base, defaultPoint, prompt, band,
                             [&](const CDrawPoint& pointer) {
                                 // The comparison keeps awayFromBase builders from being called
                                 // with a zero distance: with base (5, 5), a pointer at (5, 5)
                                 // erases and one at (5, 6) draws.
                                 if (rule == PreviewRule::always || !(pointer == base)) {
                                     band.Show(preview(pointer));
                                 } else {
                                     band.Erase();
                                 }
                             });
}

CPointAnswer RequestOppositeCorner(CVelmarCADView& view, const CDrawPoint& corner,
                                   const CDrawPoint& defaultPoint, const CPointPrompt& prompt) {
    const CDrawingSettings& settings = view.Document().Settings();
    return RequestWithPreview(
        view, corner, defaultPoint, prompt, PreviewRule::always, [&](const CDrawPoint& pointer) {
            // The sizes keep their sign: corner (10, 10) and pointer (4, 13) give -6 and 3.
            return MakePreview(std::make_unique<CSolidEntity>(
                corner.x, corner.y, pointer.x - corner.x, pointer.y - corner.y, settings));
        });
}

CPointAnswer RequestPointAwayFromBase(CVelmarCADView& view, const CDrawPoint& base,
                                      const CDrawPoint& defaultPoint, const CPointPrompt& prompt,
                                      const PreviewBuilder& preview) {
    for (;;) {
        const CPointAnswer answer = RequestWithPreview(view, base, defaultPoint, prompt,
                                                       PreviewRule::awayFromBase, preview);
        // An answer without a point must be tested first, as it has nothing to compare; it ends
        // the loop too.
        if (!answer || !(*answer == base)) return answer;
        ShowStopMessage(view, IDS_MSG_ZERO_DISTANCE);
    }
}

MessageAnswer ShowMessage(CVelmarCADView& view, unsigned stringId, MessageIcon icon,
                          MessageButtons buttons) {
    return view.Host().prompts.MessageBox(std::u16string(LoadString(stringId)), icon, buttons);
}

void ShowStopMessage(CVelmarCADView& view, unsigned stringId) {
    ShowMessage(view, stringId, MessageIcon::stop, MessageButtons::ok);
}

void AddNewEntity(CVelmarCADView& view, std::unique_ptr<CDrawEntity> entity) {
    // Drawing comes first because the move below leaves entity null.
    DrawEntityOnView(view, *entity, Rop2::copyPen);
    view.Document().Add(std::move(entity));
}
