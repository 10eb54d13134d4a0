// The view widget: the window surface, paint and size handlers, pointer messages.
#include "gui/view_widget.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

#include "commands/velmar_cad_view.h"
#include "platform/message_loop.h"

namespace {

// Size type of the size handler: the window is shown at its size.
constexpr int kSizeRestored = 0;

}  // namespace

CViewWidget::CViewWidget(IMessageLoop& loop, QWidget* parent) : QWidget(parent), m_loop(loop) {
    setObjectName(QStringLiteral("view"));
    // The view paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(false);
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

// Touch and pen arrive here too: Qt turns the presses and moves that no widget takes as
// touch or tablet events into mouse events.
void CViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PostPointer(PointerAction::down, event);
}

void CViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) PostPointer(PointerAction::move, event);
}

void CViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PostPointer(PointerAction::up, event);
}

void CViewWidget::PostPointer(PointerAction action, QMouseEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const QPointF at = event->position() * ratio;
    m_loop.PostPointer(
        {action,
         {static_cast<int32_t>(std::floor(at.x())), static_cast<int32_t>(std::floor(at.y()))}});
}
