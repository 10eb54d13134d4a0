// The drawing view's window: a surface of the widget's size in device pixels that the view
// paints, shown as it stands (its pixels are Qt's RGB32), and the way of the stylus (mouse, pen
// and touch alike) into the loop and of the keys to the view. The wheel, a middle drag and two
// fingers move the view itself, as gestures, while the stylus stays with the command; a double
// click of the middle button posts Zoom Extents.
#pragma once

#include <optional>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "platform/message_loop.h"
#include "platform/surface.h"
#include "render/view_paint.h"

class CVelmarCADView;
class CViewScrollBar;
class QTouchEvent;

class CViewWidget : public QWidget, public IPaintWindow {
public:
    CViewWidget(IMessageLoop& loop, QWidget* parent = nullptr);
    ~CViewWidget() override;

    // The view that paints here; null detaches it.
    void SetView(CVelmarCADView* view);
    CVelmarCADView* View() const { return m_view; }
    // The size the widget asks for (--size); none: the layout's.
    void SetRequestedSize(QSize size) { m_requested = size; }
    QSize sizeHint() const override;
    // The bars beside the view that show its scroll states; null: none.
    void SetScrollBars(CViewScrollBar* horizontal, CViewScrollBar* vertical);

    // A burst of wheel notches is one gesture: it ends after this long without a notch.
    static constexpr int kWheelBurstIdleMs = 400;

    // IPaintWindow
    CSurface* GetWindowSurface() override;
    void ReleaseWindowSurface() override;
    CDeviceRect GetClientRect() const override;
    ColorRef GetStoredBackground() const override { return m_background; }
    void StoreBackground(ColorRef colour) override { m_background = colour; }
    void Invalidate() override { update(); }
    void ShowSystemCursor(bool show) override;
    void SetScrollBar(ScrollBarKind bar, const CScrollBarState& state) override;

    // What the last paint showed (for tests and screenshots): the surface's pixels.
    const QImage& Shown() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Makes the surface the widget's size in device pixels; false when it cannot be made.
    bool FitSurface();
    // Posts the stylus at a position in widget coordinates (device-independent pixels).
    void PostPointer(PointerAction action, QPointF position);
    // A position in widget coordinates in the view's device pixels.
    QPointF DevicePosition(QPointF position) const;
    void OnTouch(QTouchEvent& event);

    // What keeps the view's gesture open; overlapping ones (a wheel notch during a drag) are
    // one gesture, begun by the first and ended by the last.
    enum GestureHold : unsigned { kHoldWheel = 1, kHoldDrag = 2, kHoldFingers = 4 };
    void Hold(GestureHold hold);
    void Release(GestureHold hold);
    void ReleaseAll();

    IMessageLoop& m_loop;
    CVelmarCADView* m_view = nullptr;
    std::optional<CSurface> m_surface;
    // Wraps the surface's pixels; no copy, no conversion.
    QImage m_image;
    ColorRef m_background = 0;
    QSize m_requested;
    CViewScrollBar* m_horizontalBar = nullptr;
    CViewScrollBar* m_verticalBar = nullptr;
    // A paint is drawing the view: what it draws on the surface is shown as it ends.
    bool m_painting = false;

    unsigned m_holds = 0;
    QTimer m_wheelIdle;
    // The middle drag's last position in device pixels (the part of a pixel not yet panned
    // stays in it).
    QPointF m_dragFrom;
    // Two fingers at the last step, in device pixels: their centroid and their distance.
    QPointF m_fingersCentroid;
    double m_fingersSpread = 0;
    // The touch sequence has had two fingers: its fingers are no stylus until all are lifted.
    bool m_touchGesture = false;
};
