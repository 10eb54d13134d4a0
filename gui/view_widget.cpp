// The view widget: the window surface, paint and size handlers, pointer messages.
#include "gui/view_widget.h"

#include <cmath>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTouchEvent>

#include "commands/velmar_cad_view.h"
#include "platform/message_loop.h"

namespace {

// Size type of the size handler: the window is shown at its size.
constexpr int kSizeRestored = 0;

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
}

CViewWidget::~CViewWidget() {
    SetView(nullptr);
}

void CViewWidget::SetView(CVelmarCADView* view) {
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

CSurface* CViewWidget::GetWindowSurface() {
    return FitSurface() ? &*m_surface : nullptr;
}

void CViewWidget::ReleaseWindowSurface() {
    update();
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
    m_view->OnDraw();
    painter.drawImage(QPointF(0, 0), m_image);
}

void CViewWidget::resizeEvent(QResizeEvent*) {
    if (m_view && FitSurface())
        m_view->OnSize(kSizeRestored, m_surface->Width(), m_surface->Height());
}

void CViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PostPointer(PointerAction::down, event->position());
}

void CViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton || (event->buttons() & Qt::LeftButton))
        PostPointer(PointerAction::move, event->position());
}

// A mouse that leaves the view without a button pressed takes the crosshair and the rubber band
// with it: a move outside the client area. With the button pressed the moves outside follow.
void CViewWidget::leaveEvent(QEvent* event) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) PostPointer(PointerAction::move, {-1, -1});
    QWidget::leaveEvent(event);
}

void CViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PostPointer(PointerAction::up, event->position());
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

// The first finger is the stylus; touches taken here give no mouse events besides.
bool CViewWidget::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
        type != QEvent::TouchCancel)
        return QWidget::event(event);
    auto* touch = static_cast<QTouchEvent*>(event);
    if (!touch->points().isEmpty()) {
        const QPointF at = touch->points().first().position();
        const PointerAction action = type == QEvent::TouchBegin    ? PointerAction::down
                                     : type == QEvent::TouchUpdate ? PointerAction::move
                                                                   : PointerAction::up;
        PostPointer(action, at);
    }
    event->accept();
    return true;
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

void CViewWidget::PostPointer(PointerAction action, QPointF position) {
    const QPointF at = position * devicePixelRatioF();
    m_loop.PostPointer(
        {action,
         {static_cast<int32_t>(std::floor(at.x())), static_cast<int32_t>(std::floor(at.y()))}});
}
