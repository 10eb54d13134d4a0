// Line Type/Width/Color: the line style dialog on the drawing's current properties, applied on
// OK as one undo step; and the adoption of a linetype the dialog offered from the definition
// file, which the layer dialog uses too.
#include <memory>
#include <vector>

#include "commands/line_style_dialog.h"
#include "commands/velmar_cad_view.h"
#include "model/linetype.h"
#include "model/linetype_file.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "resources/command_ids.h"

CLinetype* AdoptLinetype(CVelmarCADDoc& document, const CLinetype& linetype) {
    // Shared linetypes (ByLayer, ByBlock, Continuous) are the same in every drawing.
    if (linetype.shared) return const_cast<CLinetype*>(&linetype);
    CLinetypeTable& table = document.Linetypes();
    if (CLinetype* present = table.Lookup(linetype.name)) return present;
    auto* added = new CLinetype(linetype);
    table.Add(added);
    document.Journal().RecordChange(CLinetypeAdded(added));
    return added;
}

void ChangeLineStyle(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    // Run within another command, the change joins that command's step.
    const bool ownStep = view.CurrentCommand() == 0;
    if (ownStep) view.Frame().RememberCommand(ID_SETTINGS_LINE_STYLE);
    // A definition file that is missing or damaged offers what could be read of it.
    std::vector<std::unique_ptr<CLinetype>> fileLinetypes;
    LoadLinetypeFile(LinetypeFilePath(), fileLinetypes);
    CDrawingSettings& settings = document.Settings();
    const CLineStyleValues before = CLineStyleValues::Current(settings);
    CLineStyleDialog dialog(document.Linetypes(), std::move(fileLinetypes), before, 0,
                            view.Host().highResolution);
    const int result = view.Host().dialogs.DoModal(dialog);
    view.SetCommandButton(ID_SETTINGS_LINE_STYLE, false);
    // The step begins only now: a cancelled dialog, or one that changes nothing, leaves the
    // last command's undo as it was.
    if (result != static_cast<int>(ID_OK) || dialog.Values() == before) return;
    const CLineStyleValues& chosen = dialog.Values();
    if (ownStep) document.BeginUndoStep();
    document.Journal().RecordChange(CSettingsChanged(settings));
    settings.linetypeScale = chosen.linetypeScale;
    if (chosen.linetype) settings.linetype = AdoptLinetype(document, *chosen.linetype);
    settings.colourIndex = chosen.colour;
    settings.lineweight = chosen.lineweight;
    document.SetDrawingModified(true);
    if (ownStep) document.EndUndoStep();
    view.Frame().UpdateCommandStates();
    view.InvalidateView();
}
