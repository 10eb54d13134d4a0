// Fitting Qt's own file chooser widgets to a small window.
#include "gui/file_dialog_fit.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>

#include "gui/desktop_layout.h"

namespace {

// Widgets of Qt's chooser by the names its form gives them.
template <class W>
W* Part(QFileDialog& dialog, const char* name) {
    return dialog.findChild<W*>(QLatin1String(name));
}

}  // namespace

void FitFileDialog(QFileDialog& dialog, const QWidget* parent) {
    const QWidget* window = parent ? parent->window() : nullptr;
    if (!window) return;
    if (window->width() >= kDesktopWidth) {
        dialog.resize(dialog.sizeHint().boundedTo(window->size()));
        return;
    }
    // Names only, without the places beside them or the buttons that switch the view.
    dialog.setViewMode(QFileDialog::List);
    for (const char* name : {"sidebar", "listModeButton", "detailModeButton", "forwardButton"}) {
        if (QWidget* part = Part<QWidget>(dialog, name)) part->hide();
    }
    // Short labels and buttons of words only, close together: the fields get the width.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("In:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Name:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Type:"));
    if (auto* buttons = Part<QDialogButtonBox>(dialog, "buttonBox")) {
        for (QAbstractButton* button : buttons->buttons()) button->setIcon(QIcon());
    }
    if (QLayout* grid = dialog.layout()) {
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setSpacing(4);
    }
    // Long filter names and folder paths may be cut: the lists take the width they are given.
    for (const char* name : {"lookInCombo", "fileTypeCombo"}) {
        if (auto* combo = Part<QComboBox>(dialog, name)) {
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(4);
        }
    }
    dialog.setMinimumSize(0, 0);
    dialog.resize(window->size());
    dialog.move(window->geometry().topLeft());
}
