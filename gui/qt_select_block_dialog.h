// The Select Drawing Block dialog (template 196) in Qt: the block and symbol list with "...",
// the scale and rotation boxes whose edits show only while ticked, the keypad by the model's
// layout and the dialog's soft keys.
#pragma once

#include "gui/qt_keypad_dialog.h"

class CSelectBlockDialog;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CQtSelectBlockDialog : public CQtKeypadDialog {
public:
    CQtSelectBlockDialog(CSelectBlockDialog& model, bool highResolution, QWidget* parent = nullptr);

protected:
    void Load() override;
    void FocusRefused() override;

private:
    // The list as the model has it now, its selection shown.
    void ShowEntries();
    // The edits of a ticked box show; the others hide.
    void ShowBoxes();

    CSelectBlockDialog& m_model;
    QComboBox* m_name;
    QCheckBox* m_scaleGiven;
    QLabel* m_scaleXLabel;
    QLabel* m_scaleYLabel;
    QLineEdit* m_scaleX;
    QLineEdit* m_scaleY;
    QCheckBox* m_rotationGiven;
    QLineEdit* m_rotation;
};
