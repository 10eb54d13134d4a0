// The line entity: measuring, key points, intersections, box tests, transforms, fields.
#include "model/line_entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/angles.h"
#include "model/draw_order_placeholder.h"
#include "model/drawing_settings.h"
#include "model/layer.h"
#include "platform/archive.h"

namespace {

// Builds a line with default drawing settings, so the geometry tests need no document.
CLineEntity Line(double x1, double y1, double x2, double y2) {
    return CLineEntity(x1, y1, x2, y2, CDrawingSettings());
}

TEST(LineEntity, ExtentsOrderTheEndPoints) {
    // The start has the larger x and the smaller y, so the lower corner must take x from one end
    // and y from the other.
    const CLineEntity line = Line(5, -1, 2, 3);
    CDrawBox box;
    ASSERT_TRUE(line.GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(2, -1));
    EXPECT_EQ(box.max, CDrawPoint(5, 3));

    // A line without length still has extents: GetExtents returns true with a box of zero size.
    const CLineEntity dot = Line(1, 1, 1, 1);
    ASSERT_TRUE(dot.GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(1, 1));
    EXPECT_EQ(box.max, CDrawPoint(1, 1));
}

TEST(LineEntity, DistanceToClampsTheFootToTheSegment) {
    struct Case {
        CDrawPoint p, nearest;
        double distance;
    };
    const CLineEntity line = Line(0, 0, 4, 0);
    const Case cases[] = {
        {{2, 3}, {2, 0}, 3.0},   // perpendicular foot
        {{-3, 4}, {0, 0}, 5.0},  // before the start
        {{7, -4}, {4, 0}, 5.0},  // beyond the end
    };
    // For (-3, 4) the foot would fall at x = -3, before the start, so it is moved to (0, 0) and
    // the distance is that of a 3-4-5 triangle. (7, -4) does the same at the other end.
    for (const Case& c : cases) {
        CDrawPoint nearest;
        EXPECT_NEAR(line.DistanceTo(c.p, nearest), c.distance, 1e-12);
        EXPECT_NEAR(nearest.x, c.nearest.x, 1e-12);
        EXPECT_NEAR(nearest.y, c.nearest.y, 1e-12);
    }

    // A slanted line: the foot of (0, 2) on y = x is (1, 1).
    CDrawPoint nearest;
    EXPECT_NEAR(Line(0, 0, 3, 3).DistanceTo({0, 2}, nearest), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(nearest.x, 1.0, 1e-12);
    EXPECT_NEAR(nearest.y, 1.0, 1e-12);

    // A zero-length line measures to its point.
    EXPECT_NEAR(Line(1, 1, 1, 1).DistanceTo({4, 5}, nearest), 5.0, 1e-12);
    EXPECT_EQ(nearest, CDrawPoint(1, 1));
}

TEST(LineEntity, NearestKeyPointPrefersTheStrictlyNearerMidpoint) {
    const CLineEntity line = Line(0, 0, 2, 0);
    CDrawPoint key;
    EXPECT_DOUBLE_EQ(line.NearestKeyPoint({-1, 0}, key), 1.0);
    EXPECT_EQ(key, CDrawPoint(0, 0));
    EXPECT_DOUBLE_EQ(line.NearestKeyPoint({3, 0}, key), 1.0);
    EXPECT_EQ(key, CDrawPoint(2, 0));
    // Halfway between the ends the midpoint is strictly nearer.
    EXPECT_DOUBLE_EQ(line.NearestKeyPoint({1, 5}, key), 5.0);
    EXPECT_EQ(key, CDrawPoint(1, 0));
    // Equally near the start and the midpoint: the end point chosen first stays.
    EXPECT_DOUBLE_EQ(line.NearestKeyPoint({0.5, 0}, key), 0.5);
    EXPECT_EQ(key, CDrawPoint(0, 0));
}

TEST(LineEntity, IntersectsOtherSegmentsOnly) {
    struct Case {
        CLineEntity other;
        int count;
        CDrawPoint point;
    };
    const CLineEntity line = Line(0, 0, 4, 4);
    // In the last case y = 3 + 5x meets y = x at x = -0.75, before the start of both segments. The
    // overlap gives 0 because it has no single meeting point.
    const Case cases[] = {
        {Line(0, 4, 4, 0), 1, {2, 2}},  // crossing
        {Line(4, 4, 6, 6), 1, {4, 4}},  // collinear, end to end
        {Line(2, 2, 6, 6), 0, {}},      // collinear overlap without a shared end
        {Line(5, 0, 9, 1), 0, {}},      // boxes apart
        {Line(0, 3, 1, 8), 0, {}},      // the infinite lines meet outside the segments
    };
    for (const Case& c : cases) {
        CPointList out;
        // ASSERT stops the test on a wrong count, so out[0] is never read from an empty list.
        ASSERT_EQ(line.Intersect(c.other, out), c.count);
        ASSERT_EQ(out.size(), static_cast<size_t>(c.count));
        if (c.count == 1) {
            EXPECT_EQ(out[0], c.point);
        }
    }
}

TEST(LineEntity, CrossesBoxByEndsHalfPlanesAndCorners) {
    struct Case {
        CLineEntity line;
        bool crosses;
    };
    // In the last case neither end is inside and no side of the box has both ends beyond it. Only
    // the corners decide: the line is x + y = 2.5, while the corner sums reach 2 at most, so all
    // four lie on one side.
    const Case cases[] = {
        {Line(0.5, 0.5, 5, 5), true},     // an end inside
        {Line(-2, -1, -1, 3), false},     // both left of the box
        {Line(-1, 0.5, 2, 0.5), true},    // through the box, ends on opposite sides
        {Line(-1, 3.5, 3.5, -1), false},  // passes by the corner (1, 1) outside
    };
    for (const Case& c : cases) EXPECT_EQ(c.line.CrossesBox(0, 0, 1, 1), c.crosses);
}

TEST(LineEntity, TransformsMoveBothPoints) {
    CLineEntity line = Line(1, 0, 2, 0);
    line.Translate({1, 1});
    EXPECT_EQ(line.start, CDrawPoint(2, 1));
    EXPECT_EQ(line.end, CDrawPoint(3, 1));

    // Both points already lie on the mirror axis, so neither moves.
    line.Scale(CScaleTransform({2, 1}, 1.0, -1.0));  // mirror about y = 1
    EXPECT_EQ(line.start, CDrawPoint(2, 1));
    EXPECT_EQ(line.end, CDrawPoint(3, 1));

    line.Rotate(CRotateTransform({2, 1}, kPi / 2));
    // The end is (1, 0) from the centre, which turns to (0, 1) and gives (2, 2).
    EXPECT_NEAR(line.end.x, 2.0, 1e-12);
    EXPECT_NEAR(line.end.y, 2.0, 1e-12);

    // Subtracts the offset. The start was the centre of the rotation and did not move, so the
    // result can be compared exactly.
    line.TranslateBack({2, 1});
    EXPECT_EQ(line.start, CDrawPoint(0, 0));
}

TEST(LineEntity, CopyFromTakesOnlyLines) {
    CLayer layer(u"WALLS", 0, nullptr, 3, 0.5);
    CLineEntity source = Line(1, 2, 3, 4);
    source.layer = &layer;
    source.SetColourIndex(1);

    CLineEntity target;
    target.CopyFrom(source);
    EXPECT_EQ(target.start, source.start);
    EXPECT_EQ(target.end, source.end);
    // The layer is shared by pointer and not cloned.
    EXPECT_EQ(target.layer, &layer);
    EXPECT_EQ(target.GetRgb(), 0x0000FFu);

    // An entity of another kind leaves the target unchanged, so the points taken from the first
    // copy must still be there.
    CDrawOrderPlaceholder other(nullptr, nullptr);
    target.CopyFrom(other);
    EXPECT_EQ(target.start, CDrawPoint(1, 2));
    EXPECT_EQ(target.flags, 0);
}

TEST(LineEntity, FieldsAreFourLittleEndianDoubles) {
    const CLineEntity line = Line(1.0, -2.0, 0.5, 3.0);
    CMemFile file;
    {
        // The archive buffers its output, so it is flushed and its scope closed before the file's
        // bytes are examined.
        CArchive out(file, CArchive::Mode::store);
        EXPECT_TRUE(line.WriteFields(out));
        out.Flush();
    }
    // 1.0 = 3FF0..., -2.0 = C000..., 0.5 = 3FE0..., 3.0 = 4008...
    const std::vector<uint8_t> expected = {0,    0,    0, 0,    0,    0, 0xF0, 0x3F, 0,    0,   0,
                                           0,    0,    0, 0x00, 0xC0, 0, 0,    0,    0,    0,   0,
                                           0xE0, 0x3F, 0, 0,    0,    0, 0,    0,    0x08, 0x40};
    // The 32 bytes are the start and then the end, x before y. WriteFields adds no type code or
    // shared entity properties, so any extra field would break this comparison.
    EXPECT_EQ(file.bytes(), expected);

    // Writing left the position at the end of the file, so reading has to go back to the
    // beginning.
    file.Seek(0, CFile::SeekFrom::begin);
    CArchive in(file, CArchive::Mode::load);
    CLineEntity read;
    EXPECT_TRUE(read.ReadFields(in));
    // Doubles are stored bit for bit, so the points must match without a tolerance.
    EXPECT_EQ(read.start, line.start);
    EXPECT_EQ(read.end, line.end);
}

}  // namespace
