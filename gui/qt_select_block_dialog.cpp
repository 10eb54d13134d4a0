// The Select Drawing Block dialog's Qt face: it shows the model and forwards every choice,
// tick and edit to it; "..." asks the model, which opens the symbol library.
#include "gui/qt_select_block_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "commands/select_block_dialog.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

// Builds the widgets once and wires each user action to the model, which holds the dialog's
// values. Load copies the whole model into the widgets, while ShowEntries and ShowBoxes refresh
// just the list or the visibility of the edits after a change that affects them. The signals
// connected here come from the user's actions and not from setText, setChecked or setCurrentIndex,
// so showing the model does not come back to it as an edit. The fields bear object names made from
// their resource ids, by which FocusRefused finds the one to focus.
CQtSelectBlockDialog::CQtSelectBlockDialog(CSelectBlockDialog& model, bool highResolution,
                                           QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    setWindowTitle(QStringLiteral("Select Drawing Block"));
    QGridLayout* grid = Grid();
    m_name = new QComboBox;
    m_name->setObjectName(ControlName(IDC_BLOCK_NAME));
    // Long symbol paths must not widen a handheld's dialog: the list shows their ends.
    m_name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_name->setMinimumContentsLength(8);
    // With currentIndexChanged instead, the clear() and the first addItem() in ShowEntries would
    // send Select(-1) and Select(0) to the model before its own selection was read.
    connect(m_name, QOverload<int>::of(&QComboBox::activated),
            [this](int index) { m_model.Select(index); });
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(ControlName(IDC_BLOCK_BROWSE));
    // Push buttons in a QDialog are auto-default, so Enter typed in an edit could otherwise press
    // this one.
    browse->setAutoDefault(false);
    browse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 4);
    connect(browse, &QPushButton::clicked, [this] {
        m_model.OnCommand(IDC_BLOCK_BROWSE);
        // The combo box does not follow the model by itself, so it is filled again whatever the
        // command did.
        ShowEntries();
    });
    const auto edit = [](unsigned id) {
        auto* line = new QLineEdit;
        line->setObjectName(ControlName(id));
        return line;
    };
    m_scaleGiven = new QCheckBox(QStringLiteral("Scale factor"));
    m_scaleGiven->setObjectName(ControlName(IDC_BLOCK_SCALE_GIVEN));
    m_scaleX = edit(IDC_BLOCK_SCALE_X);
    m_scaleY = edit(IDC_BLOCK_SCALE_Y);
    m_scaleXLabel = new QLabel(QStringLiteral("X:"));
    m_scaleYLabel = new QLabel(QStringLiteral("Y:"));
    m_rotationGiven = new QCheckBox(QStringLiteral("Rotation angle:"));
    m_rotationGiven->setObjectName(ControlName(IDC_BLOCK_ROTATION_GIVEN));
    m_rotation = edit(IDC_BLOCK_ROTATION);
    // clicked: only the user's ticks reach the model, not Load's.
    connect(m_scaleGiven, &QCheckBox::clicked, [this](bool checked) {
        m_model.SetScaleGiven(checked);
        // The visibility is read back from the model rather than taken from the tick; hidden edits
        // keep their text.
        ShowBoxes();
    });
    connect(m_rotationGiven, &QCheckBox::clicked, [this](bool checked) {
        m_model.SetRotationGiven(checked);
        ShowBoxes();
    });
    // Sent at each keystroke as plain text, so the model also sees unfinished values such as "1.".
    connect(m_scaleX, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetScaleXText(ToU16(text)); });
    connect(m_scaleY, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetScaleYText(ToU16(text)); });
    connect(m_rotation, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetRotationText(ToU16(text)); });

    // Rows of their own, so that "..." keeps its small size beside the list and the two
    // factors share their row evenly.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(browse);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(m_scaleXLabel);
    scaleRow->addWidget(m_scaleX, 1);
    scaleRow->addWidget(m_scaleYLabel);
    scaleRow->addWidget(m_scaleY, 1);
    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(m_rotationGiven);
    rotationRow->addWidget(m_rotation, 1);
    grid->addWidget(new QLabel(QStringLiteral("Symbol:")), 0, 0);
    grid->addLayout(nameRow, 1, 0);
    grid->addWidget(m_scaleGiven, 2, 0);
    grid->addLayout(scaleRow, 3, 0);
    grid->addLayout(rotationRow, 4, 0);
    // Row 5 is empty and takes the spare height, which keeps the soft keys at the bottom.
    grid->setRowStretch(5, 1);
    grid->addWidget(MakeButtons(), 6, 0);
}

void CQtSelectBlockDialog::ShowEntries() {
    m_name->clear();
    for (const CBlockChoice& entry : m_model.Entries()) m_name->addItem(ToQString(entry.text));
    // An index here is a position in Entries(), the same number Select receives, so the items must
    // keep that order. It is set last because the first item added makes itself current; -1 shows
    // no selection.
    m_name->setCurrentIndex(m_model.Selected());
}

void CQtSelectBlockDialog::ShowBoxes() {
    const bool scale = m_model.ScaleGiven();
    for (QWidget* field : {static_cast<QWidget*>(m_scaleXLabel), static_cast<QWidget*>(m_scaleX),
                           static_cast<QWidget*>(m_scaleYLabel), static_cast<QWidget*>(m_scaleY)})
        field->setVisible(scale);
    m_rotation->setVisible(m_model.RotationGiven());
}

void CQtSelectBlockDialog::Load() {
    ShowEntries();
    m_scaleGiven->setChecked(m_model.ScaleGiven());
    m_rotationGiven->setChecked(m_model.RotationGiven());
    m_scaleX->setText(ToQString(m_model.ScaleXText()));
    m_scaleY->setText(ToQString(m_model.ScaleYText()));
    m_rotation->setText(ToQString(m_model.RotationText()));
    // setChecked does not emit clicked, so the handlers that normally adjust the visibility have
    // not run.
    ShowBoxes();
    m_name->setFocus();
}

void CQtSelectBlockDialog::FocusRefused() {
    // An id that no widget is named after leaves the focus where it is.
    if (QWidget* field = findChild<QWidget*>(ControlName(m_model.RefusedControl()))) {
        field->setFocus();
    }
}
