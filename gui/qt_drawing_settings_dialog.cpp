// The drawing settings dialog's Qt face: it shows the model and forwards every edit and check
// box to it.
#include "gui/qt_drawing_settings_dialog.h"

#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "commands/drawing_settings_dialog.h"
#include "gui/desktop_layout.h"
#include "gui/qt_settings_form.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// Builds the settings form from two small factories, one for edits and one for check boxes, which
// name each control, connect it to the model and file it in a map under its template id. Load and
// FocusRefused then work from those maps alone, so a control added through a factory is loaded
// with no further code. The form is laid out by a running row number, and the undo rows exist only
// when the parent's window is wide enough for a desktop.
CQtDrawingSettingsDialog::CQtDrawingSettingsDialog(CDrawingSettingsDialog& model,
                                                   bool highResolution, QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    setWindowTitle(QStringLiteral("Drawing Settings"));
    QGridLayout* grid = Grid();
    grid->addWidget(new QLabel(QStringLiteral("Define Drawing Settings:")), 0, 0);
    QGridLayout* form = AddScrolledForm(grid);
    const auto edit = [&](unsigned id) {
        auto* line = new QLineEdit;
        line->setObjectName(ControlName(id));
        // textEdited reports only the user's typing, so the setText calls in Load are not sent
        // back to the model. The slot holds id by value because the factory's parameter is gone
        // when it runs.
        connect(line, &QLineEdit::textEdited,
                [this, id](const QString& text) { m_model.SetText(id, ToU16(text)); });
        m_edits[id] = line;
        return line;
    };
    const auto check = [&](unsigned id, const char* label) {
        auto* box = new QCheckBox(QString::fromLatin1(label));
        box->setObjectName(ControlName(id));
        // Unlike textEdited, toggled also fires for setChecked, so when Load changes a box the
        // model is handed its own value again.
        connect(box, &QCheckBox::toggled,
                [this, id](bool checked) { m_model.SetChecked(id, checked); });
        m_checks[id] = box;
        return box;
    };
    // A corner a row: its X and Y edits side by side, as the handheld's template has them.
    struct CPair {
        const char* label;
        unsigned x;
        unsigned y;
    };
    const CPair pairs[] = {
        {"Lower left corner X:", IDC_SETTINGS_LOWER_LEFT_X, IDC_SETTINGS_LOWER_LEFT_Y},
        {"Upper right corner X:", IDC_SETTINGS_UPPER_RIGHT_X, IDC_SETTINGS_UPPER_RIGHT_Y},
        {"Base point X:", IDC_SETTINGS_BASE_X, IDC_SETTINGS_BASE_Y},
    };
    int row = 0;
    for (const CPair& pair : pairs) {
        // Each pair takes two rows: the label across all four columns, then X in columns 0 and 1,
        // the ", Y:" label in 2 and Y in 3. The first pair fills rows 0 and 1, and after three
        // pairs row is 6.
        form->addWidget(new QLabel(QString::fromLatin1(pair.label)), row++, 0, 1, 4);
        form->addWidget(edit(pair.x), row, 0, 1, 2);
        form->addWidget(new QLabel(QStringLiteral(", Y:")), row, 2);
        form->addWidget(edit(pair.y), row++, 3);
    }
    form->addWidget(check(IDC_SETTINGS_GRID_ON, "Grid:"), row, 0);
    form->addWidget(edit(IDC_SETTINGS_GRID_STEP), row++, 1, 1, 3);
    form->addWidget(check(IDC_SETTINGS_SNAP_ON, "Snap:"), row, 0);
    form->addWidget(edit(IDC_SETTINGS_SNAP_STEP), row++, 1, 1, 3);
    form->addWidget(check(IDC_SETTINGS_WHITE_BACKGROUND, "White background"), row++, 0, 1, 4);
    form->addWidget(check(IDC_SETTINGS_OBJECT_SNAP, "Object snap"), row++, 0, 1, 4);
    // The undo limits are the desktop's: the handheld's screen keeps its template's fields.
    const QWidget* window = parent ? parent->window() : nullptr;
    // Without a parent there is no window to measure, and the dialog goes without the undo rows.
    const bool desktop = window && window->width() >= kDesktopWidth;
    if (desktop) {
        const std::pair<unsigned, unsigned> rows[] = {
            {IDC_SETTINGS_UNDO_LEVELS, IDS_SETTINGS_UNDO_LEVELS},
            {IDC_SETTINGS_UNDO_MEGABYTES, IDS_SETTINGS_UNDO_MEGABYTES}};
        for (const auto& [id, label] : rows) {
            form->addWidget(new QLabel(ToQString(LoadString(label))), row, 0);
            form->addWidget(edit(id), row++, 1, 1, 3);
        }
    }
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    // row is now one past the last control, so this empty row takes the spare height and keeps the
    // fields together at the top.
    form->setRowStretch(row, 1);
    grid->addWidget(MakeButtons(), grid->rowCount(), 0);
    // Tab runs through the fields as they are shown.
    QWidget* const order[] = {m_edits[IDC_SETTINGS_LOWER_LEFT_X],
                              m_edits[IDC_SETTINGS_LOWER_LEFT_Y],
                              m_edits[IDC_SETTINGS_UPPER_RIGHT_X],
                              m_edits[IDC_SETTINGS_UPPER_RIGHT_Y],
                              m_edits[IDC_SETTINGS_BASE_X],
                              m_edits[IDC_SETTINGS_BASE_Y],
                              m_checks[IDC_SETTINGS_GRID_ON],
                              m_edits[IDC_SETTINGS_GRID_STEP],
                              m_checks[IDC_SETTINGS_SNAP_ON],
                              m_edits[IDC_SETTINGS_SNAP_STEP],
                              m_checks[IDC_SETTINGS_WHITE_BACKGROUND],
                              m_checks[IDC_SETTINGS_OBJECT_SNAP]};
    // Each call links one neighbour to the next, so the widgets must exist by now: looking up an
    // id no factory has filed would put a null pointer in the map.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // The same test as for building the rows: without it the lookups would add null edits, which
    // Load would then follow.
    if (desktop) {
        setTabOrder(m_checks[IDC_SETTINGS_OBJECT_SNAP], m_edits[IDC_SETTINGS_UNDO_LEVELS]);
        setTabOrder(m_edits[IDC_SETTINGS_UNDO_LEVELS], m_edits[IDC_SETTINGS_UNDO_MEGABYTES]);
    }
    FitDesktopWindow(*this, parent, highResolution);
}

void CQtDrawingSettingsDialog::Load() {
    for (const auto& [id, line] : m_edits) line->setText(ToQString(m_model.Text(id)));
    for (const auto& [id, box] : m_checks) box->setChecked(m_model.Checked(id));
    m_edits[IDC_SETTINGS_LOWER_LEFT_X]->setFocus();
}

void CQtDrawingSettingsDialog::FocusRefused() {
    // find, not the index operator, which would add a null edit for an unknown id. A refused
    // control that is no edit leaves the focus where it is.
    const auto refused = m_edits.find(m_model.RefusedControl());
    if (refused == m_edits.end()) return;
    refused->second->setFocus();
    refused->second->selectAll();
}
