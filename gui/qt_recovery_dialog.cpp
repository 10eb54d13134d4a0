// The recovery dialog's Qt face: it shows the model's list and forwards the selection and the
// buttons to it; the model ends the dialog.
#include "gui/qt_recovery_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/recovery_dialog.h"
#include "gui/qt_text.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

CQtRecoveryDialog::CQtRecoveryDialog(CRecoveryDialog& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(ToQString(LoadString(IDS_RECOVERY_TITLE)));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(ToQString(LoadString(IDS_RECOVERY_INTRO)));
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("entries"));
    // Long paths wrap rather than widen a handheld's dialog.
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideLeft);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_list, &QListWidget::currentRowChanged, [this](int row) {
        if (row < 0) return;
        m_model.Select(static_cast<size_t>(row));
        ShowButtons();
    });
    connect(m_list, &QListWidget::itemActivated, [this] { m_model.OnRecover(); });
    layout->addWidget(m_list, 1);

    const auto button = [](unsigned text, const char* name) {
        auto* pushButton = new QPushButton(ToQString(LoadString(text)));
        pushButton->setObjectName(QString::fromLatin1(name));
        pushButton->setAutoDefault(false);
        // Three in a row on a screen 240 pixels wide: each as wide as its text needs, not the
        // style's usual least width.
        pushButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        pushButton->setMinimumWidth(pushButton->fontMetrics().horizontalAdvance(pushButton->text()) +
                                    2 * pushButton->fontMetrics().averageCharWidth() + 8);
        return pushButton;
    };
    m_recover = button(IDS_RECOVERY_RECOVER, "recover");
    m_recover->setDefault(true);
    m_discard = button(IDS_RECOVERY_DISCARD, "discard");
    QPushButton* later = button(IDS_RECOVERY_LATER, "later");
    connect(m_recover, &QPushButton::clicked, [this] { m_model.OnRecover(); });
    connect(m_discard, &QPushButton::clicked, [this] {
        m_model.OnDiscard();
        if (!m_model.IsEnded()) ShowEntries();
    });
    connect(later, &QPushButton::clicked, [this] { m_model.OnLater(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_recover);
    buttons->addWidget(m_discard);
    buttons->addWidget(later);
    layout->addLayout(buttons);
    ShowEntries();
}

void CQtRecoveryDialog::showEvent(QShowEvent* event) {
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr) {
        // Long names wrap in the list rather than widen the dialog past the window; a frame
        // the platform draws around the dialog takes its share of the room.
        const QSize frame = frameGeometry().size() - size();
        const QSize room = (window->size() - frame).expandedTo(minimumSizeHint());
        resize(size().boundedTo(room));
        const QPoint corner = window->mapToGlobal(QPoint(0, 0));
        move(corner + QPoint((window->width() - frameGeometry().width()) / 2,
                             (window->height() - frameGeometry().height()) / 2));
    }
    QDialog::showEvent(event);
}

void CQtRecoveryDialog::reject() {
    m_model.OnLater();
}

void CQtRecoveryDialog::ShowEntries() {
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (size_t i = 0; i < m_model.Entries().size(); ++i)
        m_list->addItem(ToQString(m_model.EntryText(i)));
    if (m_model.Selected() < m_model.Entries().size())
        m_list->setCurrentRow(static_cast<int>(m_model.Selected()));
    ShowButtons();
}

void CQtRecoveryDialog::ShowButtons() {
    m_recover->setEnabled(m_model.CanRecover());
    m_discard->setEnabled(m_model.CanDiscard());
}
