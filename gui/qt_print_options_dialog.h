// The page options dialog of PDF and SVG export in Qt: paper, orientation, area, scale, place,
// margins, colours and the lineweight for 0, with a preview of the page as it will be written.
#pragma once

#include "gui/qt_keypad_dialog.h"

class CPrintOptionsDialog;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CQtPrintOptionsDialog : public CQtKeypadDialog {
public:
    CQtPrintOptionsDialog(CPrintOptionsDialog& model, bool highResolution,
                          QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    // Draws the page the fields give into the preview, or says why there is none.
    void UpdatePreview();
    QLineEdit* Edit(std::u16string& text);

    CPrintOptionsDialog& m_model;
    QComboBox* m_paper;
    QLineEdit* m_paperWidth;
    QLineEdit* m_paperHeight;
    QCheckBox* m_landscape;
    QComboBox* m_area;
    QComboBox* m_scale;
    QLineEdit* m_customScale;
    QCheckBox* m_centred;
    QLineEdit* m_margin;
    QCheckBox* m_mono;
    QLineEdit* m_zeroLineweight;
    QLabel* m_preview;
    bool m_loading = false;
};
