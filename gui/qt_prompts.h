// Message boxes of the window: the icon, the text and the buttons asked for, in a box that is
// never wider than the window it belongs to.
#pragma once

#include <utility>
#include <vector>

#include <QDialog>

#include "platform/host.h"

class QLabel;
class QPushButton;
class QWidget;

// Qt's own message box sizes itself for the screen, which leaves it sticking out at both sides
// of a handheld-sized window. This one wraps its text to a comfortable line, or to the window's
// width where that is narrower; the buttons show their words only, the first is the default.
class CQtMessageBox : public QDialog {
public:
    CQtMessageBox(const QString& text, MessageIcon icon, MessageButtons buttons, QWidget* parent);

    QString Text() const;
    MessageIcon Icon() const { return m_icon; }
    // The buttons in their order.
    std::vector<QPushButton*> Buttons() const;
    QPushButton* Button(MessageAnswer answer) const;
    // The clicked button's answer; closed without one: Cancel where the box has it, else the
    // first button's.
    MessageAnswer Answer() const { return m_answer; }

    // The widest a box's text runs before it wraps, in pixels of the box's font.
    static int LineWidth(const QFont& font);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitWidth();

    MessageIcon m_icon;
    QLabel* m_text;
    std::vector<std::pair<QPushButton*, MessageAnswer>> m_buttons;
    MessageAnswer m_answer;
};

class CQtPrompts : public IUserPrompts {
public:
    // parent: the window the boxes belong to; null until it exists.
    void SetParent(QWidget* parent) { m_parent = parent; }
    MessageAnswer MessageBox(const std::u16string& text, MessageIcon icon,
                             MessageButtons buttons) override;

private:
    QWidget* m_parent = nullptr;
};
