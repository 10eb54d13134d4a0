// The donut options dialog's Qt face: it shows the model and forwards every edit and tap to it.
#include "gui/qt_donut_options_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "commands/donut_options_dialog.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

// Lays two line edits into the keypad dialog's grid and ties them to the model. Each change of
// text goes to the model at once, Load brings the model's texts into the fields when the dialog is
// first shown, and FocusRefused takes the user back to the field at fault after a refused command.
CQtDonutOptionsDialog::CQtDonutOptionsDialog(CDonutOptionsDialog& model, bool highResolution,
                                             QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    QGridLayout* grid = Grid();
    grid->addWidget(new QLabel(QStringLiteral("Specify donut diameters")), 0, 0, 1, 2);
    m_inside = new QLineEdit;
    m_inside->setObjectName(ControlName(IDC_DONUT_INSIDE));
    m_outside = new QLineEdit;
    m_outside->setObjectName(ControlName(IDC_DONUT_OUTSIDE));
    connect(m_inside, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetInsideText(ToU16(text)); });
    connect(m_outside, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetOutsideText(ToU16(text)); });
    grid->addWidget(new QLabel(QStringLiteral("Inside diameter:")), 1, 0);
    grid->addWidget(m_inside, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Outside diameter:")), 2, 0);
    grid->addWidget(m_outside, 2, 1);
    // Empty row 3 takes the spare height, so the fields stay at the top and the buttons at the
    // bottom.
    grid->setRowStretch(3, 1);
    grid->addWidget(MakeButtons(), 4, 0, 1, 2);
}

void CQtDonutOptionsDialog::Load() {
    m_inside->setText(ToQString(m_model.InsideText()));
    m_outside->setText(ToQString(m_model.OutsideText()));
    m_inside->setFocus();
    m_inside->selectAll();
}

void CQtDonutOptionsDialog::FocusRefused() {
    // A refused control other than the outside diameter leads to the inside field.
    QLineEdit* field = m_model.RefusedControl() == IDC_DONUT_OUTSIDE ? m_outside : m_inside;
    field->setFocus();
    field->selectAll();
}
