// The chamfer options dialog (template 233) in Qt: the two distances, "Trim", the keypad and
// the dialog's soft keys.
#pragma once

#include "gui/qt_keypad_dialog.h"

class CChamferOptionsDialog;
class QCheckBox;
class QLineEdit;

class CQtChamferOptionsDialog : public CQtKeypadDialog {
public:
    CQtChamferOptionsDialog(CChamferOptionsDialog& model, bool highResolution,
                            QWidget* parent = nullptr);

protected:
    void Load() override;
    void FocusRefused() override;

private:
    CChamferOptionsDialog& m_model;
    QLineEdit* m_first;
    QLineEdit* m_second;
    QCheckBox* m_polyline;
    QCheckBox* m_trim;
};
