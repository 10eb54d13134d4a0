// The bitmap options dialog (template 234) in Qt: the picture's width and height, the
// background's radio buttons, the keypad and the dialog's soft keys.
#pragma once

#include "gui/qt_keypad_dialog.h"

class CBitmapOptionsDialog;
class QLineEdit;
class QRadioButton;

class CQtBitmapOptionsDialog : public CQtKeypadDialog {
public:
    CQtBitmapOptionsDialog(CBitmapOptionsDialog& model, bool highResolution,
                           QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    CBitmapOptionsDialog& m_model;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QRadioButton* m_black;
    QRadioButton* m_white;
};
