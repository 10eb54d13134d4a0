// The line style dialog (template 137) in Qt: the linetype and lineweight lists, the scale, the
// colour's field, check boxes and picker, the keypad by the model's layout and the soft keys.
#pragma once

#include <functional>

#include <QWidget>

#include "gui/qt_keypad_dialog.h"

class CLineStyleDialog;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The picker: it paints the model's picture and hands taps and arrow keys to the dialog model.
class CQtColourPicker : public QWidget {
public:
    CQtColourPicker(CLineStyleDialog& model, std::function<void()> picked);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CLineStyleDialog& m_model;
    std::function<void()> m_picked;
};

class CQtLineStyleDialog : public CQtKeypadDialog {
public:
    CQtLineStyleDialog(CLineStyleDialog& model, bool highResolution, QWidget* parent = nullptr);

protected:
    void Load() override;
    void FocusRefused() override;
    // The colour field's loss of the focus, which reads it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The colour's field, check boxes and picker as the model has them.
    void ShowColour();
    void LeaveColourField();

    CLineStyleDialog& m_model;
    QComboBox* m_linetype;
    QComboBox* m_lineweight;
    QLabel* m_scaleLabel;
    QComboBox* m_scale;
    QLineEdit* m_colour;
    QCheckBox* m_byLayer;
    QCheckBox* m_byBlock;
    CQtColourPicker* m_picker;
    QWidget* m_buttons = nullptr;
};
