// The Define Text dialog (template 160) in Qt: the multi-line text, the style list, the four
// number edits, the keypad by the model's layout and the dialog's soft keys.
#pragma once

#include "gui/qt_keypad_dialog.h"

class CDefineTextDialog;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CQtDefineTextDialog : public CQtKeypadDialog {
public:
    CQtDefineTextDialog(CDefineTextDialog& model, bool highResolution, QWidget* parent = nullptr);

protected:
    void Load() override;
    void FocusRefused() override;

private:
    // The number edits from the model, without counting as the user's edits.
    void ShowNumbers();

    CDefineTextDialog& m_model;
    QPlainTextEdit* m_text;
    QComboBox* m_style;
    QLineEdit* m_height;
    QLineEdit* m_rotation;
    QLineEdit* m_width;
    QLineEdit* m_oblique;
};
