// The title strip's label, switch states and "ok" button.
#include "gui/title_strip_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/main_frame.h"
#include "app/toolbar_model.h"
#include "gui/qt_text.h"
#include "resources/command_ids.h"

namespace {

// Lays out a title that takes the spare width, then the switches, then the ok button. A tap passes
// its command id to the callback given to the constructor and leaves the switch's mark as it was;
// UpdateSwitches later copies the marks from the frame. An index into this array also picks the
// button in m_switches, so the two must keep the same length and order, which is also the order of
// the switches in the row.
constexpr std::array<unsigned, 4> kSwitches = {ID_VIEW_GRID, ID_SNAP_GRID, ID_SNAP_OBJECT,
                                               ID_SNAP_INTERSECTION};

// White on the strip's blue, with a lighter blue under the pointer (the style's own hover
// would be white under white text); a switch that is off is dimmed, one that is on stands out.
constexpr char kStyle[] =
    "QToolButton { color: white; background: transparent; border: none; padding: 0 6px; }"
    "QToolButton:hover { background: #3a5f9e; }"
    "QToolButton:pressed { background: #14284a; }"
    "QToolButton[switch=\"true\"] { color: #93a6c8; font-weight: normal; border-radius: 3px; }"
    "QToolButton[switch=\"true\"]:checked { color: white; background: #2f72d0;"
    " font-weight: bold; }"
    "QToolButton[switch=\"true\"]:checked:hover { background: #4a86dc; }";

}  // namespace

// Each button's handler keeps its own copy of command, so the caller's object may go once the
// constructor returns; whatever the callback refers to must outlive the buttons.
CTitleStripWidget::CTitleStripWidget(bool highResolution, std::function<void(unsigned)> command,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("titleStrip"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x1F, 0x3A, 0x68));
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    setPalette(colours);
    setStyleSheet(QLatin1String(kStyle));
    QFont font = this->font();
    font.setPixelSize(highResolution ? 24 : 12);
    font.setBold(true);
    setFont(font);
    const int height = highResolution ? 36 : 18;
    setFixedHeight(height);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(highResolution ? 8 : 4, 0, 0, 0);
    row->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleText"));
    // Ignored leaves the text's width out of the layout's demands, so a long title is cut short
    // instead of forcing the strip wider.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A style sheet keeps the strip's font from its children: each is given it.
    m_title->setFont(font);
    row->addWidget(m_title, 1);

    QFont small = font;
    small.setPixelSize(highResolution ? 16 : 11);
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        const unsigned id = kSwitches[i];
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("switch%1").arg(id));
        // The style sheet selects on this property, so it is set before the button is first shown;
        // changing it afterwards would not restyle the button by itself.
        button->setProperty("switch", true);
        button->setText(ToQString(ToolbarTooltip(id)));
        button->setToolTip(ToQString(TooltipWithKey(id)));
        button->setCheckable(true);
        // A tap leaves the keys with the view.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(small);
        // A switch is 14 of the strip's 18 pixels high, or 28 of 36, so blue shows above and below
        // its highlight.
        button->setFixedHeight(height - (highResolution ? 8 : 4));
        // An explicit hide outlasts the showing of the strip itself: the switches stay away until
        // ShowSwitches(true).
        button->hide();
        // The frame decides the checked state; a tap only sends the command.
        QObject::connect(button, &QToolButton::clicked, [button, command, id](bool checked) {
            // Qt has flipped the button before clicked arrives: tapping a switch that is off gives
            // checked = true, and this puts it back to false. It precedes the command so that an
            // UpdateSwitches made while the command runs is not overwritten.
            button->setChecked(!checked);
            command(id);
        });
        row->addWidget(button);
        row->addSpacing(highResolution ? 4 : 2);
        m_switches[i] = button;
    }

    m_ok = new QToolButton(this);
    m_ok->setObjectName(QStringLiteral("titleOk"));
    m_ok->setText(QStringLiteral("ok"));
    m_ok->setToolTip(QStringLiteral("Close the drawing"));
    m_ok->setAutoRaise(true);
    m_ok->setFocusPolicy(Qt::NoFocus);
    m_ok->setFont(font);
    m_ok->setFixedSize(highResolution ? 64 : 32, height);
    row->addWidget(m_ok);
    QObject::connect(m_ok, &QToolButton::clicked, [command] { command(ID_OK); });
}

void CTitleStripWidget::SetTitle(const QString& title) {
    m_title->setText(title);
}

QString CTitleStripWidget::Title() const {
    return m_title->text();
}

void CTitleStripWidget::ShowOk(bool show) {
    // A hidden button takes no room in the row, so the title gains its 32 or 64 pixels.
    m_ok->setVisible(show);
}

void CTitleStripWidget::ShowSwitches(bool show) {
    for (QToolButton* button : m_switches) button->setVisible(show);
}

// Setting a mark from code emits no clicked signal, so this refresh sends no commands.
void CTitleStripWidget::UpdateSwitches(const CMainFrame& frame) {
    for (size_t i = 0; i < kSwitches.size(); ++i)
        m_switches[i]->setChecked(frame.IsMenuChecked(kSwitches[i]));
}

QToolButton* CTitleStripWidget::SwitchButton(unsigned commandId) const {
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        if (kSwitches[i] == commandId) return m_switches[i];
    }
    return nullptr;
}
