// Drawing at once on the view's window: previews in XOR erase themselves, the stored
// background decides the colours, and the window's surface is left as it was found.
#include <gtest/gtest.h>

#include <vector>

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/line_entity.h"
#include "model/solid_entity.h"
#include "render/view_window.h"
#include "render_fixture.h"

namespace {

class CFakeViewWindow : public IViewWindow {
public:
    explicit CFakeViewWindow(CSurface* surface) : m_surface(surface) {}
    CSurface* GetWindowSurface() override {
        ++gets;
        return m_surface;
    }
    void ReleaseWindowSurface() override { ++releases; }
    CDeviceRect GetClientRect() const override {
        return {0, 0, m_surface ? m_surface->Width() : 0, m_surface ? m_surface->Height() : 0};
    }
    ColorRef GetStoredBackground() const override { return storedBackground; }

    ColorRef storedBackground = kWhite;
    int gets = 0;
    int releases = 0;

private:
    CSurface* m_surface;
};

class DrawOnViewTest : public CRenderTest {
protected:
    void SetUp() override {
        CRenderTest::SetUp();
        settings.viewSize = {kDrawable, kDrawable};  // one unit per pixel
        surface.FillSolidRect({0, 0, kSurfaceSize, kSurfaceSize}, kWhite);
    }
    CFakeViewWindow window{&surface};
};

TEST_F(DrawOnViewTest, XorPreviewTwiceLeavesTheSurfaceAsBefore) {
    // Something already on the window for the preview to cross.
    surface.SelectPen({PenStyle::solid, kRed});
    surface.MoveTo(0, 40);
    surface.LineTo(kSurfaceSize, 60);
    const std::vector<uint32_t> before = Snapshot(surface);

    settings.colourIndex = 7;
    Add<CLineEntity>(5, 5, 90, 70);
    CLineEntity& selected = Add<CLineEntity>(5, 60, 90, 20);
    selected.SetSelected(true);
    Add<CCircleEntity>(CDrawPoint(50, 50), 30.0);
    Add<CArcEntity>(CDrawPoint(40, 40), 25.0, 0.5, 2.5);
    settings.colourIndex = 1;
    CSolidEntity& solid = Add<CSolidEntity>(20.0, 20.0, 30.0, 15.0);
    solid.SetSelected(true);

    for (CDrawEntity* entity : entities) {
        entity->DrawOnView(window, settings, Rop2::xorPen, nullptr, nullptr);
    }
    EXPECT_NE(Snapshot(surface), before);
    // Colour 7 on white shows black; the line starts at (5, 5), pixel (6, 96).
    EXPECT_EQ(surface.GetPixel(6, 96), kBlack);
    for (CDrawEntity* entity : entities) {
        entity->DrawOnView(window, settings, Rop2::xorPen, nullptr, nullptr);
    }
    EXPECT_EQ(Snapshot(surface), before);
}

int RememberUser(void* filterUser, void* filterData) {
    *static_cast<void**>(filterData) = filterUser;
    return 1;
}

TEST_F(DrawOnViewTest, StoredBackgroundDecidesAndTheSurfaceIsRestored) {
    // The surface says black, the last paint stored white: colour 7 draws black.
    surface.SetBackgroundColour(kBlack);
    surface.SetTextColour(kRed);
    surface.SetBackgroundMode(BackgroundMode::opaque);
    surface.SetRop2(Rop2::copyPen);
    surface.RemoveClipRect();
    settings.colourIndex = 7;
    CLineEntity& line = Add<CLineEntity>(10, 50, 30, 50);
    void* user = nullptr;
    line.DrawOnView(window, settings, Rop2::copyPen, RememberUser, &user);
    EXPECT_EQ(LitColumns(51), Columns({{11, 30}}));
    EXPECT_EQ(surface.GetPixel(11, 51), kBlack);
    EXPECT_EQ(user, static_cast<IViewWindow*>(&window));
    EXPECT_EQ(window.gets, 1);
    EXPECT_EQ(window.releases, 1);

    EXPECT_EQ(surface.GetBackgroundColour(), kBlack);
    EXPECT_EQ(surface.GetTextColour(), kRed);
    EXPECT_EQ(surface.GetBackgroundMode(), BackgroundMode::opaque);
    EXPECT_EQ(surface.GetRop2(), Rop2::copyPen);
    EXPECT_FALSE(surface.GetClipRect().has_value());

    // A black background keeps colour 7 white.
    window.storedBackground = kBlack;
    line.DrawOnView(window, settings, Rop2::copyPen, nullptr, nullptr);
    EXPECT_EQ(surface.GetPixel(11, 51), kWhite);
}

// What is drawn on the window at once looks as the view's paint draws it: every lineweight thin.
TEST_F(DrawOnViewTest, LineweightsDrawThinAsTheViewsPaintDrawsThem) {
    settings.colourIndex = 7;
    settings.lineweight = 1.0;  // 8 pixels at the scale of a bitmap export
    CLineEntity& line = Add<CLineEntity>(10, 50, 30, 50);
    line.DrawOnView(window, settings, Rop2::copyPen, nullptr, nullptr);
    EXPECT_EQ(LitColumns(51), Columns({{11, 30}}));
    EXPECT_TRUE(LitColumns(50).empty());
    EXPECT_TRUE(LitColumns(52).empty());
}

TEST_F(DrawOnViewTest, InvalidEntityOrMissingSurfaceDrawsNothing) {
    CLineEntity& line = Add<CLineEntity>(10, 50, 30, 50);
    line.valid = 0;
    line.DrawOnView(window, settings, Rop2::copyPen, nullptr, nullptr);
    EXPECT_EQ(window.gets, 0);

    CFakeViewWindow hidden(nullptr);
    line.valid = 1;
    line.DrawOnView(hidden, settings, Rop2::copyPen, nullptr, nullptr);
    EXPECT_EQ(hidden.gets, 1);
    EXPECT_EQ(hidden.releases, 0);
    EXPECT_EQ(LitCount(), 0);
}

}  // namespace
