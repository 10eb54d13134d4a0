// The coordinate input dialog (template 163) in Qt: the prompt, the two edits, the modes, the
// specify-on-screen button, the keypad by the model's layout and the dialog's soft keys.
#pragma once

#include "gui/qt_keypad_dialog.h"

class CCoordinateDialog;
class CQtOptionsPanelFace;
class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

class CQtCoordinateDialog : public CQtKeypadDialog {
public:
    CQtCoordinateDialog(CCoordinateDialog& model, bool highResolution, QWidget* parent = nullptr);

protected:
    void Load() override;
    // The panel's refused width, say; the coordinate edits keep the focus otherwise.
    void FocusRefused() override;

private:
    // Labels, captions, what is shown and checked, from the model.
    void Refresh();

    CCoordinateDialog& m_model;
    QLabel* m_firstLabel;
    QLabel* m_secondLabel;
    QLineEdit* m_first;
    QLineEdit* m_second;
    QCheckBox* m_relative;
    QCheckBox* m_polar;
    QWidget* m_panelPlace;
    // The face of the command's options panel on the placeholder, null without one.
    CQtOptionsPanelFace* m_panelFace = nullptr;
};
