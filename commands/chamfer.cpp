// The Chamfer command: the options, then pairs of lines (or polyline ends) whose corner is
// cut back by the two distances and joined by a bevel, until the command is stopped.
#include "commands/chamfer_corner.h"
#include "commands/chamfer_options_dialog.h"
#include "commands/drawing_dialogues.h"
#include "commands/rubber_band.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"
#include "model/journal_records.h"
#include "model/line_entity.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/dialog_model.h"
#include "platform/surface_types.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"

namespace {

// The line taken first, shown selected on the window while the second is picked: its own
// look erased and its selected look drawn, both in XOR, so drawing both again takes it off.
class CFirstLineMark : public IViewOverlay {
public:
    CFirstLineMark(CVelmarCADView& view, CLineEntity& line) : m_view(view), m_line(line) {
        DrawBothLooks();
        m_view.SetMark(this);
    }
    ~CFirstLineMark() override {
        m_view.SetMark(nullptr);
        DrawBothLooks();
    }
    CFirstLineMark(const CFirstLineMark&) = delete;
    CFirstLineMark& operator=(const CFirstLineMark&) = delete;

    // The paint copied the picture, which shows the line in its own look.
    void RedrawOverlay() override { DrawBothLooks(); }

private:
    void DrawBothLooks() {
        const bool selected = m_line.IsSelected();
        DrawEntityOnView(m_view, m_line, Rop2::xorPen);
        m_line.SetSelected(!selected);
        DrawEntityOnView(m_view, m_line, Rop2::xorPen);
        m_line.SetSelected(selected);
    }

    CVelmarCADView& m_view;
    CLineEntity& m_line;
};

bool TakesChamferLine(const CDrawEntity& entity, void* taken) {
    return IsChamferLine(entity, static_cast<const CDrawEntity*>(taken));
}

// The distances of a chamfer made become the drawing's, recorded so that Undo gives them back.
void StoreDistances(CVelmarCADDoc& document, double first, double second) {
    CDrawingSettings& settings = document.Settings();
    if (settings.chamferFirst == first && settings.chamferSecond == second) return;
    document.Journal().RecordChange(CSettingsChanged(settings));
    settings.chamferFirst = first;
    settings.chamferSecond = second;
}

enum class NextStep { options, firstLine, end };

// One pair of lines; what comes after it.
NextStep ChamferPair(CVelmarCADView& view, double firstDistance, double secondDistance,
                     bool trim) {
    CVelmarCADDoc& document = view.Document();
    PickRecord picks;
    CDrawEntity* firstEntity = nullptr;
    const PointResult firstResult = SelectOneObject(view, IDS_CHAMFER_FIRST_LINE, firstEntity,
                                                    {&picks, TakesChamferLine, nullptr});
    if (firstResult == PointResult::DefaultChosen) return NextStep::options;
    if (firstResult != PointResult::PointGiven) return NextStep::end;
    if (!firstEntity) return NextStep::firstLine;
    // The second selection empties the record: the first pick is kept apart from it.
    const CChamferLine first = ChooseChamferLine(*firstEntity, picks[firstEntity]);

    CDrawEntity* secondEntity = nullptr;
    PointResult secondResult;
    {
        const CFirstLineMark mark(view, *first.line);
        secondResult = SelectOneObject(view, IDS_CHAMFER_SECOND_LINE, secondEntity,
                                       {&picks, TakesChamferLine, firstEntity});
    }
    if (secondResult == PointResult::DefaultChosen || (GivesValue(secondResult) && !secondEntity))
        return NextStep::firstLine;
    if (secondResult != PointResult::PointGiven) return NextStep::end;
    const CChamferLine second = ChooseChamferLine(*secondEntity, picks[secondEntity]);

    const CChamferCut cut = ComputeChamfer(first, firstDistance, second, secondDistance, trim);
    if (cut.fault != ChamferFault::none) {
        ShowStopMessage(view, cut.fault == ChamferFault::parallel ? IDS_MSG_LINES_PARALLEL
                                                                  : IDS_MSG_CHAMFER_TOO_LARGE);
        return NextStep::firstLine;
    }
    ApplyChamfer(document, first, second, cut, trim);
    StoreDistances(document, firstDistance, secondDistance);
    view.InvalidateView();
    return NextStep::firstLine;
}

}  // namespace

void ChamferLines(CVelmarCADView& view) {
    const CDrawingSettings& settings = view.Document().Settings();
    double firstDistance = settings.chamferFirst;
    double secondDistance = settings.chamferSecond;
    bool& trim = view.Panels().chamferTrim;
    NextStep next = NextStep::options;
    while (next != NextStep::end) {
        if (next == NextStep::options) {
            CChamferOptionsDialog dialog(firstDistance, secondDistance, trim);
            if (view.Host().dialogs.DoModal(dialog) != static_cast<int>(ID_OK)) break;
            firstDistance = dialog.First();
            secondDistance = dialog.Second();
            trim = dialog.Trim();
        }
        next = ChamferPair(view, firstDistance, secondDistance, trim);
    }
    view.InvalidateView();
}
