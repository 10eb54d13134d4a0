// The Free line command: strokes drawn by hand, each group of them kept as a block placed
// by one reference, with runs of pointer moves along one pixel direction merged into a line.
#include <memory>
#include <string>

#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/point_request_engine.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "commands/view_cursor.h"
#include "model/block_definition.h"
#include "model/draw_box.h"
#include "model/insert_entity.h"
#include "model/journal_records.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

const std::u16string kGroupPrefix = u"*FLD";

// No crosshair while drawing by hand: it would hide the ink under the pen.
class CCursorStyleScope {
public:
    CCursorStyleScope(CVelmarCADView& view, int style) : m_view(view), m_before(view.CursorStyle()) {
        CInputEngine::SetCursorStyle(view, style);
    }
    ~CCursorStyleScope() { CInputEngine::SetCursorStyle(m_view, m_before); }
    CCursorStyleScope(const CCursorStyleScope&) = delete;
    CCursorStyleScope& operator=(const CCursorStyleScope&) = delete;

private:
    CVelmarCADView& m_view;
    int m_before;
};

// True when the new pixel p2 goes on in the direction from p0 (the line's start) through p1
// (its end). The ratio test is in doubles, so a stroke turning back along its own pixel line
// counts too and shortens the line.
bool GoesOnStraight(const CDevicePoint& p0, const CDevicePoint& p1, const CDevicePoint& p2) {
    if (p0.x == p1.x && p1.x == p2.x) return true;
    if (p0.y == p1.y && p1.y == p2.y) return true;
    const double ratioX = double(p1.x - p0.x) / double(p2.x - p1.x);
    const double ratioY = double(p1.y - p0.y) / double(p2.y - p1.y);
    return ratioX == ratioY;
}

// One group: the reference that holds its lines and the stroke being drawn.
struct CFreeLineGroup {
    CInsertEntity* reference = nullptr;
    CDrawPoint firstPoint;
    bool inStroke = false;
    CLineEntity* current = nullptr;  // the line the stroke may still extend
    CDrawPoint previous;
    CDevicePoint lineStartPixel;
    CDevicePoint previousPixel;
};

void StartGroup(CVelmarCADView& view, CFreeLineGroup& group, const CDrawPoint& point) {
    CVelmarCADDoc& document = view.Document();
    int counter = 0;
    const std::u16string name = document.UniqueBlockName(kGroupPrefix, counter);
    auto reference =
        std::make_unique<CInsertEntity>(name, point, 1.0, 1.0, 0.0, document.Settings());
    group.reference = reference.get();
    group.firstPoint = point;
    AddNewEntity(view, std::move(reference));
}

// A move of the pen while it is down: the first point of a stroke only starts it; each
// further point extends the current line or begins the next one.
void FollowStroke(CVelmarCADView& view, CFreeLineGroup& group, const CDrawPoint& point,
                  const CDevicePoint& pixel) {
    if (group.reference == nullptr) StartGroup(view, group, point);
    if (!group.inStroke) {
        group.inStroke = true;
        group.current = nullptr;
        group.previous = point;
        group.previousPixel = pixel;
        return;
    }
    if (point == group.previous) return;
    CEntityList& lines = group.reference->children;
    const CDrawingSettings& settings = view.Document().Settings();
    if (group.current != nullptr &&
        GoesOnStraight(group.lineStartPixel, group.previousPixel, pixel)) {
        group.current->end = point;
        lines.NoteChange();
    } else {
        auto line = std::make_unique<CLineEntity>(group.previous, point, settings);
        group.current = line.get();
        group.lineStartPixel = group.previousPixel;
        lines.AddTail(std::move(line));
    }
    DrawEntityOnView(view, CLineEntity(group.previous, point, settings), Rop2::copyPen);
    group.previous = point;
    group.previousPixel = pixel;
}

// The group's lines become its block, in coordinates from the group's first point; a group
// without lines takes its reference away again.
void CloseGroup(CVelmarCADView& view, CFreeLineGroup& group) {
    if (group.reference == nullptr) return;
    CVelmarCADDoc& document = view.Document();
    CEntityList& lines = group.reference->children;
    if (lines.IsEmpty()) {
        document.Erase(group.reference, true);
        return;
    }
    CDrawBox box;
    lines.GetExtents(box);
    const CDrawPoint& origin = group.firstPoint;
    lines.TranslateAll({-origin.x, -origin.y});
    const std::u16string& name = group.reference->blockName;
    if (CBlockDefinition* previous = document.FindBlock(name)) {
        document.RemoveBlockObject(previous, false);
        document.Journal().RecordChange(CBlockRemoved(previous));
    }
    CBlockDefinition* block = document.CreateBlock(
        name, lines, {box.min.x - origin.x, box.min.y - origin.y}, {0.0, 0.0},
        {box.max.x - box.min.x, box.max.y - box.min.y});
    document.Journal().RecordChange(CBlockAdded(block));
    group.reference->PlaceCopyOf(*block);
}

}  // namespace

void DrawFreeLines(CVelmarCADView& view) {
    const CCursorStyleScope noCrosshair(view, kCursorNone);
    for (;;) {
        CFreeLineGroup group;
        CPointAnswer answer;
        for (;;) {
            answer = RequestPoint(view, {0, 0}, {0, 0}, IDS_FREE_LINE, 0, NoDialog);
            if (answer.result == PointResult::Moved) {
                // A pointer that hovers with no pen down (a mouse) draws nothing.
                if (view.HasCapture()) {
                    FollowStroke(view, group, answer.point, view.CursorPosition());
                }
            } else if (answer.result == PointResult::PointGiven ||
                       answer.result == PointResult::Reprompt) {
                group.inStroke = false;
            } else {
                break;
            }
        }
        CloseGroup(view, group);
        if (answer.result != PointResult::DefaultChosen) return;
    }
}
