// Layers…: the layer dialog on the drawing's layers, its colour cells opening the line style
// dialog for a layer, and the working set applied on OK as one undo step.
#include <memory>
#include <vector>

#include "commands/layer_dialog.h"
#include "commands/line_style_dialog.h"
#include "commands/velmar_cad_view.h"
#include "model/linetype.h"
#include "model/linetype_file.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "resources/command_ids.h"

namespace {

// The line style dialog for one working layer: its colour, linetype and weight without the
// ByLayer and ByBlock choices and without a scale. A linetype of the definition file enters the
// drawing's table at once (it stays there when the layer dialog is cancelled); adopted collects
// those, for the undo step of an OK.
bool EditLayerStyle(CVelmarCADView& view, CLayer& layer, std::vector<CLinetype*>& adopted) {
    CVelmarCADDoc& document = view.Document();
    std::vector<std::unique_ptr<CLinetype>> fileLinetypes;
    LoadLinetypeFile(LinetypeFilePath(), fileLinetypes);
    const CLineStyleValues before = CLineStyleValues::OfLayer(layer);
    CLineStyleDialog dialog(document.Linetypes(), std::move(fileLinetypes), before,
                            kLayerRestrictions, view.Host().highResolution);
    if (view.Host().dialogs.DoModal(dialog) != static_cast<int>(ID_OK)) return false;
    const CLineStyleValues& chosen = dialog.Values();
    if (chosen.linetype && chosen.linetype != layer.linetype) {
        CLinetype* linetype = const_cast<CLinetype*>(chosen.linetype);
        if (!linetype->shared) {
            linetype = document.Linetypes().Lookup(chosen.linetype->name);
            if (!linetype) {
                linetype = new CLinetype(*chosen.linetype);
                document.Linetypes().Add(linetype);
                adopted.push_back(linetype);
                document.SetDrawingModified(true);
            }
        }
        layer.linetype = linetype;
    }
    layer.SetColourIndex(chosen.colour);
    layer.lineweight = chosen.lineweight;
    return chosen.colour != before.colour || chosen.lineweight != before.lineweight ||
           layer.linetype != before.linetype;
}

bool Differs(const CLayerDialog::CWorking& working) {
    return working.original == nullptr || working.deleted || *working.copy != *working.original;
}

}  // namespace

bool ApplyLayerDialog(CVelmarCADDoc& document, const CLayerDialog& dialog) {
    CNamedTable<CLayer>& table = document.Layers();
    const std::vector<CLayerDialog::CWorking>& working = dialog.Working();
    bool reordered = false;
    bool changed = false;
    const CLayer* currentOriginal = nullptr;
    for (const CLayerDialog::CWorking& w : working) {
        if (w.original == nullptr && w.deleted) continue;
        changed = changed || Differs(w);
        reordered = reordered || w.original == nullptr || w.deleted ||
                    w.copy->name != w.original->name;
        if (w.copy.get() == &dialog.Current()) currentOriginal = w.original;
    }
    if (!changed && currentOriginal == document.Settings().layer) return false;

    CUndoJournal& journal = document.Journal();
    if (reordered) journal.RecordChange(CLayerOrderKept(table, CLayerOrderKept::When::beforeChange));
    // Deleted layers go first, with their entities, and renamed ones leave the table under their
    // old names: a name freed in the dialog may be another layer's now.
    for (const CLayerDialog::CWorking& w : working) {
        if (!w.original) continue;
        auto* layer = const_cast<CLayer*>(w.original);
        if (w.deleted) {
            document.DeleteLayer(layer);
        } else if (w.copy->name != layer->name) {
            table.Remove(layer, false);
        }
    }
    for (const CLayerDialog::CWorking& w : working) {
        if (!w.original || w.deleted || *w.copy == *w.original) continue;
        auto* layer = const_cast<CLayer*>(w.original);
        const bool renamed = w.copy->name != layer->name;
        journal.RecordChange(CLayerChanged(layer));
        *layer = *w.copy;
        if (renamed) table.Add(layer);
    }
    for (const CLayerDialog::CWorking& w : working) {
        if (w.original || w.deleted) continue;
        auto* layer = new CLayer(*w.copy);
        table.Add(layer);
        journal.RecordChange(CLayerAdded(layer));
    }
    if (reordered) journal.RecordChange(CLayerOrderKept(table, CLayerOrderKept::When::afterChange));
    CLayer* newCurrent = table.Lookup(dialog.Current().name);
    if (newCurrent && newCurrent != document.Settings().layer) {
        journal.RecordChange(CCurrentLayerChanged(document.Settings().layer));
        document.Settings().layer = newCurrent;
    }
    document.SetDrawingModified(true);
    return true;
}

void ManageLayers(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    // Run within another command, the change joins that command's step.
    const bool ownStep = view.CurrentCommand() == 0;
    if (ownStep) view.Frame().RememberCommand(ID_SETTINGS_LAYERS);
    std::vector<CLinetype*> adopted;
    CLayerDialog dialog(document.Layers(), document.Settings().layer, [&](CLayer& layer) {
        return EditLayerStyle(view, layer, adopted);
    });
    const int result = view.Host().dialogs.DoModal(dialog);
    view.SetCommandButton(ID_SETTINGS_LAYERS, false);
    // The step begins only now: a cancelled dialog leaves the last command's undo as it was.
    if (result == static_cast<int>(ID_OK)) {
        if (ownStep) document.BeginUndoStep();
        // Linetypes the layers took from the definition file leave with an undo of the step.
        for (CLinetype* linetype : adopted) document.Journal().RecordChange(CLinetypeAdded(linetype));
        ApplyLayerDialog(document, dialog);
        if (ownStep) document.EndUndoStep();
    }
    view.Frame().UpdateCommandStates();
    view.InvalidateView();
}
