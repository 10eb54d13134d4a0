// The Define Text dialog's Qt face: it shows the model and forwards every edit and choice to it.
#include "gui/qt_define_text_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "commands/define_text_dialog.h"
#include "gui/qt_text.h"
#include "model/text_style.h"
#include "resources/resource_ids.h"

namespace {

// The edit shows line breaks as the model keeps them for editing (CR LF); Qt edits LF.
QString ForEdit(const std::u16string& text) {
    // The textChanged handler puts the CR back: "A\r\nB" is shown as "A\nB" and returns to the
    // model as "A\r\nB".
    return ToQString(text).remove(QChar(u'\r'));
}

}  // namespace

// Creates and connects the controls but fills in only the style names; the text, the chosen style
// and the numbers wait for Load(). The model must have its styles by now, since the list is not
// read again.
CQtDefineTextDialog::CQtDefineTextDialog(CDefineTextDialog& model, bool highResolution,
                                         QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    setWindowTitle(QStringLiteral("Define Text"));
    QGridLayout* grid = Grid();
    m_text = new QPlainTextEdit;
    m_text->setObjectName(ControlName(IDC_TEXT_TEXT));
    // Tab moves on to the next control instead of putting a tab character into the text.
    m_text->setTabChangesFocus(true);
    connect(m_text, &QPlainTextEdit::textChanged, [this] {
        m_model.SetText(ToU16(m_text->toPlainText().replace(QChar(u'\n'), QStringLiteral("\r\n"))));
    });
    m_style = new QComboBox;
    m_style->setObjectName(ControlName(IDC_TEXT_STYLE));
    // The items keep the order of Styles(), so an index in the box is the index that ChooseStyle()
    // takes and StyleIndex() gives.
    for (const CTextStyle* style : model.Styles()) m_style->addItem(ToQString(style->name));
    // A choice, not a programmatic change, loads the style.
    connect(m_style, QOverload<int>::of(&QComboBox::activated), [this](int index) {
        m_model.ChooseStyle(index);
        // The style may bring its own numbers, so all four edits are read back from the model.
        ShowNumbers();
    });
    const auto edit = [](unsigned id) {
        auto* line = new QLineEdit;
        // FocusRefused() finds the edit by this name.
        line->setObjectName(ControlName(id));
        return line;
    };
    m_height = edit(IDC_TEXT_HEIGHT);
    m_rotation = edit(IDC_TEXT_ROTATION);
    m_width = edit(IDC_TEXT_WIDTH_FACTOR);
    m_oblique = edit(IDC_TEXT_OBLIQUE);
    // textEdited: only the user's typing sets the height and rotation flags.
    connect(m_height, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetHeightText(ToU16(text)); });
    connect(m_rotation, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetRotationText(ToU16(text)); });
    connect(m_width, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetWidthFactorText(ToU16(text)); });
    connect(m_oblique, &QLineEdit::textEdited,
            [this](const QString& text) { m_model.SetObliqueText(ToU16(text)); });

    grid->addWidget(new QLabel(QStringLiteral("Text:")), 0, 0, 1, 2);
    grid->addWidget(m_text, 1, 0, 1, 2);
    int row = 2;
    const std::pair<const char*, QWidget*> fields[] = {{"Style:", m_style},
                                                       {"Height:", m_height},
                                                       {"Rotation:", m_rotation},
                                                       {"Width factor:", m_width},
                                                       {"Oblique angle:", m_oblique}};
    // The five fields take rows 2 to 6, which leaves row at 7 for the buttons.
    for (const auto& [label, field] : fields) {
        grid->addWidget(new QLabel(QString::fromLatin1(label)), row, 0);
        grid->addWidget(field, row++, 1);
    }
    // The text edit in row 1 gets the spare height.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(MakeButtons(), row, 0, 1, 2);
}

void CQtDefineTextDialog::ShowNumbers() {
    m_height->setText(ToQString(m_model.HeightText()));
    m_rotation->setText(ToQString(m_model.RotationText()));
    m_width->setText(ToQString(m_model.WidthFactorText()));
    m_oblique->setText(ToQString(m_model.ObliqueText()));
}

void CQtDefineTextDialog::Load() {
    // This emits textChanged, so the model's text also comes back to it, with each line break as
    // CR LF.
    m_text->setPlainText(ForEdit(m_model.Text()));
    // Setting the index does not emit activated, so ChooseStyle() is not called and the model's
    // numbers are kept for ShowNumbers().
    m_style->setCurrentIndex(m_model.StyleIndex());
    ShowNumbers();
    m_text->setFocus();
}

void CQtDefineTextDialog::FocusRefused() {
    // The model names the refused control by its template id; when no control here has that name,
    // the focus stays where it is.
    if (QWidget* field = findChild<QWidget*>(ControlName(m_model.RefusedControl()))) {
        field->setFocus();
    }
}
