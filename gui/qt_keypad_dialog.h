// The Qt face shared by the keypad dialogs: a client area for the dialog's own controls, the
// on-screen keypad laid out by the model, the dialog's soft keys, and every command sent to
// the model with a refusal shown in a box.
#pragma once

#include <array>

#include <QDialog>

#include "commands/keypad_dialog.h"

class QDialogButtonBox;
class QPushButton;
class QWidget;

class CQtKeypadDialog : public QDialog {
public:
    CQtKeypadDialog(CKeypadDialog& model, bool highResolution, QWidget* parent = nullptr);

    // Closing the window is Cancel, which the model ends.
    void reject() override;

    // A command of the dialog (OK, Cancel, "This is...", the dialog's own): a check that
    // fails shows its message and keeps the dialog open.
    void Command(unsigned commandId);

protected:
    // Where the dialog's own controls go (give it a layout); the keypad keeps clear of them.
    QWidget* Client() const { return m_client; }
    // OK and Cancel, sent to the model.
    QDialogButtonBox* MakeButtons();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceKeypad();
    void PressKey(const CKeypadKey& key);

    CKeypadDialog& m_model;
    bool m_highResolution;
    QWidget* m_client;
    std::array<QPushButton*, kKeypadKeyCount> m_keys{};
};
