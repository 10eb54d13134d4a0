// The donut options dialog (template 235) in Qt: the inside and outside diameters, the keypad
// and the dialog's soft keys.
#pragma once

#include "gui/qt_keypad_dialog.h"

class CDonutOptionsDialog;
class QLineEdit;

class CQtDonutOptionsDialog : public CQtKeypadDialog {
public:
    CQtDonutOptionsDialog(CDonutOptionsDialog& model, bool highResolution,
                          QWidget* parent = nullptr);

protected:
    void Load() override;
    void FocusRefused() override;

private:
    CDonutOptionsDialog& m_model;
    QLineEdit* m_inside;
    QLineEdit* m_outside;
};
