// The settings dialogs' scrolling form and their desktop size.
#include "gui/qt_settings_form.h"

#include <algorithm>

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QScrollArea>

#include "commands/keypad_dialog.h"
#include "gui/desktop_layout.h"

namespace {

// The least a desktop dialog is given: its edits show a coordinate's fifteen digits.
constexpr int kDesktopDialogWidth = 440;
constexpr int kDesktopDialogHeight = 520;

}  // namespace

QGridLayout* AddScrolledForm(QGridLayout* grid) {
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("form"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The form's own fields take the focus, not the area around them.
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    auto* form = new QGridLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    area->setWidget(content);
    grid->addWidget(area, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    return form;
}

void FitDesktopWindow(QDialog& dialog, const QWidget* parent, bool highResolution) {
    const QWidget* window = parent ? parent->window() : nullptr;
    if (!window || window->width() < kDesktopWidth) return;
    const QSize hint = dialog.sizeHint();
    QSize wanted(std::max(kDesktopDialogWidth, hint.width()),
                 std::max(kDesktopDialogHeight, hint.height()));
    // The keypad keeps the form clear of its rows only once the dialog has its size, so the
    // hint leaves them out: the dialog adds their band below the form.
    int top = wanted.height();
    for (const CKeypadButtonPlace& place :
         CKeypadDialog::LayOutKeypad(wanted.width(), wanted.height(), highResolution)) {
        if (place.visible) top = std::min(top, static_cast<int>(place.rect.top));
    }
    if (wanted.width() < wanted.height())
        wanted.rheight() = hint.height() + (wanted.height() - top);
    wanted.rheight() = std::max(kDesktopDialogHeight, wanted.height());
    dialog.resize(wanted.boundedTo(window->size()));
}
