// The view's scroll bars: the view's pixel ranges in Qt's terms and the scrolls they send.
#include "gui/view_scroll_bar.h"

#include <algorithm>

#include <QSignalBlocker>

#include "commands/scrolling.h"
#include "commands/velmar_cad_view.h"
#include "gui/view_widget.h"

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
