// Match Properties: targets take the properties of a source entity or of the current
// settings; a text target also opens the Define Text dialog on its text and values.
#include "commands/define_text_dialog.h"
#include "commands/modify_bodies.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"
#include "model/text_entity.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/dialog_model.h"
#include "platform/surface_types.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"

namespace {

// The source's properties become the current ones, recorded so that undo gives them back.
void MakeCurrent(CVelmarCADDoc& document, const CDrawEntity& source) {
    document.Journal().RecordChange(CSettingsChanged(document.Settings()));
    CDrawingSettings& settings = document.Settings();
    settings.colourIndex = source.GetColourIndex();
    settings.linetype = source.linetype;
    settings.lineweight = source.lineweight;
    settings.layer = source.layer;
    if (const CTextEntity* text = source.AsText()) settings.textStyle = text->style;
    document.SetDrawingModified(true);
}

// The dialog's values written back; a height of 0 keeps the text's own.
void EditText(CVelmarCADView& view, CTextEntity& text) {
    CDefineTextDialog dialog(view.Document().TextStyles(), CTextValues::Of(text));
    if (view.Host().dialogs.DoModal(dialog) != static_cast<int>(ID_OK)) return;
    const CTextValues& values = dialog.Values();
    text.text = values.text;
    text.style = values.style;
    if (values.height != 0.0) text.height = values.height;
    text.rotation = values.rotation;
    text.widthFactor = values.widthFactor;
    text.obliqueAngle = values.obliqueAngle;
}

void MatchTarget(CVelmarCADView& view, CDrawEntity& target, const CDrawEntity* source) {
    CVelmarCADDoc& document = view.Document();
    document.Modify(&target);
    CTextEntity* text = target.AsText();
    // Erased from the window in the look it shows, before that look changes.
    if (text) DrawEntityOnView(view, target, Rop2::xorPen);
    if (source) {
        target.CopyProperties(*source);
    } else {
        target.ApplyCurrentProperties(document.Settings());
    }
    if (text) EditText(view, *text);
    DrawEntityOnView(view, target, Rop2::copyPen);
    document.SetDrawingModified(true);
}

}  // namespace

void MatchProperties(CVelmarCADView& view) {
    for (;;) {
        CDrawEntity* source = nullptr;
        const PointResult picked = SelectOneObject(view, IDS_MATCH_SOURCE, source);
        if (picked == PointResult::PointGiven && !source) continue;
        if (!GivesValue(picked)) return;
        bool changed = false;
        for (;;) {
            const unsigned prompt =
                source && !changed ? IDS_MATCH_TARGET_SETTINGS : IDS_MATCH_TARGET_DONE;
            CDrawEntity* target = nullptr;
            const PointResult result = SelectOneObject(view, prompt, target);
            if (result == PointResult::PointGiven) {
                if (!target) continue;
                MatchTarget(view, *target, source);
                changed = true;
            } else if (result == PointResult::DefaultChosen && source && !changed) {
                MakeCurrent(view.Document(), *source);
            } else if (result == PointResult::DefaultChosen) {
                if (changed) view.InvalidateView();
                break;
            } else {
                return;
            }
        }
    }
}
