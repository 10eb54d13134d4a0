// The prompt bar's text and buttons.
#include "gui/prompt_bar_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/main_frame.h"
#include "app/toolbar_model.h"
#include "gui/artwork.h"
#include "gui/qt_text.h"
#include "gui/tappable_label.h"
#include "resources/command_ids.h"

namespace {

// Builds a row with the prompt's text at the left and three command buttons at the right. A tap on
// the text or a button only passes a command id to the callback given at construction; the bar
// runs nothing itself. The order of this array ties the parts together: one index picks a button's
// id, its picture and its enabled state.
constexpr std::array<unsigned, 3> kPromptCommands = {ID_PROMPT_DEFAULT, ID_PROMPT_DIALOG,
                                                     ID_PROMPT_STOP};

}  // namespace

CPromptBarWidget::CPromptBarWidget(bool highResolution, std::function<void(unsigned)> command,
                                   QWidget* parent)
    : QWidget(parent), m_reservedWidth(highResolution ? 133 : 64) {
    setObjectName(QStringLiteral("promptBar"));
    // The bar lies over the toolbar in the same rectangle; without a filled background the toolbar
    // would show through.
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(0);
    // A tap on the prompt opens the command palette.
    m_text = new CTappableLabel([command] { command(ID_COMMAND_PALETTE); });
    m_text->setObjectName(QStringLiteral("promptText"));
    QFont font;
    // Tahoma where it is installed, else the nearest sans-serif face.
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(highResolution ? 28 : 13);
    font.setWeight(QFont::Normal);
    m_text->setFont(font);
    // Ignoring the text's own width keeps a long prompt from widening the window.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The label was made without a parent; adding it to the row gives it to the bar, which then
    // deletes it.
    row->addWidget(m_text, 1);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("promptButtons"));
    // Three buttons fit the fixed width: 3 x 37 = 111 of 133, or 3 x 21 = 63 of 64. The stretch
    // ahead of them takes the rest, so they sit at the right edge.
    strip->setFixedWidth(m_reservedWidth);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch();
    const std::vector<QIcon> images = LoadImageStrip(ArtworkResource("prompt_bar", highResolution));
    const int side = highResolution ? 37 : 21;
    const int imageSide = highResolution ? 30 : 14;
    for (size_t i = 0; i < kPromptCommands.size(); ++i) {
        const unsigned id = kPromptCommands[i];
        auto* button = new QToolButton(strip);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        button->setFixedSize(side, side);
        button->setAutoRaise(true);
        // A tap leaves the keys with the view.
        button->setFocusPolicy(Qt::NoFocus);
        // With fewer pictures than commands, the later buttons stay without an icon but still
        // work.
        if (i < images.size()) button->setIcon(images[i]);
        button->setIconSize(QSize(imageSide, imageSide));
        button->setToolTip(ToQString(ToolbarTooltip(id)));
        QObject::connect(button, &QToolButton::clicked, [command, id] { command(id); });
        buttons->addWidget(button);
        m_buttons[i] = button;
    }
    row->addWidget(strip);
}

void CPromptBarWidget::SetText(const QString& text) {
    m_text->setText(text);
    // A long prompt is cut at the buttons on a narrow window; the pointer resting on it shows it
    // whole.
    m_text->setToolTip(text);
}

QString CPromptBarWidget::Text() const {
    return m_text->text();
}

void CPromptBarWidget::UpdateEnabled(const CMainFrame& frame) {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setEnabled(frame.IsCommandEnabled(kPromptCommands[i]));
}
