// The chamfer options dialog's Qt face: it shows the model and forwards every edit and tap to it.
#include "gui/qt_chamfer_options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "commands/chamfer_options_dialog.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

CQtChamferOptionsDialog::CQtChamferOptionsDialog(CChamferOptionsDialog& model,
                                                 bool highResolution, QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    QGridLayout* grid = Grid();
    auto* caption = new QLabel(QStringLiteral("Specify Chamfer distances"));
    caption->setObjectName(ControlName(IDC_CHAMFER_CAPTION));
    grid->addWidget(caption, 0, 0, 1, 2);
    m_first = new QLineEdit;
    m_first->setObjectName(ControlName(IDC_CHAMFER_FIRST));
    m_second = new QLineEdit;
    m_second->setObjectName(ControlName(IDC_CHAMFER_SECOND));
    connect(m_first, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetFirstText(ToU16(text)); });
    connect(m_second, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetSecondText(ToU16(text)); });
    // The labels go above their fields: a handheld's narrow screen has no room beside them.
    grid->addWidget(new QLabel(QStringLiteral("First chamfer distance:")), 1, 0, 1, 2);
    grid->addWidget(m_first, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Second chamfer distance:")), 3, 0, 1, 2);
    grid->addWidget(m_second, 4, 0, 1, 2);
    // Part of the template, yet never shown: the command has no polyline option of its own,
    // so it takes no place in the grid either.
    m_polyline = new QCheckBox(QStringLiteral("Polyline"), this);
    m_polyline->setObjectName(ControlName(IDC_CHAMFER_POLYLINE));
    m_polyline->setVisible(m_model.PolylineShown());
    m_trim = new QCheckBox(QStringLiteral("Trim"));
    m_trim->setObjectName(ControlName(IDC_CHAMFER_TRIM));
    connect(m_trim, &QCheckBox::toggled, [this](bool checked) { m_model.SetTrim(checked); });
    grid->addWidget(m_trim, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    grid->addWidget(MakeButtons(), 7, 0, 1, 2);
}

void CQtChamferOptionsDialog::Load() {
    m_first->setText(ToQString(m_model.FirstText()));
    m_second->setText(ToQString(m_model.SecondText()));
    m_trim->setChecked(m_model.Trim());
    m_first->setFocus();
    m_first->selectAll();
}

void CQtChamferOptionsDialog::FocusRefused() {
    QLineEdit* field = m_model.RefusedControl() == IDC_CHAMFER_SECOND ? m_second : m_first;
    field->setFocus();
    field->selectAll();
}
