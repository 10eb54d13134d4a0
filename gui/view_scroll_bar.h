// A scroll bar beside the drawing view: shows the state the view hands over and turns the
// user's line, page and thumb actions into the view's scrolls.
#pragma once

#include <QScrollBar>

#include "render/view_paint.h"

class CViewWidget;

class CViewScrollBar : public QScrollBar {
public:
    CViewScrollBar(CViewWidget& view, ScrollBarKind kind, int thickness, QWidget* parent = nullptr);

    // The view's range, page and position; a bar that cannot scroll is disabled.
    void SetState(const CScrollBarState& state);
    const CScrollBarState& State() const { return m_state; }

private:
    void OnAction(int action);
    void OnReleased();
    // The view's thumb position for Qt's slider position: Qt clamps into its range what the
    // view may report outside it (the top of the sheet in view), so moves count from the
    // position the view reported.
    int ThumbPosition() const;
    // Sends the scroll, then shows what the view reported.
    void ScrollView(int code, int thumbPosition = 0);
    void ShowViewPosition();

    CViewWidget& m_view;
    ScrollBarKind m_kind;
    CScrollBarState m_state;
};
