// The text style dialog (template 165) in Qt: the style combo box with its edit, the font list,
// the height, width factor and oblique edits, the two check boxes, "Apply changes" and "New",
// the keypad and the dialog's soft keys.
#pragma once

#include "gui/qt_keypad_dialog.h"

class CTextStyleDialog;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CQtTextStyleDialog : public CQtKeypadDialog {
public:
    CQtTextStyleDialog(CTextStyleDialog& model, bool highResolution, QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    // Everything from the model again, without counting as the user's edits.
    void ShowModel();

    CTextStyleDialog& m_model;
    QComboBox* m_style;
    QComboBox* m_font;
    QLineEdit* m_height;
    QLineEdit* m_width;
    QLineEdit* m_oblique;
    QCheckBox* m_upsideDown;
    QCheckBox* m_backwards;
    QPushButton* m_apply;
    QPushButton* m_new;
};
