// The rectangle options panel's Qt face: it shows the model and forwards every edit and choice
// to it; the distance and radius fields follow the choice of corners at once.
#include "gui/qt_rectangle_options_panel.h"

#include <utility>

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "commands/rectangle_options_panel.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

namespace {

// The object name by which tests and the focus find a control of the template.
QString ControlName(unsigned id) {
    // The number 12, for example, gives "control12". FocusRefused searches by the same name, so
    // both sides must build it here.
    return QStringLiteral("control%1").arg(id);
}

// The object name is what makes the field reachable for FocusRefused; a field made without it
// would not be found.
QLineEdit* MakeEdit(unsigned id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(ControlName(id));
    return edit;
}

QLabel* MakeLabel(unsigned id, const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(ControlName(id));
    return label;
}

}  // namespace

// Builds the controls, then ties each to the model. The handlers only pass values on, and what is
// visible is decided in Refresh from the model's answers, not from the buttons.
CQtRectangleOptionsPanel::CQtRectangleOptionsPanel(CRectangleOptionsPanel& model, Commander)
    : m_model(model) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    m_width = MakeEdit(IDC_RECT_LINE_WIDTH, this);
    // This label needs no member, as the line width is shown for every kind of corners.
    grid->addWidget(new QLabel(QStringLiteral("Line width:"), this), 0, 0);
    grid->addWidget(m_width, 0, 1);

    // The three kinds in one row, so that the panel and the coordinate fields share a
    // handheld's screen.
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(4);
    auto* group = new QButtonGroup(this);
    // Holds the addresses of the members, because the buttons do not exist yet; the loop creates
    // each one and stores it through its address.
    const std::pair<QRadioButton**, std::pair<unsigned, const char*>> radios[] = {
        {&m_simple, {IDC_RECT_SIMPLE, "Simple"}},
        {&m_chamfer, {IDC_RECT_CHAMFER, "Chamfer"}},
        {&m_fillet, {IDC_RECT_FILLET, "Fillet"}},
    };
    for (const auto& [button, control] : radios) {
        *button = new QRadioButton(QString::fromUtf8(control.second), this);
        (*button)->setObjectName(ControlName(control.first));
        group->addButton(*button);
        kinds->addWidget(*button);
    }
    kinds->addStretch(1);
    grid->addLayout(kinds, 1, 0, 1, 2);
    // Copies the button pointers themselves, so it has to come after the loop that creates them.
    const std::pair<QRadioButton*, RectangleCorners> choices[] = {
        {m_simple, RectangleCorners::simple},
        {m_chamfer, RectangleCorners::chamfer},
        {m_fillet, RectangleCorners::fillet},
    };
    for (const auto& [button, corners] : choices) {
        connect(button, &QRadioButton::toggled, [this, kind = corners](bool checked) {
            // Changing the choice toggles two buttons, the old one off and the new one on. Only
            // the second counts, so the model is set once for each change.
            if (!checked) return;
            m_model.SetCorners(kind);
            // Comes after SetCorners, since Refresh asks the model which fields to show.
            Refresh();
        });
    }

    m_firstLabel = MakeLabel(IDC_RECT_FIRST_DISTANCE_LABEL, "First distance:", this);
    m_first = MakeEdit(IDC_RECT_FIRST_DISTANCE, this);
    m_secondLabel = MakeLabel(IDC_RECT_SECOND_DISTANCE_LABEL, "Second distance:", this);
    m_second = MakeEdit(IDC_RECT_SECOND_DISTANCE, this);
    m_radiusLabel = MakeLabel(IDC_RECT_RADIUS_LABEL, "Fillet radius:", this);
    m_radius = MakeEdit(IDC_RECT_RADIUS, this);
    // The radius takes the first distance's row: only one of the two kinds shows.
    grid->addWidget(m_firstLabel, 2, 0);
    grid->addWidget(m_first, 2, 1);
    grid->addWidget(m_radiusLabel, 2, 0);
    grid->addWidget(m_radius, 2, 1);
    grid->addWidget(m_secondLabel, 3, 0);
    grid->addWidget(m_second, 3, 1);

    // The four texts go to the model as typed, without parsing here. The signal comes for setText
    // too, so Load sends back the texts it has just read.
    connect(m_width, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetWidthText(ToU16(text)); });
    connect(m_first, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetFirstDistanceText(ToU16(text)); });
    connect(m_second, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetSecondDistanceText(ToU16(text)); });
    connect(m_radius, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetRadiusText(ToU16(text)); });

    grid->setColumnStretch(1, 1);
}

void CQtRectangleOptionsPanel::Load() {
    m_width->setText(ToQString(m_model.WidthText()));
    m_first->setText(ToQString(m_model.FirstDistanceText()));
    m_second->setText(ToQString(m_model.SecondDistanceText()));
    m_radius->setText(ToQString(m_model.RadiusText()));
    QRadioButton* const chosen[] = {m_simple, m_chamfer, m_fillet};
    // The enum's value is the index, so the array above must follow the numeric order of
    // RectangleCorners.
    chosen[static_cast<int>(m_model.Corners())]->setChecked(true);
    // Called directly because a button that is already checked emits no signal, and the fields
    // would then keep their old visibility.
    Refresh();
}

// The first distance and the radius share grid row 2, so the model must not ask for both at once.
// When it asks for neither, both sets are hidden.
void CQtRectangleOptionsPanel::Refresh() {
    const bool distances = m_model.DistancesShown();
    const bool radius = m_model.RadiusShown();
    // The casts give the list a single type, which labels and edits mixed would not have.
    for (QWidget* control :
         {static_cast<QWidget*>(m_firstLabel), static_cast<QWidget*>(m_first),
          static_cast<QWidget*>(m_secondLabel), static_cast<QWidget*>(m_second)}) {
        control->setVisible(distances);
    }
    m_radiusLabel->setVisible(radius);
    m_radius->setVisible(radius);
}

void CQtRectangleOptionsPanel::FocusRefused() {
    // The model names the refused field by its control number. If no line edit here bears that
    // name, the result is null and the focus stays where it is.
    if (auto* refused = findChild<QLineEdit*>(ControlName(m_model.RefusedControl()))) {
        refused->setFocus();
        // Selects the whole text, so that typing replaces the refused value.
        refused->selectAll();
    }
}
