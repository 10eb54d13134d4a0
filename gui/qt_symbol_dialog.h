// The "Drawing Symbol" dialog (template 236) in Qt: the libraries list with "...", the
// symbols list with labels edited in place, the preview, Delete, Rename, the name field and
// the soft keys of open or save mode.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <QString>

#include "gui/qt_keypad_dialog.h"

class CSymbolDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CQtSymbolDialog : public CQtKeypadDialog {
public:
    CQtSymbolDialog(CSymbolDialog& model, bool highResolution, QWidget* parent = nullptr);

protected:
    void Load() override;
    void AfterCommand() override;

private:
    // Shows the model: the lists when they changed, the selection, name, preview and buttons.
    void Refresh();
    void ShowPreview();
    void LabelEdited(int row, const QString& label);

    CSymbolDialog& m_model;
    QComboBox* m_libraries;
    QListWidget* m_symbols;
    QLabel* m_preview;
    QPushButton* m_delete;
    QPushButton* m_rename;
    QLineEdit* m_name;
    // The symbols' revision the list shows; signals while it is filled are the face's own.
    uint64_t m_shownSymbols = UINT64_MAX;
    bool m_filling = false;
    // A label edit the list took, acted on when its editor has closed.
    std::optional<std::pair<int, QString>> m_editedLabel;
};
