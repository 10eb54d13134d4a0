// The prompt bar: the running command's prompt at the left in the prompt font and the
// buttons "Enter default value", "Dialog..." and "Stop" in the reserved width at the right.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

class CMainFrame;
class QLabel;
class QToolButton;

class CPromptBarWidget : public QWidget {
public:
    // The buttons and a tap on the text go to command.
    CPromptBarWidget(bool highResolution, std::function<void(unsigned)> command,
                     QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    void UpdateEnabled(const CMainFrame& frame);
    QLabel* TextLabel() const { return m_text; }
    const std::array<QToolButton*, 3>& PromptButtons() const { return m_buttons; }
    // 64, or 133 on a high-resolution screen.
    int ReservedWidth() const { return m_reservedWidth; }

private:
    QLabel* m_text;
    std::array<QToolButton*, 3> m_buttons{};
    int m_reservedWidth;
};
