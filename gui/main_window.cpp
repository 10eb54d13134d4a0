// The main window's widgets and what the frame's logic tells them.
#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/document_list.h"
#include "app/main_frame.h"
#include "commands/scrolling.h"
#include "commands/velmar_cad_view.h"
#include "gui/desktop_toolbar_widget.h"
#include "gui/document_list_widget.h"
#include "gui/prompt_bar_widget.h"
#include "gui/qt_message_loop.h"
#include "gui/qt_text.h"
#include "gui/soft_key_bar_widget.h"
#include "gui/title_strip_widget.h"
#include "gui/toolbar_widget.h"
#include "gui/view_scroll_bar.h"
#include "gui/view_widget.h"
#include "resources/command_ids.h"
#include "resources/menus.h"

namespace {

// The toolbar's place: the toolbar and the prompt bar both fill it, the prompt bar on top,
// so that when shown it covers exactly the toolbar's rectangle.
class CBarArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The bars are in no layout, so their geometry is set here on every resize. Children that are
    // not widgets are skipped.
    void resizeEvent(QResizeEvent* event) override {
        for (QObject* child : children()) {
            if (auto* bar = qobject_cast<QWidget*>(child))
                bar->setGeometry(QRect(QPoint(), event->size()));
        }
    }
};

// Thin bars beside the view, as on the handheld, where the view takes nearly all the screen.
int ScrollBarThickness(bool highResolution) {
    return highResolution ? 16 : 8;
}

}  // namespace

CMainWindow::CMainWindow(CQtMessageLoop& loop, bool highResolution)
    : m_loop(loop), m_highResolution(highResolution) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("NorvoCAD"));
    setWindowIcon(QIcon(QStringLiteral(":/images/norvocad_64.png")));
    const auto post = [this](unsigned id) { PostCommand(id); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    m_menuBar->hide();
    // As large as the soft keys' text, which the same menus open from.
    m_menuBar->setFont(CSoftKeyBarWidget::MenuFont(highResolution));
    column->setMenuBar(m_menuBar);

    m_desktopToolbar = new CDesktopToolbarWidget(highResolution, post, this);
    m_desktopToolbar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_desktopToolbar->hide();
    column->addWidget(m_desktopToolbar);

    m_titleStrip = new CTitleStripWidget(highResolution, post, this);
    m_titleStrip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(m_titleStrip);

    m_stack = new QStackedWidget(this);
    m_viewPage = new QWidget(m_stack);
    m_view = new CViewWidget(loop, m_viewPage);
    const int thickness = ScrollBarThickness(highResolution);
    m_horizontalBar = new CViewScrollBar(*m_view, ScrollBarKind::horizontal, thickness, m_viewPage);
    m_verticalBar = new CViewScrollBar(*m_view, ScrollBarKind::vertical, thickness, m_viewPage);
    m_view->SetScrollBars(m_horizontalBar, m_verticalBar);
    auto* grid = new QGridLayout(m_viewPage);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_view, 0, 0);
    grid->addWidget(m_verticalBar, 0, 1);
    grid->addWidget(m_horizontalBar, 1, 0);
    m_documentList = new CDocumentListWidget(m_stack);
    m_stack->addWidget(m_viewPage);
    m_stack->addWidget(m_documentList);
    m_stack->setMinimumSize(1, 1);
    column->addWidget(m_stack, 1);

    m_barArea = new CBarArea(this);
    m_barArea->setObjectName(QStringLiteral("barArea"));
    m_toolbar = new CToolbarWidget(highResolution, post, m_barArea);
    m_promptBar = new CPromptBarWidget(highResolution, post, m_barArea);
    m_promptBar->raise();
    m_promptBar->hide();
    m_barArea->setFixedHeight(m_toolbar->ButtonSize());
    m_barArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(m_barArea);

    m_softKeys = new CSoftKeyBarWidget(
        highResolution, post, [this] { return m_frame; }, this);
    m_softKeys->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(m_softKeys);

    for (const CAccelerator& accelerator : MainAccelerators()) {
        const int function = AcceleratorFunctionNumber(accelerator.key);
        const QKeySequence keys =
            accelerator.key == kAcceleratorEscape ? QKeySequence(Qt::Key_Escape)
            : function != 0                       ? QKeySequence(Qt::Key(Qt::Key_F1 + function - 1))
                                                  : QKeySequence(Qt::CTRL | Qt::Key(accelerator.key));
        auto* shortcut = new QShortcut(keys, this);
        const unsigned command = accelerator.command;
        QObject::connect(shortcut, &QShortcut::activated,
                         [this, command] { PostCommand(command); });
    }
    // The right button over the view opens the frame's menu for it.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_view, &QWidget::customContextMenuRequested,
                     [this](QPoint at) { ShowViewContextMenu(at); });
    // The stylus goes to the view that is shown; the document list takes its own taps.
    m_loop.SetPointerReceiver([this](const CPointerMessage& message) {
        if (CVelmarCADView* view = m_view->View()) view->OnPointer(message);
    });
    // The keys' one-line scrolls at the edges of the view.
    m_loop.SetScrollReceiver([this](ScrollBarKind bar, int code) {
        if (CVelmarCADView* view = m_view->View()) Scroll(*view, bar, code);
    });
    resize(240 + thickness, 320 + BarsHeight());
}

// The receivers capture this window and the loop outlives it, so they are removed first. The
// override cursor belongs to the whole application and would stay behind if it were not restored.
CMainWindow::~CMainWindow() {
    m_loop.SetScrollReceiver({});
    m_loop.SetPointerReceiver({});
    m_loop.SetCommandReceiver({});
    m_view->SetView(nullptr);
    m_documentList->SetList(nullptr);
    if (m_waitCursor) QApplication::restoreOverrideCursor();
}

void CMainWindow::AttachFrame(CMainFrame& frame) {
    m_frame = &frame;
    m_loop.SetCommandReceiver([this](unsigned id) {
        if (!m_frame) return;
        m_frame->RouteCommand(id);
        // The enabled states may have changed with what the command did.
        UpdateEnabledStates();
        if (m_changeWatcher) m_changeWatcher();
    });
    ToolbarChanged();
    MenuChecksChanged();
    ShowPromptBar(frame.IsPromptBarShown());
    SetPromptText(frame.PromptText());
    UpdateEnabledStates();
}

void CMainWindow::SetChangeWatcher(std::function<void()> watcher) {
    m_changeWatcher = std::move(watcher);
    // Every change of the drawing repaints the view, within a command or after it.
    m_view->installEventFilter(this);
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::Paint && m_changeWatcher) m_changeWatcher();
    return QWidget::eventFilter(watched, event);
}

void CMainWindow::SetViewAreaSize(QSize size) {
    m_view->SetRequestedSize(size);
    const int width = size.width() + m_verticalBar->width();
    // A view as wide as a desktop's gets the menu bar and the fixed toolbar above it.
    const int desktop = width >= kDesktopWidth ? m_menuBar->sizeHint().height() +
                                                     m_desktopToolbar->sizeHint().height()
                                               : 0;
    resize(width, size.height() + BarsHeight() + desktop);
}

void CMainWindow::ShowMenuBar(const SoftKeyBar& bar, bool) {
    // The desktop has no input panel to offer: the flag changes nothing here.
    m_softKeys->ShowBar(bar);
    // The old bar's menus belong to the menu bar, which clear() leaves alive.
    for (QAction* action : m_menuBar->actions()) {
        if (QMenu* menu = action->menu()) menu->deleteLater();
    }
    m_menuBar->clear();
    for (const MenuItem& key : DesktopMenuBar(bar)) {
        if (key.items.empty()) {
            const unsigned id = key.command;
            QObject::connect(m_menuBar->addAction(ToQString(key.caption)), &QAction::triggered,
                             [this, id] { PostCommand(id); });
        } else {
            QMenu* menu = m_menuBar->addMenu(ToQString(key.caption));
            m_softKeys->FillMenu(*menu, key, true);
            CSoftKeyBarWidget::SetMenuFont(*menu, CSoftKeyBarWidget::MenuFont(m_highResolution));
        }
    }
}

void CMainWindow::ShowPromptBar(bool show) {
    m_promptBar->setVisible(show);
    if (show) m_promptBar->raise();
}

void CMainWindow::SetPromptText(const std::u16string& text) {
    m_promptBar->SetText(ToQString(text));
}

// Calls before AttachFrame are dropped; AttachFrame makes up for them by calling this itself.
void CMainWindow::ToolbarChanged() {
    if (m_frame) m_toolbar->Update(*m_frame);
}

void CMainWindow::MenuChecksChanged() {
    // The menus read their check marks as they open; the switches and buttons show them now.
    if (!m_frame) return;
    m_desktopToolbar->UpdateChecks(*m_frame);
    m_titleStrip->UpdateSwitches(*m_frame);
}

void CMainWindow::SetWaitCursor(bool wait) {
    // Qt stacks override cursors. Ignoring a repeated request keeps at most one of ours on the
    // stack, so a single restore is enough, here and in the destructor.
    if (wait == m_waitCursor) return;
    m_waitCursor = wait;
    if (wait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void CMainWindow::ShowView(CVelmarCADView& view) {
    m_documentList->SetList(nullptr);
    m_view->SetView(&view);
    m_stack->setCurrentWidget(m_viewPage);
    m_barArea->show();
    m_titleStrip->ShowOk(true);
    UpdateDesktopParts();
    // The keys go to the view: Enter, Space and the arrows drive the waiting command.
    m_view->setFocus();
}

void CMainWindow::ShowDocumentList(CDocumentList& list) {
    m_view->SetView(nullptr);
    m_documentList->SetList(&list);
    m_stack->setCurrentWidget(m_documentList);
    m_barArea->hide();
    m_titleStrip->ShowOk(false);
    UpdateDesktopParts();
}

void CMainWindow::SetTitle(const std::u16string& title) {
    // A title of "Plan" reads "Plan - NorvoCAD" on the window and just "Plan" on the strip.
    setWindowTitle(ToQString(title) + QStringLiteral(" - NorvoCAD"));
    m_titleStrip->SetTitle(ToQString(title));
}

void CMainWindow::CloseWindow() {
    // The view may go before the window does.
    m_view->SetView(nullptr);
    // Must be set before close(), which runs closeEvent at once; otherwise that would refuse to
    // close and post Exit again.
    m_closing = true;
    close();
    m_loop.PostQuit();
}

// The prompt bar is not counted because it lies over the toolbar. The bar area counts even while
// the document list hides it, so the result does not depend on the page shown.
int CMainWindow::BarsHeight() const {
    return m_titleStrip->height() + m_horizontalBar->height() + m_barArea->height() +
           m_softKeys->height();
}

bool CMainWindow::IsViewShown() const {
    return m_stack->currentWidget() == m_viewPage;
}

// Only CloseWindow lets the window go. Any other close request is refused and posted as the Exit
// command, so the window stays open until the frame's logic calls CloseWindow.
void CMainWindow::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    PostCommand(ID_APP_EXIT);
}

void CMainWindow::resizeEvent(QResizeEvent* event) {
    UpdateDesktopParts();
    QWidget::resizeEvent(event);
}

void CMainWindow::UpdateDesktopParts() {
    const bool desktop = IsDesktopWidth();
    m_menuBar->setVisible(desktop);
    // The drawing's commands and switches have nothing to act on while the list shows.
    m_desktopToolbar->setVisible(desktop && IsViewShown());
    m_titleStrip->ShowSwitches(desktop && IsViewShown());
}

void CMainWindow::ShowViewContextMenu(QPoint at) {
    if (!m_frame || !m_view->View()) return;
    const std::vector<CContextMenuItem> items = m_frame->ViewContextMenu();
    if (items.empty()) return;
    if (m_contextMenu) m_contextMenu->close();
    auto* menu = new QMenu(m_view);
    menu->setObjectName(QStringLiteral("viewContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const CContextMenuItem& item : items) {
        QAction* action = menu->addAction(ToQString(item.caption));
        action->setData(item.command);
        action->setEnabled(item.enabled);
        const unsigned id = item.command;
        QObject::connect(action, &QAction::triggered, [this, id] { PostCommand(id); });
    }
    CSoftKeyBarWidget::SetMenuFont(*menu, CSoftKeyBarWidget::MenuFont(m_highResolution));
    m_contextMenu = menu;
    menu->popup(m_view->mapToGlobal(at));
}

void CMainWindow::PostCommand(unsigned commandId) {
    m_loop.PostCommand(commandId);
}

void CMainWindow::UpdateEnabledStates() {
    if (!m_frame) return;
    m_toolbar->UpdateEnabled(*m_frame);
    m_desktopToolbar->UpdateEnabled(*m_frame);
    m_promptBar->UpdateEnabled(*m_frame);
}
