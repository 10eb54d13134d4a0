// The layer dialog's Qt face: the list of owner-drawn rows over the model's rows, painted only
// where they show, and the name field, buttons and soft keys that hand everything to the model.
#include "gui/qt_layer_dialog.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "commands/layer_dialog.h"
#include "gui/desktop_layout.h"
#include "gui/qt_prompts.h"
#include "gui/qt_text.h"
#include "gui/soft_key_bar_widget.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Shows the layers as a list whose rows are painted straight from CLayerDialog, with a name field
// and buttons below. The model holds the rows, the selection and the name; the widgets only mirror
// them. Mouse and keyboard input in the list goes to the model first, then the list repaints or
// reloads and calls back to the dialog, which refreshes the name and the buttons. Buttons and soft
// keys go through the dialog's Command. While the list follows the model, m_syncing keeps Qt's
// current-row changes from being taken for the user's.
constexpr QRgb kCellFrame = 0xC0C0C0;
// Twice the handheld's small text, as the keypad dialogs have it.
constexpr int kHighResolutionTextPixels = 22;

// So 0x0000FF is pure red and 0xFF0000 pure blue, the reverse of QRgb's order.
QColor FromRgb(uint32_t rgb) {
    // The drawing's colours hold red in the low byte, then green, then blue.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The icons of the cells, drawn to the cell's size: a bulb lit or dark (on, off), a padlock
// shut or open, a marker filled or hollow (current or not), and the delete cross.
void PaintBulb(QPainter& p, const QRectF& r, bool on) {
    // The insets are shares of the cell: in one of 16 pixels the bulb is 8 wide and 8 high, from
    // about 2 below the top, which leaves room for the socket under it.
    const QRectF bulb = r.adjusted(r.width() * 0.25, r.height() * 0.12, -r.width() * 0.25,
                                   -r.height() * 0.38);
    p.setPen(QPen(Qt::black, std::max(1.0, r.width() / 16)));
    p.setBrush(on ? QColor(255, 220, 40) : QColor(90, 90, 110));
    p.drawEllipse(bulb);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(r.center().x() - r.width() * 0.12, bulb.bottom(), r.width() * 0.24,
                      r.height() * 0.22));
}

void PaintLock(QPainter& p, const QRectF& r, bool locked) {
    const qreal w = r.width();
    const QRectF body(r.left() + w * 0.22, r.top() + r.height() * 0.45, w * 0.56, r.height() * 0.42);
    p.setPen(QPen(Qt::black, std::max(1.0, w / 12)));
    p.setBrush(Qt::NoBrush);
    // The shackle: closed into the body, or lifted and swung open.
    const qreal lift = locked ? 0 : r.height() * 0.12;
    const QRectF shackle(body.left() + w * 0.1, r.top() + r.height() * 0.12 - lift, w * 0.36,
                         r.height() * 0.5);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half of the ellipse.
    p.drawArc(shackle, 0, 180 * 16);
    p.drawLine(QPointF(shackle.left(), shackle.center().y()),
               QPointF(shackle.left(), body.top()));
    // Only a shut lock has its right leg; without it the raised shackle hangs on the left side
    // alone.
    if (locked) {
        p.drawLine(QPointF(shackle.right(), shackle.center().y()),
                   QPointF(shackle.right(), body.top()));
    }
    p.setBrush(locked ? QColor(200, 160, 40) : QColor(220, 220, 220));
    p.drawRect(body);
}

void PaintCurrentMark(QPainter& p, const QRectF& r, bool current) {
    const QRectF mark = r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25,
                                   -r.height() * 0.25);
    QPainterPath arrow;
    arrow.moveTo(mark.left(), mark.top());
    arrow.lineTo(mark.right(), mark.center().y());
    arrow.lineTo(mark.left(), mark.bottom());
    arrow.closeSubpath();
    p.setPen(QPen(current ? QColor(0, 128, 0) : QColor(150, 150, 150), std::max(1.0, r.width() / 16)));
    p.setBrush(current ? QBrush(QColor(0, 170, 0)) : QBrush(Qt::NoBrush));
    p.drawPath(arrow);
}

void PaintDelete(QPainter& p, const QRectF& r) {
    const QRectF cross = r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25,
                                    -r.height() * 0.25);
    p.setPen(QPen(QColor(200, 0, 0), std::max(2.0, r.width() / 8), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}

}  // namespace

// The model's rows as Qt's list sees them: a count and a name each; the delegate paints the rest.
class CQtLayerListModel : public QAbstractListModel {
public:
    explicit CQtLayerListModel(CLayerDialog& model, QObject* parent)
        : QAbstractListModel(parent), m_model(model) {}
    int rowCount(const QModelIndex& parent) const override {
        // A list's rows have no children, so a valid parent has none to count.
        return parent.isValid() ? 0 : m_model.RowCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        // The dialog model may have dropped rows that Qt has not yet heard of, so the row is
        // checked against the present count before it is looked up.
        if (!index.isValid() || index.row() >= m_model.RowCount()) return {};
        return ToQString(m_model.RowLayer(index.row()).name);
    }
    // The rows have changed in the dialog model before this is called, so nothing stands between
    // begin and end. The reset makes the view forget its current row, which CQtLayerList::Reload
    // then puts back.
    void Reload() {
        beginResetModel();
        endResetModel();
    }

private:
    CLayerDialog& m_model;
};

namespace {

class CLayerRowDelegate : public QStyledItemDelegate {
public:
    // The const_cast serves only to make the list the delegate's QObject parent, which deletes it;
    // painting reads the list through the const reference.
    CLayerRowDelegate(CLayerDialog& model, const CQtLayerList& list)
        : QStyledItemDelegate(const_cast<CQtLayerList*>(&list)), m_model(model), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The square cells, and four row heights more for the name.
        return QSize(m_list.RowHeight() * (kLayerCellCount + 4), m_list.RowHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        if (row < 0 || row >= m_model.RowCount()) return;
        const CLayer& layer = m_model.RowLayer(row);
        const int h = m_list.RowHeight();
        const QRect r = option.rect;
        QPainter& p = *painter;
        // The view paints its rows with one painter, so pen, brush and render hints must be as
        // they were when the next row begins.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        const bool selected = row == m_model.SelectedRow();
        const QPalette& palette = option.palette;
        // The cells keep the plain background in a selected row too; only the name is highlighted,
        // so the layer's colour and the icons look the same in every row.
        p.fillRect(r, palette.color(QPalette::Base));
        for (int cell = 0; cell < kLayerCellCount; ++cell) {
            // Cells are squares of the row's height: with a height of 24, cell 2 runs from 48 to
            // 72. The mouse handlers give the model this same height with the x of the tap, so the
            // two must stay in step.
            const QRectF box(r.left() + cell * h, r.top(), h, h);
            switch (static_cast<LayerCell>(cell)) {
                case LayerCell::colour:
                    p.fillRect(box.adjusted(1, 1, -1, -1), FromRgb(layer.GetRgb()));
                    p.setPen(Qt::white);
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5));
                    break;
                case LayerCell::off:
                    PaintBulb(p, box, !layer.IsOff());
                    break;
                case LayerCell::lock:
                    PaintLock(p, box, (layer.flags & CLayer::flagLocked) != 0);
                    break;
                case LayerCell::current:
                    PaintCurrentMark(p, box, m_model.IsCurrentRow(row));
                    break;
                case LayerCell::erase:
                    // A row without a delete cell still gets the frame below, which keeps the
                    // columns aligned.
                    if (m_model.ShowsDeleteCell(row)) PaintDelete(p, box);
                    break;
                case LayerCell::none:
                    break;
            }
            p.setPen(QColor(kCellFrame));
            p.setBrush(Qt::NoBrush);
            // The half-pixel inset centres the one-pixel line on the pixels at the cell's edge.
            p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
            // The keyboard's cell in the selected row.
            if (selected && m_list.KeyCell() == cell && m_list.hasFocus()) {
                p.setPen(QPen(palette.color(QPalette::Highlight), 2, Qt::DotLine));
                p.drawRect(box.adjusted(2, 2, -2, -2));
            }
        }
        // The name takes what the cells leave of the row's width, and is cut with an ellipsis
        // where it is too long.
        const QRect name(r.left() + kLayerCellCount * h, r.top(), r.width() - kLayerCellCount * h,
                         h);
        p.fillRect(name, palette.color(selected ? QPalette::Highlight : QPalette::Base));
        p.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(name.adjusted(h / 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   option.fontMetrics.elidedText(ToQString(layer.name), Qt::ElideRight,
                                                 name.width() - h / 4));
        p.setPen(QColor(kCellFrame));
        p.drawRect(QRectF(name).adjusted(0.5, 0.5, -0.5, -0.5));
        p.restore();
    }

private:
    CLayerDialog& m_model;
    const CQtLayerList& m_list;
};

}  // namespace

CQtLayerList::CQtLayerList(CLayerDialog& model, int rowHeight, QWidget* parent)
    : QListView(parent), m_model(model), m_rows(new CQtLayerListModel(model, this)),
      m_rowHeight(rowHeight) {
    setObjectName(QStringLiteral("control%1").arg(IDC_LAYER_LIST));
    // Every row of one height: the view then lays out and paints only the rows it shows, so
    // that ten thousand layers open and scroll as quickly as ten.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CLayerRowDelegate(model, *this));
    setModel(m_rows);
}

// Needed when the rows themselves have changed; for a mere change of flags a repaint is enough.
// The flag is cleared before ShowSelection, which sets and clears it itself: it is a plain bool
// and does not nest.
void CQtLayerList::Reload() {
    m_syncing = true;
    m_rows->Reload();
    m_syncing = false;
    ShowSelection();
}

// Brings Qt's current row into line with the model's selection, never the other way: m_syncing
// makes currentChanged return before it calls Select. A negative row means that nothing is
// selected.
void CQtLayerList::ShowSelection() {
    m_syncing = true;
    const int row = m_model.SelectedRow();
    if (row >= 0) {
        const QModelIndex index = m_rows->index(row);
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    m_syncing = false;
    viewport()->update();
}

void CQtLayerList::Changed() {
    if (m_changed) m_changed();
}

void CQtLayerList::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = indexAt(at).row();
    if (event->button() != Qt::LeftButton || row < 0) return;
    setFocus(Qt::MouseFocusReason);
    // QListView's own handler is not called: the model decides what the press selects, and
    // ShowSelection then moves Qt's current row there.
    m_model.Press(row, at.x(), m_rowHeight);
    ShowSelection();
    Changed();
}

void CQtLayerList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // Taken before the release, since the tap it completes may change the number of rows; only
    // then is the list reset.
    const int count = m_model.RowCount();
    // A release outside every row ends the press without a tap.
    m_model.Release(indexAt(at).row(), at.x(), m_rowHeight);
    if (m_model.RowCount() != count) {
        Reload();
    } else {
        viewport()->update();
    }
    Changed();
}

void CQtLayerList::mouseMoveEvent(QMouseEvent*) {
    // No drag selection: a row is chosen by its press.
}

void CQtLayerList::keyPressEvent(QKeyEvent* event) {
    const int row = m_model.SelectedRow();
    switch (event->key()) {
        case Qt::Key_Left:
            // m_keyCell runs from -1, no cell, to the last cell, and stops at both ends.
            m_keyCell = std::max(-1, m_keyCell - 1);
            viewport()->update();
            return;
        case Qt::Key_Right:
            m_keyCell = std::min(kLayerCellCount - 1, m_keyCell + 1);
            viewport()->update();
            return;
        case Qt::Key_Space:
            // Space taps the marked cell as the mouse would, and needs both a selected row and a
            // cell.
            if (row >= 0 && m_keyCell >= 0) {
                const int count = m_model.RowCount();
                m_model.Tap(row, static_cast<LayerCell>(m_keyCell));
                if (m_model.RowCount() != count) Reload();
                viewport()->update();
                Changed();
            }
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // The dialog's: OK and Cancel.
            event->ignore();
            return;
        case Qt::Key_End:
        case Qt::Key_PageDown:
            // From no row at all these go as far as from the first, not just to it.
            if (!currentIndex().isValid() && m_model.RowCount() > 0) {
                // This step is hidden from the model, which hears only of the row where the key
                // ends up.
                m_syncing = true;
                setCurrentIndex(m_rows->index(0));
                m_syncing = false;
            }
            QListView::keyPressEvent(event);
            return;
        default:
            QListView::keyPressEvent(event);
    }
}

// Keyboard moves handled by QListView reach the model here. The repaint covers the whole viewport
// because the highlight is painted from the model's selected row, not from Qt's.
void CQtLayerList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (m_syncing || !current.isValid()) return;
    m_model.Select(current.row());
    viewport()->update();
    Changed();
}

void CQtLayerList::focusInEvent(QFocusEvent* event) {
    // QAbstractItemView's handler is passed over on purpose: with no current row it would make one
    // current on gaining the focus, and currentChanged would then select a layer nobody chose.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

// High resolution wins over the width: 32 pixels there, else 24 in a window of desktop width and
// 16 in a narrower one.
int CQtLayerDialog::RowHeightFor(bool highResolution, int windowWidth) {
    if (highResolution) return 32;
    return windowWidth >= kDesktopWidth ? 24 : 16;
}

CQtLayerDialog::CQtLayerDialog(CLayerDialog& model, bool highResolution, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(ToQString(LoadString(IDS_APP_TITLE)));
    const QWidget* window = parent ? parent->window() : nullptr;
    const bool desktop = window && window->width() >= kDesktopWidth;
    if (highResolution) {
        QFont text = font();
        text.setPixelSize(kHighResolutionTextPixels);
        setFont(text);
    } else if (desktop) {
        QFont text = font();
        text.setPixelSize(16);
        setFont(text);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(QStringLiteral("Drawing layers:"), client));
    m_list = new CQtLayerList(model, RowHeightFor(highResolution, window ? window->width() : 0),
                              client);
    layout->addWidget(m_list, 1);
    m_name = new QLineEdit(client);
    m_name->setObjectName(QStringLiteral("control%1").arg(IDC_LAYER_NAME));
    layout->addWidget(m_name);
    auto* buttons = new QHBoxLayout;
    m_new = new QPushButton(QStringLiteral("New"), client);
    m_new->setObjectName(QStringLiteral("control%1").arg(IDC_LAYER_NEW));
    m_rename = new QPushButton(QStringLiteral("Rename"), client);
    m_rename->setObjectName(QStringLiteral("control%1").arg(IDC_LAYER_RENAME));
    for (QPushButton* button : {m_new, m_rename}) {
        // Otherwise Qt could make one of these the default button; what Enter does is settled in
        // keyPressEvent.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    outer->addWidget(client, 1);
    if (const SoftKeyBar* bar = FindSoftKeyBar(model.MenuBarId())) {
        auto* softKeys = new CSoftKeyBarWidget(
            highResolution, [this](unsigned id) { Command(id); }, [] { return nullptr; }, this);
        softKeys->ShowBar(*bar);
        outer->addWidget(softKeys);
    }
    setTabOrder(m_list, m_name);
    setTabOrder(m_name, m_new);
    setTabOrder(m_new, m_rename);

    // textEdited stays silent on setText, so names written into the field by the code do not come
    // back here as edits.
    connect(m_name, &QLineEdit::textEdited, [this](const QString& text) {
        m_model.SetNameText(ToU16(text));
        ShowButtons();
    });
    connect(m_new, &QPushButton::clicked, [this] { Command(IDC_LAYER_NEW); });
    connect(m_rename, &QPushButton::clicked, [this] { Command(IDC_LAYER_RENAME); });
    m_list->SetChanged([this] {
        // An equal text is left alone, because setText would move the cursor to the end and drop
        // the field's undo history.
        if (m_name->text() != ToQString(m_model.NameText())) m_name->setText(ToQString(m_model.NameText()));
        ShowButtons();
    });
    ShowButtons();

    // The handheld's full screen in a handheld-sized window; on a desktop, a taller list than a
    // handheld's screen holds, within the window.
    const QSize handheld = highResolution ? QSize(480, 640) : QSize(240, 320);
    if (window && !desktop) {
        resize(window->size());
    } else if (window) {
        // At most 560 by 720: in a window of 1024 by 600 the dialog is 560 by 600.
        resize(std::min(window->width(), 560), std::min(window->height(), 720));
    } else {
        resize(handheld);
    }
    m_list->setFocus();
}

void CQtLayerDialog::ShowButtons() {
    m_new->setEnabled(m_model.NewEnabled());
    m_rename->setEnabled(m_model.RenameEnabled());
}

void CQtLayerDialog::Command(unsigned commandId) {
    // The field as it stands: an edit the keyboard made without textEdited (a paste) counts.
    m_model.SetNameText(ToU16(m_name->text()));
    // Count and selection are noted before the command to tell afterwards whether the list must be
    // reloaded.
    const int count = m_model.RowCount();
    const int selected = m_model.SelectedRow();
    m_model.OnCommand(commandId);
    // Once the model has ended, the widgets are left as they are.
    if (m_model.IsEnded()) return;
    // A rename changes neither count nor selection, so it is named here by itself.
    if (m_model.RowCount() != count || m_model.SelectedRow() != selected ||
        commandId == IDC_LAYER_RENAME) {
        m_list->Reload();
    }
    // The field takes the model's name after the command, before the message is shown, so the user
    // reads it over the present state.
    m_name->setText(ToQString(m_model.NameText()));
    ShowButtons();
    if (!m_model.ValidationMessage().empty()) {
        CQtPrompts prompts;
        prompts.SetParent(this);
        prompts.MessageBox(m_model.ValidationMessage(), MessageIcon::exclamation,
                           MessageButtons::ok);
    }
    // With the name selected, the next typing replaces it, after a success and a refusal alike.
    if (commandId == IDC_LAYER_NEW || commandId == IDC_LAYER_RENAME) {
        m_name->setFocus();
        m_name->selectAll();
    }
}

void CQtLayerDialog::reject() {
    // Escape arrives here through QDialog, so the model hears of it as a Cancel command like one
    // from the soft keys.
    Command(ID_CANCEL);
}

void CQtLayerDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused button takes Enter as its press; elsewhere Enter is OK.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            // click does nothing on a disabled button, so Enter can't start a command that
            // ShowButtons has switched off.
            button->click();
        } else {
            Command(ID_OK);
        }
        return;
    }
    QDialog::keyPressEvent(event);
}
