// The command palette's Qt face.
#include "gui/qt_command_palette.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/command_palette.h"
#include "gui/artwork.h"
#include "gui/qt_text.h"
#include "gui/soft_key_bar_widget.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/menus.h"

namespace {

// Paints the palette's cells from the model's grid and turns mouse, key and resize events into
// calls on that model, which holds the state: the cells, the focus, the pressed cell, the hint and
// whether the palette has ended. The grid widget keeps only its pictures and repaints when the
// model's grid reports a change. The dialog wraps the grid in a scroll area, takes the size of its
// parent's window and refits the cells after each resize. Closing is a command to the model as
// well; the window goes away when the model's end handler, set by whoever runs the dialog, says
// so.
const QColor kCellBackground(0xF4, 0xF6, 0xFA);
const QColor kCellLine(0xB8, 0xC0, 0xD0);
// The fourth value is alpha: 0xB0 is 176 of 255, so a disabled cell's picture and words still show
// faintly through the wash.
const QColor kDisabledWash(0xD8, 0xD8, 0xD8, 0xB0);
const QColor kFocusFrame(0x1F, 0x3A, 0x68);
const QColor kCheckMark(0x10, 0x80, 0x30);
const QColor kBubble(0xFF, 0xFF, 0xE1);

// The words under a picture, and the whole face of a command that has none: the tooltip's
// short name ("Arc, 3 points") where there is one, which tells cells of the same menu word apart.
QString CellCaption(unsigned command) {
    // These fixed words win over the command table, so changing a tooltip or menu caption there
    // does not change the cells listed here.
    switch (command) {
        case ID_FILE_NEW:
            return QStringLiteral("New");
        case ID_FILE_SAVE_AS:
            return QStringLiteral("Save As");
        case ID_SETTINGS_INSERTION_BASE:
            return QStringLiteral("Base");
        case ID_VIEW_ZOOM_IN_OUT:
            return QStringLiteral("Zoom");
        case ID_VIEW_ZOOM_ALL:
            return QStringLiteral("Zoom All");
        case ID_VIEW_ZOOM_WINDOW:
            return QStringLiteral("Zoom Window");
        case ID_SETTINGS_LINE_STYLE:
            return QStringLiteral("Line Style");
        default:
            break;
    }
    const CommandRecord* record = FindCommand(command);
    // A command without a record gets an empty caption; PaintCell then also treats it as having no
    // picture.
    if (!record) return {};
    const std::u16string_view tooltip = CommandTooltip(*record);
    QString caption = ToQString(std::u16string(tooltip.empty() ? record->menuCaption : tooltip));
    // The ellipsis is dropped wherever it stands, so a caption like "Layers…" would show as
    // "Layers".
    caption.remove(QChar(u'…'));
    return caption;
}

}  // namespace

CCommandPaletteGridWidget::CCommandPaletteGridWidget(CVelmarCommandPaletteDialog& model,
                                                     bool highResolution, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_highResolution(highResolution),
      m_images(LoadImageStrip(ArtworkResource("recent_commands", highResolution))) {
    setObjectName(QStringLiteral("paletteGrid"));
    setFocusPolicy(Qt::StrongFocus);
    // The handler captures this widget, so it must be taken back before the widget goes; the
    // destructor does that because the model lives on after its face.
    m_model.Grid().SetChangeHandler([this] { update(); });
    Relayout();
}

CCommandPaletteGridWidget::~CCommandPaletteGridWidget() {
    m_model.Grid().SetChangeHandler({});
}

void CCommandPaletteGridWidget::Relayout() {
    // The fixed size is what the scroll area scrolls over. An unchanged size causes no repaint by
    // itself, hence the explicit update, since the cells may have been rearranged within the same
    // area.
    setFixedSize(sizeHint());
    update();
}

QSize CCommandPaletteGridWidget::sizeHint() const {
    // Four columns of 60 pixels, for instance, give a width of 240. The cells fill the widget
    // without margins, so a cell's corner is simply its index times the cell size, as the painting
    // below assumes.
    const CCommandPaletteGrid& grid = m_model.Grid();
    return {grid.Columns() * grid.CellSize().width, grid.Rows() * grid.CellSize().height};
}

void CCommandPaletteGridWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kCellBackground);
    const CCommandPaletteGrid& grid = m_model.Grid();
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) PaintCell(painter, column, row);
    }
    const CPaletteCellSize size = grid.CellSize();
    if (const std::optional<CPaletteCell> pressed = grid.PressedCell()) {
        // The pressed cell is marked by inverting a rounded frame over it.
        painter.save();
        // XOR with white flips every colour channel, so the frame stands out on light and dark
        // pixels alike. The save and restore around it keep this mode from reaching the bubble,
        // which must be painted normally.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, m_highResolution ? 4 : 2));
        painter.setBrush(Qt::NoBrush);
        const int corner = PalettePressCorner(m_highResolution);
        painter.drawRoundedRect(QRect(pressed->column * size.width + 1,
                                      pressed->row * size.height + 1, size.width - 3,
                                      size.height - 3),
                                corner, corner);
        painter.restore();
    }
    // The bubble comes last because it covers neighbouring cells.
    if (grid.IsBubbleShown()) PaintBubble(painter);
}

void CCommandPaletteGridWidget::PaintCell(QPainter& painter, int column, int row) const {
    const CCommandPaletteGrid& grid = m_model.Grid();
    const CPaletteCellSize size = grid.CellSize();
    const QRect cell(column * size.width, row * size.height, size.width, size.height);
    const CPaletteCell at{column, row};
    const unsigned command = grid.CommandAt(at);
    painter.setPen(kCellLine);
    // An outline drawn with a one-pixel pen reaches one pixel beyond its rectangle, so the width
    // and height are cut by one: a 60-pixel cell starting at 0 gets its lines at 0 and 59.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    // Command 0 marks an empty cell: it keeps its outline but gets no picture, words, marks or
    // focus frame.
    if (command == 0) return;
    const bool enabled = grid.IsEnabled(at);
    const CommandRecord* record = FindCommand(command);
    const int image = record ? record->image : CommandRecord::kNoImage;
    const QString caption = CellCaption(command);
    // Cells as tall as a high-resolution one have room for the words under the picture.
    const bool words = size.height >= 76 || image == CommandRecord::kNoImage ||
                       image >= static_cast<int>(m_images.size());
    // Two lines of words under the picture.
    const int textHeight = words && image != CommandRecord::kNoImage ? size.height * 3 / 8 : 0;
    // The picture takes three fifths of the smaller free side. In an 80 by 80 cell the words take
    // 80 * 3 / 8 = 30 pixels, leaving 50, so the picture is 30 pixels wide and high.
    const int side = std::min(size.width, size.height - textHeight) * 3 / 5;
    // The index comes from the command table and the strip from the artwork, so it is checked
    // against both ends. For an index past the strip no picture is drawn and the words stand in
    // for it.
    if (image >= 0 && image < static_cast<int>(m_images.size())) {
        const QRect picture(cell.center().x() - side / 2,
                            cell.top() + (size.height - textHeight - side) / 2, side, side);
        m_images[static_cast<size_t>(image)].paint(&painter, picture, Qt::AlignCenter,
                                                   enabled ? QIcon::Normal : QIcon::Disabled);
    }
    if (words) {
        QFont font = painter.font();
        // Words under a picture are smaller than words alone: a height of 80 gives 11 pixels
        // against 20. Eight pixels is the floor for small cells.
        font.setPixelSize(std::max(8, size.height / (textHeight ? 7 : 4)));
        painter.setFont(font);
        painter.setPen(enabled ? Qt::black : Qt::gray);
        QRect text = textHeight ? QRect(cell.left(), cell.bottom() - textHeight, cell.width(),
                                        textHeight)
                                : cell;
        // A checked cell keeps its corner for the check mark.
        if (grid.IsChecked(at)) text.setRight(text.right() - std::max(8, size.height / 3));
        painter.drawText(text.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
    // The wash goes over the picture and the words but inside the outline. The check mark and the
    // focus frame are drawn after it and so keep their full colours on a disabled cell.
    if (!enabled) painter.fillRect(cell.adjusted(1, 1, -1, -1), kDisabledWash);
    if (grid.IsChecked(at)) {
        // The check mark in the bottom-right corner.
        const int mark = std::max(8, size.height / 3);
        const QRect box(cell.right() - mark - 1, cell.bottom() - mark - 1, mark, mark);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kCheckMark, std::max(2, mark / 5), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(box.left() + mark * 0.15, box.top() + mark * 0.55);
        tick.lineTo(box.left() + mark * 0.4, box.top() + mark * 0.8);
        tick.lineTo(box.left() + mark * 0.85, box.top() + mark * 0.2);
        painter.drawPath(tick);
        painter.restore();
    }
    if (grid.Focus() == at) {
        painter.setPen(QPen(kFocusFrame, m_highResolution ? 4 : 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
    }
}

void CCommandPaletteGridWidget::PaintBubble(QPainter& painter) const {
    const CCommandPaletteGrid& grid = m_model.Grid();
    const std::optional<CPaletteCell> pressed = grid.PressedCell();
    if (!pressed) return;
    const CPaletteCellSize size = grid.CellSize();
    const QString text = ToQString(grid.HintText());
    // The font has to be set before measuring, and the text is later drawn in a box of the
    // measured size, so that the lines break at the same words both times.
    QFont font = painter.font();
    font.setPixelSize(m_highResolution ? 22 : 11);
    painter.setFont(font);
    const int padding = m_highResolution ? 8 : 4;
    const int widest = std::max(size.width * 2, width() / 2);
    QRect box = painter.fontMetrics().boundingRect(QRect(0, 0, widest, height()),
                                                   Qt::TextWordWrap, text);
    box.adjust(-padding, -padding, padding, padding);
    // Beside the cell: to its right when there is room, otherwise to its left; never outside.
    const QRect cell(pressed->column * size.width, pressed->row * size.height, size.width,
                     size.height);
    int left = cell.right() + 2;
    // With a width of 240 and 60-pixel cells, the last column ends at 239, so a 100-pixel bubble
    // would start at 241 and not fit; it moves left to 180 - 100 - 2 = 78.
    if (left + box.width() > width()) left = cell.left() - box.width() - 2;
    // std::clamp needs its lower bound not above its upper one; the inner max ensures that when
    // the bubble is larger than the grid.
    left = std::clamp(left, 0, std::max(0, width() - box.width()));
    const int top = std::clamp(cell.top(), 0, std::max(0, height() - box.height()));
    box.moveTo(left, top);
    painter.setPen(Qt::black);
    painter.setBrush(kBubble);
    painter.drawRoundedRect(box, padding, padding);
    painter.drawText(box.adjusted(padding, padding, -padding, -padding), Qt::TextWordWrap, text);
}

void CCommandPaletteGridWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    m_model.OnPress(at.x(), at.y());
}

void CCommandPaletteGridWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // so these coordinates can be negative or beyond the last cell.
    const QPoint at = event->position().toPoint();
    m_model.OnRelease(at.x(), at.y());
}

void CCommandPaletteGridWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_model.OnKey(PaletteKey::enter);
            return;
        case Qt::Key_Left:
            m_model.OnKey(PaletteKey::left);
            return;
        case Qt::Key_Right:
            m_model.OnKey(PaletteKey::right);
            return;
        case Qt::Key_Up:
            m_model.OnKey(PaletteKey::up);
            return;
        case Qt::Key_Down:
            m_model.OnKey(PaletteKey::down);
            return;
        case Qt::Key_F1:
            m_model.OnCommand(ID_HELP_THIS_IS);
            return;
        default:
            // Other keys are left to the parents. That is how Escape reaches QDialog, which calls
            // reject() and so sends the model its cancel command.
            QWidget::keyPressEvent(event);
    }
}

bool CCommandPaletteGridWidget::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab walk the cells, as Right and Left do: the grid is the only control.
    m_model.OnKey(next ? PaletteKey::right : PaletteKey::left);
    // True tells Qt that the move is dealt with, so the focus does not leave the grid.
    return true;
}

CQtCommandPaletteDialog::CQtCommandPaletteDialog(CVelmarCommandPaletteDialog& model,
                                                 bool highResolution, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(ToQString(model.Title()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAlignment(Qt::AlignCenter);
    // The scroll area must not take the focus, or the arrow keys would scroll it instead of moving
    // between cells.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_grid = new CCommandPaletteGridWidget(model, highResolution, m_scroll);
    m_scroll->setWidget(m_grid);
    outer->addWidget(m_scroll, 1);
    if (const SoftKeyBar* bar = FindSoftKeyBar(model.MenuBarId())) {
        auto* softKeys = new CSoftKeyBarWidget(
            highResolution, [this](unsigned id) { m_model.OnCommand(id); },
            [] { return nullptr; }, this);
        softKeys->ShowBar(*bar);
        outer->addWidget(softKeys);
    }
    // Full screen: the size of the window it belongs to, whose turns it follows.
    QWidget* window = parent ? parent->window() : nullptr;
    if (window) {
        resize(window->size());
        window->installEventFilter(this);
    } else {
        resize(highResolution ? QSize(480, 640) : QSize(240, 320));
    }
    m_grid->setFocus();
}

void CQtCommandPaletteDialog::reject() {
    // The base class is deliberately not called: the model decides, and ending it closes the
    // dialog through done(), which does not come back here. If the model does not end, the window
    // stays open.
    m_model.OnCommand(ID_CANCEL);
}

void CQtCommandPaletteDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The turn is judged by the window it belongs to, whose shape chose the layout.
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize shape = window ? window->size() : event->size();
    // The model must hear of the new shape first, because the orientation read below selects the
    // layout, and the call may also end the palette.
    m_model.OnSize(shape.width(), shape.height());
    if (m_model.IsEnded()) return;
    // Larger cells where the window has room for them (a desktop's), the handheld's otherwise.
    CCommandPaletteGrid& grid = m_model.Grid();
    const CPaletteLayout& layout = PaletteLayout(m_model.Orientation());
    // This is the viewport's size as if there were no scroll bars, so bars that happen to be
    // visible do not shrink the cells.
    const QSize room = m_scroll->maximumViewportSize();
    grid.SetCellSize(FittedPaletteCellSize(PaletteCellSize(m_model.HighResolution()), layout,
                                           room.width(), room.height()));
    m_grid->Relayout();
}

bool CQtCommandPaletteDialog::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only when there is a parent, which is why the parent is used here
    // without a check. Resizing the dialog then leads to resizeEvent, where the cells are
    // refitted.
    if (event->type() == QEvent::Resize && watched == parentWidget()->window())
        resize(static_cast<QResizeEvent*>(event)->size());
    return QDialog::eventFilter(watched, event);
}
