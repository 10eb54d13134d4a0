// The document list's files and selection in a QListWidget.
#include "gui/document_list_widget.h"

#include <QApplication>

#include "app/document_list.h"
#include "gui/qt_text.h"

// Shows the names of a CDocumentList's files, each row standing at its file's index in that list.
// A plain click opens the file, while selection changes are written back to the list. Reload
// copies the other way, from list to rows, with m_reloading set so that the two directions do not
// feed each other.
CDocumentListWidget::CDocumentListWidget(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("documentList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    QObject::connect(this, &QListWidget::itemClicked, [this](QListWidgetItem* item) {
        if (!m_list ||
            QApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
            return;
        // Opening replaces the list and its items: it runs once this signal has returned.
        const auto index = static_cast<size_t>(row(item));
        // The list is tested again when the call runs, since SetList(nullptr) may have come in
        // between.
        QMetaObject::invokeMethod(
            this,
            [this, index] {
                if (m_list) m_list->Open(index);
            },
            Qt::QueuedConnection);
    });
    QObject::connect(this, &QListWidget::itemSelectionChanged, [this] {
        if (!m_list || m_reloading) return;
        m_list->ClearSelection();
        for (int i = 0; i < count(); ++i) {
            if (item(i)->isSelected()) m_list->Select(static_cast<size_t>(i), true);
        }
    });
}

void CDocumentListWidget::SetList(CDocumentList* list) {
    m_list = list;
    Reload();
}

void CDocumentListWidget::Reload() {
    // clear() and setSelected() emit itemSelectionChanged; unguarded, its handler would overwrite
    // the list's selection with half-restored rows.
    m_reloading = true;
    clear();
    if (m_list) {
        for (const std::filesystem::path& file : m_list->Files())
            addItem(PathToQString(file.stem()));
        for (const size_t selected : m_list->Selection()) {
            if (selected < static_cast<size_t>(count()))
                item(static_cast<int>(selected))->setSelected(true);
        }
    }
    m_reloading = false;
}
