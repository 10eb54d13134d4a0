// A drawing on a white surface with a mapping that is easy to work out by hand: at s world
// units per pixel, the world point (x, y) (x, y >= 0) lands on the pixel
// (1 + trunc(x / s + 0.5), 101 - trunc(y / s + 0.5)). A test that fails writes its surface as
// a PNG beside the test program, so that a person can see what broke.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/arc_segment.h"
#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/layer.h"
#include "model/line_segment.h"
#include "model/process_state.h"
#include "files/png_file.h"
#include "platform/surface.h"
#include "render/render_context.h"

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;

class CRenderTest : public testing::Test {
protected:
    static constexpr int kDrawable = 100;  // drawable pixels across and down
    static constexpr int kSurfaceSize = kDrawable + 3;

    CRenderTest() : layer(u"0", 0, &ProcessState().linetypes.continuous, 7, -3.0) {}

    void SetUp() override {
        ResetProcessState();
        settings.layer = &layer;
        settings.linetype = &ProcessState().linetypes.byLayer;
        settings.limitsLowerLeft = {-1e6, -1e6};
        settings.limitsUpperRight = {1e6, 1e6};
    }

    void TearDown() override {
        if (!HasFailure()) return;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(NORVOCAD_RENDER_TEST_OUTPUT_DIR) + "/" +
                                 test->test_suite_name() + "." + test->name() + ".actual.png";
        if (WritePngFile(surface, name)) std::cerr << "Actual picture: " << name << "\n";
    }

    // A pass over the whole surface, filled with the background first, at s units per pixel.
    CRenderContext& Context(double unitsPerPixel, ColorRef background = kWhite) {
        surface.SetRop2(Rop2::copyPen);
        surface.RemoveClipRect();
        surface.FillSolidRect({0, 0, kSurfaceSize, kSurfaceSize}, background);
        this->background = background;
        settings.viewSize = {kDrawable * unitsPerPixel, kDrawable * unitsPerPixel};
        ctx.reset();
        ctx.emplace(surface, CDeviceRect{0, 0, kSurfaceSize, kSurfaceSize}, settings);
        return *ctx;
    }

    // An entity made from the current settings, owned by the fixture.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto entity = std::make_unique<T>(std::forward<Args>(args)..., settings);
        T& added = *entity;
        entities.AddTail(std::move(entity));
        return added;
    }

    // A straight piece with square ends, as a polyline of one segment leaves it.
    CLineSegment& AddLineSegment(const CDrawPoint& p0, const CDrawPoint& p1, double startWidth,
                                 double endWidth) {
        CLineSegment& segment = Add<CLineSegment>(p0, p1);
        segment.startWidth = startWidth;
        segment.endWidth = endWidth;
        segment.ResetStartCorners();
        segment.ResetEndCorners();
        return segment;
    }
    // A curved piece about centre from angle a0 to a1 (counter-clockwise), entered at a0.
    CArcSegment& AddArcSegment(const CDrawPoint& centre, double radius, double a0, double a1,
                               double startWidth, double endWidth) {
        auto segment = std::make_unique<CArcSegment>();
        segment->ApplyCurrentProperties(settings);
        segment->centre = centre;
        segment->radius = radius;
        segment->start = a0;
        segment->end = a1;
        segment->ValidateAndNormalize();
        segment->startWidth = startWidth;
        segment->endWidth = endWidth;
        segment->pathStart = segment->PointAt(a0);
        CArcSegment& added = *segment;
        entities.AddTail(std::move(segment));
        return added;
    }
    bool Lit(int x, int y) const { return surface.GetPixel(x, y) != background; }
    int LitCount() const {
        int count = 0;
        for (int y = 0; y < kSurfaceSize; ++y) {
            for (int x = 0; x < kSurfaceSize; ++x) count += Lit(x, y) ? 1 : 0;
        }
        return count;
    }
    // The columns of one row that differ from the background, left to right.
    std::vector<int> LitColumns(int y) const {
        std::vector<int> columns;
        for (int x = 0; x < kSurfaceSize; ++x) {
            if (Lit(x, y)) columns.push_back(x);
        }
        return columns;
    }

    CSurface surface = *CSurface::Create(kSurfaceSize, kSurfaceSize, PixelFormat::rgb32);
    CLayer layer;
    CDrawingSettings settings;
    CEntityList entities;
    std::optional<CRenderContext> ctx;
    ColorRef background = kWhite;
};

// Every pixel's stored value, row by row.
inline std::vector<uint32_t> Snapshot(const CSurface& surface) {
    std::vector<uint32_t> values;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) values.push_back(surface.GetPixelValue(x, y));
    }
    return values;
}

// The columns first..last, both included.
inline std::vector<int> Columns(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> columns;
    for (const auto& [first, last] : runs) {
        for (int x = first; x <= last; ++x) columns.push_back(x);
    }
    return columns;
}
