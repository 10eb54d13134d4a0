// The drawing view's window: a surface of the widget's size in device pixels that the view
// paints, shown as it stands (its pixels are Qt's RGB32), and the way of the stylus (mouse, pen
// and touch alike) into the loop and of the keys to the view.
#pragma once

#include <optional>

#include <QImage>
#include <QWidget>

#include "platform/message_loop.h"
#include "platform/surface.h"
#include "render/view_paint.h"

class CVelmarCADView;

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

    // IPaintWindow
    CSurface* GetWindowSurface() override;
    void ReleaseWindowSurface() override;
    CDeviceRect GetClientRect() const override;
    ColorRef GetStoredBackground() const override { return m_background; }
    void StoreBackground(ColorRef colour) override { m_background = colour; }
    void Invalidate() override { update(); }
    void ShowSystemCursor(bool show) override;

    // What the last paint showed (for tests and screenshots): the surface's pixels.
    const QImage& Shown() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Makes the surface the widget's size in device pixels; false when it cannot be made.
    bool FitSurface();
    // Posts the stylus at a position in widget coordinates (device-independent pixels).
    void PostPointer(PointerAction action, QPointF position);

    IMessageLoop& m_loop;
    CVelmarCADView* m_view = nullptr;
    std::optional<CSurface> m_surface;
    // Wraps the surface's pixels; no copy, no conversion.
    QImage m_image;
    ColorRef m_background = 0;
    QSize m_requested;
};
