// The soft-key menu bar at the window's bottom: a left and a right key, each sending its
// command or opening its menu; the menus' check marks and enabled states come from the frame
// as they open.
#pragma once

#include <functional>

#include <QFont>
#include <QWidget>

struct MenuItem;
struct SoftKeyBar;
class CMainFrame;
class QMenu;
class QToolButton;

class CSoftKeyBarWidget : public QWidget {
public:
    // Commands go to command; frame gives the states (null while there is no frame yet).
    CSoftKeyBarWidget(bool highResolution, std::function<void(unsigned)> command,
                      std::function<const CMainFrame*()> frame, QWidget* parent = nullptr);

    void ShowBar(const SoftKeyBar& bar);
    unsigned BarId() const { return m_barId; }
    QToolButton* LeftKey() const { return m_left; }
    QToolButton* RightKey() const { return m_right; }
    // The key's menu; null when the key sends a command.
    QMenu* LeftMenu() const { return m_leftMenu; }
    QMenu* RightMenu() const { return m_rightMenu; }
    // The menus' text: normal weight, as large as the soft keys' (a little smaller on a
    // high-resolution screen, where a long menu must still fit).
    static QFont MenuFont(bool highResolution);
    // A menu is a window of its own, which takes no font from its parent; its submenus neither.
    static void SetMenuFont(QMenu& menu, const QFont& font);
    // Fills menu with items, their states refreshed whenever it opens; with keys, each item
    // shows its command's key at the right, as a desktop's menus do.
    void FillMenu(QMenu& menu, const MenuItem& item, bool keys = false);

private:
    void SetKey(QToolButton& key, const MenuItem& item);

    std::function<void(unsigned)> m_command;
    std::function<const CMainFrame*()> m_frame;
    bool m_highResolution;
    QToolButton* m_left;
    QToolButton* m_right;
    QMenu* m_leftMenu = nullptr;
    QMenu* m_rightMenu = nullptr;
    unsigned m_barId = 0;
};
