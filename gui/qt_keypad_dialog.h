// What every keypad dialog's Qt face shares: the client area with the keypad laid out by the
// model, the dialog's soft keys, and commands whose refusal shows the model's message.
#pragma once

#include <array>

#include <QDialog>
#include <QDialogButtonBox>

#include "commands/keypad_dialog.h"

class QGridLayout;
class QPushButton;
class QWidget;

class CQtKeypadDialog : public QDialog {
public:
    // Closing the window is Cancel, which the model ends.
    void reject() override;

    // A command of the dialog (OK, Cancel, "This is...", the model's own): a check that fails
    // shows its message and keeps the dialog open.
    void Command(unsigned commandId);

protected:
    // The face's controls go into Grid(); the soft keys come below them. A dialog whose
    // fields take names rather than numbers shows no keypad.
    CQtKeypadDialog(CKeypadDialog& model, bool highResolution, QWidget* parent,
                    bool withKeypad = true);

    QGridLayout* Grid() const { return m_grid; }
    // The object name of the control with the template's id, by which tests and focus find it.
    static QString ControlName(unsigned id) { return QStringLiteral("control%1").arg(id); }
    // OK and Cancel, sent to the model as its commands.
    QDialogButtonBox* MakeButtons();
    // After a refusal: where the user mends it.
    virtual void FocusRefused() {}
    // After every command the model took and that left the dialog open.
    virtual void AfterCommand() {}
    // Once, when first shown: the model has initialised by now, and the face takes its values.
    virtual void Load() = 0;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceKeypad();
    void PressKey(const CKeypadKey& key);

    CKeypadDialog& m_model;
    bool m_highResolution;
    bool m_withKeypad;
    QWidget* m_client;
    QGridLayout* m_grid;
    std::array<QPushButton*, kKeypadKeyCount> m_keys{};
    bool m_loaded = false;
};
