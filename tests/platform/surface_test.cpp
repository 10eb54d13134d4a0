// The pixel surface against pixels worked out by hand: lines, dots, fills, polygons,
// patterns, clipping, transfers and the 8-bit palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

CSurface WhiteSurface(int width, int height) {
    CSurface surface = *CSurface::Create(width, height, PixelFormat::rgb32);
    surface.FillSolidRect({0, 0, width, height}, kWhite);
    return surface;
}

// One character per pixel: '.' white, '#' black, 'R' red, 'B' blue, '?' anything else.
std::vector<std::string> Picture(const CSurface& surface) {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.Width(); ++x) {
            switch (surface.GetPixel(x, y)) {
                case kWhite:
                    row += '.';
                    break;
                case kBlack:
                    row += '#';
                    break;
                case kRed:
                    row += 'R';
                    break;
                case kBlue:
                    row += 'B';
                    break;
                default:
                    row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<CDevicePoint> BlackPixels(const CSurface& surface) {
    std::vector<CDevicePoint> pixels;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.GetPixel(x, y) == kBlack) pixels.push_back({x, y});
        }
    }
    return pixels;
}

std::vector<uint32_t> Snapshot(const CSurface& surface) {
    std::vector<uint32_t> values;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) values.push_back(surface.GetPixelValue(x, y));
    }
    return values;
}

struct LineCase {
    CDevicePoint from, to;
    std::vector<CDevicePoint> pixels;  // row by row, left to right
};

TEST(SurfaceLines, SetBresenhamPixelsWithoutTheEndPoint) {
    // Step i of a line sets the pixel nearest to the exact line at i along the major
    // axis; halfway goes to the row (or column) of the start point.
    const LineCase cases[] = {
        // The eight octants around (5, 5); y = 0.5 i, ties at i = 1 and 3.
        {{5, 5}, {9, 7}, {{5, 5}, {6, 5}, {7, 6}, {8, 6}}},
        {{5, 5}, {7, 9}, {{5, 5}, {5, 6}, {6, 7}, {6, 8}}},
        {{5, 5}, {3, 9}, {{5, 5}, {5, 6}, {4, 7}, {4, 8}}},
        {{5, 5}, {1, 7}, {{4, 5}, {5, 5}, {2, 6}, {3, 6}}},
        {{5, 5}, {1, 3}, {{2, 4}, {3, 4}, {4, 5}, {5, 5}}},
        {{5, 5}, {3, 1}, {{4, 2}, {4, 3}, {5, 4}, {5, 5}}},
        {{5, 5}, {7, 1}, {{6, 2}, {6, 3}, {5, 4}, {5, 5}}},
        {{5, 5}, {9, 3}, {{7, 4}, {8, 4}, {5, 5}, {6, 5}}},
        // y = 0.4 i: 0, 0.4, 0.8, 1.2, 1.6 round to 0, 0, 1, 1, 2.
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {{3, 6}, {3, 2}, {{3, 3}, {3, 4}, {3, 5}, {3, 6}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {{8, 1}, {7, 1}, {{8, 1}}},
        {{4, 4}, {4, 4}, {}},
    };
    for (const LineCase& c : cases) {
        CSurface surface = WhiteSurface(11, 11);
        surface.MoveTo(c.from.x, c.from.y);
        surface.LineTo(c.to.x, c.to.y);
        EXPECT_EQ(BlackPixels(surface), c.pixels)
            << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
        EXPECT_EQ(surface.GetCurrentPosition(), c.to);
    }
}

TEST(SurfaceLines, PolylineJoinsSegmentsAndKeepsTheCurrentPosition) {
    CSurface surface = WhiteSurface(6, 5);
    surface.MoveTo(5, 4);
    const CDevicePoint points[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    surface.Polyline(points);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "####..",
                                    "...#..",
                                    "...#..",
                                    ".###..",
                                    "......",
                                }));
    EXPECT_EQ(surface.GetCurrentPosition(), (CDevicePoint{5, 4}));
}

// A solid chain sets what its segments drawn one after another set: chains of steps of one
// pixel (as flattened curves are), repeated points and long jumps, across the clip's edges, on
// both formats, copying and in XOR (where a pixel met twice flips back).
TEST(SurfaceLines, SolidPolylineSetsThePixelsOfItsSegments) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> step(-1, 1);
    std::uniform_int_distribution<int> jump(-30, 30);
    std::uniform_int_distribution<int> start(-5, 45);
    static const CPalette palette = [] {
        CPalette p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<ColorRef>(i * 0x010101);
        return p;
    }();
    for (const PixelFormat format : {PixelFormat::rgb32, PixelFormat::indexed8}) {
        for (const Rop2 rop : {Rop2::copyPen, Rop2::xorPen}) {
            for (int chainIndex = 0; chainIndex < 40; ++chainIndex) {
                std::vector<CDevicePoint> chain{{start(random), start(random)}};
                for (int i = 0; i < 200; ++i) {
                    const bool far = i % 17 == 16;
                    chain.push_back({chain.back().x + (far ? jump(random) : step(random)),
                                     chain.back().y + (far ? jump(random) : step(random))});
                }
                CSurface whole = *CSurface::Create(40, 40, format, palette);
                CSurface pieces = *CSurface::Create(40, 40, format, palette);
                for (CSurface* surface : {&whole, &pieces}) {
                    surface->FillSolidRect({0, 0, 40, 40}, 0x808080);
                    surface->SelectClipRect({3, 2, 37, 35});
                    surface->SelectPen(CPen{PenStyle::solid, 0x3070F0});
                    surface->SetRop2(rop);
                }
                whole.Polyline(chain);
                for (size_t i = 1; i < chain.size(); ++i) {
                    pieces.MoveTo(chain[i - 1].x, chain[i - 1].y);
                    pieces.LineTo(chain[i].x, chain[i].y);
                }
                for (int y = 0; y < 40; ++y) {
                    for (int x = 0; x < 40; ++x) {
                        ASSERT_EQ(whole.GetPixelValue(x, y), pieces.GetPixelValue(x, y))
                            << x << "," << y << " of chain " << chainIndex;
                    }
                }
            }
        }
    }
}

// Steps of the exact line rounded with doubles, halfway towards the start: an oracle
// written apart from the surface's remainder arithmetic.
std::vector<CDevicePoint> ReferenceLine(CDevicePoint from, CDevicePoint to, int width, int height,
                                        const CDeviceRect& clip) {
    const long dx = long{to.x} - from.x, dy = long{to.y} - from.y;
    const long n = std::max(std::labs(dx), std::labs(dy));
    std::vector<CDevicePoint> pixels;
    for (long i = 0; i < n; ++i) {
        const bool xMajor = std::labs(dx) >= std::labs(dy);
        const double minor = double(i) * double(xMajor ? std::labs(dy) : std::labs(dx)) / n;
        const long k = static_cast<long>(std::ceil(minor - 0.5));
        const long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        const long x = from.x + sx * (xMajor ? i : k);
        const long y = from.y + sy * (xMajor ? k : i);
        if (x >= std::max(0, clip.left) && x < std::min(width, clip.right) &&
            y >= std::max(0, clip.top) && y < std::min(height, clip.bottom)) {
            pixels.push_back({int(x), int(y)});
        }
    }
    std::sort(pixels.begin(), pixels.end(),
              [](CDevicePoint a, CDevicePoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return pixels;
}

TEST(SurfaceLines, ClippingKeepsExactlyThePixelsInsideTheClip) {
    const CDeviceRect clip{3, 2, 17, 12};
    const LineCase lines[] = {
        {{-10, -5}, {30, 15}, {}},    {{30, 15}, {-10, -5}, {}}, {{-7, 40}, {25, -33}, {}},
        {{19, 1}, {-4, 13}, {}},      {{0, 0}, {20, 14}, {}},    {{-3000, 7}, {4100, 9}, {}},
        {{9, -5000}, {12, 4000}, {}}, {{5, 5}, {5, 5}, {}},      {{-4, 7}, {-1, 20}, {}},
    };
    for (const LineCase& c : lines) {
        CSurface surface = WhiteSurface(20, 15);
        surface.SelectClipRect(clip);
        surface.MoveTo(c.from.x, c.from.y);
        surface.LineTo(c.to.x, c.to.y);
        EXPECT_EQ(BlackPixels(surface), ReferenceLine(c.from, c.to, 20, 15, clip))
            << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
    }
}

TEST(SurfaceLines, HandlesTheWholeCoordinateRange) {
    CSurface surface = WhiteSurface(8, 8);
    // Through (0,0) ... (7,7) from far outside both ways.
    surface.MoveTo(-2000000000, -2000000000);
    surface.LineTo(2000000000, 2000000000);
    // Horizontal along row 2 from the far left to the far right.
    surface.MoveTo(INT32_MIN, 2);
    surface.LineTo(INT32_MAX, 2);
    std::vector<CDevicePoint> expected;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (x == y || y == 2) expected.push_back({x, y});
        }
    }
    EXPECT_EQ(BlackPixels(surface), expected);
}

TEST(SurfaceLines, DottedPenSetsEveryOtherPixelAlongTheChain) {
    CSurface surface = WhiteSurface(10, 5);
    surface.SelectPen({PenStyle::dot, kBlack});
    surface.SetBackgroundMode(BackgroundMode::transparent);
    surface.MoveTo(0, 0);
    surface.LineTo(9, 0);
    // The chain goes on after the corner: (3,2) is step 3 (a gap), (3,3) step 4.
    surface.MoveTo(0, 2);
    surface.LineTo(3, 2);
    surface.LineTo(3, 5);
    // Clipped to x >= 3, the dots stay where the unclipped line has them.
    surface.SelectClipRect({3, 0, 10, 5});
    surface.MoveTo(0, 4);
    surface.LineTo(9, 4);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "#.#.#.#.#.",
                                    "..........",
                                    "#.#.......",
                                    "...#......",
                                    "....#.#.#.",
                                }));

    // Opaque mode paints the gaps in the background colour.
    CSurface opaque = WhiteSurface(6, 1);
    opaque.SelectPen({PenStyle::dot, kRed});
    opaque.SetBackgroundColour(kBlue);
    opaque.MoveTo(0, 0);
    opaque.LineTo(6, 0);
    EXPECT_EQ(Picture(opaque), (std::vector<std::string>{"RBRBRB"}));
}

TEST(SurfaceLines, NullPenDrawsNothing) {
    CSurface surface = WhiteSurface(4, 4);
    surface.SelectPen({PenStyle::null, kBlack});
    surface.MoveTo(0, 0);
    surface.LineTo(3, 3);
    const CDevicePoint square[] = {{0, 0}, {3, 0}, {3, 3}};
    surface.SelectBrush(CBrush::Null());
    surface.Polygon(square);
    EXPECT_TRUE(BlackPixels(surface).empty());
}

TEST(SurfaceFills, FillSolidRectExcludesRightAndBottom) {
    CSurface surface = WhiteSurface(6, 5);
    surface.FillSolidRect({1, 1, 4, 3}, kBlack);
    // Given right-to-left and bottom-to-top, the same rectangle.
    surface.FillSolidRect({5, 5, 4, 4}, kRed);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "......",
                                    ".###..",
                                    ".###..",
                                    "......",
                                    "....R.",
                                }));
    // The fill leaves the background colour set to its colour, and ignores XOR.
    EXPECT_EQ(surface.GetBackgroundColour(), kRed);
    surface.SetRop2(Rop2::xorPen);
    surface.FillSolidRect({0, 0, 1, 1}, kBlack);
    EXPECT_EQ(surface.GetPixel(0, 0), kBlack);
}

TEST(SurfaceFills, Draw3dRectFramesTheRectangle) {
    CSurface surface = WhiteSurface(6, 5);
    surface.Draw3dRect(1, 1, 4, 3, kBlack, kRed);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "......",
                                    ".###R.",
                                    ".#..R.",
                                    ".RRRR.",
                                    "......",
                                }));
}

TEST(SurfacePolygons, FillsOnTheOutlinesGridAndOutlinesWithThePen) {
    const CDevicePoint rectangle[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    CSurface filled = WhiteSurface(7, 6);
    filled.SelectPen({PenStyle::null, kBlack});
    filled.SelectBrush(CBrush::Solid(kRed));
    filled.Polygon(rectangle);
    EXPECT_EQ(Picture(filled), (std::vector<std::string>{
                                   ".......",
                                   ".RRRR..",
                                   ".RRRR..",
                                   ".RRRR..",
                                   ".......",
                                   ".......",
                               }));

    CSurface outlined = WhiteSurface(7, 6);
    outlined.SelectBrush(CBrush::Solid(kRed));
    outlined.Polygon(rectangle);
    EXPECT_EQ(Picture(outlined), (std::vector<std::string>{
                                     ".......",
                                     ".#####.",
                                     ".#RRR#.",
                                     ".#RRR#.",
                                     ".#####.",
                                     ".......",
                                 }));

    // Triangle (0,0), (6,3), (0,6), vertices at pixel centres: row y crosses the slanted
    // edges at x = 2y and 12 - 2y; pixels from the left edge up to the right one are filled,
    // a centre on the right edge not (rows 0 and 6 hold only vertices).
    const CDevicePoint triangle[] = {{0, 0}, {6, 3}, {0, 6}};
    CSurface slanted = WhiteSurface(7, 7);
    slanted.SelectPen({PenStyle::null, kBlack});
    slanted.SelectBrush(CBrush::Solid(kBlack));
    slanted.Polygon(triangle);
    EXPECT_EQ(Picture(slanted), (std::vector<std::string>{
                                    ".......",
                                    "##.....",
                                    "####...",
                                    "######.",
                                    "####...",
                                    "##.....",
                                    ".......",
                                }));
}

TEST(SurfacePolygons, EvenOddLeavesThePentagramCentreOpen) {
    const CDevicePoint star[] = {{10, 0}, {16, 18}, {0, 7}, {20, 7}, {4, 18}};
    CSurface surface = WhiteSurface(21, 21);
    surface.SelectPen({PenStyle::null, kBlack});
    surface.SelectBrush(CBrush::Solid(kBlack));
    surface.Polygon(star);
    // Row 8 crosses at x = 1.45, 7.33, 12.67 and 18.55; row 10 at 4.36, 6.67, 13.33 and
    // 15.64. The inner pentagon between them stays white; the star is symmetric about x = 10.
    EXPECT_EQ(Picture(surface)[8], "..######.....######..");
    EXPECT_EQ(Picture(surface)[10], ".....##.......##.....");
    EXPECT_EQ(surface.GetPixel(10, 10), kWhite);
    EXPECT_EQ(surface.GetPixel(10, 3), kBlack);
}

// Whether the point lies on the segment from a to b.
bool OnSegment(CDevicePoint p, CDevicePoint a, CDevicePoint b) {
    const int64_t cross = int64_t{b.x - a.x} * (p.y - a.y) - int64_t{b.y - a.y} * (p.x - a.x);
    return cross == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
           p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

// Even-odd inside, exactly; a point on an edge counts as neither.
std::optional<bool> StrictlyInside(CDevicePoint p, const std::vector<CDevicePoint>& polygon) {
    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const CDevicePoint a = polygon[i];
        const CDevicePoint b = polygon[(i + 1) % polygon.size()];
        if (OnSegment(p, a, b)) return std::nullopt;
        if ((a.y > p.y) == (b.y > p.y)) continue;
        // The crossing's x against p.x, multiplied out by the edge's (signed) height.
        const int64_t height = b.y - a.y;
        const int64_t lhs = int64_t{p.x - a.x} * height;
        const int64_t rhs = int64_t{p.y - a.y} * (b.x - a.x);
        if (height > 0 ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

// A filled polygon and its outline leave no background between them: every pixel whose
// centre lies inside is painted (vertices are pixel centres, as for the outline), and on the
// rows of a figure that meets each row once, nothing between the outline's first and last
// pixel stays background.
TEST(SurfacePolygons, TheFillMeetsItsOutlineOnEverySlope) {
    struct Case {
        const char* name;
        std::vector<CDevicePoint> corners;
        bool oneSpanPerRow;
    };
    const Case cases[] = {
        // The gallery's bow tie as large as at 1920 x 1080, and one on its side.
        {"bow tie", {{10, 10}, {95, 95}, {95, 10}, {10, 95}}, false},
        {"bow tie on its side", {{10, 10}, {95, 10}, {10, 95}, {95, 95}}, true},
        {"thin slanted triangle", {{3, 4}, {90, 60}, {88, 62}}, true},
        {"thin steep triangle", {{40, 2}, {44, 2}, {60, 98}}, true},
        {"shallow edges", {{2, 40}, {98, 30}, {97, 52}, {4, 47}}, true},
        {"steep edges", {{30, 2}, {42, 3}, {70, 97}, {58, 96}}, true},
        {"slopes of every octant",
         {{50, 3}, {83, 20}, {97, 50}, {80, 83}, {50, 97}, {17, 80}, {3, 50}, {20, 17}},
         true},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? ", reversed" : ""));
            std::vector<CDevicePoint> corners = c.corners;
            if (reversed) std::reverse(corners.begin(), corners.end());
            CSurface surface = WhiteSurface(101, 101);
            surface.SelectPen({PenStyle::solid, kBlack});
            surface.SelectBrush(CBrush::Solid(kRed));
            surface.Polygon(corners);
            int gaps = 0;
            for (int y = 0; y < 101; ++y) {
                int first = 101;
                int last = -1;
                for (int x = 0; x < 101; ++x) {
                    if (surface.GetPixel(x, y) == kWhite) {
                        gaps += StrictlyInside({x, y}, corners).value_or(false) ? 1 : 0;
                        continue;
                    }
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
                if (!c.oneSpanPerRow) continue;
                for (int x = first; x <= last; ++x)
                    gaps += surface.GetPixel(x, y) == kWhite ? 1 : 0;
            }
            EXPECT_EQ(gaps, 0);
        }
    }
}

TEST(SurfacePolygons, PatternBrushIsAlignedToTheSurfaceOrigin) {
    // The selection pattern: 0 bits in the text colour, 1 bits in the background colour.
    const CBrushPattern pattern = {0x55, 0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB};
    CSurface surface = WhiteSurface(14, 7);
    surface.SelectPen({PenStyle::null, kBlack});
    surface.SelectBrush(CBrush::Pattern(pattern));
    surface.SetTextColour(kRed);
    surface.SetBackgroundColour(kBlue);
    const CDevicePoint box[] = {{3, 2}, {13, 2}, {13, 6}, {3, 6}};
    surface.Polygon(box);
    // Columns 3..12 take pattern columns 3 4 5 6 7 0 1 2 3 4, rows 2..5 pattern rows 2..5.
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "..............",
                                    "..............",
                                    "...BRBRBRBRBR.",
                                    "...BBRBBBRBBB.",
                                    "...BRBRBRBRBR.",
                                    "...RBBBRBBBRB.",
                                    "..............",
                                }));
}

TEST(SurfaceRasterOps, XorShowsTheColourAndTwiceRestoresTheSurface) {
    for (PixelFormat format : {PixelFormat::rgb32, PixelFormat::indexed8}) {
        CPalette palette{};
        for (int i = 0; i < 256; ++i) palette[i] = Rgb(i, 255 - i, i / 2);
        CSurface surface = *CSurface::Create(23, 17, format, palette);
        for (int y = 0; y < 17; ++y) {
            surface.FillSolidRect({0, y, 23, y + 1}, Rgb(y * 15, 200 - y * 7, y * 3));
        }
        const std::vector<uint32_t> before = Snapshot(surface);
        surface.SetRop2(Rop2::xorPen);
        surface.SetTextColour(0x3377AA);
        surface.SetBackgroundColour(0x10CC01);
        surface.SetBackgroundMode(BackgroundMode::opaque);
        const CDevicePoint star[] = {{11, -3}, {18, 19}, {-2, 6}, {25, 6}, {3, 19}};
        const CDevicePoint chain[] = {{0, 0}, {22, 16}, {5, 16}, {22, 1}};
        for (int pass = 0; pass < 2; ++pass) {
            surface.SelectPen({PenStyle::solid, 0x00FF80});
            surface.SelectBrush(CBrush::Pattern({0x55, 0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB}));
            surface.Polygon(star);
            surface.SelectPen({PenStyle::dot, 0x123456});
            surface.Polyline(chain);
            surface.SelectBrush(CBrush::Solid(0x808000));
            surface.Polygon(chain);
            if (pass == 0) {
                EXPECT_NE(Snapshot(surface), before);
            }
        }
        EXPECT_EQ(Snapshot(surface), before);
    }

    // Over white, a white XOR pen shows black; the stored pixel keeps its opaque byte.
    CSurface surface = WhiteSurface(3, 1);
    surface.SetRop2(Rop2::xorPen);
    surface.SelectPen({PenStyle::solid, kWhite});
    surface.MoveTo(0, 0);
    surface.LineTo(2, 0);
    EXPECT_EQ(surface.GetPixelValue(0, 0), 0xFF000000u);
    EXPECT_EQ(surface.GetPixel(2, 0), kWhite);
}

// A polygon in XOR flips the pixels the copy pen sets, each once, in the copy pen's inks: the
// fill under its outline and a sliver whose long edges fall on the same pixels still show.
TEST(SurfaceRasterOps, XorPolygonFlipsWhatTheCopyPenSetsOnce) {
    const CBrushPattern pattern = {0x55, 0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB};
    struct Case {
        const char* what;
        std::vector<CDevicePoint> corners;
        CPen pen;
        CBrush brush;
        std::optional<CDeviceRect> clip;
    };
    const Case cases[] = {
        {"a sliver less than a pixel wide", {{2, 3}, {2, 4}, {30, 14}, {30, 13}},
         {PenStyle::solid, kRed}, CBrush::Solid(kRed), std::nullopt},
        {"a filled rectangle", {{3, 2}, {20, 2}, {20, 12}, {3, 12}}, {PenStyle::solid, kBlue},
         CBrush::Solid(kRed), std::nullopt},
        {"an outline turning back on itself", {{1, 1}, {25, 9}, {1, 1}, {12, 15}},
         {PenStyle::solid, kRed}, CBrush::Null(), std::nullopt},
        {"a pattern under a dotted pen, clipped",
         {{-5, 1}, {40, 4}, {28, 15}, {5, 13}},
         {PenStyle::dot, kWhite}, CBrush::Pattern(pattern), CDeviceRect{3, 2, 27, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto draw = [&c](CSurface& surface, Rop2 rop) {
            surface.SetRop2(rop);
            surface.SelectPen(c.pen);
            surface.SelectBrush(c.brush);
            surface.SetTextColour(kRed);
            surface.SetBackgroundColour(kBlue);
            surface.SetBackgroundMode(BackgroundMode::opaque);
            if (c.clip) surface.SelectClipRect(*c.clip);
            surface.Polygon(c.corners);
        };
        // Over black, XOR shows each ink as it is, so the picture equals the copy pen's.
        CSurface copied = *CSurface::Create(32, 16, PixelFormat::rgb32);
        draw(copied, Rop2::copyPen);
        CSurface flipped = *CSurface::Create(32, 16, PixelFormat::rgb32);
        draw(flipped, Rop2::xorPen);
        EXPECT_EQ(Picture(flipped), Picture(copied));
        EXPECT_FALSE(BlackPixels(copied).size() == 32u * 16u);
        draw(flipped, Rop2::xorPen);
        EXPECT_EQ(BlackPixels(flipped).size(), 32u * 16u);
    }
}

TEST(SurfaceClipping, LimitsFillsPolygonsAndTransfers) {
    CSurface surface = WhiteSurface(8, 6);
    surface.SelectClipRect({2, 1, 6, 4});
    ASSERT_TRUE(surface.GetClipRect().has_value());
    surface.FillSolidRect({0, 0, 8, 2}, kRed);
    const CDevicePoint big[] = {{-100, 3}, {100, 3}, {100, 50}, {-100, 50}};
    surface.SelectBrush(CBrush::Solid(kBlue));
    surface.SelectPen({PenStyle::null, kBlack});
    surface.Polygon(big);
    CSurface black = *CSurface::Create(8, 6, PixelFormat::rgb32);
    surface.BitBlt(0, 2, 8, 1, black, 0, 0, RasterOp::srcCopy);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "........",
                                    "..RRRR..",
                                    "..####..",
                                    "..BBBB..",
                                    "........",
                                    "........",
                                }));
    surface.RemoveClipRect();
    EXPECT_FALSE(surface.GetClipRect().has_value());
    surface.FillSolidRect({0, 5, 8, 6}, kBlack);
    EXPECT_EQ(Picture(surface)[5], "########");

    // A figure reaching above and left of the clip fills inside it exactly as unclipped.
    const CDevicePoint star[] = {{37, -60}, {61, 41}, {-40, 2}, {70, 12}, {-9, 45}};
    CSurface whole = WhiteSurface(30, 20);
    CSurface clipped = WhiteSurface(30, 20);
    for (CSurface* s : {&whole, &clipped}) {
        s->SelectPen({PenStyle::solid, kBlack});
        s->SelectBrush(CBrush::Pattern({0x0F, 0x3C, 0xF0, 0xC3, 0x0F, 0x3C, 0xF0, 0xC3}));
        s->SetTextColour(kRed);
        s->SetBackgroundColour(kBlue);
    }
    const CDeviceRect clip{7, 5, 23, 16};
    clipped.SelectClipRect(clip);
    whole.Polygon(star);
    clipped.Polygon(star);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool inside =
                x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            EXPECT_EQ(clipped.GetPixel(x, y), inside ? whole.GetPixel(x, y) : kWhite)
                << x << "," << y;
        }
    }

    // A clip outside the surface lets nothing through.
    surface.SelectClipRect({20, 20, 30, 30});
    surface.FillSolidRect({0, 0, 8, 6}, kBlack);
    EXPECT_EQ(Picture(surface)[0], "........");
}

TEST(SurfaceTransfers, CopyAndInvertFromAnotherSurface) {
    CSurface source = WhiteSurface(4, 2);
    source.FillSolidRect({0, 0, 1, 1}, 0xFF00FF);
    source.FillSolidRect({1, 0, 2, 1}, kBlack);
    CSurface target = WhiteSurface(5, 3);
    target.FillSolidRect({0, 0, 5, 3}, 0x123456);
    target.BitBlt(1, 1, 2, 1, source, 0, 0, RasterOp::srcInvert);
    EXPECT_EQ(target.GetPixel(1, 1), 0xED34A9u);  // 0x123456 ^ 0xFF00FF
    EXPECT_EQ(target.GetPixel(2, 1), 0x123456u);  // XOR with black changes nothing
    EXPECT_EQ(target.GetPixel(0, 1), 0x123456u);
    // Copy of a block reaching past the source: only its inside arrives.
    target.BitBlt(3, 0, 4, 4, source, 1, 1, RasterOp::srcCopy);
    EXPECT_EQ(target.GetPixel(3, 0), kWhite);
    EXPECT_EQ(target.GetPixel(4, 0), kWhite);
    EXPECT_EQ(target.GetPixel(3, 1), 0x123456u);

    // Overlapping blocks of one surface move as if through a copy.
    CSurface strip = WhiteSurface(6, 1);
    const ColorRef colours[] = {kRed, kBlue, kBlack, kWhite};
    for (int x = 0; x < 4; ++x) strip.FillSolidRect({x, 0, x + 1, 1}, colours[x]);
    strip.BitBlt(2, 0, 4, 1, strip, 0, 0, RasterOp::srcCopy);
    EXPECT_EQ(Picture(strip), (std::vector<std::string>{"RBRB#."}));
    strip.BitBlt(0, 0, 4, 1, strip, 1, 0, RasterOp::srcInvert);
    // R^B, B^R, R^B, B^# = magenta, magenta, magenta, blue.
    EXPECT_EQ(strip.GetPixel(0, 0), 0xFF00FFu);
    EXPECT_EQ(strip.GetPixel(2, 0), 0xFF00FFu);
    EXPECT_EQ(strip.GetPixel(3, 0), kBlue);
}

TEST(SurfaceTransfers, MonochromeBitsTakeTextAndBackgroundColours) {
    CMonoBitmap row(6, 1);
    EXPECT_EQ(row.Stride(), 2);  // padded to 16 bits
    row.SetBit(1, 0, true);
    row.SetBit(3, 0, true);
    EXPECT_EQ(row.Row(0)[0], 0x50);

    // The grid's way on a white background: white 1 bits invert, black 0 bits keep.
    CSurface surface = WhiteSurface(6, 2);
    surface.FillSolidRect({3, 0, 4, 1}, kRed);
    surface.SetBackgroundColour(kWhite);
    surface.SetTextColour(kBlack);
    surface.BitBlt(0, 0, 6, 1, row, 0, 0, RasterOp::srcInvert);
    EXPECT_EQ(Picture(surface)[0], ".#.?..");
    EXPECT_EQ(surface.GetPixel(3, 0), 0xFFFF00u);  // red inverted: cyan

    // Copy: 0 bits in the text colour, 1 bits in the background colour.
    surface.SetTextColour(kRed);
    surface.SetBackgroundColour(kBlue);
    surface.BitBlt(0, 1, 6, 1, row, 0, 0, RasterOp::srcCopy);
    EXPECT_EQ(Picture(surface)[1], "RBRBRR");
}

TEST(SurfaceIndexed, ColoursMapToThePaletteIndex) {
    CPalette palette{};  // all black but for the entries below
    palette[1] = kRed;
    palette[2] = 0x00FF00;
    palette[3] = kWhite;
    palette[4] = kWhite;
    palette[5] = 0x020202;
    CSurface surface = *CSurface::Create(5, 2, PixelFormat::indexed8, palette);
    struct MappingCase {
        ColorRef colour;
        uint8_t index;
    };
    const MappingCase cases[] = {
        // Exact, the lowest of equal entries, and the all-ones value as white.
        {kRed, 1},
        {kWhite, 3},
        {0x020202, 5},
        {0xFFFFFFFF, 3},
        // Nearest: 0x10 from red, 63 per channel from white, (0x10, 0x1F) from green.
        {0x0000F0, 1},
        {0xC0C0C0, 3},
        {0x00E010, 2},
        // Equally near entries 0 and 5: the lower index.
        {0x010101, 0},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(surface.PaletteIndexOf(c.colour), c.index) << std::hex << c.colour;
    }

    EXPECT_EQ(surface.Stride(), 8u);  // rows padded to 4 bytes
    surface.FillSolidRect({0, 0, 5, 2}, 0x0000F0);
    surface.SelectPen({PenStyle::solid, kWhite});
    surface.MoveTo(0, 1);
    surface.LineTo(3, 1);
    EXPECT_EQ(surface.GetPixelValue(4, 0), 1u);
    EXPECT_EQ(surface.GetPixel(4, 0), kRed);
    EXPECT_EQ(surface.GetPixelValue(2, 1), 3u);
    EXPECT_EQ(surface.GetPixelValue(3, 1), 1u);
    EXPECT_EQ(surface.Row(0)[5], 0);  // padding untouched
    EXPECT_EQ(surface.Row(1)[7], 0);

    // Transfers between formats go through the colours.
    CSurface screen = *CSurface::Create(5, 2, PixelFormat::rgb32);
    screen.BitBlt(0, 0, 5, 2, surface, 0, 0, RasterOp::srcCopy);
    EXPECT_EQ(screen.GetPixel(0, 0), kRed);
    EXPECT_EQ(screen.GetPixel(1, 1), kWhite);
    screen.FillSolidRect({0, 0, 1, 1}, 0x00F000);
    surface.BitBlt(0, 0, 1, 1, screen, 0, 0, RasterOp::srcCopy);
    EXPECT_EQ(surface.GetPixelValue(0, 0), 2u);
}

// A view of some rows draws into the shared pixels and never outside its rows, even after its
// clip is removed; its state is its own.
TEST(SurfaceRowView, WritesOnlyItsRowsWithStateOfItsOwn) {
    for (const PixelFormat format : {PixelFormat::rgb32, PixelFormat::indexed8}) {
        CPalette palette{};
        palette[1] = kWhite;
        palette[2] = kRed;
        palette[3] = kBlue;
        CSurface surface = *CSurface::Create(10, 10, format, palette);
        surface.FillSolidRect({0, 0, 10, 10}, kWhite);
        surface.SelectPen(CPen{PenStyle::solid, kBlue});
        CSurface view = surface.RowView(3, 6);
        EXPECT_EQ(view.GetPen().colour, kBlue);  // starts as a copy
        view.SelectPen(CPen{PenStyle::solid, kRed});
        EXPECT_EQ(surface.GetPen().colour, kBlue);
        view.SelectBrush(CBrush::Solid(kRed));
        view.RemoveClipRect();
        const CDevicePoint square[] = {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
        view.Polygon(square);
        view.MoveTo(0, 0);
        view.LineTo(9, 9);
        view.FillSolidRect({0, 0, 10, 10}, kRed);
        const CSurface red = [&] {
            CSurface source = *surface.CreateCompatible(10, 10);
            source.FillSolidRect({0, 0, 10, 10}, kRed);
            return source;
        }();
        view.BitBlt(0, 0, 10, 10, red, 0, 0, RasterOp::srcCopy);
        view.SelectClipRect({0, 0, 10, 10});
        view.FillSolidRect({0, 0, 10, 10}, kRed);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                ASSERT_EQ(surface.GetPixel(x, y), y >= 3 && y < 6 ? kRed : kWhite) << x << "," << y;
            }
        }
        // A view of a view stays within both.
        CSurface inner = view.RowView(0, 4);
        inner.FillSolidRect({0, 0, 10, 10}, kBlue);
        EXPECT_EQ(surface.GetPixel(0, 2), kWhite);
        EXPECT_EQ(surface.GetPixel(0, 3), kBlue);
        EXPECT_EQ(surface.GetPixel(0, 4), kRed);
    }
}

// Lines and outlines drawn in views of one row each, or through a clip, set exactly the pixels
// of the same drawing on the whole surface: the dotted pen keeps its phase along the unclipped
// line, and fills start at the same crossings.
TEST(SurfaceRowView, ClippedDrawingSetsThePixelsOfTheWholeDrawing) {
    const CDevicePoint outline[] = {{2, 1}, {37, 9}, {20, 28}, {30, 3}, {-4, 22}};
    const auto draw = [&](CSurface& target) {
        target.SetBackgroundMode(BackgroundMode::transparent);
        target.SelectBrush(CBrush::Pattern({0x55, 0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB}));
        target.SetTextColour(kRed);
        target.SelectPen(CPen{PenStyle::dot, kBlack});
        target.Polygon(outline);
        target.Polyline(outline);
        target.MoveTo(39, 0);
        target.LineTo(0, 29);
        target.LineTo(39, 17);
    };
    CSurface whole = WhiteSurface(40, 30);
    draw(whole);
    CSurface rows = WhiteSurface(40, 30);
    for (int y = 0; y < 30; ++y) {
        CSurface view = rows.RowView(y, y + 1);
        draw(view);
    }
    EXPECT_EQ(Picture(rows), Picture(whole));
    CSurface clipped = WhiteSurface(40, 30);
    clipped.SelectClipRect({5, 4, 33, 25});
    draw(clipped);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x < 33 && y >= 4 && y < 25;
            ASSERT_EQ(clipped.GetPixel(x, y), inside ? whole.GetPixel(x, y) : kWhite)
                << x << "," << y;
        }
    }
}

TEST(SurfaceCreation, CompatibleSurfacesAndRefusedSizes) {
    CPalette palette{};
    palette[9] = 0x123456;
    const CSurface picture = *CSurface::Create(4, 4, PixelFormat::indexed8, palette);
    const std::optional<CSurface> compatible = picture.CreateCompatible(7, 3);
    ASSERT_TRUE(compatible.has_value());
    EXPECT_EQ(compatible->Format(), PixelFormat::indexed8);
    EXPECT_EQ(compatible->Palette(), palette);
    EXPECT_EQ(compatible->Width(), 7);
    EXPECT_EQ(compatible->Height(), 3);

    const CSurface screen = *CSurface::Create(4, 4, PixelFormat::rgb32);
    EXPECT_EQ(screen.GetPixel(3, 3), kBlack);  // a new surface is black
    EXPECT_EQ(screen.GetPixel(4, 0), kInvalidColour);
    EXPECT_EQ(screen.GetPixel(-1, 0), kInvalidColour);
    EXPECT_EQ(screen.GetBackgroundColour(), kWhite);
    EXPECT_EQ(screen.GetTextColour(), kBlack);
    EXPECT_EQ(screen.GetRop2(), Rop2::copyPen);

    EXPECT_FALSE(CSurface::Create(0, 5, PixelFormat::rgb32).has_value());
    EXPECT_FALSE(CSurface::Create(5, -1, PixelFormat::rgb32).has_value());
    EXPECT_FALSE(CSurface::Create(100000, 100000, PixelFormat::indexed8).has_value());
    EXPECT_FALSE(screen.CreateCompatible(INT32_MAX, INT32_MAX).has_value());
}

}  // namespace
