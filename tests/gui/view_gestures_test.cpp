// The view's own moves in the window: the wheel zooms about the pointer, a middle drag and two
// fingers pan, a pinch zooms about its centre, each gesture one undo step, all of them while a
// command waits; the scroll bars show the view's states and scroll it.
#include <cmath>
#include <memory>

#include <QPointingDevice>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "commands/gestures.h"
#include "commands/scrolling.h"
#include "commands/velmar_cad_view.h"
#include "commands/zoom_commands.h"
#include "gui/view_scroll_bar.h"
#include "gui/view_widget.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "tests/gui/gui_fixture.h"

namespace {

// One notch of a common wheel, away from the user.
constexpr int kNotch = 120;

void Wheel(QWidget& widget, QPoint at, int delta) {
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

class ViewGestures : public CGuiTest {
protected:
    CVelmarCADView& View() { return *m_app->View(); }
    CViewWidget& Widget() { return m_window->ViewWidget(); }
    const CDrawingSettings& Settings() { return m_app->Document().Settings(); }

    // The world point at a widget position.
    CDrawPoint World(QPointF at) {
        const qreal ratio = Widget().devicePixelRatioF();
        return View().PixelToWorld({static_cast<int32_t>(std::floor(at.x() * ratio)),
                                    static_cast<int32_t>(std::floor(at.y() * ratio))});
    }
    // The world width of one device pixel.
    double PixelWorld() { return View().PixelToWorld({1, 0}).x - View().PixelToWorld({0, 0}).x; }
    // A window well inside the sheet, so that nothing clamps; shown and with the bars set.
    void ShowPartOfTheSheet(const CDrawPoint& origin = {60, 100}) {
        ChangeViewWindow(View(), origin, {60, 80}, false);
        Widget().repaint();
    }
    // Whether the world point at a widget position is still the one before, to a pixel.
    void ExpectStaysUnder(QPointF at, const CDrawPoint& before) {
        const CDrawPoint now = World(at);
        EXPECT_NEAR(now.x, before.x, PixelWorld());
        EXPECT_NEAR(now.y, before.y, PixelWorld());
    }
    // Undo takes the view back to the window before the gesture in one step.
    void ExpectOneUndoRestores(const CDrawPoint& origin, const CDrawSize& size) {
        EXPECT_FALSE(View().Zoom().gestureActive);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Settings().viewOrigin, origin);
        EXPECT_EQ(Settings().viewSize, size);
    }
    // Qt's events until the wheel's burst has ended.
    void WaitForTheWheelBurstToEnd() {
        for (int i = 0; i < 100 && View().Zoom().gestureActive; ++i)
            QTest::qWait(CViewWidget::kWheelBurstIdleMs / 4);
    }
};

TEST_F(ViewGestures, WheelNotchesZoomAboutThePointerAndABurstIsOneUndoStep) {
    Start();
    ShowPartOfTheSheet();
    const CDrawPoint origin = Settings().viewOrigin;
    const CDrawSize size = Settings().viewSize;
    struct Step {
        QPoint at;
        int delta;
        double factor;
    };
    for (const Step step :
         {Step{{60, 80}, kNotch, 1 / kWheelZoomPerNotch},
          Step{{200, 250}, kNotch, 1 / kWheelZoomPerNotch},
          Step{{120, 40}, -2 * kNotch, kWheelZoomPerNotch * kWheelZoomPerNotch}}) {
        SCOPED_TRACE(testing::Message() << step.at.x() << "," << step.at.y() << " " << step.delta);
        const CDrawSize before = VisibleWorldSize(View());
        const CDrawPoint under = World(step.at);
        Wheel(Widget(), step.at, step.delta);
        const CDrawSize after = VisibleWorldSize(View());
        EXPECT_NEAR(after.width, before.width * step.factor, 1e-9 * before.width);
        EXPECT_NEAR(after.height, before.height * step.factor, 1e-9 * before.height);
        ExpectStaysUnder(step.at, under);
    }
    WaitForTheWheelBurstToEnd();
    ExpectOneUndoRestores(origin, size);
}

TEST_F(ViewGestures, APinchZoomsAboutItsCentreAndTwoFingersPan) {
    Start();
    ShowPartOfTheSheet();
    const CDrawPoint origin = Settings().viewOrigin;
    const CDrawSize size = Settings().viewSize;
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    CViewWidget& widget = Widget();
    const QPoint centre(120, 160);
    QTest::touchEvent(&widget, device.get())
        .press(0, centre - QPoint(20, 10), &widget)
        .press(1, centre + QPoint(20, 10), &widget);
    // Spread to twice the distance about the same centre: half the world in view.
    const CDrawSize before = VisibleWorldSize(View());
    const CDrawPoint underCentre = World(centre);
    QTest::touchEvent(&widget, device.get())
        .move(0, centre - QPoint(40, 20), &widget)
        .move(1, centre + QPoint(40, 20), &widget);
    EXPECT_NEAR(VisibleWorldSize(View()).width, before.width / 2, 1e-9 * before.width);
    EXPECT_NEAR(VisibleWorldSize(View()).height, before.height / 2, 1e-9 * before.height);
    ExpectStaysUnder(centre, underCentre);
    // Both fingers moved alike: the drawing follows them, at the same zoom.
    const QPoint moved(-30, 25);
    const CDrawSize zoomed = Settings().viewSize;
    QTest::touchEvent(&widget, device.get())
        .move(0, centre - QPoint(40, 20) + moved, &widget)
        .move(1, centre + QPoint(40, 20) + moved, &widget);
    EXPECT_EQ(Settings().viewSize, zoomed);
    ExpectStaysUnder(centre + moved, underCentre);
    QTest::touchEvent(&widget, device.get())
        .release(0, centre - QPoint(40, 20) + moved, &widget)
        .release(1, centre + QPoint(40, 20) + moved, &widget);
    ExpectOneUndoRestores(origin, size);
}

TEST_F(ViewGestures, AMiddleDragPansTheDrawingWithThePointer) {
    Start();
    ShowPartOfTheSheet();
    const CDrawPoint origin = Settings().viewOrigin;
    const CDrawSize size = Settings().viewSize;
    CViewWidget& widget = Widget();
    const QPoint from(100, 120);
    const CDrawPoint under = World(from);
    QTest::mousePress(&widget, Qt::MiddleButton, {}, from);
    QTest::mouseMove(&widget, from + QPoint(10, -5));
    QTest::mouseMove(&widget, from + QPoint(35, -40));
    QTest::mouseRelease(&widget, Qt::MiddleButton, {}, from + QPoint(35, -40));
    EXPECT_EQ(Settings().viewSize, size);
    ExpectStaysUnder(from + QPoint(35, -40), under);
    ExpectOneUndoRestores(origin, size);
}

// The gestures move the view while Line waits for its points; the request goes on waiting, and
// no finger of the pinch nor the middle button gives a point.
TEST_F(ViewGestures, GesturesWhileACommandWaitsLeaveItsRequestWaiting) {
    Start();
    ShowPartOfTheSheet();
    const CDrawPoint origin = Settings().viewOrigin;
    CViewWidget& widget = Widget();
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    const QPoint a(50, 200);
    const QPoint b(170, 90);
    CDrawPoint start;
    CDrawPoint end;
    QTimer::singleShot(0, [&] {
        Wheel(widget, QPoint(80, 90), kNotch);
        QTest::mousePress(&widget, Qt::MiddleButton, {}, QPoint(100, 100));
        QTest::mouseMove(&widget, QPoint(120, 130));
        QTest::mouseRelease(&widget, Qt::MiddleButton, {}, QPoint(120, 130));
        QTest::touchEvent(&widget, device.get())
            .press(0, QPoint(100, 150), &widget)
            .press(1, QPoint(140, 150), &widget);
        QTest::touchEvent(&widget, device.get())
            .move(0, QPoint(90, 150), &widget)
            .move(1, QPoint(150, 150), &widget);
        QTest::touchEvent(&widget, device.get())
            .release(0, QPoint(90, 150), &widget)
            .release(1, QPoint(150, 150), &widget);
        EXPECT_EQ(View().CurrentCommand(), ID_DRAW_LINE);
        EXPECT_NE(Settings().viewOrigin, origin);
        // The points the taps give in the view as it now stands.
        start = World(a);
        end = World(b);
        SnapToStep(start, Settings().snapStep);
        SnapToStep(end, Settings().snapStep);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, a);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, b);
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    EXPECT_EQ(View().CurrentCommand(), 0u);
    std::vector<std::pair<CDrawPoint, CDrawPoint>> lines;
    for (const CDrawEntity* entity : m_app->Document().Entities()) {
        if (const CLineEntity* line = entity->AsLine(); line && !entity->IsErased())
            lines.emplace_back(line->start, line->end);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, start);
    EXPECT_EQ(lines[0].second, end);
}

TEST_F(ViewGestures, TheScrollBarsFollowTheViewAndScrollIt) {
    Start();
    CViewScrollBar& horizontal = m_window->HorizontalScrollBar();
    CViewScrollBar& vertical = m_window->VerticalScrollBar();
    const auto expectShown = [&] {
        for (CViewScrollBar* bar : {&horizontal, &vertical}) {
            const ScrollBarKind kind =
                bar == &horizontal ? ScrollBarKind::horizontal : ScrollBarKind::vertical;
            SCOPED_TRACE(kind == ScrollBarKind::horizontal ? "horizontal" : "vertical");
            const CScrollBarState state = ScrollBarRange(View(), kind);
            EXPECT_EQ(bar->State(), state);
            EXPECT_EQ(bar->isEnabled(), state.CanScroll());
            EXPECT_EQ(bar->value(), std::clamp(state.position, bar->minimum(), bar->maximum()));
        }
    };
    Widget().repaint();
    expectShown();
    // A wheel notch zooms in: the bars follow and can scroll.
    Wheel(Widget(), QPoint(120, 160), kNotch);
    Widget().repaint();
    expectShown();
    EXPECT_TRUE(horizontal.isEnabled());
    EXPECT_TRUE(vertical.isEnabled());

    // A line step scrolls by half the view, and the bar shows where the view went.
    ShowPartOfTheSheet();
    const CDrawSize visible = VisibleWorldSize(View());
    const CDrawPoint before = Settings().viewOrigin;
    horizontal.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_DOUBLE_EQ(Settings().viewOrigin.x, before.x + visible.width / 2);
    EXPECT_EQ(Settings().viewOrigin.y, before.y);
    expectShown();
    // The keys' line scrolls come through the loop: up shows larger y.
    m_loop->PostScroll(ScrollBarKind::vertical, kScrollLineBack);
    m_loop->DeliverAll();
    EXPECT_DOUBLE_EQ(Settings().viewOrigin.y, before.y + visible.height / 2);
    expectShown();
}

// A drawing may keep a view above the top of the sheet: the view reports a position below the
// bar's range, which Qt shows clamped; the thumb still moves the view by as many pixels as the
// thumb moved.
TEST_F(ViewGestures, AThumbDraggedFromAPositionBelowTheRangeMovesTheViewByItsPixels) {
    Start();
    ShowPartOfTheSheet({60, 297 - 80 + 1});
    CViewScrollBar& vertical = m_window->VerticalScrollBar();
    ASSERT_TRUE(vertical.isEnabled());
    ASSERT_LT(vertical.State().position, vertical.State().min);
    const CDeviceRect client = View().ClientRect();
    // Far enough to bring the top of the sheet below the top of the view.
    constexpr int kThumbMove = 20;
    const double expected =
        View().PixelToWorld({client.left + 1, client.bottom - 2 + kThumbMove}).y;
    vertical.setSliderDown(true);
    vertical.setSliderPosition(vertical.value() + kThumbMove);
    vertical.setSliderDown(false);
    EXPECT_NEAR(Settings().viewOrigin.y, expected, 0.1 * PixelWorld());
    EXPECT_EQ(vertical.State(), ScrollBarRange(View(), ScrollBarKind::vertical));
}

}  // namespace
