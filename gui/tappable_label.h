// A label that answers a tap: a release of the press inside it (mouse, touch and pen all
// arrive as a press).
#pragma once

#include <functional>
#include <utility>

#include <QLabel>
#include <QMouseEvent>

class CTappableLabel : public QLabel {
public:
    explicit CTappableLabel(std::function<void()> tapped) : m_tapped(std::move(tapped)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};
