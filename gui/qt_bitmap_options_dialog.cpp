// The bitmap options dialog's Qt face: it shows the model and forwards every edit and tap to it.
#include "gui/qt_bitmap_options_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/bitmap_options_dialog.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

// Builds the controls over the model and keeps the two in step. The constructor only creates and
// connects them; the values arrive later in Load(), which the base class calls once, when the
// dialog is first shown. After that an edit's text goes to the model as it changes, and OK and
// Cancel travel from MakeButtons() through Command() to the model.
CQtBitmapOptionsDialog::CQtBitmapOptionsDialog(CBitmapOptionsDialog& model, bool highResolution,
                                               QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    QGridLayout* grid = Grid();
    grid->addWidget(new QLabel(QStringLiteral("Specify dimensions of bitmap")), 0, 0, 1, 2);
    m_width = new QLineEdit;
    m_width->setObjectName(ControlName(IDC_BITMAP_WIDTH));
    m_height = new QLineEdit;
    m_height->setObjectName(ControlName(IDC_BITMAP_HEIGHT));
    connect(m_width, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetWidthText(ToU16(text)); });
    connect(m_height, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetHeightText(ToU16(text)); });
    grid->addWidget(new QLabel(QStringLiteral("Width:")), 1, 0);
    grid->addWidget(m_width, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height:")), 2, 0);
    grid->addWidget(m_height, 2, 1);

    grid->addWidget(new QLabel(QStringLiteral("Background:")), 3, 0, 1, 2);
    m_black = new QRadioButton(QStringLiteral("Black"));
    m_black->setObjectName(ControlName(IDC_BITMAP_BLACK));
    m_white = new QRadioButton(QStringLiteral("White"));
    m_white->setObjectName(ControlName(IDC_BITMAP_WHITE));
    auto* background = new QButtonGroup(this);
    background->addButton(m_black);
    background->addButton(m_white);
    // One signal serves both buttons: choosing Black unchecks White through the group, and that
    // arrives here as SetWhiteBackground(false).
    connect(m_white, &QRadioButton::toggled,
            [this](bool checked) { m_model.SetWhiteBackground(checked); });
    grid->addWidget(m_black, 4, 0, 1, 2);
    grid->addWidget(m_white, 5, 0, 1, 2);
    // The empty row 6 takes the spare height, which keeps the controls together above the buttons.
    grid->setRowStretch(6, 1);
    grid->addWidget(MakeButtons(), 7, 0, 1, 2);
}

void CQtBitmapOptionsDialog::Load() {
    // setText() emits textChanged when the text differs, so the model gets its own value back
    // through SetWidthText().
    m_width->setText(ToQString(m_model.WidthText()));
    m_height->setText(ToQString(m_model.HeightText()));
    (m_model.WhiteBackground() ? m_white : m_black)->setChecked(true);
    m_width->setFocus();
}
