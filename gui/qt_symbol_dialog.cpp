// The symbol dialog's Qt face: it shows the model and forwards every choice, tap and edit.
#include "gui/qt_symbol_dialog.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemDelegate>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include "app/symbol_dialog.h"
#include "gui/qt_text.h"
#include "platform/surface.h"
#include "resources/resource_ids.h"

namespace {

// The preview's client size: the handheld's dialog width less its margins, and twice that on
// a high-resolution screen.
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 90;

// An 8-bit picture as Qt shows it, palette and all.
QImage ImageOf(const CSurface& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const ColorRef colour : picture.Palette())
        colours.push_back(qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    image.setColorTable(colours);
    // QImage pads its scan lines to a multiple of four bytes, so the picture cannot be copied in
    // one block: a width of 202 takes 204 bytes a line.
    for (int y = 0; y < picture.Height(); ++y)
        std::copy_n(picture.Row(y), picture.Width(), image.scanLine(y));
    return image;
}

}  // namespace

// Handlers pass the user's change to the model and then call Refresh, which shows all of it again.
// The two lists report changes made by code as well as by the user, so their handlers do nothing
// while m_filling is set. The name field needs neither: textEdited is the user's alone, and the
// field already shows what was typed.
CQtSymbolDialog::CQtSymbolDialog(CSymbolDialog& model, bool highResolution, QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent, false), m_model(model) {
    setWindowTitle(QStringLiteral("Drawing Symbol"));
    const int scale = highResolution ? 2 : 1;
    // Set before Load first asks for the picture: 200 by 90, or 400 by 180 in high resolution. The
    // preview label below takes the same height.
    m_model.SetPreviewSize(kPreviewWidth * scale, kPreviewHeight * scale);

    QGridLayout* grid = Grid();
    grid->addWidget(new QLabel(QStringLiteral("Symbol Library:")), 0, 0, 1, 2);
    m_libraries = new QComboBox;
    m_libraries->setObjectName(ControlName(IDC_SYMBOL_LIBRARIES));
    grid->addWidget(m_libraries, 1, 0);
    auto* choose = new QPushButton(QStringLiteral("..."));
    choose->setObjectName(ControlName(IDC_SYMBOL_CATALOGUE));
    choose->setAutoDefault(false);
    // As narrow as its three dots: the libraries' names take the width.
    choose->setFixedWidth(choose->fontMetrics().horizontalAdvance(choose->text()) * 3);
    grid->addWidget(choose, 1, 1);
    grid->setColumnStretch(0, 1);

    m_symbols = new QListWidget;
    m_symbols->setObjectName(ControlName(IDC_SYMBOL_LIST));
    m_symbols->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on an item already selected, or the platform's edit key, opens the editor; a click
    // on another item just selects it. LabelEdited relies on this.
    m_symbols->setEditTriggers(QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed);
    grid->addWidget(m_symbols, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);

    m_preview = new QLabel;
    m_preview->setObjectName(ControlName(IDC_SYMBOL_PREVIEW));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFixedHeight(kPreviewHeight * scale);
    grid->addWidget(m_preview, 3, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    m_delete = new QPushButton(QStringLiteral("Delete"));
    m_delete->setObjectName(ControlName(IDC_SYMBOL_DELETE));
    m_rename = new QPushButton(QStringLiteral("Rename"));
    m_rename->setObjectName(ControlName(IDC_SYMBOL_RENAME));
    for (QPushButton* button : {m_delete, m_rename}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 4, 0, 1, 2);
    m_name = new QLineEdit;
    m_name->setObjectName(ControlName(IDC_SYMBOL_NAME));
    grid->addWidget(m_name, 5, 0, 1, 2);
    grid->addWidget(MakeButtons(), 6, 0, 1, 2);

    // This signal also fires for the clear(), addItem() and setCurrentIndex() calls in Refresh,
    // which would otherwise call Refresh again from within itself.
    connect(m_libraries, &QComboBox::currentIndexChanged, [this](int index) {
        if (m_filling) return;
        m_model.OnLibraryChanged(index);
        Refresh();
    });
    connect(choose, &QPushButton::clicked, [this] {
        m_model.OnChooseCatalogue();
        Refresh();
    });
    connect(m_symbols, &QListWidget::currentRowChanged, [this](int row) {
        if (m_filling) return;
        m_model.OnSymbolSelected(row);
        Refresh();
    });
    // The edit is taken once the view has closed its editor, since the list is filled again.
    connect(m_symbols, &QListWidget::itemChanged, [this](QListWidgetItem* item) {
        if (!m_filling) m_editedLabel = {m_symbols->row(item), item->text()};
    });
    // The delegate commits the text before it closes the editor, so itemChanged has already stored
    // the label. A cancelled edit changes no item, leaves m_editedLabel empty and ends here.
    connect(m_symbols->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (!m_editedLabel) return;
        // Emptied before it is acted on, so that a later cancelled edit cannot apply the same
        // label again.
        const auto [row, label] = *std::exchange(m_editedLabel, std::nullopt);
        LabelEdited(row, label);
    });
    connect(m_rename, &QPushButton::clicked, [this] {
        // This just opens the editor; the new label arrives through itemChanged and closeEditor,
        // as for an edit started in the list.
        if (QListWidgetItem* item = m_symbols->currentItem()) m_symbols->editItem(item);
    });
    connect(m_delete, &QPushButton::clicked, [this] {
        m_model.OnDelete();
        Refresh();
    });
    connect(m_name, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetSymbolName(ToU16(text)); });
}

void CQtSymbolDialog::Load() {
    Refresh();
    if (m_model.SelectedSymbol() >= 0) m_symbols->setFocus();
}

void CQtSymbolDialog::AfterCommand() {
    Refresh();
    if (m_model.TakeNameFocus()) m_name->setFocus();
}

void CQtSymbolDialog::LabelEdited(int row, const QString& label) {
    // The edited item is the selected one: a label is edited only once it is selected.
    if (row == m_model.SelectedSymbol()) m_model.OnLabelEdited(ToU16(label));
    // Accepted or not, the list shows what the folder holds now.
    m_shownSymbols = UINT64_MAX;
    // The impossible revision makes Refresh fill the list even when the model's own revision has
    // not moved, which is what removes a refused label from the screen.
    Refresh();
}

void CQtSymbolDialog::Refresh() {
    // A plain flag, not a counter: an early return below would leave the lists' handlers switched
    // off, and a nested call would switch them on too soon.
    m_filling = true;
    const auto& libraries = m_model.Libraries();
    // This test must come before m_shownSymbols is updated below, since a new symbols revision
    // also refills the libraries. The initial UINT64_MAX makes the first call fill both lists.
    if (m_libraries->count() != static_cast<int>(libraries.size()) ||
        m_shownSymbols != m_model.SymbolsRevision()) {
        m_libraries->clear();
        for (const std::u16string& library : libraries) m_libraries->addItem(ToQString(library));
    }
    m_libraries->setCurrentIndex(m_model.LibraryIndex());
    if (m_shownSymbols != m_model.SymbolsRevision()) {
        m_shownSymbols = m_model.SymbolsRevision();
        m_symbols->clear();
        for (const std::u16string& symbol : m_model.Symbols()) {
            auto* item = new QListWidgetItem(ToQString(symbol), m_symbols);
            // Items are not editable by default. Changing the flags of an item already in the list
            // emits itemChanged, which m_filling keeps from being taken for a label edit.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    }
    const int selected = m_model.SelectedSymbol();
    // Filling the list again has dropped its current row, so it is restored from the model; -1
    // selects nothing.
    if (m_symbols->currentRow() != selected) m_symbols->setCurrentRow(selected);
    if (selected >= 0) m_symbols->scrollToItem(m_symbols->item(selected));
    const QString name = ToQString(m_model.SymbolName());
    // setText moves the cursor to the end, so it is called just when the text differs.
    if (m_name->text() != name) m_name->setText(name);
    m_delete->setEnabled(m_model.CanDeleteOrRename());
    m_rename->setEnabled(m_model.CanDeleteOrRename());
    ShowPreview();
    m_filling = false;
}

void CQtSymbolDialog::ShowPreview() {
    const CSurface* picture = m_model.Preview();
    // Without a picture the label is hidden, and the stretching symbols row gets its height.
    m_preview->setVisible(picture != nullptr);
    m_preview->setPixmap(picture ? QPixmap::fromImage(ImageOf(*picture)) : QPixmap());
}
