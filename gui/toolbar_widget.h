// The main toolbar: the frame's toolbar model as buttons with their images, check states and
// tooltips, in the low- or high-resolution size.
#pragma once

#include <functional>
#include <vector>

#include <QIcon>
#include <QWidget>

class CMainFrame;
class QToolButton;

class CToolbarWidget : public QWidget {
public:
    // A button's tap goes to command.
    CToolbarWidget(bool highResolution, std::function<void(unsigned)> command,
                   QWidget* parent = nullptr);

    // Rebuilds the buttons from the frame's model and their enabled states.
    void Update(const CMainFrame& frame);
    // Only the enabled states.
    void UpdateEnabled(const CMainFrame& frame);
    const std::vector<QToolButton*>& Buttons() const { return m_buttons; }
    // The button's side in pixels: 21, or 44 on a high-resolution screen.
    int ButtonSize() const { return m_buttonSize; }
    // The image a button shows: the toolbar's own images, then the recent-command strip's.
    QIcon Image(int index) const;

private:
    std::function<void(unsigned)> m_command;
    int m_buttonSize;
    std::vector<QIcon> m_mainImages;
    std::vector<QIcon> m_recentImages;
    std::vector<QToolButton*> m_buttons;
    std::vector<unsigned> m_commands;
    std::vector<bool> m_checked;
};
