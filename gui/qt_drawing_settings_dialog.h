// The drawing settings dialog (template 161) in Qt: the limits' corners, the base point, the
// grid and snap steps with their check boxes, the background and object snap, on a desktop's
// window the undo limits, the keypad and the dialog's soft keys.
#pragma once

#include <map>

#include "gui/qt_keypad_dialog.h"

class CDrawingSettingsDialog;
class QCheckBox;
class QLineEdit;

class CQtDrawingSettingsDialog : public CQtKeypadDialog {
public:
    CQtDrawingSettingsDialog(CDrawingSettingsDialog& model, bool highResolution,
                             QWidget* parent = nullptr);

protected:
    void Load() override;
    void FocusRefused() override;

private:
    CDrawingSettingsDialog& m_model;
    std::map<unsigned, QLineEdit*> m_edits;
    std::map<unsigned, QCheckBox*> m_checks;
};
