// The coordinate input dialog (template 163) in Qt: the prompt, the two edits, the modes, the
// specify-on-screen button, the keypad by the model's layout and the dialog's soft keys.
#pragma once

#include <array>

#include <QDialog>

#include "commands/keypad_dialog.h"

class CCoordinateDialog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class CQtCoordinateDialog : public QDialog {
public:
    CQtCoordinateDialog(CCoordinateDialog& model, bool highResolution, QWidget* parent = nullptr);

    // Closing the window is Cancel, which the model ends.
    void reject() override;

    // A command of the dialog (OK, Cancel, On Screen, "This is..."): a check that fails shows
    // its message and keeps the dialog open.
    void Command(unsigned commandId);

protected:
    // The model has initialised by now: the face takes its texts and controls.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Labels, captions, what is shown and checked, from the model.
    void Refresh();
    void PlaceKeypad();
    void PressKey(const CKeypadKey& key);

    CCoordinateDialog& m_model;
    bool m_highResolution;
    QWidget* m_client;
    QLabel* m_firstLabel;
    QLabel* m_secondLabel;
    QLineEdit* m_first;
    QLineEdit* m_second;
    QCheckBox* m_relative;
    QCheckBox* m_polar;
    QWidget* m_panelPlace;
    bool m_loaded = false;
    std::array<QPushButton*, kKeypadKeyCount> m_keys{};
};
