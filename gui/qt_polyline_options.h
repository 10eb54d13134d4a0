// The polyline options panel (template 195) in Qt: the two widths, the segment kind's radio
// buttons and "Close polyline", laid out tight enough to share a 240 x 320 dialog with the
// coordinate fields and the keypad.
#pragma once

#include "gui/qt_options_panel.h"

class CPolylineOptionsPanel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CQtPolylineOptionsFace : public CQtOptionsPanelFace {
public:
    CQtPolylineOptionsFace(CPolylineOptionsPanel& model, Commander command);

    void Load() override;
    void FocusRefused() override;

private:
    CPolylineOptionsPanel& m_model;
    QLineEdit* m_startWidth;
    QLineEdit* m_endWidth;
    QRadioButton* m_kinds[3];
    QPushButton* m_close;
};
