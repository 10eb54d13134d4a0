// File choices through QFileDialog.
#include "gui/qt_file_chooser.h"

#include <QFileDialog>

#include "gui/file_dialog_fit.h"
#include "gui/qt_text.h"

// Turns a file dialog's description into a QFileDialog, runs it and hands back the path chosen, or
// nothing on a cancel. Opening and saving share Choose, while ChooseFolder sets up a dialog of its
// own. NameFilters makes one filter for each parsed entry, in the same order, and Choose relies on
// that to get from the filter picked back to its entry and its number.
QStringList NameFilters(std::u16string_view filter) {
    QStringList filters;
    for (const CFileFilterEntry& entry : ParseFileFilter(filter)) {
        QStringList patterns;
        for (const std::u16string& pattern : entry.patterns) patterns << ToQString(pattern);
        const QString description = ToQString(entry.description);
        // "DXF Drawing (*.dxf)" names its patterns already.
        const QString named =
            QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // An entry "Text" with the pattern "*.txt" becomes "Text (*.txt)"; one that ends in
        // "(*.txt)" already is taken as it is.
        filters << (description.endsWith(named) ? description
                                                : description + QLatin1Char(' ') + named);
    }
    return filters;
}

std::optional<CFileChoice> CQtFileChooser::ChooseOpenFile(const CFileDialogSpec& spec) {
    return Choose(spec, false);
}

std::optional<CFileChoice> CQtFileChooser::ChooseSaveFile(const CFileDialogSpec& spec) {
    return Choose(spec, true);
}

std::optional<CFileChoice> CQtFileChooser::Choose(const CFileDialogSpec& spec, bool save) {
    QFileDialog dialog(m_parent, ToQString(spec.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // kFileMustExist counts only for opening, since a save may name a new file.
    dialog.setFileMode(!save && (spec.flags & kFileMustExist) ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
    if (save && !(spec.flags & kOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(spec.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(ToQString(spec.defaultExtension));
    if (save) {
        // A name typed without an extension takes the one of the kind chosen.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected,
            [&dialog, filters, entries = ParseFileFilter(spec.filter)](const QString& chosen) {
                const qsizetype index = filters.indexOf(chosen);
                if (index < 0 || entries[index].patterns.empty()) return;
                const QString pattern = ToQString(entries[index].patterns.front());
                // "*.dxf" gives the suffix "dxf". A pattern such as "*.*" has a second star and
                // names no extension, so the suffix set before stays.
                if (pattern.startsWith(QStringLiteral("*.")) &&
                    pattern.count(QLatin1Char('*')) == 1)
                    dialog.setDefaultSuffix(pattern.mid(2));
            });
    }
    if (!spec.initialPath.empty()) {
        std::error_code error;
        // With the error code a path that can't be examined raises no exception: it counts as no
        // directory and is offered as a file name.
        if (std::filesystem::is_directory(spec.initialPath, error)) {
            dialog.setDirectory(PathToQString(spec.initialPath));
        } else {
            dialog.selectFile(PathToQString(spec.initialPath));
        }
    }
    FitFileDialog(dialog, m_parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    // The choice counts filters from 1, so the second filter, index 1, gives 2. A filter not found
    // in the list, index -1, gives 1.
    return CFileChoice{QStringToPath(dialog.selectedFiles().front()),
                       index < 0 ? 1 : static_cast<int>(index) + 1};
}

std::optional<std::filesystem::path> CQtFileChooser::ChooseFolder(
    const std::u16string& title, const std::filesystem::path& initial) {
    QFileDialog dialog(m_parent, ToQString(title), PathToQString(initial));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    FitFileDialog(dialog, m_parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QStringToPath(dialog.selectedFiles().front());
}
