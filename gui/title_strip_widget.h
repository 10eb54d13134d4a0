// The title strip at the top of the window: the drawing's title and the "ok" button that the
// handheld's title bar carries, which closes the drawing (command 1); in a desktop-sized window
// also the states of the grid and the three snaps, each a button that toggles its switch.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

class CMainFrame;
class QLabel;
class QToolButton;

class CTitleStripWidget : public QWidget {
public:
    CTitleStripWidget(bool highResolution, std::function<void(unsigned)> command,
                      QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const;
    // The "ok" button closes the drawing; the document list has none to close.
    void ShowOk(bool show);
    QToolButton* OkButton() const { return m_ok; }
    // The switches' buttons, shown where the window is wide enough.
    void ShowSwitches(bool show);
    // Checked while the switch is on, as the frame's menu marks say.
    void UpdateSwitches(const CMainFrame& frame);
    // The button of a switch command; null for other commands.
    QToolButton* SwitchButton(unsigned commandId) const;

private:
    QLabel* m_title;
    QToolButton* m_ok;
    std::array<QToolButton*, 4> m_switches{};
};
