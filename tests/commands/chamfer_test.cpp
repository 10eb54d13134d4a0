// Chamfer: the corner of every kind of pair (crossing lines, lines that do not reach, distances
// of 0, Trim off, the refusals, polylines given the bevel and joined) and its exact undo; the
// pieces chosen and the entities the filter takes; the options dialog's checks; and the command
// end to end: the first pick point kept, the first line marked while the second is picked,
// Trim kept from run to run, one undo step giving back the saved bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "commands/chamfer_corner.h"
#include "commands/chamfer_options_dialog.h"
#include "commands/velmar_cad_view.h"
#include "model/arc_segment.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"

namespace {

using Points = std::vector<CDrawPoint>;

// A line (two points) or an open polyline of line segments through its points.
struct CPath {
    // Decides what AddPath builds: one CLineEntity, or a CPolylineEntity with a segment between
    // each two neighbouring points.
    bool polyline;
    // A line reads only points[0] and points[1]; a polyline of n points has n - 1 segments, so it
    // needs at least two points to have any.
    Points points;
};

CPath Line(CDrawPoint a, CDrawPoint b) {
    return {false, {a, b}};
}
CPath Poly(Points points) {
    return {true, std::move(points)};
}

// Builds the entity with the document's own settings and returns it as the document holds it, so a
// test can go on reading it after the chamfer. The width goes to both ends of each polyline
// segment and is ignored for a plain line. No undo step is opened here; a test that will undo puts
// the calls between BeginUndoStep and EndUndoStep.
CDrawEntity* AddPath(CVelmarCADDoc& document, const CPath& path, double width = 0) {
    const CDrawingSettings& settings = document.Settings();
    if (!path.polyline) {
        return document.Add(new CLineEntity(path.points[0], path.points[1], settings))->entity;
    }
    auto* polyline = new CPolylineEntity(settings);
    for (size_t i = 1; i < path.points.size(); ++i) {
        // Each segment starts at the very point the one before ended at, so Paths finds no gap in
        // an untouched polyline.
        auto segment = std::make_unique<CLineSegment>(path.points[i - 1], path.points[i], settings);
        segment->startWidth = segment->endWidth = width;
        polyline->AddSegment(std::move(segment), true);
    }
    return document.Add(polyline)->entity;
}

// The live entities as paths; a polyline whose segments do not follow on is marked by a
// point at infinity.
std::vector<CPath> Paths(const CVelmarCADDoc& document) {
    // The paths come out in the document's order, which the expected lists must follow. Entities
    // that are neither polylines nor lines are left out.
    std::vector<CPath> paths;
    for (const CDrawEntity* entity : document.Entities()) {
        // Erased entities are still in the list. Without this skip a second polyline taken into
        // the first would show up beside the joined result.
        if (entity->IsErased()) continue;
        if (const CPolylineEntity* polyline = entity->AsPolyline()) {
            CPath path{true, {}};
            for (const CDrawEntity* child : polyline->children) {
                const CLineEntity* line = child->AsLine();
                // An arc among the children leaves one marker point, and a line after it adds
                // another, since its start cannot equal the marker. The point count then differs
                // from that of a connected path of lines.
                if (!line) {
                    path.points.push_back({1e300, 1e300});
                    continue;
                }
                // Only the first segment gives its start; later ones add their end alone, so three
                // joined segments read back as four points.
                if (path.points.empty()) path.points.push_back(line->start);
                if (line->start != path.points.back()) path.points.push_back({1e300, 1e300});
                path.points.push_back(line->end);
            }
            paths.push_back(path);
        } else if (const CLineEntity* line = entity->AsLine()) {
            paths.push_back(Line(line->start, line->end));
        }
    }
    return paths;
}

// Text for failure messages only. std::to_string prints six decimals, so two points that differ by
// 1e-8 fail in SamePaths and still look alike here.
std::string Describe(const std::vector<CPath>& paths) {
    std::string text;
    for (const CPath& path : paths) {
        text += path.polyline ? "polyline" : "line";
        for (const CDrawPoint& p : path.points) {
            text += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        }
        text += "; ";
    }
    return text;
}

// Order counts, both of the paths and of the points in each, so the same polyline run backwards is
// a different path. Points may differ by up to 1e-9, because cut points are computed; kind and
// point count must match exactly.
bool SamePaths(const std::vector<CPath>& a, const std::vector<CPath>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].polyline != b[i].polyline || a[i].points.size() != b[i].points.size()) return false;
        for (size_t k = 0; k < a[i].points.size(); ++k) {
            if (Distance(a[i].points[k], b[i].points[k]) > 1e-9) return false;
        }
    }
    return true;
}

// One pair of lines, how it is picked and cut, and what must come out. The picks carry meaning: on
// a plain line the pick says which side of a crossing stays, on a polyline which end is worked on.
struct CCornerCase {
    const char* name;
    CPath first;
    CDrawPoint firstPick;
    CPath second;
    CDrawPoint secondPick;
    // Measured from the corner along the first line; secondDistance does the same along the
    // second.
    double firstDistance;
    double secondDistance;
    bool trim;
    // With any value but none the test never applies the cut, and the drawing must still match the
    // paths it started with.
    ChamferFault fault;
    // The drawing after the chamfer (unchanged on a fault).
    std::vector<CPath> after;
};

// GoogleTest finds this overload through the argument's type and uses it when it prints a
// parameter, so a failure shows the case's name instead of raw bytes.
void PrintTo(const CCornerCase& c, std::ostream* os) {
    *os << c.name;
}

// Crosses kUpright at (70, 50). Picked at (30, 50) with a distance of 10, the left part stays and
// is cut at 70 - 10 = 60; picked at (110, 50), the right part stays from 80. The left part is 50
// long, so a distance of 50 would leave nothing of it and is refused.
const CPath kAcross = Line({20, 50}, {120, 50});
// Picked at (70, 90) it keeps the part from the corner to (70, 100); a distance of 10 starts that
// part at y = 60.
const CPath kUpright = Line({70, 0}, {70, 100});
// Stops 20 before its corner with kBelowRight at (80, 50). A distance of 5 puts the cut at x = 75,
// so the line grows from 60 to 75. A distance of 70 puts it at x = 10, past the far end at 20:
// refused with Trim, while without Trim the bevel simply starts there.
const CPath kShort = Line({20, 50}, {60, 50});
// Begins 10 away from the corner (80, 50), so a distance of 4 moves its start from y = 60 to y =
// 54.
const CPath kBelowRight = Line({80, 60}, {80, 90});
// Its last segment runs along x = 100 and meets the line of kTail at (100, 250), 20 past its end.
// A distance of 5 therefore lengthens that segment from y = 230 to y = 245.
const CPath kHook = Poly({{20, 150}, {100, 150}, {100, 230}});
// Runs away from the corner (100, 250), so it can follow kHook without being turned round. A
// distance of 5 moves its start from x = 60 to x = 95.
const CPath kTail = Line({60, 250}, {20, 250});

// The bevel comes last where it is a line of its own. In the case of lines meeting past the
// drawable range, the second drops 1e-14 over a length of 100, so they would meet only near x =
// 1e16. Where the crossing (50, 100) lies inside a polyline's segment, the shared end (100, 100)
// has to stay, so the cut is at x = 55 although the pick was at x = 10. In the refused case with
// the corner at (80, 100), the end nearer to it is the shared (60, 100), which may not move.
const CCornerCase kCornerCases[] = {
    {"crossing lines keep the sides they were picked on", kAcross, {30, 50}, kUpright, {70, 90},
     10, 10, true, ChamferFault::none,
     {Line({20, 50}, {60, 50}), Line({70, 60}, {70, 100}), Line({60, 50}, {70, 60})}},
    {"picked on the other sides, the other sides stay", kAcross, {110, 50}, kUpright, {70, 10},
     10, 10, true, ChamferFault::none,
     {Line({80, 50}, {120, 50}), Line({70, 0}, {70, 40}), Line({80, 50}, {70, 40})}},
    {"lines that do not reach are extended at their nearer ends", kShort, {30, 50}, kBelowRight,
     {80, 80}, 5, 4, true, ChamferFault::none,
     {Line({20, 50}, {75, 50}), Line({80, 54}, {80, 90}), Line({75, 50}, {80, 54})}},
    {"distances of 0 meet at the corner on the picked sides without a bevel", kAcross, {100, 50},
     kUpright, {70, 20}, 0, 0, true, ChamferFault::none,
     {Line({70, 50}, {120, 50}), Line({70, 0}, {70, 50})}},
    {"Trim off keeps the lines and adds only the bevel", kAcross, {30, 50}, kUpright, {70, 90},
     10, 20, false, ChamferFault::none,
     {kAcross, kUpright, Line({60, 50}, {70, 70})}},
    {"Trim off does not test the distance", kShort, {30, 50}, kBelowRight, {80, 80}, 70, 10,
     false, ChamferFault::none, {kShort, kBelowRight, Line({10, 50}, {80, 60})}},
    {"a bevel past the drawable range is too large even without Trim",
     Line({100, 50}, {140, 50}), {120, 50}, kBelowRight, {80, 80}, 1e15, 10, false,
     ChamferFault::tooLarge, {Line({100, 50}, {140, 50}), kBelowRight}},
    {"a distance past the end that stays is too large", kShort, {30, 50}, kBelowRight, {80, 80},
     70, 10, true, ChamferFault::tooLarge, {kShort, kBelowRight}},
    {"a distance equal to the length that stays is too large", kAcross, {30, 50}, kUpright,
     {70, 90}, 50, 10, true, ChamferFault::tooLarge, {kAcross, kUpright}},
    {"parallel lines have no corner", kAcross, {30, 50}, Line({20, 80}, {120, 80}), {30, 80}, 5,
     5, true, ChamferFault::parallel, {kAcross, Line({20, 80}, {120, 80})}},
    {"collinear lines that touch have no corner", kShort, {30, 50}, Line({60, 50}, {120, 50}),
     {100, 50}, 0, 0, true, ChamferFault::parallel, {kShort, Line({60, 50}, {120, 50})}},
    {"a line without length has no direction", kAcross, {30, 50}, Line({70, 70}, {70, 70}),
     {70, 70}, 0, 0, true, ChamferFault::parallel, {kAcross, Line({70, 70}, {70, 70})}},
    {"lines that meet past the drawable range count as parallel", Line({0, 0}, {100, 0}),
     {50, 0}, Line({0, 1}, {100, 1 - 1e-14}), {50, 1}, 1, 1, true, ChamferFault::parallel,
     {Line({0, 0}, {100, 0}), Line({0, 1}, {100, 1 - 1e-14})}},
    {"a line after a polyline's last segment continues its path", kHook, {100, 200}, kTail,
     {40, 250}, 5, 5, true, ChamferFault::none,
     {Poly({{20, 150}, {100, 150}, {100, 245}, {95, 250}, {20, 250}})}},
    {"a line before a polyline's first segment leads into it", Line({20, 20}, {20, 80}),
     {20, 60}, Poly({{40, 0}, {100, 0}, {100, 50}}), {60, 0}, 5, 5, true, ChamferFault::none,
     {Poly({{20, 80}, {20, 5}, {25, 0}, {100, 0}, {100, 50}})}},
    {"a polyline's shared end stays where the crossing lies inside its segment",
     Poly({{0, 100}, {100, 100}, {100, 150}}), {10, 100}, Line({50, 80}, {50, 20}), {50, 30}, 5,
     5, true, ChamferFault::none,
     {Poly({{50, 20}, {50, 95}, {55, 100}, {100, 100}, {100, 150}})}},
    {"a polyline's shared end that would have to move is too large",
     Poly({{40, 100}, {60, 100}, {60, 140}}), {45, 100}, Line({80, 120}, {80, 180}), {80, 170},
     5, 5, true, ChamferFault::tooLarge,
     {Poly({{40, 100}, {60, 100}, {60, 140}}), Line({80, 120}, {80, 180})}},
    {"a polyline starting at the corner is joined after the first", kHook, {100, 200},
     Poly({{60, 250}, {20, 250}, {20, 280}}), {40, 250}, 5, 5, true, ChamferFault::none,
     {Poly({{20, 150}, {100, 150}, {100, 245}, {95, 250}, {20, 250}, {20, 280}})}},
    {"a polyline ending at the corner is joined reversed", kHook, {100, 200},
     Poly({{20, 280}, {20, 250}, {60, 250}}), {40, 250}, 5, 5, true, ChamferFault::none,
     {Poly({{20, 150}, {100, 150}, {100, 245}, {95, 250}, {20, 250}, {20, 280}})}},
    {"a polyline picked at its start takes the second before it",
     Poly({{60, 250}, {20, 250}, {20, 280}}), {40, 250}, kHook, {100, 200}, 5, 5, true,
     ChamferFault::none,
     {Poly({{20, 150}, {100, 150}, {100, 245}, {95, 250}, {20, 250}, {20, 280}})}},
    {"two polylines with distances of 0 join at the corner", kHook, {100, 200},
     Poly({{60, 250}, {20, 250}}), {40, 250}, 0, 0, true, ChamferFault::none,
     {Poly({{20, 150}, {100, 150}, {100, 250}, {20, 250}})}},
    {"Trim off leaves polylines as they are and adds a line", kHook, {100, 200}, kTail,
     {40, 250}, 5, 5, false, ChamferFault::none,
     {kHook, kTail, Line({100, 245}, {95, 250})}},
};

class ChamferCornerTest : public testing::TestWithParam<CCornerCase> {};

// Runs one case through the command's own steps without a view: filter, choice of the pieces,
// computation, application. The drawing is then compared as it stands, after saving and loading,
// and after Undo and Redo.
TEST_P(ChamferCornerTest, TheCornerIsCutAndUndoGivesBackTheSavedBytes) {
    const CCornerCase& c = GetParam();
    CVelmarCADDoc document;
    document.OnNewDocument();
    // The two entities get a step of their own, so that the single Undo further down takes back
    // the chamfer and leaves them.
    document.BeginUndoStep();
    CDrawEntity* firstEntity = AddPath(document, c.first);
    CDrawEntity* secondEntity = AddPath(document, c.second);
    document.EndUndoStep();
    ASSERT_TRUE(IsChamferLine(*firstEntity, nullptr));
    // The second argument is the entity already picked, which the filter must not offer again.
    ASSERT_TRUE(IsChamferLine(*secondEntity, firstEntity));
    const std::vector<uint8_t> before = Save(document);

    const CChamferLine first = ChooseChamferLine(*firstEntity, c.firstPick);
    const CChamferLine second = ChooseChamferLine(*secondEntity, c.secondPick);
    // The computation is handed no document: a fault is known before anything in the drawing has
    // changed.
    const CChamferCut cut = ComputeChamfer(first, c.firstDistance, second, c.secondDistance, c.trim);
    EXPECT_EQ(cut.fault, c.fault);
    if (cut.fault == ChamferFault::none) {
        document.BeginUndoStep();
        ApplyChamfer(document, first, second, cut, c.trim);
        document.EndUndoStep();
    }
    const std::vector<CPath> after = Paths(document);
    EXPECT_TRUE(SamePaths(after, c.after)) << Describe(after);

    // Loading these bytes into a second document shows that the result is also what gets stored,
    // for refused cases as well.
    const std::vector<uint8_t> changed = Save(document);
    CVelmarCADDoc reopened;
    Load(changed, reopened);
    EXPECT_TRUE(SamePaths(Paths(reopened), c.after));
    // After a refusal the latest step is the one that added the lines, and Undo would remove them,
    // so the round trip is made only where a chamfer was applied. Comparing saved bytes covers
    // whatever the file stores, not just the points SamePaths looks at.
    if (cut.fault == ChamferFault::none) {
        document.Undo();
        EXPECT_EQ(Save(document), before);
        document.Redo();
        EXPECT_EQ(Save(document), changed);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, ChamferCornerTest, testing::ValuesIn(kCornerCases),
                         [](const testing::TestParamInfo<CCornerCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so blanks, commas and apostrophes are dropped:
                             // "parallel lines have no corner" becomes
                             // "parallellineshavenocorner". Names must still differ once stripped.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast is needed because std::isalnum is undefined for
                                 // negative values, which a plain char can hold.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

// Widths: the bevel and the line taken in are as wide as the polyline at its end, and a joined
// polyline's first segment gives the joint its start width.
TEST(ChamferPolylines, AddedSegmentsTakeTheWidthAtTheEndAndTheJointTheJoinedWidth) {
    CVelmarCADDoc document;
    document.OnNewDocument();
    // The two widths, 2 here and 0.5 below, differ so that each segment of the result shows which
    // polyline its width came from.
    auto* p1 = static_cast<CPolylineEntity*>(AddPath(document, kHook, 2));
    auto* p2 = static_cast<CPolylineEntity*>(
        AddPath(document, Poly({{60, 250}, {20, 250}, {20, 280}}), 0.5));
    const CChamferLine first = ChooseChamferLine(*p1, {100, 200});
    const CChamferLine second = ChooseChamferLine(*p2, {40, 250});
    const CChamferCut cut = ComputeChamfer(first, 5, second, 5, true);
    ASSERT_EQ(cut.fault, ChamferFault::none);
    ApplyChamfer(document, first, second, cut, true);
    // Erased is not deleted: the pointer can still be read here, while its path now lives on in
    // p1.
    ASSERT_TRUE(p2->IsErased());
    std::vector<std::pair<double, double>> widths;
    for (const CDrawEntity* child : p1->children) {
        widths.emplace_back(child->AsLineSegment()->startWidth, child->AsLineSegment()->endWidth);
    }
    // In path order: the untouched first segment, the cut one ending at (100, 245), the bevel to
    // (95, 250), then the two segments of the second polyline. The bevel alone changes width, from
    // 2 to 0.5.
    const std::vector<std::pair<double, double>> expected = {
        {2, 2}, {2, 2}, {2, 0.5}, {0.5, 0.5}, {0.5, 0.5}};
    EXPECT_EQ(widths, expected);
    // The joints were mitred again: the bevel's start corners meet the cut segment's end.
    const auto* cutSegment = (*std::next(p1->children.begin()))->AsLineSegment();
    const auto* bevel = (*std::next(p1->children.begin(), 2))->AsLineSegment();
    // Corner A at a segment's end falls on corner B at the next one's start, hence the crosswise
    // pairs.
    EXPECT_EQ(cutSegment->endCornerA, bevel->startCornerB);
    EXPECT_EQ(cutSegment->endCornerB, bevel->startCornerA);
}

// Copies of arc segments joined the other way run the other way too.
TEST(ChamferPolylines, AJoinedArcRunsTheWayThePathRuns) {
    const CDrawingSettings settings;
    CPolylineEntity p1(settings);
    p1.AddSegment(std::make_unique<CLineSegment>(CDrawPoint{0, 0}, CDrawPoint{10, 0}, settings),
                  true);
    // This path runs from (30, 0) round the arc to (20, 10) and by a line to (10, 0). Its end, not
    // its start, meets the end of p1, so joining has to take its segments in reverse order and
    // turn each one round.
    CPolylineEntity p2(settings);
    p2.AddSegment(std::make_unique<CArcSegment>(CDrawPoint{20, 0}, CDrawPoint{30, 0},
                                                CDrawPoint{20, 10}, 0, 1, settings,
                                                CArcEntity::Construction::centreStartEnd),
                  true);
    p2.AddSegment(std::make_unique<CLineSegment>(CDrawPoint{20, 10}, CDrawPoint{10, 0}, settings),
                  true);
    ASSERT_TRUE(JoinPolylines(p1, p2));
    ASSERT_EQ(p1.children.Count(), 3u);
    // The line was last in p2 and now comes first after p1's own segment, running from (10, 0) to
    // (20, 10).
    const CLineSegment* line = (*std::next(p1.children.begin()))->AsLineSegment();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->start, (CDrawPoint{10, 0}));
    EXPECT_EQ(line->end, (CDrawPoint{20, 10}));
    const CArcSegment* arc = p1.children.Tail()->entity->AsArcSegment();
    ASSERT_NE(arc, nullptr);
    // It used to be entered at (30, 0) with width 0; now it is entered at (20, 10) with 1.
    EXPECT_NEAR(arc->pathStart.x, 20, 1e-9);
    EXPECT_NEAR(arc->pathStart.y, 10, 1e-9);
    // Turning the arc round swaps its widths along with its ends.
    EXPECT_EQ(arc->startWidth, 1);
    EXPECT_EQ(arc->endWidth, 0);
    // Polylines that do not meet end to end stay apart.
    CPolylineEntity apart(settings);
    apart.AddSegment(std::make_unique<CLineSegment>(CDrawPoint{50, 50}, CDrawPoint{60, 50}, settings),
                     true);
    // By now p1 runs from (0, 0) to (30, 0), and neither end of the other polyline touches it. A
    // refused join must add nothing, so the count stays at 3.
    EXPECT_FALSE(JoinPolylines(p1, apart));
    EXPECT_EQ(p1.children.Count(), 3u);
}

// Which entities Chamfer takes, and which piece of a polyline it works on.
TEST(ChamferLines, TheFilterTakesLinesAndOpenPolylinesWithALineAtAnEnd) {
    CVelmarCADDoc document;
    document.OnNewDocument();
    const CDrawingSettings& settings = document.Settings();
    CDrawEntity* line = AddPath(document, kAcross);
    CDrawEntity* open = AddPath(document, kHook);
    auto* closed = static_cast<CPolylineEntity*>(AddPath(document, kHook));
    // Both its end segments are lines, just as in the open copy, so only this flag can make the
    // filter refuse it.
    closed->closed = 1;
    auto* arcsOnly = new CPolylineEntity(settings);
    arcsOnly->AddSegment(std::make_unique<CArcSegment>(CDrawPoint{0, 0}, CDrawPoint{10, 0},
                                                       CDrawPoint{-10, 0}, 0, 0, settings,
                                                       CArcEntity::Construction::centreStartEnd),
                         true);
    document.Add(arcsOnly);
    // A polyline with a line at its start only, which is enough for the filter.
    auto* lineThenArc = new CPolylineEntity(settings);
    lineThenArc->AddSegment(
        std::make_unique<CLineSegment>(CDrawPoint{0, 0}, CDrawPoint{10, 0}, settings), true);
    lineThenArc->AddSegment(std::make_unique<CArcSegment>(CDrawPoint{10, 5}, CDrawPoint{10, 0},
                                                          CDrawPoint{10, 10}, 0, 0, settings,
                                                          CArcEntity::Construction::centreStartEnd),
                            true);
    document.Add(lineThenArc);

    EXPECT_TRUE(IsChamferLine(*line, nullptr));
    EXPECT_FALSE(IsChamferLine(*line, line));
    EXPECT_TRUE(IsChamferLine(*open, line));
    EXPECT_FALSE(IsChamferLine(*closed, nullptr));
    EXPECT_FALSE(IsChamferLine(*arcsOnly, nullptr));
    EXPECT_TRUE(IsChamferLine(*lineThenArc, nullptr));
    // The pick reaches a polyline through its segments, arcs among them.
    EXPECT_TRUE(IsChamferLine(*lineThenArc->children.Tail()->entity, nullptr));

    // Only the first piece is a line: it is taken wherever the pick lies.
    const CChamferLine nearArc = ChooseChamferLine(*lineThenArc, {10, 9});
    EXPECT_EQ(nearArc.end, ChamferEnd::first);
    EXPECT_EQ(nearArc.line, lineThenArc->children.Head()->entity);
    // Both ends lines: the nearer, the first on a tie.
    auto* hook = static_cast<CPolylineEntity*>(open);
    // (100, 200) lies on the last segment and 50 away from the first; (30, 150) lies on the first
    // and 70 away from the last.
    EXPECT_EQ(ChooseChamferLine(*hook, {100, 200}).end, ChamferEnd::last);
    EXPECT_EQ(ChooseChamferLine(*hook, {30, 150}).end, ChamferEnd::first);
    // The inner corner belongs to both segments, so both are at distance 0.
    EXPECT_EQ(ChooseChamferLine(*hook, {100, 150}).end, ChamferEnd::first);
    EXPECT_EQ(ChooseChamferLine(*hook, {100, 200}).line, hook->children.Tail()->entity);
    const CChamferLine plain = ChooseChamferLine(*line, {30, 50});
    // A plain line has no path ends to choose from: its end is none and its polyline null, so code
    // using a CChamferLine must allow for a null polyline.
    EXPECT_EQ(plain.end, ChamferEnd::none);
    EXPECT_EQ(plain.polyline, nullptr);
    EXPECT_EQ(plain.line, line);
}

// The options dialog takes distances from 0 up, and says which field to mend.
TEST(ChamferOptionsDialog, DistancesFromZeroUpAreTakenAndOthersRefusedInTheirField) {
    // A refused value of 0 means that OK is accepted; otherwise it is the control at fault. The
    // two values are what the dialog holds afterwards, which on a refusal are the 7 and 8 it was
    // opened with.
    struct CDistanceCase {
        const char16_t* first;
        const char16_t* second;
        unsigned refused;
        double firstValue;
        double secondValue;
    };
    // Built with the dialog's own number format, so the expected text follows that format if it
    // changes.
    const std::u16string range = FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE),
                                                  {u"0", CKeypadDialog::FormatNumber(1e15)});
    // Blanks around a number are accepted, and both limits belong to the range: 1e15 passes and
    // 1.1e15 does not. A refusal in the second field also discards a good first one: "1" with
    // "-0.001" leaves 7 and 8, not 1 and 8.
    const CDistanceCase cases[] = {
        {u"2.5", u" 0 ", 0, 2.5, 0},
        {u"-0", u"1e15", 0, 0, 1e15},
        {u"-1", u"2", IDC_CHAMFER_FIRST, 7, 8},
        {u"1", u"-0.001", IDC_CHAMFER_SECOND, 7, 8},
        {u"abc", u"2", IDC_CHAMFER_FIRST, 7, 8},
        {u"1", u"", IDC_CHAMFER_SECOND, 7, 8},
        {u"1", u"1.1e15", IDC_CHAMFER_SECOND, 7, 8},
    };
    for (const CDistanceCase& c : cases) {
        // A new dialog for each case, so that no refusal or message carries over to the next.
        CChamferOptionsDialog dialog(7, 8, true);
        EXPECT_EQ(dialog.FirstText(), u"7");
        EXPECT_EQ(dialog.SecondText(), u"8");
        dialog.SetFirstText(c.first);
        dialog.SetSecondText(c.second);
        dialog.OnOK();
        const std::string what = ToUtf8(c.first) + " / " + ToUtf8(c.second);
        EXPECT_EQ(dialog.IsEnded(), c.refused == 0) << what;
        EXPECT_EQ(dialog.RefusedControl(), c.refused) << what;
        EXPECT_EQ(dialog.First(), c.firstValue) << what;
        EXPECT_EQ(dialog.Second(), c.secondValue) << what;
        // -0.0 compares equal to 0, so the check of the value above would let the result of "-0"
        // through with its sign.
        EXPECT_FALSE(std::signbit(dialog.First())) << what;
        if (c.refused != 0) {
            // A number outside the range and a text that is no number get different messages; this
            // tells the two apart. The string_view makes the comparison one of characters, not of
            // pointers.
            const bool typed = c.first != std::u16string_view(u"abc") && *c.second != 0;
            EXPECT_EQ(dialog.ValidationMessage(),
                      typed ? range : std::u16string(LoadString(IDS_MSG_ENTER_NUMBER)))
                << what;
        }
    }
    CChamferOptionsDialog dialog(0, 0, false);
    EXPECT_FALSE(dialog.Trim());
    EXPECT_FALSE(dialog.PolylineShown());
    EXPECT_EQ(dialog.TemplateId(), IDD_CHAMFER_OPTIONS);
    EXPECT_EQ(dialog.HelpTopic(), "chamfer_options_dialog");
}

// The command on a test window: two crossing lines.
class ChamferCommandTest : public CViewTest {
protected:
    // Prepares the drawing each command test starts from: two crossing lines, added in one undo
    // step of their own and already drawn in the window.
    ChamferCommandTest() : CViewTest(240, 320) {
        document.Settings().snapOn = false;
        ShowView();
        document.BeginUndoStep();
        across = AddPath(document, kAcross)->AsLine();
        upright = AddPath(document, kUpright)->AsLine();
        document.EndUndoStep();
        // Adding the lines counts as a change. With the flag cleared here, a modified document
        // after a run is the command's doing.
        document.SetModifiedFlag(false);
        // Leaves the lines on the window's surface, so the pixels read before a run already show
        // the plain drawing.
        view->OnDraw();
    }

    // The options answered with the distances and Trim; the dialog's Trim before it is kept.
    void AnswerOptions(const char16_t* first, const char16_t* second, bool trim,
                       bool* trimShown = nullptr) {
        // The handler runs later, inside Run, when this function's arguments are gone, so they are
        // captured by copy. Of trimShown only the pointer is copied: the caller's variable must
        // outlive the run.
        dialogs.Answer([=](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_CHAMFER_OPTIONS);
            auto& dialog = static_cast<CChamferOptionsDialog&>(model);
            // Read before SetTrim below overwrites it, so the caller learns the state the command
            // opened the dialog with.
            if (trimShown) *trimShown = dialog.Trim();
            dialog.SetFirstText(first);
            dialog.SetSecondText(second);
            dialog.SetTrim(trim);
            dialog.OnOK();
            return dialog.Result();
        });
    }
    // OnCommand returns only when the command has ended, so answers, taps and prompt commands must
    // be queued before this call.
    void Run() {
        ASSERT_TRUE(view->OnCommand(ID_DRAW_CHAMFER));
        EXPECT_EQ(view->CurrentCommand(), 0u);
    }
    // The whole surface row by row, so that two pictures can be compared as plain vectors.
    std::vector<ColorRef> Pixels() const {
        std::vector<ColorRef> pixels;
        for (int y = 0; y < window.surface.Height(); ++y)
            for (int x = 0; x < window.surface.Width(); ++x)
                pixels.push_back(window.surface.GetPixel(x, y));
        return pixels;
    }

    // The document's own entities. A trimmed chamfer changes them in place, so the tests can read
    // the new ends through these pointers.
    CLineEntity* across = nullptr;
    CLineEntity* upright = nullptr;
};

// The second selection starts by emptying the pick record; the first line's pick must still
// decide which side of it stays.
TEST_F(ChamferCommandTest, TheFirstPickPointSurvivesTheSecondSelection) {
    AnswerOptions(u"10", u"10", true);
    // The first line picked right of the crossing, away from the drawing's origin.
    Tap({110, 50});
    Tap({70, 10});
    // After a chamfer the command asks for the next first line; this ends it there.
    loop.PostCommand(ID_PROMPT_STOP);
    Run();
    // The corner is (70, 50), and the part picked at x = 110 stays, cut at 70 + 10 = 80. Had the
    // other side been kept, the start would still be (20, 50).
    EXPECT_NEAR(across->start.x, 80, 1e-9);
    EXPECT_EQ(across->end, (CDrawPoint{120, 50}));
    EXPECT_EQ(upright->start, (CDrawPoint{70, 0}));
    // The part picked at y = 10 stays and now ends at 50 - 10 = 40.
    EXPECT_NEAR(upright->end.y, 40, 1e-9);
}

TEST_F(ChamferCommandTest, ARunIsOneUndoStepGivingBackTheSavedBytesAndTheDistances) {
    const std::vector<uint8_t> before = Save(document);
    AnswerOptions(u"10", u"5", true);
    Tap({30, 50});
    Tap({70, 90});
    // Enter at the first line opens the options again; the run goes on with them.
    loop.PostCommand(ID_PROMPT_DEFAULT);
    bool trimShown = false;
    // Answers the second opening of the options: other distances, with Trim off.
    AnswerOptions(u"2", u"3", false, &trimShown);
    // The lines now stop at (60, 50) and (70, 55), yet their corner is still (70, 50), so the
    // second bevel runs from 70 - 2 = 68 to 50 + 3 = 53 and touches neither line.
    Tap({30, 50});
    Tap({70, 90});
    loop.PostCommand(ID_PROMPT_STOP);
    Run();
    EXPECT_TRUE(trimShown);
    EXPECT_TRUE(SamePaths(Paths(document),
                          {Line({20, 50}, {60, 50}), Line({70, 55}, {70, 100}),
                           Line({60, 50}, {70, 55}), Line({68, 50}, {70, 53})}))
        << Describe(Paths(document));
    // The distances of the last chamfer made are the drawing's.
    EXPECT_EQ(document.Settings().chamferFirst, 2);
    EXPECT_EQ(document.Settings().chamferSecond, 3);
    EXPECT_TRUE(document.IsModified());
    const std::vector<uint8_t> after = Save(document);
    // One Undo must take back both chamfers and also the distances stored in the drawing's
    // settings.
    document.Undo();
    EXPECT_EQ(Save(document), before);
    EXPECT_EQ(document.Settings().chamferFirst, 0);
    document.Redo();
    EXPECT_EQ(Save(document), after);
}

// Trim keeps its state for the program's run; Cancel in the options ends the command.
TEST_F(ChamferCommandTest, TrimIsKeptFromRunToRunAndCancelEndsTheCommand) {
    // Starts as false, so the true expected after the run can only have come from the dialog.
    bool trimShown = false;
    AnswerOptions(u"10", u"10", false, &trimShown);
    Tap({30, 50});
    Tap({70, 90});
    loop.PostCommand(ID_PROMPT_STOP);
    Run();
    EXPECT_TRUE(trimShown);
    // With Trim off the two lines stay and the bevel is added, which makes three.
    EXPECT_EQ(Paths(document).size(), 3u);

    dialogs.Answer([&](CDialogModel& model) {
        auto& dialog = static_cast<CChamferOptionsDialog&>(model);
        trimShown = dialog.Trim();
        // The next run starts at the drawing's distances.
        EXPECT_EQ(dialog.FirstText(), u"10");
        dialog.OnCancel();
        return dialog.Result();
    });
    // No tap or stop is queued this time: Cancel alone has to end the command.
    Run();
    EXPECT_FALSE(trimShown);
    EXPECT_EQ(Paths(document).size(), 3u);
}

// A refusal shows its message, changes nothing and leaves the step Undo acts on as it was.
TEST_F(ChamferCommandTest, ARefusedCornerChangesNothingAndKeepsTheUndoStep) {
    // Only 50 of the first line stays on the picked side, from (20, 50) to the corner (70, 50), so
    // a distance of 60 cannot fit.
    AnswerOptions(u"60", u"10", true);
    prompts.Answer(MessageAnswer::ok);
    Tap({30, 50});
    Tap({70, 90});
    // The same line again is not taken: the tap finds nothing to pick.
    Tap({30, 50});
    Tap({30, 50});
    loop.PostCommand(ID_PROMPT_STOP);
    const std::vector<uint8_t> before = Save(document);
    Run();
    // An assertion, because the lines below read the first record. Exactly one message also means
    // that tapping the same line again shows none.
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, LoadString(IDS_MSG_CHAMFER_TOO_LARGE));
    EXPECT_EQ(prompts.records()[0].icon, MessageIcon::stop);
    EXPECT_EQ(Save(document), before);
    EXPECT_TRUE(std::find(frame.prompts.begin(), frame.prompts.end(),
                          std::u16string(LoadString(IDS_CHAMFER_SECOND_LINE))) !=
                frame.prompts.end());
    // The lines' own step is still the one to undo.
    document.Undo();
    // Both lines go with this one Undo. Had the refused corner left a step behind, even an empty
    // one, that step would have been undone and the lines would still be here.
    EXPECT_TRUE(Paths(document).empty());
}

// While the second line is picked the first shows in its selected look, through a repaint too,
// and afterwards the window is the drawing's own picture.
TEST_F(ChamferCommandTest, TheFirstLineIsMarkedWhileTheSecondIsPickedAndLeavesNoTrace) {
    // Taken before the command starts, as the picture the window must return to.
    const std::vector<ColorRef> plain = Pixels();
    AnswerOptions(u"10", u"10", true);
    Tap({30, 50});
    int step = 0;
    std::vector<ColorRef> marked;
    // The marked state exists only while Run is inside the command, so the checks are made from
    // within the loop. It is called once for each stage, and the captures by reference keep step
    // and marked alive between calls. True is returned after posting a command, false when there
    // is nothing more to give.
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                marked = Pixels();
                EXPECT_NE(marked, plain);
                // A repaint copies the plain picture and draws the mark again.
                document.SetDrawingModified(true);
                view->OnDraw();
                EXPECT_EQ(Pixels(), marked);
                // Enter in place of a second line must drop the first one, as the next stage
                // checks.
                loop.PostCommand(ID_PROMPT_DEFAULT);
                return true;
            case 1:
                // The test itself has asked for no repaint since Enter, so the command must have
                // removed the mark.
                EXPECT_EQ(Pixels(), plain);
                loop.PostCommand(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    Run();
    // Two calls and no more: a third would have reached the default branch and raised the count to
    // 3.
    EXPECT_EQ(step, 2);
    EXPECT_EQ(Pixels(), plain);
}

}  // namespace
