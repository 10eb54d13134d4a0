// The toolbar's buttons follow the frame's model.
#include "gui/toolbar_widget.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/main_frame.h"
#include "app/toolbar_model.h"
#include "gui/artwork.h"
#include "gui/qt_text.h"

// Keeps a row of reusable buttons in step with the frame's toolbar model. Update copies commands
// and check marks into m_commands and m_checked, which share their index with m_buttons, and ends
// with UpdateEnabled. A tap looks up its position in those copies and passes the command to the
// callback, so a button can change its command without being reconnected.
CToolbarWidget::CToolbarWidget(bool highResolution, std::function<void(unsigned)> command,
                               QWidget* parent)
    : QWidget(parent),
      m_command(std::move(command)),
      m_buttonSize(highResolution ? 44 : 21),
      m_mainImages(LoadImageStrip(ArtworkResource("toolbar", highResolution))),
      m_recentImages(LoadImageStrip(ArtworkResource("recent_commands", highResolution))) {
    setObjectName(QStringLiteral("toolbar"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch stays last: buttons are inserted before it, so they pack together at the start
    // and a button's layout index equals its position.
    layout->addStretch();
    setFixedHeight(m_buttonSize);
}

QIcon CToolbarWidget::Image(int index) const {
    if (index < 0) return {};
    const auto at = static_cast<size_t>(index);
    if (at < m_mainImages.size()) return m_mainImages[at];
    // Indexes from kMainImageCount on count into the recent strip: kMainImageCount + 2 is its
    // third image. If the main strip loaded fewer images than that, a lower index can get here;
    // the unsigned subtraction then wraps to a huge number and the icon is empty.
    const size_t recent = at - CToolbarModel::kMainImageCount;
    return recent < m_recentImages.size() ? m_recentImages[recent] : QIcon();
}

void CToolbarWidget::Update(const CMainFrame& frame) {
    const std::vector<CToolbarButton>& model = frame.Toolbar().Buttons();
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Buttons are added but not removed; when the model shrinks, the loop below hides the surplus
    // for later use.
    while (m_buttons.size() < model.size()) {
        auto* button = new QToolButton(this);
        const size_t position = m_buttons.size();
        // Eleven 44-pixel buttons are a little wider than a 480-pixel screen: they may narrow.
        button->setFixedHeight(m_buttonSize);
        button->setMinimumWidth(1);
        button->setMaximumWidth(m_buttonSize);
        button->setAutoRaise(true);
        // A tap leaves the keys with the view.
        button->setFocusPolicy(Qt::NoFocus);
        // The model decides the checked state; a tap only sends the command.
        QObject::connect(button, &QToolButton::clicked, [this, button, position] {
            // Undoes the flip Qt made on the click, before the command can bring in a new state.
            button->setChecked(m_checked[position]);
            m_command(m_commands[position]);
        });
        row->insertWidget(static_cast<int>(position), button);
        m_buttons.push_back(button);
    }
    m_commands.resize(model.size());
    m_checked.resize(model.size());
    // Both sizes leave 7 pixels around the image in total: 21 - 14 and 44 - 37.
    const int imageSide = m_buttonSize == 21 ? 14 : 37;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        QToolButton* button = m_buttons[i];
        button->setVisible(i < model.size());
        if (i >= model.size()) continue;
        m_commands[i] = model[i].command;
        m_checked[i] = model[i].checked;
        button->setObjectName(QStringLiteral("button%1").arg(model[i].command));
        // Must precede setChecked, which does nothing on a button that is not checkable.
        button->setCheckable(model[i].checkButton);
        button->setChecked(model[i].checked);
        button->setIcon(Image(model[i].image));
        button->setIconSize(QSize(imageSide, imageSide));
        button->setToolTip(ToQString(ToolbarTooltip(model[i].command)));
    }
    UpdateEnabled(frame);
}

void CToolbarWidget::UpdateEnabled(const CMainFrame& frame) {
    // Runs over the commands of the last Update, not the buttons, which may be more; before the
    // first Update it does nothing.
    for (size_t i = 0; i < m_commands.size(); ++i)
        m_buttons[i]->setEnabled(frame.IsCommandEnabled(m_commands[i]));
}
