// The fixed toolbar of a desktop-sized window: the switches, the zooms and the drawing and
// modify commands in buttons that never move, checked as the frame's menu marks say (a switch
// that is on, the command that runs) and enabled as its update handlers answer.
#pragma once

#include <functional>
#include <vector>

#include <QToolBar>

class CMainFrame;
class QAction;

class CDesktopToolbarWidget : public QToolBar {
public:
    // A button's tap goes to command.
    CDesktopToolbarWidget(bool highResolution, std::function<void(unsigned)> command,
                          QWidget* parent = nullptr);

    // The checked states from the frame's menu marks.
    void UpdateChecks(const CMainFrame& frame);
    void UpdateEnabled(const CMainFrame& frame);
    // The button of a command; null when it has none.
    QAction* Action(unsigned commandId) const;

private:
    std::function<void(unsigned)> m_command;
    std::vector<std::pair<unsigned, QAction*>> m_actions;
};
