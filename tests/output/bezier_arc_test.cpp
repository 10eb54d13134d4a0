// The cubic pieces of an arc: joined end to end from the arc's start to its end, and nowhere
// further from the ellipse than the tolerance on paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/ellipse_shape.h"
#include "output/bezier_arc.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct CCubic {
    CDrawPoint p0, p1, p2, p3;
};

class CCubics : public IBezierTarget {
public:
    void Cubic(const CDrawPoint& start, const CDrawPoint& control1, const CDrawPoint& control2,
               const CDrawPoint& end) override {
        cubics.push_back({start, control1, control2, end});
    }
    std::vector<CCubic> cubics;
};

CDrawPoint On(const CCubic& c, double u) {
    const double v = 1 - u;
    const double a = v * v * v, b = 3 * v * v * u, d = 3 * v * u * u, e = u * u * u;
    return {a * c.p0.x + b * c.p1.x + d * c.p2.x + e * c.p3.x,
            a * c.p0.y + b * c.p1.y + d * c.p2.y + e * c.p3.y};
}

double Apart(const CDrawPoint& a, const CDrawPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(BezierArcTest, PiecesFollowTheEllipseWithinTheToleranceOnPaper) {
    struct Case {
        const char* what;
        CEllipseShape shape;
        double from, to;
        double unitsPerMillimetre;
    };
    const Case cases[] = {
        {"a whole circle at 1:1", {{10, 20}, 50, 1.0, 0.0}, 0, 2 * kPi, 1.0},
        {"a turned ellipse's arc", {{-5, 7}, 80, 0.3, 0.7}, 0.4, 4.0, 1.0},
        {"a large arc at 1:50", {{1000, 0}, 20000, 1.0, 0.0}, -1.0, 1.5, 50.0},
        {"a small arc at 2:1", {{0, 0}, 2, 0.5, -1.2}, 1.0, 1.3, 0.5},
        {"a mirrored ellipse", {{3, 3}, 40, -0.6, 2.0}, 0, 5.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCubics target;
        ArcCubics(c.shape, c.from, c.to, c.unitsPerMillimetre, target);
        ASSERT_FALSE(target.cubics.empty());
        const double tolerance = kCurveToleranceMillimetres * c.unitsPerMillimetre;
        const double join = 1e-9 * c.shape.radius;
        EXPECT_LE(Apart(target.cubics.front().p0, c.shape.PointAt(c.from)), join);
        EXPECT_LE(Apart(target.cubics.back().p3, c.shape.PointAt(c.to)), join);
        for (size_t i = 0; i < target.cubics.size(); ++i) {
            const CCubic& cubic = target.cubics[i];
            if (i > 0) {
                EXPECT_EQ(cubic.p0, target.cubics[i - 1].p3);
            }
            // The ellipse is the image of a circle of its radius, stretched at most by the
            // ratio: the distance from that circle, stretched, bounds the distance from it.
            for (const double u : {0.1, 0.25, 0.5, 0.75, 0.9}) {
                const CDrawPoint circle = c.shape.ToCircleSpace(On(cubic, u));
                const double off = std::fabs(Apart(circle, c.shape.centre) - c.shape.radius) *
                                   std::max(1.0, std::fabs(c.shape.ratio));
                EXPECT_LE(off, tolerance) << "piece " << i << " at " << u;
            }
        }
    }
}

}  // namespace
