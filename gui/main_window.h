// The main window: from top to bottom the title strip, the drawing view with its scroll bars
// (or the document list), the toolbar with the prompt bar laid over it while a command prompts,
// and the soft-key menu bar; a window of a desktop's width adds a menu bar and a fixed toolbar
// above them and the switches' states to the title strip.
#pragma once

#include <functional>

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "app/main_frame_face.h"
#include "gui/desktop_layout.h"

class CDesktopToolbarWidget;
class CDocumentListWidget;
class CMainFrame;
class CPromptBarWidget;
class CQtMessageLoop;
class CSoftKeyBarWidget;
class CTitleStripWidget;
class CToolbarWidget;
class CViewScrollBar;
class CViewWidget;
class QMenuBar;
class QStackedWidget;

class CMainWindow : public QWidget, public IMainFrameFace {
public:
    // highResolution: the screen (or the size asked for) is at least 480 pixels high.
    CMainWindow(CQtMessageLoop& loop, bool highResolution);
    ~CMainWindow() override;

    // The frame exists: commands delivered by the loop go to it, and the toolbar, the prompt
    // bar and the menus show its states from now on.
    void AttachFrame(CMainFrame& frame);
    // Sizes the window so that the view area is size (pixels).
    void SetViewAreaSize(QSize size);
    // Called after every command and before every paint of the view: wherever the drawing may
    // have changed (the autosave's timer starts with the first unsaved change).
    void SetChangeWatcher(std::function<void()> watcher);

    // IMainFrameFace
    void ShowMenuBar(const SoftKeyBar& bar, bool inputPanelButton) override;
    void ShowPromptBar(bool show) override;
    void SetPromptText(const std::u16string& text) override;
    void ToolbarChanged() override;
    void MenuChecksChanged() override;
    void SetWaitCursor(bool wait) override;
    void UpdateCommandStates() override { UpdateEnabledStates(); }
    void ShowView(CVelmarCADView& view) override;
    void ShowDocumentList(CDocumentList& list) override;
    void SetTitle(const std::u16string& title) override;
    void CloseWindow() override;

    bool HighResolution() const { return m_highResolution; }
    CViewWidget& ViewWidget() const { return *m_view; }
    CViewScrollBar& HorizontalScrollBar() const { return *m_horizontalBar; }
    CViewScrollBar& VerticalScrollBar() const { return *m_verticalBar; }
    CDocumentListWidget& DocumentListWidget() const { return *m_documentList; }
    CToolbarWidget& Toolbar() const { return *m_toolbar; }
    CPromptBarWidget& PromptBar() const { return *m_promptBar; }
    CSoftKeyBarWidget& SoftKeys() const { return *m_softKeys; }
    CTitleStripWidget& TitleStrip() const { return *m_titleStrip; }
    // The soft-key bar's menus as a conventional menu bar, shown only at desktop sizes.
    QMenuBar& MenuBar() const { return *m_menuBar; }
    // The toolbar that never moves, shown with the menu bar while the view is.
    CDesktopToolbarWidget& DesktopToolbar() const { return *m_desktopToolbar; }
    // The right button's menu last opened over the view; null when none is open.
    QMenu* ViewContextMenu() const { return m_contextMenu; }
    // Wider than a handheld's screen.
    static constexpr int kDesktopWidth = ::kDesktopWidth;
    // Whether the view (not the document list) is shown.
    bool IsViewShown() const;

protected:
    // Closing from the window manager is Exit: it asks to save changes first.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PostCommand(unsigned commandId);
    // The frame's menu for the right button, at a position of the view.
    void ShowViewContextMenu(QPoint at);
    // What only a desktop-sized window shows, for the window's width and page.
    void UpdateDesktopParts();
    bool IsDesktopWidth() const { return width() >= kDesktopWidth; }
    // The height of everything around the view: title strip, scroll bar, toolbar and soft-key
    // bar.
    int BarsHeight() const;
    void UpdateEnabledStates();

    CQtMessageLoop& m_loop;
    bool m_highResolution;
    CMainFrame* m_frame = nullptr;
    CTitleStripWidget* m_titleStrip;
    QStackedWidget* m_stack;
    // The view with its bars, below and at the right.
    QWidget* m_viewPage;
    CViewWidget* m_view;
    CViewScrollBar* m_horizontalBar;
    CViewScrollBar* m_verticalBar;
    CDocumentListWidget* m_documentList;
    QWidget* m_barArea;
    CToolbarWidget* m_toolbar;
    CPromptBarWidget* m_promptBar;
    CSoftKeyBarWidget* m_softKeys;
    QMenuBar* m_menuBar;
    CDesktopToolbarWidget* m_desktopToolbar;
    QPointer<QMenu> m_contextMenu;
    std::function<void()> m_changeWatcher;
    bool m_closing = false;
    bool m_waitCursor = false;
};
