// Object selection: the pick through the snaps' index, the highlight drawn unit by unit, the
// selection loop and window selection.
#include "commands/selection.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

#include "commands/point_request.h"
#include "commands/point_request_engine.h"
#include "commands/rubber_band.h"
#include "commands/snapping.h"
#include "commands/velmar_cad_view.h"
#include "model/geometry.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/message_loop.h"
#include "platform/thread_pool.h"
#include "render/draw_on_view.h"
#include "render/glyph_preload.h"
#include "render/picture_render.h"
#include "render/view_xor_pass.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

// Render filter answers.
constexpr int kFilterStop = 0;
constexpr int kDraw = 1;
constexpr int kFilterSkip = 2;

// Visible and on a layer that allows selecting.
bool IsSelectable(const CDrawEntity& entity) {
    return entity.IsVisible() && (entity.layer->flags & CLayer::flagLocked) == 0;
}

// Measures entity against p: best and result become its distance and itself when it is no
// farther than best. A container is measured by its children and becomes the result when one
// of them would.
void MeasureForPick(CDrawEntity& entity, const CDrawPoint& p, PickFilter filter, void* data,
                    double& best, CDrawEntity*& result) {
    if (!IsSelectable(entity)) return;
    if (filter && !filter(entity, data)) return;
    if (CInsertEntity* reference = entity.AsInsert(); reference && !reference->children.IsEmpty()) {
        CDrawEntity* child = nullptr;
        for (CDrawEntity* each : reference->children) {
            MeasureForPick(*each, p, filter, data, best, child);
        }
        if (child) result = &entity;
        return;
    }
    if (entity.IsOutsideView()) return;
    CDrawPoint nearest;
    const double distance = entity.DistanceTo(p, nearest);
    if (distance <= best) {
        best = distance;
        result = &entity;
    }
}

// One pass of the highlight through the render filter. The four ways the pass can run are
// kept as a number of units to skip, a number to draw (or none for no limit) and whether a
// waiting pointer move stops it: count (0, none, yes), skip then count (k, none, yes), draw
// limit (0, n, no), skip then draw limit (k, n, no).
struct CUnitCounter {
    CVelmarCADView* view = nullptr;
    int skip = 0;
    int limit = -1;
    bool interruptible = false;
    int seen = 0;
    int drawn = 0;
    bool stopped = false;
};

// A pointer move waits whose raw point (grid snap applied) is not the one being highlighted.
bool PointerMoveWaits(CVelmarCADView& view) {
    const std::optional<CDevicePoint> move = view.Host().loop.PeekPointerMove();
    if (!move) return false;
    return GridSnapped(view.Document().Settings(), view.PixelToWorld(*move)) != view.RawPoint();
}

int CountUnit(void*, void* data) {
    CUnitCounter& counter = *static_cast<CUnitCounter*>(data);
    // A stop ends the whole pass, over every entity of it.
    if (counter.interruptible && PointerMoveWaits(*counter.view)) {
        counter.stopped = true;
        return kFilterStop;
    }
    const int unit = counter.seen++;
    if (unit < counter.skip) return kFilterSkip;
    if (counter.limit >= 0 && counter.drawn >= counter.limit) {
        counter.stopped = true;
        return kFilterStop;
    }
    ++counter.drawn;
    return kDraw;
}

// Many entities are drawn in the bands of the pool, an interruptible pass a chunk at a time with
// the pointer checked before each chunk; fewer, or a pool of one thread, gain nothing from the
// bands and go unit by unit.
constexpr size_t kBandedEntities = 256;
constexpr size_t kBandedChunk = 4096;

int CountOnly(void*, void* data) {
    ++*static_cast<int*>(data);
    return kFilterSkip;
}

// The units the entity draws, counted by a pass that draws none of them.
int UnitsOf(CRenderContext& ctx, const CDrawEntity& entity) {
    int units = 0;
    const RenderFilter filter = ctx.filter;
    void* const data = ctx.filterData;
    ctx.filter = CountOnly;
    ctx.filterData = &units;
    entity.Draw(ctx);
    ctx.filter = filter;
    ctx.filterData = data;
    return units;
}

// The counter's pass over many entities: those whose units all fall in the counter's range are
// drawn whole in bands, one that straddles an end of the range is drawn here through a counter
// of its own. XOR gives the same pixels in any order.
void DrawUnitsInBands(CRenderContext& ctx, std::span<const CDrawEntity* const> entities,
                      CUnitCounter& counter) {
    const int64_t end = counter.limit < 0 ? std::numeric_limits<int64_t>::max()
                                          : int64_t{counter.skip} + counter.limit;
    std::vector<CPictureItem> whole;
    const size_t chunk = counter.interruptible ? kBandedChunk : entities.size();
    for (size_t first = 0; first < entities.size() && !counter.stopped; first += chunk) {
        if (counter.interruptible && PointerMoveWaits(*counter.view)) break;
        whole.clear();
        const size_t last = std::min(entities.size(), first + chunk);
        for (size_t i = first; i < last; ++i) {
            const CDrawEntity& entity = *entities[i];
            if (!entity.valid) continue;
            const int64_t at = counter.seen;
            if (at >= end) {
                counter.stopped = true;
                break;
            }
            const int units = UnitsOf(ctx, entity);
            counter.seen += units;
            if (at + units <= counter.skip || units == 0) continue;
            if (at >= counter.skip && at + units <= end) {
                whole.push_back({&entity});
                counter.drawn += units;
                continue;
            }
            const int64_t from = std::max<int64_t>(at, counter.skip);
            CUnitCounter part{nullptr, static_cast<int>(from - at),
                              counter.limit < 0 ? -1 : static_cast<int>(end - from), false};
            ctx.filterData = &part;
            entity.Draw(ctx);
            ctx.filterData = &counter;
            counter.drawn += part.drawn;
        }
        DrawInBands(ctx, whole, {}, ProcessThreadPool());
    }
}

int DrawUnits(CVelmarCADView& view, const CDrawEntity& entity, int skip, int limit,
              bool interruptible) {
    const CDrawEntity* const one[] = {&entity};
    return DrawUnitsInXor(view, one, skip, limit, interruptible);
}

void Toggle(CDrawEntity& entity) {
    entity.SetSelected(!entity.IsSelected());
}

// What a window ended with: windows go on, the selection returns to single picks, or the
// selection ends with that result.
enum class WindowOutcome { again, single, end };

WindowOutcome Outcome(PointResult result) {
    // "Window" once more: a new first corner.
    if (result == PointResult::Interrupted) return WindowOutcome::again;
    if (result == PointResult::DefaultChosen) return WindowOutcome::single;
    return WindowOutcome::end;
}

// One window: first corner, opposite corner with the inverted rectangle following the pen,
// then the entities it crosses. result receives what ended the selection.
WindowOutcome RunOneWindow(CVelmarCADView& view, PickFilter filter, void* data,
                           PointResult& result) {
    const CDrawingSettings& settings = view.Document().Settings();
    const CDrawPoint origin = settings.viewOrigin;
    const CPointAnswer first = RequestPoint(view, origin, origin, IDS_WINDOW_FIRST_CORNER,
                                            IDS_WINDOW_FIRST_CORNER_LONG, NoBase | Continuous);
    result = first.result;
    if (result != PointResult::PointGiven) return Outcome(result);

    const CDrawPoint upperRight = {origin.x + settings.viewSize.width,
                                   origin.y + settings.viewSize.height};
    const CPointAnswer second = RequestOppositeCorner(
        view, *first, upperRight, {IDS_WINDOW_OPPOSITE_CORNER, IDS_WINDOW_OPPOSITE_CORNER_LONG, 0});
    result = second.result;
    if (result != PointResult::PointGiven) return Outcome(result);
    SelectInWindow(view, *first, *second, filter, data);
    return WindowOutcome::again;
}

// Windows while the "Window" request stays; false when the selection must end with result.
bool RunWindowSelection(CVelmarCADView& view, PickFilter filter, void* data, PointResult& result) {
    CInputEngine::SetCursorStyle(view, kCursorCrosshair);
    view.Frame().SetMenuBar(IDR_MENUBAR_POINT_REQUEST);
    bool goOn = true;
    while (view.WindowRequested()) {
        const WindowOutcome outcome = RunOneWindow(view, filter, data, result);
        if (outcome == WindowOutcome::single) {
            CInputEngine::SetWindowRequested(view, false);
        } else if (outcome == WindowOutcome::end) {
            // Stop and Finished cancel the selection; a quit keeps its own code.
            if (result == PointResult::Finished) result = PointResult::Cancelled;
            goOn = false;
            break;
        }
    }
    view.Frame().SetMenuBar(IDR_MENUBAR_SELECTION);
    CInputEngine::SetCursorStyle(view, kCursorPickBox);
    return goOn;
}

}  // namespace

int DrawUnitsInXor(CVelmarCADView& view, std::span<const CDrawEntity* const> entities, int skip,
                   int limit, bool interruptible) {
    IPaintWindow* window = view.Window();
    if (!window) return 0;
    CUnitCounter counter{&view, skip, limit, interruptible};
    // One pass over the window for them all: a pass per entity costs more than most entities.
    DrawOnViewWindow(
        *window, view.Document().Settings(), Rop2::xorPen, CountUnit, &counter,
        [&](CRenderContext& ctx) {
            if (entities.size() >= kBandedEntities && ProcessThreadPool().ThreadCount() > 1) {
                DrawUnitsInBands(ctx, entities, counter);
                return;
            }
            for (const CDrawEntity* entity : entities) {
                if (!entity->valid) continue;
                entity->Draw(ctx);
                if (counter.stopped) break;
            }
        });
    return counter.drawn;
}

void SelectInWindow(CVelmarCADView& view, const CDrawPoint& a, const CDrawPoint& b,
                    PickFilter filter, void* data) {
    const CDrawBox window = CDrawBox::Spanning(a, b);
    // Only entities whose snap boxes meet the window can cross it: a snap box holds the
    // extents, and the points CrossesBox tests lie on the entity.
    std::vector<CDrawEntity*> tested;
    for (const CSnapCandidate& candidate : view.Snapper().Candidates(window)) {
        // The index holds the document's own entities, which the selection changes.
        auto& entity = const_cast<CDrawEntity&>(*candidate.entity);
        if (!IsSelectable(entity) || entity.IsSelected()) continue;
        if (filter && !filter(entity, data)) continue;
        tested.push_back(&entity);
    }
    // The tests only read the entities; texts have their glyphs loaded first.
    std::vector<char> crosses(tested.size());
    ForEachWithGlyphsLoaded(
        ProcessThreadPool(), tested.size(), 0,
        [&](size_t i) -> const CDrawEntity& { return *tested[i]; },
        [&](size_t i) {
            crosses[i] =
                tested[i]->CrossesBox(window.min.x, window.min.y, window.max.x, window.max.y);
        });
    std::vector<CDrawEntity*> found;
    for (size_t i = 0; i < tested.size(); ++i) {
        if (crosses[i]) found.push_back(tested[i]);
    }
    if (found.empty()) return;
    // Each entity's look is drawn in XOR once as it is and once selected: all the first
    // looks in one pass, then all the second. XOR flips the same pixels in any order, so
    // this gives the pixels of taking the entities one by one.
    const std::vector<const CDrawEntity*> drawn(found.begin(), found.end());
    CVelmarCADDoc& document = view.Document();
    if (IPaintWindow* paintWindow = view.Window())
        DrawInXorOnView(*paintWindow, document.Settings(), drawn, ProcessThreadPool());
    document.SelectEach(found);
    if (IPaintWindow* paintWindow = view.Window())
        DrawInXorOnView(*paintWindow, document.Settings(), drawn, ProcessThreadPool());
}

double PickTolerance(CVelmarCADView& view) {
    CSnapInput input;
    input.apertureHalf = view.PickBoxHalfSize();
    input.client = view.ClientRect();
    return view.Snapper().Aperture(input);
}

CDrawEntity* PickEntity(CSnapper& snapper, const CDrawPoint& p, double t, PickFilter filter,
                        void* data) {
    double best = t * std::numbers::sqrt2;
    CDrawEntity* result = nullptr;
    for (const CSnapCandidate& candidate : snapper.Candidates(p, best)) {
        // The index holds the document's own entities, which the selection changes.
        MeasureForPick(const_cast<CDrawEntity&>(*candidate.entity), p, filter, data, best, result);
    }
    return result;
}

CHighlight::~CHighlight() {
    if (m_view.Overlay() == this) m_view.SetOverlay(nullptr);
}

void CHighlight::Show(CDrawEntity* entity, bool interruptible) {
    if (entity != m_candidate) {
        m_candidate = entity;
        m_shown = 0;
    }
    if (!m_candidate) return;
    // Erase the present look of the units not shown yet, as far as the pass gets.
    const int erased = DrawUnits(m_view, *m_candidate, m_shown, -1, interruptible);
    if (erased == 0) return;
    // Exactly those units get the toggled look.
    Toggle(*m_candidate);
    DrawUnits(m_view, *m_candidate, m_shown, erased, false);
    Toggle(*m_candidate);
    m_shown += erased;
    m_view.SetOverlay(this);
}

void CHighlight::DrawShownUnits() {
    Toggle(*m_candidate);
    DrawUnits(m_view, *m_candidate, 0, m_shown, false);
    Toggle(*m_candidate);
    DrawUnits(m_view, *m_candidate, 0, m_shown, false);
}

void CHighlight::Remove() {
    if (m_candidate && m_shown > 0) DrawShownUnits();
    Settle();
    m_candidate = nullptr;
}

void CHighlight::Settle() {
    m_shown = 0;
    if (m_view.Overlay() == this) m_view.SetOverlay(nullptr);
}

void CHighlight::RedrawOverlay() {
    // The paint copied the picture without the highlight: the units shown are drawn again.
    if (m_candidate && m_shown > 0) DrawShownUnits();
}

namespace {

// The selection loop of both calls; single ends it at the first entity tapped.
PointResult RunSelection(CVelmarCADView& view, unsigned promptId, bool single,
                         const CSelectOptions& options) {
    PickRecord* const picks = options.picks;
    const PickFilter filter = options.filter;
    void* const data = options.data;
    CInputEngine::SetCursorStyle(view, kCursorPickBox);
    CInputEngine::SetWindowAllowed(view, !single);
    if (picks) picks->clear();
    CVelmarCADDoc& document = view.Document();
    CHighlight highlight(view);
    // Each request offers the point the last one moved to or gave.
    CDrawPoint point;
    PointResult result = PointResult::Cancelled;
    for (;;) {
        const CPointAnswer answer = RequestPoint(view, point, point, promptId, 0, NoDialog);
        result = answer.result;
        if (result == PointResult::Moved || GivesValue(result)) point = *answer;
        if (view.WindowRequested() && !single && result != PointResult::Cancelled &&
            result != PointResult::DefaultChosen) {
            highlight.Remove();
            if (!RunWindowSelection(view, filter, data, result)) break;
            CInputEngine::SetWindowRequested(view, false);
            continue;
        }
        // The entity a release acts on is the one the last move highlighted. A tap on the raw
        // point where the last selection ended brings no move, so with no candidate yet the
        // release picks for itself.
        CDrawEntity* target = nullptr;
        const bool given = result == PointResult::PointGiven;
        if (result == PointResult::Moved || (given && !highlight.Candidate())) {
            target = PickEntity(view.Snapper(), view.RawPoint(), PickTolerance(view), filter, data);
        } else if (given) {
            target = highlight.Candidate();
        }
        if (target != highlight.Candidate() || (single && given)) highlight.Remove();

        if (result == PointResult::Moved) {
            highlight.Show(target, true);
            continue;
        }
        if (result == PointResult::Reprompt || (given && !target)) continue;
        if (!given) break;

        // The window must show the whole toggled look before the entity takes it for good.
        if (!single) highlight.Show(target, false);
        if (target->IsSelected()) {
            document.Deselect(target);
            if (picks) picks->erase(target);
        } else {
            document.Select(target);
            if (picks) (*picks)[target] = point;
        }
        // It stays the candidate: a tap on the same raw point brings no move, and must still
        // act on it.
        highlight.Settle();
        if (single) break;
    }
    highlight.Remove();
    CInputEngine::SetWindowRequested(view, false);
    CInputEngine::SetCursorStyle(view, kCursorCrosshair);
    CInputEngine::SetWindowAllowed(view, false);
    return result;
}

}  // namespace

PointResult SelectObjects(CVelmarCADView& view, unsigned promptId, const CSelectOptions& options) {
    return RunSelection(view, promptId, false, options);
}

PointResult SelectOneObject(CVelmarCADView& view, unsigned promptId, CDrawEntity*& out,
                            const CSelectOptions& options) {
    out = nullptr;
    const PointResult result = RunSelection(view, promptId, true, options);
    if (result == PointResult::PointGiven) {
        CVelmarCADDoc& document = view.Document();
        if (const CEntityNode* head = document.Selection().Head()) out = head->entity;
        document.DeselectAll();
    }
    return result;
}
