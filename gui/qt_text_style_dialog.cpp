// The text style dialog's Qt face: it shows the model and forwards every edit, choice and
// button to it, then shows the model again.
#include "gui/qt_text_style_dialog.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "commands/text_style_dialog.h"
#include "gui/qt_settings_form.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

// Each user change takes the same round: the handler gives it to the model, then ShowModel shows
// the whole model again, so that whatever the model altered in other fields or in the buttons'
// states appears at once. The values live in the model, and the widgets are refilled from it.
// Handlers are tied to signals of the user's own actions, so ShowModel does not set off another
// round. The constructor sizes the window last, because that depends on the finished form's size
// hint.
CQtTextStyleDialog::CQtTextStyleDialog(CTextStyleDialog& model, bool highResolution,
                                       QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    setWindowTitle(QStringLiteral("Text Styles"));
    QGridLayout* form = AddScrolledForm(Grid());
    m_style = new QComboBox;
    m_style->setObjectName(ControlName(IDC_STYLE_NAME));
    m_style->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text to the list, which is to
    // show the model's styles alone.
    m_style->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null until setEditable(true) has been called.
    connect(m_style->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) {
        m_model.SetNameText(ToU16(text));
        ShowModel();
    });
    connect(m_style, QOverload<int>::of(&QComboBox::activated), [this](int index) {
        // The choice goes to the model as text, read from the list before ShowModel clears it.
        m_model.ChooseStyle(ToU16(m_style->itemText(index)));
        ShowModel();
    });
    m_font = new QComboBox;
    m_font->setObjectName(ControlName(IDC_STYLE_FONT));
    connect(m_font, QOverload<int>::of(&QComboBox::activated), [this](int index) {
        m_model.SetFontText(ToU16(m_font->itemText(index)));
        ShowModel();
    });
    // Each edit and check box hands the model the user's change, then the model is shown again.
    const auto edit = [this](unsigned id, std::function<void(std::u16string)> set) {
        auto* line = new QLineEdit;
        line->setObjectName(ControlName(id));
        // The handler outlives this call, so it keeps its own copy of set; a reference to the
        // parameter would dangle.
        connect(line, &QLineEdit::textEdited, [this, set](const QString& text) {
            set(ToU16(text));
            ShowModel();
        });
        return line;
    };
    m_height = edit(IDC_STYLE_HEIGHT, [this](std::u16string t) { m_model.SetHeightText(t); });
    m_width =
        edit(IDC_STYLE_WIDTH_FACTOR, [this](std::u16string t) { m_model.SetWidthFactorText(t); });
    m_oblique = edit(IDC_STYLE_OBLIQUE, [this](std::u16string t) { m_model.SetObliqueText(t); });
    const auto check = [this](unsigned id, const char* label, std::function<void(bool)> set) {
        auto* box = new QCheckBox(QString::fromLatin1(label));
        box->setObjectName(ControlName(id));
        // ShowModel calls setChecked, which emits toggled but not clicked, so the handler does not
        // run for it.
        connect(box, &QCheckBox::clicked, [this, set](bool checked) {
            set(checked);
            ShowModel();
        });
        return box;
    };
    m_upsideDown =
        check(IDC_STYLE_UPSIDE_DOWN, "Upside down", [this](bool on) { m_model.SetUpsideDown(on); });
    m_backwards =
        check(IDC_STYLE_BACKWARDS, "Backwards", [this](bool on) { m_model.SetBackwards(on); });
    const auto button = [this](unsigned id, const char* label) {
        auto* push = new QPushButton(QString::fromLatin1(label));
        push->setObjectName(ControlName(id));
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, [this, id] {
            Command(id);
            ShowModel();
        });
        return push;
    };
    m_apply = button(IDC_STYLE_APPLY, "Apply changes");
    m_new = button(IDC_STYLE_NEW, "New");

    // The row advances with the last widget placed in it. The three fields take rows 0 to 2, the
    // ticks and edits 3 to 6 and the buttons 7, which leaves row 8 as the empty one that
    // stretches.
    int row = 0;
    const std::pair<const char*, QWidget*> fields[] = {
        {"Style:", m_style}, {"Font:", m_font}, {"Height:", m_height}};
    for (const auto& [label, field] : fields) {
        form->addWidget(new QLabel(QString::fromLatin1(label)), row, 0);
        form->addWidget(field, row++, 1);
    }
    form->addWidget(m_upsideDown, row++, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Width factor:")), row, 0);
    form->addWidget(m_width, row++, 1);
    form->addWidget(m_backwards, row++, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Oblique angle:")), row, 0);
    form->addWidget(m_oblique, row++, 1);
    form->addWidget(m_apply, row, 0);
    form->addWidget(m_new, row++, 1);
    form->setColumnStretch(1, 1);
    form->setRowStretch(row, 1);
    // Added to the dialog's own grid below the scroll area, so the soft keys stay in view while
    // the form scrolls.
    Grid()->addWidget(MakeButtons(), Grid()->rowCount(), 0);
    FitDesktopWindow(*this, parent, highResolution);
}

void CQtTextStyleDialog::ShowModel() {
    {
        const QSignalBlocker blockStyle(m_style);
        // Both are read before clear() and the first addItem(), which write to the edit
        // themselves.
        const QString typed = m_style->currentText();
        const int cursor = m_style->lineEdit()->cursorPosition();
        m_style->clear();
        for (const std::u16string& name : m_model.StyleNames()) m_style->addItem(ToQString(name));
        // The name field keeps what is being typed; the list shows the styles.
        const QString name = ToQString(m_model.NameText());
        m_style->setEditText(name);
        // setEditText puts the cursor at the end. After typing "m" into "Roan" to make "Roman",
        // the cursor returns to 3 instead of jumping to 5. If the model holds another name than
        // the one typed, the old position means nothing and the end is kept.
        if (name == typed) m_style->lineEdit()->setCursorPosition(cursor);
    }
    {
        const QSignalBlocker blockFont(m_font);
        m_font->clear();
        for (const std::u16string& name : m_model.FontNames()) m_font->addItem(ToQString(name));
        // The whole name must match, but not its case: "ARIAL" finds "Arial". A font missing from
        // the list gives -1, which shows an empty box.
        const int font = m_font->findText(ToQString(m_model.FontText()), Qt::MatchFixedString);
        m_font->setCurrentIndex(font);
    }
    const auto show = [](QLineEdit* line, const std::u16string& text) {
        // Setting an equal text would still move the cursor to the end, in the very edit the user
        // is typing in.
        if (line->text() != ToQString(text)) line->setText(ToQString(text));
    };
    show(m_height, m_model.HeightText());
    show(m_width, m_model.WidthFactorText());
    show(m_oblique, m_model.ObliqueText());
    m_upsideDown->setChecked(m_model.UpsideDown());
    m_backwards->setChecked(m_model.Backwards());
    m_apply->setEnabled(m_model.ApplyEnabled());
    m_new->setEnabled(m_model.NewEnabled());
}

void CQtTextStyleDialog::Load() {
    ShowModel();
    m_style->setFocus();
}
