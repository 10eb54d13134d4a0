// The pointer's snaps: grid snap ties, the aperture square, ties to the earlier entity, the
// intersection search around the object-snapped point, the switch commands, and the index's
// searches against a pass over every entity on random drawings that change.
#include "commands/snapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "commands/command_scope.h"
#include "commands/snap_index.h"
#include "commands/velmar_cad_view.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/ellipse_entity.h"
#include "model/geometry.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/limits.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "resources/command_ids.h"
#include "tests/commands/view_test_doubles.h"

namespace {

// A view of 100 x 100 units over a client of 103 x 103 pixels: one unit per pixel, so the
// aperture tolerance a is the half size (10) and r = 10·√2.
constexpr CDeviceRect kClient{0, 0, 103, 103};
constexpr double kA = 10.0;

// The brute force of the searches, straight from their rules: every visible entity, and for
// intersections every later visible entity, in list order.
bool InSquare(const CDrawPoint& q, const CDrawPoint& p, double a) {
    return std::fabs(q.x - p.x) <= a && std::fabs(q.y - p.y) <= a;
}

double BruteObjects(const CEntityList& entities, CDrawPoint& p, double a) {
    double best = a * std::sqrt(2.0);
    CDrawPoint result = p;
    for (const CDrawEntity* e : entities) {
        if (!e->IsVisible()) continue;
        CDrawPoint key;
        const double d = e->NearestKeyPoint(p, key);
        if (InSquare(key, p, a) && d < best) best = d, result = key;
    }
    p = result;
    return best;
}

double BruteIntersections(const CEntityList& entities, CDrawPoint& p, double a) {
    double best = a * std::sqrt(2.0);
    CDrawPoint result = p;
    for (CEntityNode* e = entities.Head(); e != nullptr; e = e->next) {
        if (!e->entity->IsVisible()) continue;
        CPointList points;
        e->entity->SelfIntersect(points);
        for (CEntityNode* f = e->next; f != nullptr; f = f->next)
            if (f->entity->IsVisible()) e->entity->Intersect(*f->entity, points);
        for (const CDrawPoint& q : points)
            if (InSquare(q, p, a) && Distance(p, q) < best) best = Distance(p, q), result = q;
    }
    p = result;
    return best;
}

// The drawing stands in the view fixture; only the switch commands' tests show the view.
class SnappingTest : public CViewTest {
protected:
    SnappingTest() : CViewTest(kClient.right, kClient.bottom) { NewDrawing(); }

    // An empty drawing with the test's view, grid snap off, and a layer that is off.
    void NewDrawing() {
        document.DeleteContents();
        document.OnNewDocument();
        CDrawingSettings& settings = document.Settings();
        settings.viewOrigin = {-50, -50};
        settings.viewSize = {100, 100};
        settings.snapOn = false;
        offLayer = new CLayer(u"OFF", CLayer::flagOff, settings.layer->linetype, 1, 0);
        document.Layers().Add(offLayer);
    }

    // The pointer on the pixel of a world point with whole coordinates.
    static CSnapInput At(const CDrawPoint& world, int style = 0) {
        CSnapInput input;
        input.cursorPosition = {static_cast<int32_t>(world.x + 51),
                                static_cast<int32_t>(51 - world.y)};
        input.cursorStyle = style;
        input.client = kClient;
        return input;
    }
    CLineEntity* Line(double x1, double y1, double x2, double y2) {
        auto* line = new CLineEntity(x1, y1, x2, y2, document.Settings());
        document.Add(line);
        return line;
    }
    void Switches(bool objectSnap, bool intersectionSnap) {
        document.Settings().objectSnapOn = objectSnap;
        document.Settings().intersectionSnapOn = intersectionSnap;
    }

    CLayer* offLayer = nullptr;
    CSnapper snapper{document};
};

TEST_F(SnappingTest, PointerMapsToTheWorldAndTheApertureFollowsTheLargerScale) {
    EXPECT_EQ(snapper.Snap(At({0, 0})).rawPoint, CDrawPoint(0, 0));
    EXPECT_EQ(snapper.Snap(At({-37, 12})).rawPoint, CDrawPoint(-37, 12));
    EXPECT_DOUBLE_EQ(snapper.Aperture(At({0, 0})), kA);
    // A view twice as high as wide: the vertical scale decides.
    document.Settings().viewSize = {100, 200};
    CSnapInput high = At({0, 0});
    high.apertureHalf = kApertureHalfSizeHigh;
    EXPECT_DOUBLE_EQ(snapper.Aperture(high), 20 * 2.0);
}

TEST_F(SnappingTest, GridSnapTakesTheNearestStepAndHalfStepsTowardsZero) {
    document.Settings().snapOn = true;
    document.Settings().snapStep = 10;
    struct Case {
        double world, snapped;
    };
    for (const Case c : {Case{25, 20}, Case{-25, -20}, Case{-26, -30}, Case{26, 30}, Case{24, 20},
                         Case{-4, 0}, Case{5, 0}}) {
        SCOPED_TRACE(c.world);
        const CSnapResult result = snapper.Snap(At({c.world, -c.world}));
        EXPECT_EQ(result.rawPoint, CDrawPoint(c.snapped, -c.snapped));
        EXPECT_EQ(result.cursorPoint, result.rawPoint);
    }
}

TEST_F(SnappingTest, KeyPointOnTheSquaresEdgeCountsAndBeyondItNot) {
    Switches(true, false);
    // Horizontal lines whose start is the key point nearest the pointer at (0, 0); their
    // midpoints and other ends lie far away.
    struct Case {
        CDrawPoint key;
        bool taken;
    };
    for (const Case c : {Case{{kA, 0}, true}, Case{{0, -kA}, true}, Case{{-kA, 3}, true},
                         Case{{kA, kA}, false},  // at r exactly: not below the best
                         Case{{kA + 0.5, 0}, false}, Case{{2, -kA - 0.25}, false}}) {
        SCOPED_TRACE(testing::Message() << c.key.x << ", " << c.key.y);
        NewDrawing();
        Switches(true, false);
        Line(c.key.x, c.key.y, c.key.x + (c.key.x < 0 ? -400 : 400), c.key.y);
        CDrawPoint p{0, 0};
        const double d = snapper.SnapToObjects(p, kA);
        EXPECT_EQ(p, c.taken ? c.key : CDrawPoint(0, 0));
        EXPECT_DOUBLE_EQ(d, c.taken ? Distance({0, 0}, c.key) : kA * std::sqrt(2.0));
        EXPECT_EQ(snapper.Snap(At({0, 0})).cursorPoint, p);
    }
}

TEST_F(SnappingTest, EqualDistancesGoToTheEarlierEntity) {
    Switches(true, true);
    // Key points (3, 0) and (-3, 0), both 3 from the pointer; then a crossing pair of lines
    // at (0, 4) and another at (0, -4): intersections tie too.
    Line(3, 0, 300, 0);
    Line(-3, 0, -300, 0);
    EXPECT_EQ(snapper.Snap(At({0, 0})).cursorPoint, CDrawPoint(3, 0));
    document.Entities().Head()->entity->SetErased(true);
    document.Entities().NoteChange();
    EXPECT_EQ(snapper.Snap(At({0, 0})).cursorPoint, CDrawPoint(-3, 0));

    NewDrawing();
    Switches(false, true);
    Line(-200, 4, 300, 4);
    Line(-200, -4, 300, -4);
    Line(0, -300, 0, 200);
    CDrawPoint p{0, 0};
    EXPECT_DOUBLE_EQ(snapper.SnapToIntersections(p, kA), 4.0);
    EXPECT_EQ(p, CDrawPoint(0, 4));
}

TEST_F(SnappingTest, IntersectionSearchIsCentredOnTheObjectSnappedPoint) {
    // The key point K = (8, 0) (a vertical line's upper end) is 8 from the pointer at (0, 0);
    // two long lines cross at X, their key points far away.
    struct Case {
        const char* what;
        bool objectSnap;
        CDrawPoint crossing;
        CDrawPoint cursor;
    };
    const Case cases[] = {
        // Outside the pointer's square but inside K's, and nearer K than K is to the pointer.
        {"nearer K, beyond the pointer's aperture", true, {13, 3}, {13, 3}},
        // Inside K's square, but farther from K than K from the pointer: K stays.
        {"farther from K than K from the pointer", true, {17, 0}, {8, 0}},
        // Object snap off: the search runs around the pointer and anything found wins.
        {"object snap off, inside the pointer's square", false, {7, 6}, {7, 6}},
        {"object snap off, outside the pointer's square", false, {13, 3}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDrawing();
        Switches(c.objectSnap, true);
        Line(8, 0, 8, -400);
        Line(c.crossing.x, -300, c.crossing.x, 700);
        Line(-300, c.crossing.y, 700, c.crossing.y);
        EXPECT_EQ(snapper.Snap(At({0, 0})).cursorPoint, c.cursor);
    }
}

TEST_F(SnappingTest, WithoutAKeyPointTheIntersectionSearchRunsAroundTheRawPoint) {
    Switches(true, true);
    Line(6, -300, 6, 700);
    Line(-300, 5, 700, 5);
    CDrawPoint p{0, 0};
    // Nothing for object snap: the search radius, and the point unchanged.
    EXPECT_DOUBLE_EQ(snapper.SnapToObjects(p, kA), kA * std::sqrt(2.0));
    EXPECT_EQ(p, CDrawPoint(0, 0));
    const CSnapResult result = snapper.Snap(At({0, 0}));
    EXPECT_EQ(result.cursorPoint, CDrawPoint(6, 5));
    EXPECT_EQ(result.rawPoint, CDrawPoint(0, 0));
    // Selection takes neither snap.
    EXPECT_EQ(snapper.Snap(At({0, 0}, kCursorPickBox)).cursorPoint, CDrawPoint(0, 0));
}

TEST_F(SnappingTest, ArcCentreOutsideTheArcIsStillFound) {
    // A short arc far from its centre, alone and as a reference's child: the index must not
    // drop it because its extents miss the pointer.
    Switches(true, false);
    document.Add(new CArcEntity({0, 0}, 40, 0.1, 0.2, document.Settings()));
    auto* reference = new CInsertEntity();
    reference->layer = document.Settings().layer;
    reference->children.AddTail(new CArcEntity({1, 1}, 30, 2.0, 2.1, document.Settings()));
    document.Add(reference);
    EXPECT_EQ(snapper.Snap(At({0, 0})).cursorPoint, CDrawPoint(0, 0));
    EXPECT_EQ(snapper.Snap(At({2, 2})).cursorPoint, CDrawPoint(1, 1));
}

// Random drawings of lines, arcs, ellipses, circles and references on a coarse grid, so that
// key points and intersections coincide and tie often.
void AddRandomEntity(CVelmarCADDoc& document, std::mt19937& random, CLayer* offLayer) {
    std::uniform_int_distribution<int> coordinate(-40, 40);
    std::uniform_int_distribution<int> size(1, 30);
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_real_distribution<double> angle(0, 6.2);
    const CDrawingSettings& settings = document.Settings();
    const auto point = [&] { return CDrawPoint(coordinate(random), coordinate(random)); };
    std::unique_ptr<CDrawEntity> entity;
    switch (kind(random)) {
        case 0:
        case 1:
            entity = std::make_unique<CLineEntity>(point(), point(), settings);
            break;
        case 2:
            entity = std::make_unique<CCircleEntity>(point(), size(random), settings);
            break;
        case 3:
            entity = std::make_unique<CArcEntity>(point(), size(random), angle(random),
                                                  angle(random), settings);
            break;
        case 4: {
            const CDrawPoint centre = point();
            entity = std::make_unique<CEllipseEntity>(centre, centre + CDrawPoint(size(random), 0),
                                                      centre + CDrawPoint(0, 3), 0.0, angle(random),
                                                      settings);
            break;
        }
        default: {
            auto reference = std::make_unique<CInsertEntity>();
            reference->layer = settings.layer;
            reference->children.AddTail(new CLineEntity(point(), point(), settings));
            reference->children.AddTail(
                new CArcEntity(point(), size(random), angle(random), angle(random), settings));
            entity = std::move(reference);
            break;
        }
    }
    // Some invisible: erased, or on a layer that is off.
    const int fate = std::uniform_int_distribution<int>(0, 9)(random);
    if (fate == 0) entity->SetErased(true);
    if (fate == 1) entity->layer = offLayer;
    document.Add(std::move(entity));
}

class SnapIndexTest : public SnappingTest {
protected:
    // Both searches against the brute force at points near the drawing's points; returns how
    // many found something, so that a run that never hits cannot pass unnoticed.
    int CompareSearches(std::mt19937& random, int queries) {
        std::uniform_real_distribution<double> coordinate(-45, 45);
        std::uniform_int_distribution<int> aperture(0, 2);
        int hits = 0;
        for (int i = 0; i < queries; ++i) {
            // Whole and half coordinates meet the grid's points and the squares' edges.
            const CDrawPoint p(std::round(coordinate(random) * 2) / 2,
                               std::round(coordinate(random) * 2) / 2);
            const double a = (const double[]){0.5, 2.0, 5.0}[aperture(random)];
            SCOPED_TRACE(testing::Message() << "query " << i << " at " << p.x << ", " << p.y);
            CDrawPoint fast = p, brute = p;
            const double fastD = snapper.SnapToObjects(fast, a);
            EXPECT_EQ(fastD, BruteObjects(document.Entities(), brute, a));
            EXPECT_EQ(fast, brute);
            hits += fast != p;
            fast = brute = p;
            const double fastI = snapper.SnapToIntersections(fast, a);
            EXPECT_EQ(fastI, BruteIntersections(document.Entities(), brute, a));
            EXPECT_EQ(fast, brute);
            hits += fast != p;
            if (i % 3 == 0) hits += CompareSnap(random, {std::round(p.x), std::round(p.y)});
        }
        return hits;
    }

    // The whole pointer move against the brute force searches in the order of the snaps,
    // with random switches and aperture; true when the cursor point left the raw point.
    bool CompareSnap(std::mt19937& random, const CDrawPoint& pointer) {
        const int switches = std::uniform_int_distribution<int>(1, 3)(random);
        Switches((switches & 1) != 0, (switches & 2) != 0);
        CSnapInput input = At(pointer);
        input.apertureHalf = std::uniform_int_distribution<int>(1, 6)(random);
        const double a = input.apertureHalf;
        CDrawPoint centre = pointer, cursor = pointer;
        double v = kFloatMax;
        if (switches & 1) {
            v = BruteObjects(document.Entities(), centre, a);
            cursor = centre;
        }
        if (switches & 2) {
            CDrawPoint crossing = centre;
            if (BruteIntersections(document.Entities(), crossing, a) < v) cursor = crossing;
        }
        const CSnapResult result = snapper.Snap(input);
        EXPECT_EQ(result.rawPoint, pointer);
        EXPECT_EQ(result.cursorPoint, cursor) << "switches " << switches << ", a " << a;
        return cursor != pointer;
    }
};

TEST_F(SnapIndexTest, FastSearchesEqualTheBruteForceOnRandomDrawings) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        NewDrawing();
        for (int i = 0; i < 100; ++i) AddRandomEntity(document, random, offLayer);
        EXPECT_GT(CompareSearches(random, 200), 100);
    }
}

TEST_F(SnapIndexTest, EntitiesWithoutAFiniteBoxAreAlwaysVisited) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e308;
    Line(nan, 0, 5, 5);
    Line(-huge, 3, huge, 3);  // its box is wider than a double holds
    Line(2, -300, 2, 400);
    document.Add(
        new CCircleEntity({0, 0}, std::numeric_limits<double>::infinity(), document.Settings()));
    auto* empty = new CInsertEntity();
    empty->layer = document.Settings().layer;
    document.Add(empty);
    snapper.Snap(At({0, 0}));
    for (const CDrawPoint p : {CDrawPoint(0, 0), CDrawPoint(2, 3), CDrawPoint(5, 5)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        CDrawPoint fast = p, brute = p;
        EXPECT_EQ(snapper.SnapToObjects(fast, 4), BruteObjects(document.Entities(), brute, 4));
        EXPECT_EQ(fast, brute);
        fast = brute = p;
        EXPECT_EQ(snapper.SnapToIntersections(fast, 4),
                  BruteIntersections(document.Entities(), brute, 4));
        EXPECT_EQ(fast, brute);
    }
    CDrawPoint crossing{1, 2};
    snapper.SnapToIntersections(crossing, 4);
    EXPECT_EQ(crossing, CDrawPoint(2, 3));
}

TEST_F(SnapIndexTest, IndexFollowsEveryChangeOfTheDrawing) {
    std::mt19937 random(7);
    document.BeginUndoStep();
    for (int i = 0; i < 60; ++i) AddRandomEntity(document, random, offLayer);
    document.EndUndoStep();
    CompareSearches(random, 20);  // the index is made over the drawing as it is now

    struct Change {
        const char* what;
        void (*apply)(CVelmarCADDoc&, std::mt19937&, CLayer*);
    };
    const Change changes[] = {
        {"added",
         [](CVelmarCADDoc& doc, std::mt19937& r, CLayer* off) {
             doc.BeginUndoStep();
             for (int i = 0; i < 20; ++i) AddRandomEntity(doc, r, off);
             doc.EndUndoStep();
         }},
        {"undone", [](CVelmarCADDoc& doc, std::mt19937&, CLayer*) { doc.Undo(); }},
        {"redone", [](CVelmarCADDoc& doc, std::mt19937&, CLayer*) { doc.Redo(); }},
        {"modified in place",
         [](CVelmarCADDoc& doc, std::mt19937&, CLayer*) {
             doc.BeginUndoStep();
             for (CDrawEntity* entity : doc.Entities()) {
                 doc.Modify(entity);
                 entity->Translate({3, -2});
             }
             doc.SetDrawingModified(true);
             doc.EndUndoStep();
         }},
        {"modification undone", [](CVelmarCADDoc& doc, std::mt19937&, CLayer*) { doc.Undo(); }},
        {"brought to front",
         [](CVelmarCADDoc& doc, std::mt19937&, CLayer*) {
             int i = 0;
             for (CDrawEntity* entity : doc.Entities())
                 if (i++ % 3 == 0 && !entity->IsErased()) doc.Select(entity);
             doc.BeginUndoStep();
             doc.BringToFront();
             doc.EndUndoStep();
         }},
        {"erased",
         [](CVelmarCADDoc& doc, std::mt19937&, CLayer*) {
             doc.BeginUndoStep();
             int i = 0;
             for (CDrawEntity* entity : doc.Entities())
                 if (i++ % 4 == 1 && entity->IsVisible()) doc.Erase(entity, true);
             doc.EndUndoStep();
         }},
        // The next step discards the last: the erased entities and the placeholders go.
        {"erased for good",
         [](CVelmarCADDoc& doc, std::mt19937& r, CLayer* off) {
             doc.BeginUndoStep();
             AddRandomEntity(doc, r, off);
             doc.EndUndoStep();
         }},
        {"new drawing",
         [](CVelmarCADDoc& doc, std::mt19937& r, CLayer*) {
             doc.DeleteContents();
             doc.OnNewDocument();
             doc.Settings().snapOn = false;
             doc.Settings().viewOrigin = {-50, -50};
             doc.Settings().viewSize = {100, 100};
             for (int i = 0; i < 40; ++i) AddRandomEntity(doc, r, doc.Settings().layer);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(document, random, offLayer);
        EXPECT_GT(CompareSearches(random, 60), 15);
    }
}

// An index kept up by the entities appended to it answers every query as one made afresh over
// the same list, also when appends follow an edit that leaves the count where it was.
TEST_F(SnapIndexTest, IndexGrownByAppendsAnswersAsOneMadeAfresh) {
    using Step = void (*)(CVelmarCADDoc&, std::mt19937&, CLayer*);
    const Step addOne = [](CVelmarCADDoc& doc, std::mt19937& r, CLayer* off) {
        AddRandomEntity(doc, r, off);
    };
    const Step addUnbounded = [](CVelmarCADDoc& doc, std::mt19937&, CLayer*) {
        doc.Add(new CLineEntity({std::numeric_limits<double>::quiet_NaN(), 0}, {5, 5},
                                doc.Settings()));
    };
    // More than the short list beside the tree holds, so the tree is packed again.
    const Step addMany = [](CVelmarCADDoc& doc, std::mt19937& r, CLayer* off) {
        for (int i = 0; i < 2500; ++i) AddRandomEntity(doc, r, off);
    };
    const Step moveFirst = [](CVelmarCADDoc& doc, std::mt19937&, CLayer*) {
        CDrawEntity* entity = doc.Entities().Head()->entity;
        doc.Modify(entity);
        entity->Translate({7, 7});
    };
    const Step undoAndAdd = [](CVelmarCADDoc& doc, std::mt19937& r, CLayer* off) {
        doc.BeginUndoStep();
        AddRandomEntity(doc, r, off);
        doc.EndUndoStep();
        doc.Undo();
        AddRandomEntity(doc, r, off);
    };
    struct Case {
        const char* what;
        int start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one at a time onto an empty drawing", 0, std::vector<Step>(30, addOne)},
        {"one at a time onto a drawing", 300, std::vector<Step>(10, addOne)},
        {"without boxes among them", 200, {addOne, addUnbounded, addOne, addUnbounded}},
        {"past the short list", 100, {addMany, addOne, addMany, addOne}},
        {"after an edit in place", 200, {addOne, moveFirst, addOne, moveFirst}},
        {"after an undone append", 200, {addOne, undoAndAdd, addOne}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 random(11);
        NewDrawing();
        for (int i = 0; i < c.start; ++i) AddRandomEntity(document, random, offLayer);
        CSnapIndex grown;
        grown.Sync(document.Entities());
        int found = 0;
        for (size_t step = 0; step < c.steps.size(); ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            c.steps[step](document, random, offLayer);
            grown.Sync(document.Entities());
            CSnapIndex fresh;
            fresh.Sync(document.Entities());
            std::uniform_real_distribution<double> coordinate(-45, 45);
            std::uniform_real_distribution<double> half(0, 6);
            std::vector<CSnapCandidate> fromGrown, fromFresh;
            // The first query takes every entity, so each box is compared.
            for (int q = 0; q < 40; ++q) {
                const CDrawPoint p(coordinate(random), coordinate(random));
                const double a = q == 0 ? 1e6 : half(random);
                const CDrawBox box{p - CDrawPoint(a, a), p + CDrawPoint(a, a)};
                grown.Query(box, fromGrown);
                fresh.Query(box, fromFresh);
                ASSERT_EQ(fromGrown.size(), fromFresh.size()) << "query " << q;
                for (size_t i = 0; i < fromGrown.size(); ++i) {
                    EXPECT_EQ(fromGrown[i].entity, fromFresh[i].entity) << "query " << q;
                    EXPECT_EQ(fromGrown[i].box, fromFresh[i].box) << "query " << q;
                }
                found += !fromFresh.empty();
            }
        }
        EXPECT_GT(found, 0);
    }
}

class SnapToggleTest : public SnappingTest {
protected:
    SnapToggleTest() { ShowView(); }
};

bool& SwitchOf(CDrawingSettings& settings, unsigned id) {
    return id == ID_VIEW_GRID     ? settings.gridOn
           : id == ID_SNAP_GRID   ? settings.snapOn
           : id == ID_SNAP_OBJECT ? settings.objectSnapOn
                                  : settings.intersectionSnapOn;
}

TEST_F(SnapToggleTest, EachSwitchIsOneUndoStepAndOnlyTheGridOnesMarkTheDrawing) {
    struct Case {
        unsigned id;
        bool marksModified;
    };
    for (const Case c : {Case{ID_VIEW_GRID, true}, Case{ID_SNAP_GRID, true},
                         Case{ID_SNAP_OBJECT, false}, Case{ID_SNAP_INTERSECTION, false}}) {
        SCOPED_TRACE(c.id);
        document.SetModifiedFlag(false);
        frame.calls.clear();
        window.invalidated = 0;
        const bool before = SwitchOf(document.Settings(), c.id);
        ASSERT_TRUE(RunSnapToggle(*view, c.id));
        EXPECT_EQ(SwitchOf(document.Settings(), c.id), !before);
        const std::string id = std::to_string(c.id);
        EXPECT_EQ(frame.calls,
                  (std::vector<std::string>{"remember " + id, "state " + id + " code 130 pressed " +
                                                                  (before ? "0" : "1")}));
        EXPECT_EQ(document.IsModified(), c.marksModified);
        EXPECT_EQ(window.invalidated > 0, c.marksModified);
        ASSERT_EQ(document.Journal().step().size(), 1u);
        EXPECT_TRUE(std::holds_alternative<CSettingsChanged>(document.Journal().step()[0]));
        // Undo restores the switch and its button.
        frame.calls.clear();
        document.Undo();
        EXPECT_EQ(SwitchOf(document.Settings(), c.id), before);
        EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(),
                            "state " + id + " code 130 pressed " + (before ? "1" : "0")),
                  frame.calls.end());
    }
    EXPECT_FALSE(RunSnapToggle(*view, ID_SNAP_GRID + 1));
}

TEST_F(SnapToggleTest, DuringACommandTheSwitchJoinsItsStepAndTheNextMoveUsesIt) {
    document.BeginUndoStep();
    Line(6, -300, 6, 700);
    Line(-300, 5, 700, 5);
    document.EndUndoStep();
    document.SetModifiedFlag(false);
    const CCommandScope running(*view, ID_SNAP_GRID + 1000);
    frame.calls.clear();
    view->UpdateCursor(true, At({0, 0}).cursorPosition);
    EXPECT_EQ(view->CursorPoint(), CDrawPoint(0, 0));
    ASSERT_TRUE(RunSnapToggle(*view, ID_SNAP_INTERSECTION));
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"state " + std::to_string(ID_SNAP_INTERSECTION) +
                                        " code 130 pressed 1"}));
    EXPECT_EQ(document.Journal().done(), 1u);
    ASSERT_EQ(document.Journal().step().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<CSettingsChanged>(document.Journal().step()[0]));
    view->UpdateCursor(false);
    view->UpdateCursor(true, At({0, 0}).cursorPosition);
    EXPECT_EQ(view->RawPoint(), CDrawPoint(0, 0));
    EXPECT_EQ(view->CursorPoint(), CDrawPoint(6, 5));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(SnapToggleTest, SyncSendsTheFourStatesInOrder) {
    CDrawingSettings& settings = document.Settings();
    settings.gridOn = true;
    settings.snapOn = false;
    settings.objectSnapOn = false;
    settings.intersectionSnapOn = true;
    frame.calls.clear();
    SyncSnapButtons(*view);
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{
                  "state 32776 code 130 pressed 1", "state 32777 code 130 pressed 0",
                  "state 32823 code 130 pressed 1", "state 32822 code 130 pressed 0"}));
}

}  // namespace
