// The coordinate dialog's Qt face: it shows the model and forwards every edit and tap to it.
#include "gui/qt_coordinate_dialog.h"

#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/coordinate_dialog.h"
#include "gui/qt_options_panel.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

// Builds the coordinate dialog's controls once and keeps them in step with the model in both
// directions. Typing goes straight to the model, while a tap on a mode box changes the model and
// then calls Refresh, which reads the texts, captions, visibility and modes back. Load fills the
// fields and the optional command panel when the dialog is shown its model's values, and ends in
// the same Refresh. No value is kept here: the widgets only mirror the model.
CQtCoordinateDialog::CQtCoordinateDialog(CCoordinateDialog& model, bool highResolution,
                                         QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    QGridLayout* grid = Grid();
    auto* prompt = new QLabel(ToQString(model.Prompt()));
    prompt->setObjectName(ControlName(IDC_COORD_PROMPT));
    prompt->setWordWrap(true);
    grid->addWidget(prompt, 0, 0, 1, 3);
    m_firstLabel = new QLabel;
    m_firstLabel->setObjectName(ControlName(IDC_COORD_FIRST_LABEL));
    m_secondLabel = new QLabel;
    m_secondLabel->setObjectName(ControlName(IDC_COORD_SECOND_LABEL));
    m_first = new QLineEdit;
    m_first->setObjectName(ControlName(IDC_COORD_FIRST_VALUE));
    m_second = new QLineEdit;
    m_second->setObjectName(ControlName(IDC_COORD_SECOND_VALUE));
    // textChanged also fires for setText, so texts written by Load and Refresh come back to the
    // model through these setters.
    connect(m_first, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetFirstText(ToU16(text)); });
    connect(m_second, &QLineEdit::textChanged,
            [this](const QString& text) { m_model.SetSecondText(ToU16(text)); });
    grid->addWidget(m_firstLabel, 1, 0);
    grid->addWidget(m_first, 1, 1);
    grid->addWidget(m_secondLabel, 2, 0);
    grid->addWidget(m_second, 2, 1);
    auto* onScreen = new QPushButton(QStringLiteral("Specify\non-screen"));
    onScreen->setObjectName(ControlName(IDC_COORD_SPECIFY_ON_SCREEN));
    // Without this, Enter in one of the edits could press this button, as QDialog makes push
    // buttons auto-default.
    onScreen->setAutoDefault(false);
    connect(onScreen, &QPushButton::clicked, [this] { Command(IDC_COORD_SPECIFY_ON_SCREEN); });
    grid->addWidget(onScreen, 1, 2, 2, 1);
    m_relative = new QCheckBox(QStringLiteral("Relative"));
    m_relative->setObjectName(ControlName(IDC_COORD_RELATIVE));
    m_polar = new QCheckBox;
    m_polar->setObjectName(ControlName(IDC_COORD_POLAR));
    // clicked fires for the user's taps only, not for setChecked, so Refresh can set the boxes
    // without calling itself again.
    connect(m_relative, &QCheckBox::clicked, [this](bool checked) {
        m_model.SetRelative(checked);
        Refresh();
    });
    connect(m_polar, &QCheckBox::clicked, [this](bool checked) {
        m_model.SetPolar(checked);
        Refresh();
    });
    // Where a command's options panel goes. With a panel the check boxes share a line, so
    // that the fields, the panel and the keypad fit a handheld's screen together.
    m_panelPlace = new QWidget;
    m_panelPlace->setObjectName(ControlName(IDC_COORD_PANEL_PLACE));
    if (IOptionsPanel* panel = model.OptionsPanel()) {
        // The placeholder owns the face, as Qt's parents own their children.
        m_panelFace = MakeOptionsPanelFace(*panel, [this](unsigned id) { Command(id); }).release();
    }
    if (m_panelFace) {
        auto* place = new QVBoxLayout(m_panelPlace);
        place->setContentsMargins(0, 0, 0, 0);
        place->addWidget(m_panelFace);
        grid->addWidget(m_relative, 3, 0, 1, 2);
        grid->addWidget(m_polar, 3, 2);
    } else {
        grid->addWidget(m_relative, 3, 0, 1, 2);
        grid->addWidget(m_polar, 4, 0, 1, 2);
    }
    grid->addWidget(m_panelPlace, 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    grid->addWidget(MakeButtons(), 7, 0, 1, 3);
}

void CQtCoordinateDialog::Load() {
    m_first->setText(ToQString(m_model.FirstText()));
    m_second->setText(ToQString(m_model.SecondText()));
    m_panelPlace->setVisible(m_panelFace != nullptr);
    // The panel has its own fields, which Refresh does not touch, so it is loaded separately here.
    if (m_panelFace) m_panelFace->Load();
    Refresh();
    m_first->setFocus();
}

void CQtCoordinateDialog::FocusRefused() {
    if (m_panelFace) m_panelFace->FocusRefused();
}

void CQtCoordinateDialog::Refresh() {
    // A mode change writes the point into the edits in the new mode.
    for (const auto& [edit, text] :
         {std::pair{m_first, &m_model.FirstText()}, std::pair{m_second, &m_model.SecondText()}}) {
        // This is a copy, because setText calls the model's setter, which may write to the very
        // string that text points to.
        const QString shown = ToQString(*text);
        // setText moves the cursor to the end and drops the undo history, so an edit that already
        // shows the right text is left alone.
        if (edit->text() != shown) edit->setText(shown);
    }
    m_firstLabel->setText(ToQString(m_model.FirstLabel()));
    m_secondLabel->setText(ToQString(m_model.SecondLabel()));
    // The label and its edit are hidden together, for modes where one value is enough.
    m_secondLabel->setVisible(m_model.SecondValueVisible());
    m_second->setVisible(m_model.SecondValueVisible());
    m_relative->setVisible(m_model.RelativeVisible());
    m_polar->setText(ToQString(m_model.PolarCaption()));
    for (QCheckBox* box : {m_relative, m_polar}) box->setEnabled(m_model.ModesEnabled());
    m_relative->setChecked(m_model.Relative());
    m_polar->setChecked(m_model.Polar());
}
