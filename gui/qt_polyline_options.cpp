// The polyline options panel's Qt face: it shows the model and forwards every edit and tap.
#include "gui/qt_polyline_options.h"

#include <utility>

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "commands/polyline_options.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

namespace {

// The name carries the resource id in decimal: id 1200 becomes "control1200".
QString ControlName(unsigned id) {
    return QStringLiteral("control%1").arg(id);
}

// The radio buttons by kind, in the kind's order.
constexpr unsigned kKindIds[] = {IDC_POLYLINE_LINE, IDC_POLYLINE_TANGENT_ARC,
                                 IDC_POLYLINE_CENTER_ARC};

// An edit shows a few digits at least, however narrow the screen.
constexpr int kEditMinimumWidth = 36;

}  // namespace

// Connects the edits to the model and the buttons to the command, which each button's handler
// copies, so the parameter may go away afterwards. The model is held by reference and must outlive
// the face.
CQtPolylineOptionsFace::CQtPolylineOptionsFace(CPolylineOptionsPanel& model, Commander command)
    : m_model(model) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    m_startWidth = new QLineEdit;
    m_startWidth->setObjectName(ControlName(IDC_POLYLINE_START_WIDTH));
    m_endWidth = new QLineEdit;
    m_endWidth->setObjectName(ControlName(IDC_POLYLINE_END_WIDTH));
    // Unlike textEdited, this signal also follows setText, so Load sends the model the text it has
    // just read from it.
    connect(m_startWidth, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetStartWidthText(ToU16(text)); });
    connect(m_endWidth, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetEndWidthText(ToU16(text)); });
    // The widths and the button beside the kinds: three short rows are what a handheld's
    // 240 pixels across leave room for.
    grid->addWidget(new QLabel(QStringLiteral("Start width:")), 0, 0);
    grid->addWidget(m_startWidth, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("End width:")), 1, 0);
    grid->addWidget(m_endWidth, 1, 1);
    for (QLineEdit* edit : {m_startWidth, m_endWidth}) edit->setMinimumWidth(kEditMinimumWidth);

    const QString captions[] = {QStringLiteral("Line"), QStringLiteral("Arc (Tangent)"),
                                QStringLiteral("Arc (Center)")};
    auto* kinds = new QButtonGroup(this);
    // One index serves the ids, the captions, the grid row and m_kinds. Load uses the kind's value
    // as that index, so a new kind must take the same place in each.
    for (size_t i = 0; i < std::size(kKindIds); ++i) {
        m_kinds[i] = new QRadioButton(captions[i]);
        m_kinds[i]->setObjectName(ControlName(kKindIds[i]));
        kinds->addButton(m_kinds[i]);
        const unsigned id = kKindIds[i];
        // A click raises this but setChecked does not, so showing the model's kind in Load sends
        // no command.
        connect(m_kinds[i], &QRadioButton::clicked, [command, id] { command(id); });
        grid->addWidget(m_kinds[i], static_cast<int>(i), 2);
    }

    m_close = new QPushButton(QStringLiteral("Close polyline"));
    m_close->setObjectName(ControlName(IDC_POLYLINE_CLOSE));
    // In a dialog a push button is an auto-default one, which Enter could press; Enter in a width
    // field must not close the polyline.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, [command] { command(IDC_POLYLINE_CLOSE); });
    grid->addWidget(m_close, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

// The kind indexes m_kinds unchecked and must have a radio button. CanClose is read here only, so
// the button keeps that state until the next Load.
void CQtPolylineOptionsFace::Load() {
    m_startWidth->setText(ToQString(m_model.StartWidthText()));
    m_endWidth->setText(ToQString(m_model.EndWidthText()));
    m_kinds[static_cast<int>(m_model.ChosenKind())]->setChecked(true);
    m_close->setEnabled(m_model.CanClose());
}

void CQtPolylineOptionsFace::FocusRefused() {
    // A refusal that names neither width gives null, and the focus stays put.
    QLineEdit* refused = m_model.RefusedControl() == IDC_POLYLINE_END_WIDTH ? m_endWidth
                         : m_model.RefusedControl() == IDC_POLYLINE_START_WIDTH ? m_startWidth
                                                                                : nullptr;
    if (!refused) return;
    refused->setFocus();
    // With the whole text selected, the next digit typed replaces the refused width.
    refused->selectAll();
}
