// The open, save and folder choosers over QFileDialog (its own widgets, not the desktop's, so
// that they behave the same everywhere, the offscreen platform of the tests included).
#pragma once

#include <QStringList>

#include "platform/file_choice.h"

class QFileDialog;
class QWidget;

// The filter's entries as QFileDialog's name filters: "Description (*.a *.b)".
QStringList NameFilters(std::u16string_view filter);

class CQtFileChooser : public IFileChooser {
public:
    void SetParent(QWidget* parent) { m_parent = parent; }
    std::optional<CFileChoice> ChooseOpenFile(const CFileDialogSpec& spec) override;
    std::optional<CFileChoice> ChooseSaveFile(const CFileDialogSpec& spec) override;
    std::optional<std::filesystem::path> ChooseFolder(
        const std::u16string& title, const std::filesystem::path& initial) override;

private:
    std::optional<CFileChoice> Choose(const CFileDialogSpec& spec, bool save);

    QWidget* m_parent = nullptr;
};
