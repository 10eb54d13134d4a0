// The view widget: the window surface, paint and size handlers, pointer messages.
#include "gui/view_widget.h"

#include <cmath>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include "commands/gestures.h"
#include "commands/velmar_cad_view.h"
#include "gui/view_scroll_bar.h"
#include "platform/message_loop.h"
#include "resources/command_ids.h"

namespace {

// Size type of the size handler: the window is shown at its size.
constexpr int kSizeRestored = 0;

// One notch of a common wheel in Qt's eighths of a degree.
constexpr double kWheelNotch = 120;

// The pixel a position in device pixels falls in.
CDevicePoint Pixel(QPointF at) {
    return {static_cast<int32_t>(std::floor(at.x())), static_cast<int32_t>(std::floor(at.y()))};
}

double Distance(QPointF a, QPointF b) {
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// The view's virtual-key code of a Qt key, or 0 for keys the view leaves alone.
unsigned ViewKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Space:
            return kKeySpace;
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        default:
            return 0;
    }
}

}  // namespace

CViewWidget::CViewWidget(IMessageLoop& loop, QWidget* parent) : QWidget(parent), m_loop(loop) {
    setObjectName(QStringLiteral("view"));
    // The view paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // A mouse moves the crosshair and the rubber band without a button pressed, as drafters
    // expect on a desktop; a pen or finger moves only while it touches.
    setMouseTracking(true);
    // A finger is a stylus too; the keys move the cursor while a command waits.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_wheelIdle.setSingleShot(true);
    m_wheelIdle.setInterval(kWheelBurstIdleMs);
    QObject::connect(&m_wheelIdle, &QTimer::timeout, this, [this] { Release(kHoldWheel); });
}

CViewWidget::~CViewWidget() {
    SetView(nullptr);
}

void CViewWidget::SetView(CVelmarCADView* view) {
    ReleaseAll();
    if (m_view) m_view->AttachWindow(nullptr);
    m_view = view;
    if (!m_view) return;
    m_view->AttachWindow(this);
    if (FitSurface()) m_view->OnSize(kSizeRestored, m_surface->Width(), m_surface->Height());
    update();
}

QSize CViewWidget::sizeHint() const {
    return m_requested.isValid() ? m_requested : QSize(240, 320);
}

void CViewWidget::SetScrollBars(CViewScrollBar* horizontal, CViewScrollBar* vertical) {
    m_horizontalBar = horizontal;
    m_verticalBar = vertical;
}

void CViewWidget::SetScrollBar(ScrollBarKind bar, const CScrollBarState& state) {
    if (CViewScrollBar* shown = bar == ScrollBarKind::horizontal ? m_horizontalBar : m_verticalBar)
        shown->SetState(state);
}

CSurface* CViewWidget::GetWindowSurface() {
    return FitSurface() ? &*m_surface : nullptr;
}

// Drawing done outside a paint (the cursor, previews) is shown by the next one. Inside a paint
// the picture is shown when the paint ends: asking for another would paint for ever.
void CViewWidget::ReleaseWindowSurface() {
    if (!m_painting) update();
}

CDeviceRect CViewWidget::GetClientRect() const {
    if (!m_surface) return {};
    return {0, 0, m_surface->Width(), m_surface->Height()};
}

bool CViewWidget::FitSurface() {
    const qreal ratio = devicePixelRatioF();
    const int width = static_cast<int>(std::lround(this->width() * ratio));
    const int height = static_cast<int>(std::lround(this->height() * ratio));
    if (m_surface && m_surface->Width() == width && m_surface->Height() == height) return true;
    m_image = QImage();
    m_surface = CSurface::Create(width, height, PixelFormat::rgb32);
    if (!m_surface) return false;
    m_image = QImage(m_surface->Row(0), width, height, static_cast<qsizetype>(m_surface->Stride()),
                     QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    return true;
}

void CViewWidget::ShowSystemCursor(bool show) {
    if (show) {
        unsetCursor();
    } else {
        setCursor(Qt::BlankCursor);
    }
}

void CViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_view || !FitSurface()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    {
        const QScopedValueRollback painting(m_painting, true);
        m_view->OnDraw();
    }
    painter.drawImage(QPointF(0, 0), m_image);
}

void CViewWidget::resizeEvent(QResizeEvent*) {
    if (m_view && FitSurface())
        m_view->OnSize(kSizeRestored, m_surface->Width(), m_surface->Height());
}

void CViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PostPointer(PointerAction::down, event->position());
    if (event->button() == Qt::MiddleButton && m_view) {
        m_dragFrom = DevicePosition(event->position());
        Hold(kHoldDrag);
    }
}

void CViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if ((m_holds & kHoldDrag) && m_view) {
        const QPointF at = DevicePosition(event->position());
        const int dx = static_cast<int>(std::trunc(at.x() - m_dragFrom.x()));
        const int dy = static_cast<int>(std::trunc(at.y() - m_dragFrom.y()));
        PanByPixels(*m_view, dx, dy);
        m_dragFrom += QPointF(dx, dy);
        return;
    }
    if (event->buttons() == Qt::NoButton || (event->buttons() & Qt::LeftButton))
        PostPointer(PointerAction::move, event->position());
}

// A mouse that leaves the view without a button pressed takes the crosshair and the rubber band
// with it: a move outside the client area. With the button pressed the moves outside follow.
void CViewWidget::leaveEvent(QEvent* event) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        m_loop.PostPointer({PointerAction::move, kOffScreenPosition});
    QWidget::leaveEvent(event);
}

void CViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PostPointer(PointerAction::up, event->position());
    if (event->button() == Qt::MiddleButton) Release(kHoldDrag);
}

// A double click of the middle button fits the view to the drawing, as desktop CAD programs
// do; its first click was a drag that moved nothing. Other double clicks are two presses.
void CViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        m_loop.PostCommand(ID_VIEW_ZOOM_EXTENTS);
        return;
    }
    mousePressEvent(event);
}

// Each notch away from the user zooms in about the pointer; a burst of notches is one undo step.
void CViewWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    const double notches = event->angleDelta().y() / kWheelNotch;
    if (!m_view || notches == 0) return;
    Hold(kHoldWheel);
    m_wheelIdle.start();
    const QPointF at = DevicePosition(event->position());
    WheelZoom(*m_view, Pixel(at), notches);
}

// A pen taken here gives no mouse events besides.
void CViewWidget::tabletEvent(QTabletEvent* event) {
    switch (event->type()) {
        case QEvent::TabletPress:
            PostPointer(PointerAction::down, event->position());
            break;
        case QEvent::TabletMove:
            if (event->buttons() != Qt::NoButton || event->pressure() > 0)
                PostPointer(PointerAction::move, event->position());
            break;
        case QEvent::TabletRelease:
            PostPointer(PointerAction::up, event->position());
            break;
        default:
            return;
    }
    event->accept();
}

// Touches taken here give no mouse events besides.
bool CViewWidget::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
        type != QEvent::TouchCancel)
        return QWidget::event(event);
    OnTouch(*static_cast<QTouchEvent*>(event));
    event->accept();
    return true;
}

// One finger is the stylus. A second one turns the touch into a gesture until all fingers
// lift: the stylus leaves the view without giving a point, and the two fingers pan by their
// centroid's motion and zoom by their distance's ratio about the centroid.
void CViewWidget::OnTouch(QTouchEvent& event) {
    const QEvent::Type type = event.type();
    if (type == QEvent::TouchBegin) m_touchGesture = false;
    QList<QPointF> held;
    for (const QEventPoint& point : event.points()) {
        if (point.state() != QEventPoint::State::Released) held << DevicePosition(point.position());
    }
    const bool ends = type == QEvent::TouchEnd || type == QEvent::TouchCancel;
    if (!m_touchGesture && held.size() >= 2 && !ends && m_view) {
        if (type != QEvent::TouchBegin) {
            m_loop.PostPointer({PointerAction::move, kOffScreenPosition});
            m_loop.PostPointer({PointerAction::up, kOffScreenPosition});
        }
        m_touchGesture = true;
        m_fingersCentroid = (held[0] + held[1]) / 2;
        m_fingersSpread = Distance(held[0], held[1]);
        Hold(kHoldFingers);
        return;
    }
    if (m_touchGesture) {
        if (held.size() < 2 || ends || !m_view) {
            Release(kHoldFingers);
            return;
        }
        const QPointF centroid = (held[0] + held[1]) / 2;
        const double spread = Distance(held[0], held[1]);
        const int dx = static_cast<int>(std::trunc(centroid.x() - m_fingersCentroid.x()));
        const int dy = static_cast<int>(std::trunc(centroid.y() - m_fingersCentroid.y()));
        if (dx != 0 || dy != 0) {
            PanByPixels(*m_view, dx, dy);
            m_fingersCentroid += QPointF(dx, dy);
        }
        // Fingers too close together give no usable ratio; the spread waits for them to part.
        if (spread >= 1 && m_fingersSpread >= 1 && spread != m_fingersSpread) {
            ZoomAboutPixel(*m_view, Pixel(centroid), m_fingersSpread / spread);
        }
        if (spread >= 1) m_fingersSpread = spread;
        return;
    }
    if (event.points().isEmpty()) return;
    const PointerAction action = type == QEvent::TouchBegin    ? PointerAction::down
                                 : type == QEvent::TouchUpdate ? PointerAction::move
                                                               : PointerAction::up;
    PostPointer(action, event.points().first().position());
}

void CViewWidget::keyPressEvent(QKeyEvent* event) {
    const unsigned key = ViewKey(event->key());
    if (m_view && key != 0 && m_view->OnKeyDown(key)) return;
    QWidget::keyPressEvent(event);
}

void CViewWidget::keyReleaseEvent(QKeyEvent* event) {
    const unsigned key = ViewKey(event->key());
    if (m_view && key != 0 && !event->isAutoRepeat()) {
        m_view->OnKeyUp(key);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void CViewWidget::Hold(GestureHold hold) {
    if (!m_view) return;
    if (m_holds == 0) BeginViewGesture(*m_view);
    m_holds |= hold;
}

void CViewWidget::Release(GestureHold hold) {
    if (!(m_holds & hold)) return;
    m_holds &= ~static_cast<unsigned>(hold);
    if (hold == kHoldWheel) m_wheelIdle.stop();
    if (m_holds == 0 && m_view) EndViewGesture(*m_view);
}

void CViewWidget::ReleaseAll() {
    for (const GestureHold hold : {kHoldWheel, kHoldDrag, kHoldFingers}) Release(hold);
    m_touchGesture = false;
}

QPointF CViewWidget::DevicePosition(QPointF position) const {
    return position * devicePixelRatioF();
}

void CViewWidget::PostPointer(PointerAction action, QPointF position) {
    m_loop.PostPointer({action, Pixel(DevicePosition(position))});
}
