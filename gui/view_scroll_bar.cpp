// The view's scroll bars: the view's pixel ranges in Qt's terms and the scrolls they send.
#include "gui/view_scroll_bar.h"

#include <algorithm>

#include <QSignalBlocker>

#include "commands/scrolling.h"
#include "commands/velmar_cad_view.h"
#include "gui/view_widget.h"

namespace {

QString ScrollBarStyle(ScrollBarKind kind, int thickness) {
    const bool horizontal = kind == ScrollBarKind::horizontal;
    const QString bar = horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    const QString along = horizontal ? QStringLiteral("width") : QStringLiteral("height");
    const QString start = horizontal ? QStringLiteral("left") : QStringLiteral("top");
    const QString end = horizontal ? QStringLiteral("right") : QStringLiteral("bottom");
    const QString margin = horizontal ? QStringLiteral("0 %1px").arg(thickness)
                                      : QStringLiteral("%1px 0").arg(thickness);
    const QString inset = horizontal ? QStringLiteral("1px 0") : QStringLiteral("0 1px");
    return QStringLiteral(
               "QScrollBar:%1 { background: #e2e2e2; border: none; margin: %4; }"
               "QScrollBar::handle:%1 { background: #5c5c5c; min-%2: %5px; margin: %6;"
               " border-radius: %7px; }"
               "QScrollBar::handle:%1:hover { background: #3a3a3a; }"
               "QScrollBar::handle:%1:disabled { background: #c8c8c8; }"
               "QScrollBar::add-line:%1 { %2: %8px; subcontrol-position: %9;"
               " subcontrol-origin: margin; background: #b4b4b4; border: none; }"
               "QScrollBar::sub-line:%1 { %2: %8px; subcontrol-position: %3;"
               " subcontrol-origin: margin; background: #b4b4b4; border: none; }"
               "QScrollBar::add-line:%1:pressed, QScrollBar::sub-line:%1:pressed"
               " { background: #8c8c8c; }"
               "QScrollBar::add-page:%1, QScrollBar::sub-page:%1 { background: none; }")
        .arg(bar, along, start, margin, QString::number(2 * thickness), inset,
             QString::number(thickness / 2 - 1), QString::number(thickness), end);
}

}  // namespace

CViewScrollBar::CViewScrollBar(CViewWidget& view, ScrollBarKind kind, int thickness,
                               QWidget* parent)
    : QScrollBar(kind == ScrollBarKind::horizontal ? Qt::Horizontal : Qt::Vertical, parent),
      m_view(view),
      m_kind(kind) {
    setObjectName(kind == ScrollBarKind::horizontal ? QStringLiteral("horizontalScrollBar")
                                                    : QStringLiteral("verticalScrollBar"));
    // Thin, as on the handheld: the view keeps its size.
    if (kind == ScrollBarKind::horizontal) {
        setFixedHeight(thickness);
    } else {
        setFixedWidth(thickness);
    }
    // Clicks go to the bar without taking the keys from the view.
    setFocusPolicy(Qt::NoFocus);
    // The style's thumb is nearly the colour of its groove; on so thin a bar it must stand
    // out: a dark thumb on a light groove, the arrows' buttons between, a bar that cannot
    // scroll all pale.
    setStyleSheet(ScrollBarStyle(kind, thickness));
    SetState({});
    connect(this, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnAction(action); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { OnReleased(); });
}

void CViewScrollBar::SetState(const CScrollBarState& state) {
    m_state = state;
    const QSignalBlocker quiet(this);
    // The view's range holds the page; Qt's holds the positions the page can start at.
    const int last =
        std::max(state.min, static_cast<int>(std::clamp<int64_t>(
                                int64_t{state.max} - state.page + 1, state.min, state.max)));
    setRange(state.min, last);
    setPageStep(std::max(state.page, 1));
    setSingleStep(std::max(state.page / 2, 1));
    setValue(std::clamp(state.position, state.min, last));
    setEnabled(state.CanScroll());
}

int CViewScrollBar::ThumbPosition() const {
    const int shown = std::clamp(m_state.position, minimum(), maximum());
    return static_cast<int>(std::clamp<int64_t>(
        int64_t{m_state.position} + sliderPosition() - shown, INT32_MIN, INT32_MAX));
}

void CViewScrollBar::OnAction(int action) {
    switch (action) {
        case SliderSingleStepSub:
            ScrollView(kScrollLineBack);
            break;
        case SliderSingleStepAdd:
            ScrollView(kScrollLineForward);
            break;
        case SliderPageStepSub:
            ScrollView(kScrollPageBack);
            break;
        case SliderPageStepAdd:
            ScrollView(kScrollPageForward);
            break;
        case SliderMove:
            ScrollView(kScrollThumbTrack, ThumbPosition());
            break;
        default:
            // Home and end have no scroll of the view; the bar stays where the view is.
            ShowViewPosition();
            break;
    }
}

void CViewScrollBar::OnReleased() {
    ScrollView(kScrollThumbPosition, ThumbPosition());
}

void CViewScrollBar::ScrollView(int code, int thumbPosition) {
    if (CVelmarCADView* view = m_view.View()) Scroll(*view, m_kind, code, thumbPosition);
    ShowViewPosition();
}

void CViewScrollBar::ShowViewPosition() {
    // The action's own step would land after this: the slider shows the view's position
    // instead (a scroll that changed nothing puts it back).
    const QSignalBlocker quiet(this);
    setSliderPosition(std::clamp(m_state.position, minimum(), maximum()));
}
