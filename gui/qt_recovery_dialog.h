// The recovery dialog in Qt: the drawings a crashed run left, one a line, with "Recover",
// "Discard" and "Later"; small enough for a handheld's 240 x 320 screen.
#pragma once

#include <QDialog>

class CRecoveryDialog;
class QListWidget;
class QPushButton;

class CQtRecoveryDialog : public QDialog {
public:
    CQtRecoveryDialog(CRecoveryDialog& model, QWidget* parent = nullptr);

protected:
    // Closing from the window manager or Escape is Later: nothing is lost.
    void reject() override;
    // No larger than the window it shows over: a handheld's screen is that window.
    void showEvent(QShowEvent* event) override;

private:
    // The list and the buttons' states as the model has them now.
    void ShowEntries();
    void ShowButtons();

    CRecoveryDialog& m_model;
    QListWidget* m_list;
    QPushButton* m_recover;
    QPushButton* m_discard;
};
