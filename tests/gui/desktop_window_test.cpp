// The window as a desktop drafter uses it: an idle window that does not paint, the switches'
// function keys, the Snap menu and their state shown, the fixed desktop toolbar, the right
// button's menu and Zoom Extents by the middle button.
#include <QEvent>
#include <QTest>
#include <QTimer>

#include "commands/velmar_cad_view.h"
#include "gui/view_widget.h"
#include "resources/command_ids.h"
#include "tests/gui/gui_fixture.h"

namespace {

// Counts the paint events a widget receives.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    ~CPaintCounter() override { m_widget.removeEventFilter(this); }
    int Count() const { return m_count; }
    void Reset() { m_count = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_widget && event->type() == QEvent::Paint) ++m_count;
        return false;
    }

private:
    QWidget& m_widget;
    int m_count = 0;
};

// What a window that has settled may still paint in a second of idleness.
constexpr int kSettledPaints = 2;

class DesktopWindow : public CGuiTest {};

// A paint used to schedule the next one: the idle window painted hundreds of times a second.
TEST_F(DesktopWindow, TheIdleWindowStopsPaintingOnceItHasSettled) {
    Start(Example("bracket.NorvoDWG"));
    CPaintCounter paints(m_window->ViewWidget());
    QTest::qWait(200);
    paints.Reset();
    QTest::qWait(1000);
    EXPECT_LE(paints.Count(), kSettledPaints) << "idle";

    // The same while a command waits for a point, the crosshair on the view.
    int waiting = -1;
    QTimer::singleShot(0, [&] {
        QTest::mouseMove(&m_window->ViewWidget(), QPoint(100, 100));
        QTest::qWait(200);
        paints.Reset();
        QTest::qWait(1000);
        waiting = paints.Count();
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    });
    m_loop->PostCommand(ID_DRAW_LINE);
    m_loop->DeliverAll();
    EXPECT_GE(waiting, 0) << "the command did not wait";
    EXPECT_LE(waiting, kSettledPaints) << "while Line waits";
    EXPECT_EQ(m_app->View()->CurrentCommand(), 0u);
}

}  // namespace
