// The desktop toolbar's buttons from the fixed command list.
#include "gui/desktop_toolbar_widget.h"

#include <QAction>

#include "app/main_frame.h"
#include "app/toolbar_model.h"
#include "gui/artwork.h"
#include "gui/qt_text.h"
#include "resources/command_table.h"

CDesktopToolbarWidget::CDesktopToolbarWidget(bool highResolution,
                                             std::function<void(unsigned)> command,
                                             QWidget* parent)
    : QToolBar(parent), m_command(std::move(command)) {
    setObjectName(QStringLiteral("desktopToolbar"));
    setMovable(false);
    setFloatable(false);
    // Smaller than the handheld's 37-pixel images, which fill a finger's button, as a mouse
    // needs; scaled down from them on a high-resolution screen.
    const int side = highResolution ? 24 : 14;
    setIconSize(QSize(side, side));
    // Close together, so that a desktop's width holds every button; a switch that is on and
    // the command that runs stand out more than the style's pressed look.
    setStyleSheet(QStringLiteral(
        "QToolButton { padding: 1px; margin: 0px; border: 1px solid transparent;"
        " border-radius: 3px; }"
        "QToolButton:hover { background: #e2eaf5; border-color: #9cb6dc; }"
        "QToolButton:checked { background: #c6daf6; border-color: #3f7fd4; }"
        "QToolButton:pressed { background: #a9c6ef; }"));
    const std::vector<QIcon> images =
        LoadImageStrip(ArtworkResource("recent_commands", highResolution));
    for (const unsigned id : DesktopToolbarCommands()) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        const CommandRecord* record = FindCommand(id);
        const auto image = static_cast<size_t>(record ? record->image : CommandRecord::kNoImage);
        QAction* action = addAction(image < images.size() ? images[image] : QIcon(),
                                    ToQString(ToolbarTooltip(id)));
        action->setObjectName(QStringLiteral("desktop%1").arg(id));
        action->setCheckable(true);
        action->setToolTip(ToQString(TooltipWithKey(id)));
        // The frame decides the checked state; a tap only sends the command.
        QObject::connect(action, &QAction::triggered, [this, action, id](bool checked) {
            action->setChecked(!checked);
            m_command(id);
        });
        m_actions.emplace_back(id, action);
    }
}

void CDesktopToolbarWidget::UpdateChecks(const CMainFrame& frame) {
    for (const auto& [id, action] : m_actions) action->setChecked(frame.IsMenuChecked(id));
}

void CDesktopToolbarWidget::UpdateEnabled(const CMainFrame& frame) {
    for (const auto& [id, action] : m_actions) action->setEnabled(frame.IsCommandEnabled(id));
}

QAction* CDesktopToolbarWidget::Action(unsigned commandId) const {
    for (const auto& [id, action] : m_actions) {
        if (id == commandId) return action;
    }
    return nullptr;
}
