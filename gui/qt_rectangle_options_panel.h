// The rectangle options panel (template 232) in Qt, shown on the coordinate dialog's
// placeholder: the line width, the kind of corners and the sizes of the kind chosen.
#pragma once

#include "gui/qt_options_panel.h"

class CRectangleOptionsPanel;
class QLabel;
class QLineEdit;
class QRadioButton;

class CQtRectangleOptionsPanel : public CQtOptionsPanelFace {
public:
    // The choice of corners goes to the model at once; the panel has no button for the dialog.
    CQtRectangleOptionsPanel(CRectangleOptionsPanel& model, Commander command);

    void Load() override;
    void FocusRefused() override;

private:
    // What the choice of corners shows, from the model.
    void Refresh();

    CRectangleOptionsPanel& m_model;
    QLineEdit* m_width;
    QRadioButton* m_simple;
    QRadioButton* m_chamfer;
    QRadioButton* m_fillet;
    QLabel* m_firstLabel;
    QLineEdit* m_first;
    QLabel* m_secondLabel;
    QLineEdit* m_second;
    QLabel* m_radiusLabel;
    QLineEdit* m_radius;
};
