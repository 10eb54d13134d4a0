// The line style dialog's Qt face: it shows the model and forwards every choice, edit and tap
// to it.
#include "gui/qt_line_style_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "commands/line_style_dialog.h"
#include "gui/qt_prompts.h"
#include "gui/qt_text.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace {

// Red sits in the lowest byte and any fourth byte is ignored: 0x0080FF gives red 255, green 128,
// blue 0, an orange.
QColor ColourOf(uint32_t rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

// Integer halves: a cell from 8 to 16 has its middle at 12, a point well inside it to tap.
QPoint Centre(const CDeviceRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

// The size is fixed once from the model's picker, so that picker must have its measures before the
// widget is built. The callback is called without a test and must not be empty.
CQtColourPicker::CQtColourPicker(CLineStyleDialog& model, std::function<void()> picked)
    : m_model(model), m_picked(std::move(picked)) {
    // Strong focus lets both Tab and a click reach the picker; without focus no arrow key would
    // arrive in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize CQtColourPicker::sizeHint() const {
    return {m_model.Picker().Width(), m_model.Picker().Height()};
}

void CQtColourPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Patches are filled in the picture's order, so a later one covers an earlier one where they
    // overlap.
    for (const CPickerPatch& patch : m_model.Picker().Picture()) {
        const CDeviceRect& r = patch.rect;
        painter.fillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ColourOf(patch.rgb));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        // A one-pixel outline reaches one pixel past its rectangle's width and height. Taking one
        // off each keeps the right and bottom edges inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Widget coordinates serve as picker coordinates because the widget has exactly the picture's
// size. Nothing is repainted here: the callback does that, and only when the model takes the tap.
void CQtColourPicker::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    if (m_model.TapPicker(at.x(), at.y())) m_picked();
}

void CQtColourPicker::keyPressEvent(QKeyEvent* event) {
    // The arrows step from the selected colour's middle to the neighbour's: a cell across in
    // the grid, a swatch along the strip, between strip and grid at the top row.
    const CColourPicker& picker = m_model.Picker();
    // The test for 0 comes first, so CellOf is asked only about other selections. One whose top
    // lies above the strip's lower edge counts as in the strip.
    const bool inStrip = picker.Selected() == 0 ||
                         picker.CellOf(picker.Selected()).top < picker.StripHeight();
    const int across = inStrip ? picker.SwatchPitch() : picker.CellWidth();
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
        case Qt::Key_Left: dx = -across; break;
        case Qt::Key_Right: dx = across; break;
        // With a strip 12 high and a top-row cell from 12 to 20, Up goes from the middle at 16 to
        // 8, which is in the strip. Down from the strip's middle at 6 gives 18, back in that row.
        case Qt::Key_Up: dy = inStrip ? -picker.StripHeight() : -picker.CellHeight(); break;
        case Qt::Key_Down: dy = inStrip ? picker.StripHeight() : picker.CellHeight(); break;
        // The base class ignores the key, which passes it on to the dialog, so Enter still works
        // as OK while the picker has the focus.
        default: QWidget::keyPressEvent(event); return;
    }
    const QPoint from = picker.Selected() == 0 ? QPoint(picker.SwatchPitch() / 2, 0)
                                               : Centre(picker.CellOf(picker.Selected()));
    // A step is sent as a tap, so keys and mouse share the model's one way of picking.
    if (m_model.TapPicker(from.x() + dx, from.y() + dy)) m_picked();
}

// Builds and connects the controls but shows no values yet; Load does that. Most connections use
// signals that only the user's actions raise, so setting a control from the model does not echo
// back into it. The scale's text is the exception.
CQtLineStyleDialog::CQtLineStyleDialog(CLineStyleDialog& model, bool highResolution,
                                       QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    setWindowTitle(QStringLiteral("Line Type/Color/Weight"));
    QGridLayout* grid = Grid();
    grid->setVerticalSpacing(highResolution ? 6 : 2);
    const int margin = highResolution ? 8 : 3;
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setHorizontalSpacing(margin);
    // Linetype descriptions draw their pattern in characters: the lists keep the dialog's width
    // and show the whole text when they open.
    const auto list = [](unsigned id) {
        auto* box = new QComboBox;
        // FocusRefused finds a control by this name, so it must be made from the same id the model
        // reports.
        box->setObjectName(ControlName(id));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return box;
    };
    m_linetype = list(IDC_STYLE_LINETYPE);
    // Items keep the model's order, since the index of a chosen item goes back to the model as it
    // is. Sorting the list would choose the wrong linetype.
    for (const CLinetypeChoice& choice : model.Linetypes()) {
        m_linetype->addItem(ToQString(choice.text));
    }
    connect(m_linetype, QOverload<int>::of(&QComboBox::activated),
            [this](int index) { m_model.ChooseLinetype(index); });
    m_lineweight = list(IDC_STYLE_LINEWEIGHT);
    for (const CLineweightChoice& choice : model.Lineweights()) {
        m_lineweight->addItem(ToQString(choice.text));
    }
    connect(m_lineweight, QOverload<int>::of(&QComboBox::activated),
            [this](int index) { m_model.ChooseLineweight(index); });
    m_scale = list(IDC_STYLE_SCALE);
    m_scale->setEditable(true);
    // Enter on a typed scale would otherwise add the text to the list of choices.
    m_scale->setInsertPolicy(QComboBox::NoInsert);
    for (const std::u16string_view choice : CLineStyleDialog::ScaleChoices()) {
        m_scale->addItem(ToQString(choice));
    }
    // Connected after the choices are added: the first item put into an empty box becomes its
    // text, and that would overwrite the model's scale. The signal covers typing, picking and
    // setEditText alike.
    connect(m_scale, &QComboBox::editTextChanged,
            [this](const QString& text) { m_model.SetScaleText(ToU16(text)); });
    m_scaleLabel = new QLabel(QStringLiteral("Linetype scale:"));
    m_scaleLabel->setObjectName(ControlName(IDC_STYLE_SCALE_LABEL));

    m_colour = new QLineEdit;
    m_colour->setObjectName(ControlName(IDC_STYLE_COLOUR));
    m_colour->setMaxLength(3);
    connect(m_colour, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetColourText(ToU16(text)); });
    // The field's focus events pass through eventFilter first, which saves a subclass of the line
    // edit.
    m_colour->installEventFilter(this);
    m_byLayer = new QCheckBox(QStringLiteral("By layer"));
    m_byLayer->setObjectName(ControlName(IDC_STYLE_BY_LAYER));
    m_byBlock = new QCheckBox(QStringLiteral("By block"));
    m_byBlock->setObjectName(ControlName(IDC_STYLE_BY_BLOCK));
    // Qt has already toggled the box when this runs. ShowColour then sets both boxes, the field
    // and the picker to what the model decided.
    connect(m_byLayer, &QCheckBox::clicked, [this] {
        m_model.CheckByLayer();
        ShowColour();
    });
    connect(m_byBlock, &QCheckBox::clicked, [this] {
        m_model.CheckByBlock();
        ShowColour();
    });
    m_picker = new CQtColourPicker(model, [this] { ShowColour(); });
    m_picker->setObjectName(ControlName(IDC_STYLE_PALETTE));

    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Linetype:")), row, 0);
    grid->addWidget(m_linetype, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Lineweight:")), row, 0);
    grid->addWidget(m_lineweight, row++, 1);
    grid->addWidget(m_scaleLabel, row, 0);
    grid->addWidget(m_scale, row++, 1);
    // The field holds three digits; the label and the check boxes share its row, which spans
    // the grid: the handheld's width has no room for a column of labels beside it.
    m_colour->setMaximumWidth(m_colour->fontMetrics().horizontalAdvance(QStringLiteral("0000")) +
                              12);
    auto* colourRow = new QHBoxLayout;
    colourRow->setSpacing(highResolution ? 8 : 3);
    colourRow->addWidget(new QLabel(QStringLiteral("Color:")));
    colourRow->addWidget(m_colour);
    colourRow->addWidget(m_byLayer);
    colourRow->addWidget(m_byBlock);
    colourRow->addStretch(1);
    grid->addLayout(colourRow, row++, 0, 1, 2);
    grid->addWidget(m_picker, row++, 0, 1, 2, Qt::AlignHCenter);
    grid->setRowStretch(row++, 1);
    grid->setColumnStretch(1, 1);
    // The handheld's screen has room for the soft keys only, which carry OK and Cancel; Enter
    // and Escape are OK and Cancel everywhere.
    if (highResolution) {
        // On the handheld m_buttons stays null, which eventFilter has to allow for.
        m_buttons = MakeButtons();
        grid->addWidget(m_buttons, row, 0, 1, 2);
    }
}

void CQtLineStyleDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command(ID_OK);
        return;
    }
    CQtKeypadDialog::keyPressEvent(event);
}

// Setting the text also clears the field's modified flag, so a colour shown from the model is not
// read back by LeaveColourField.
void CQtLineStyleDialog::ShowColour() {
    m_colour->setText(ToQString(m_model.ColourText()));
    m_byLayer->setChecked(m_model.ByLayerChecked());
    m_byBlock->setChecked(m_model.ByBlockChecked());
    m_picker->update();
}

bool CQtLineStyleDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_colour && event->type() == QEvent::FocusOut) {
        // Not when a box or menu takes the focus, nor for OK and Cancel: Cancel reads nothing
        // and OK reads the field itself.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Qt names the new focus widget before it sends FocusOut, so this is where the focus is
        // going; it is null when no widget of the program gets it.
        const QWidget* next = QApplication::focusWidget();
        const bool toButtons = next && m_buttons && m_buttons->isAncestorOf(next);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !toButtons) {
            LeaveColourField();
        }
    }
    // The event is only observed: the line edit still gets its own FocusOut unless the base class
    // filters it.
    return CQtKeypadDialog::eventFilter(watched, event);
}

// Reads the field only if the user typed since it was last set or read; passing through with Tab
// changes nothing.
void CQtLineStyleDialog::LeaveColourField() {
    if (!m_colour->isModified()) return;
    // Cleared before the model is asked, so one edit is judged once: a refused text left untouched
    // brings no second message.
    m_colour->setModified(false);
    if (m_model.LeaveColourField()) {
        ShowColour();
        return;
    }
    // The refused text stays in the field to be mended, since ShowColour is skipped.
    CQtPrompts prompts;
    prompts.SetParent(this);
    prompts.MessageBox(m_model.ValidationMessage(), MessageIcon::exclamation, MessageButtons::ok);
    m_colour->setFocus();
}

void CQtLineStyleDialog::Load() {
    m_linetype->setCurrentIndex(m_model.LinetypeIndex());
    m_lineweight->setCurrentIndex(m_model.LineweightIndex());
    // This raises editTextChanged, so the model receives its own scale text back.
    m_scale->setEditText(ToQString(m_model.ScaleText()));
    m_scale->setVisible(m_model.ScaleShown());
    m_scaleLabel->setVisible(m_model.ScaleShown());
    m_byLayer->setEnabled(m_model.ByChecksEnabled());
    m_byBlock->setEnabled(m_model.ByChecksEnabled());
    ShowColour();
    m_linetype->setFocus();
}

// A control without a matching name leaves the focus where it is.
void CQtLineStyleDialog::FocusRefused() {
    if (QWidget* field = findChild<QWidget*>(ControlName(m_model.RefusedControl()))) {
        field->setFocus();
    }
}
