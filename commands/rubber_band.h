// What the drawing commands share: the XOR preview that follows the pointer, the requests that
// draw it, and creating an entity on the view and in the document.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "commands/point_request.h"
#include "model/draw_entity.h"
#include "model/draw_point.h"
#include "platform/host.h"
#include "render/view_paint.h"

class CVelmarCADView;

using PreviewEntities = std::vector<std::unique_ptr<CDrawEntity>>;
// Builds the preview for the pointer at that point.
using PreviewBuilder = std::function<PreviewEntities(const CDrawPoint& pointer)>;

// The preview on the view's window: each new one first erases the one shown, by drawing it
// again in XOR. Never stored in the document. While it shows, the view's paint draws it again
// after copying the picture, so a repaint neither loses it nor leaves a ghost behind.
class CRubberBand : public IViewOverlay {
public:
    explicit CRubberBand(CVelmarCADView& view) : m_view(view) {}
    ~CRubberBand() override { Erase(); }
    CRubberBand(const CRubberBand&) = delete;
    CRubberBand& operator=(const CRubberBand&) = delete;

    void Show(PreviewEntities preview);
    void Erase();
    void RedrawOverlay() override { DrawShown(); }

private:
    void DrawShown() const;

    CVelmarCADView& m_view;
    PreviewEntities m_shown;
};

// One point request with its text ids and flags, and the options panel its dialog shows
// (null for none).
struct CPointPrompt {
    unsigned shortPrompt;
    unsigned longPrompt;
    unsigned flags;
    IOptionsPanel* panel = nullptr;
};

// Asks again on Moved, calling showAt with each point, and on Reprompt, erasing the preview:
// the pointer is outside the view (or the view scrolls under the keyboard cursor), so there is
// no position to preview at, and a repaint would leave the XOR image behind. Returns the first
// other answer.
template <typename Preview, typename ShowAt>
CPointAnswer RequestFollowedBy(CVelmarCADView& view, const CDrawPoint& base,
                               const CDrawPoint& defaultPoint, const CPointPrompt& prompt,
                               Preview& preview, const ShowAt& showAt) {
    for (;;) {
        const CPointAnswer answer =
            RequestPoint(view, {base, defaultPoint, prompt.shortPrompt, prompt.longPrompt,
                                prompt.flags, prompt.panel});
        if (answer.result == PointResult::Moved) {
            showAt(answer.point);
        } else if (answer.result == PointResult::Reprompt) {
            preview.Erase();
        } else {
            return answer;
        }
    }
}

// When the preview is drawn: always, or only while the pointer is away from the base point.
enum class PreviewRule { always, awayFromBase };

// Asks again on Moved and Reprompt, showing the preview at each Moved (erased again when the
// pointer leaves the view and when the request ends); returns the first other answer.
CPointAnswer RequestWithPreview(CVelmarCADView& view, const CDrawPoint& base,
                                const CDrawPoint& defaultPoint, const CPointPrompt& prompt,
                                PreviewRule rule, const PreviewBuilder& preview);

// The opposite corner of a window from corner, the rectangle between corner and the pointer
// shown inverted.
CPointAnswer RequestOppositeCorner(CVelmarCADView& view, const CDrawPoint& corner,
                                   const CDrawPoint& defaultPoint, const CPointPrompt& prompt);

// RequestWithPreview that refuses a point equal to the base with the zero-distance message and
// asks again.
CPointAnswer RequestPointAwayFromBase(CVelmarCADView& view, const CDrawPoint& base,
                                      const CDrawPoint& defaultPoint, const CPointPrompt& prompt,
                                      const PreviewBuilder& preview);

// A message box with the string's text; the button pressed.
MessageAnswer ShowMessage(CVelmarCADView& view, unsigned stringId, MessageIcon icon,
                          MessageButtons buttons);
// A message box with the stop icon and the string's text.
void ShowStopMessage(CVelmarCADView& view, unsigned stringId);

// Draws the entity on the view's window at once (nothing without a window).
void DrawEntityOnView(CVelmarCADView& view, const CDrawEntity& entity, Rop2 rop2);

// Draws the entity once on the view in copy pen, then adds it to the document (which records
// it for undo and marks the drawing modified).
void AddNewEntity(CVelmarCADView& view, std::unique_ptr<CDrawEntity> entity);

// Collects entities into a preview.
template <typename... Entities>
PreviewEntities MakePreview(std::unique_ptr<Entities>... entities) {
    PreviewEntities preview;
    (preview.push_back(std::move(entities)), ...);
    return preview;
}
