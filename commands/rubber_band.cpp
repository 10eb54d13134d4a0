// The rubber-band preview, the requests that draw it, and entity creation of the drawing
// commands.
#include "commands/rubber_band.h"

#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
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

void CRubberBand::Show(PreviewEntities preview) {
    Erase();
    m_shown = std::move(preview);
    DrawShown();
    if (!m_shown.empty()) m_view.SetOverlay(this);
}

void CRubberBand::Erase() {
    DrawShown();
    m_shown.clear();
    if (m_view.Overlay() == this) m_view.SetOverlay(nullptr);
}

void CRubberBand::DrawShown() const {
    for (const auto& entity : m_shown) DrawEntityOnView(m_view, *entity, Rop2::xorPen);
}

int RequestWithPreview(CVelmarCADView& view, const CDrawPoint& base, const CDrawPoint& defaultPoint,
                       CDrawPoint& out, const CPointPrompt& prompt, PreviewRule rule,
                       const PreviewBuilder& preview) {
    CRubberBand band(view);
    for (;;) {
        const int result = RequestPoint(view, base, defaultPoint, out, prompt.shortPrompt,
                                        prompt.longPrompt, prompt.flags);
        if (result == Moved) {
            if (rule == PreviewRule::always || !(out == base)) {
                band.Show(preview(out));
            } else {
                band.Erase();
            }
        } else if (result == Reprompt) {
            // The pointer is outside the view (or the view scrolls under the keyboard cursor):
            // no position to preview at, and a repaint would leave the XOR image behind.
            band.Erase();
        } else {
            return result;
        }
    }
}

int RequestPointAwayFromBase(CVelmarCADView& view, const CDrawPoint& base,
                             const CDrawPoint& defaultPoint, CDrawPoint& out,
                             const CPointPrompt& prompt, const PreviewBuilder& preview) {
    for (;;) {
        const int result = RequestWithPreview(view, base, defaultPoint, out, prompt,
                                              PreviewRule::awayFromBase, preview);
        if ((result != PointGiven && result != DefaultChosen) || !(out == base)) return result;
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

void CreateEntity(CVelmarCADView& view, std::unique_ptr<CDrawEntity> entity) {
    DrawEntityOnView(view, *entity, Rop2::copyPen);
    view.Document().Add(std::move(entity));
}
