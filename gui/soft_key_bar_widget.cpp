// The soft keys and their menus from the soft-key bar data.
#include "gui/soft_key_bar_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "app/main_frame.h"
#include "gui/qt_text.h"
#include "resources/menus.h"

// Shows the two entries of a SoftKeyBar as buttons: an entry with items opens a menu, one without
// sends its command. ShowBar can be called again and again, since SetKey first removes the key's
// former menu and handler. Command ids from the keys and from menus at any depth go to m_command.
// The states come from m_frame, which is asked anew at each opening of a menu, so the frame may
// appear after the bar was built.
CSoftKeyBarWidget::CSoftKeyBarWidget(bool highResolution, std::function<void(unsigned)> command,
                                     std::function<const CMainFrame*()> frame, QWidget* parent)
    : QWidget(parent),
      m_command(std::move(command)),
      m_frame(std::move(frame)),
      m_highResolution(highResolution) {
    setObjectName(QStringLiteral("softKeyBar"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x20, 0x3a, 0x6a));
    colours.setColor(QPalette::ButtonText, Qt::white);
    setPalette(colours);
    // The style's own hover and press would lay a light panel under the white text.
    setStyleSheet(QStringLiteral(
        "QToolButton { color: white; background: transparent; border: none; padding: 0 8px; }"
        "QToolButton:hover { background: #3a5f9e; }"
        "QToolButton:pressed { background: #14284a; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    m_left = new QToolButton(this);
    m_right = new QToolButton(this);
    m_left->setObjectName(QStringLiteral("leftKey"));
    m_right->setObjectName(QStringLiteral("rightKey"));
    QFont font = this->font();
    font.setPixelSize(highResolution ? 26 : 13);
    font.setBold(true);
    for (QToolButton* key : {m_left, m_right}) {
        key->setAutoRaise(true);
        // A tap leaves the keys with the view (Enter, Space and the arrows drive a command).
        key->setFocusPolicy(Qt::NoFocus);
        key->setFont(font);
        key->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    row->addWidget(m_left);
    row->addStretch();
    row->addWidget(m_right);
    setFixedHeight(highResolution ? 52 : 26);
}

void CSoftKeyBarWidget::ShowBar(const SoftKeyBar& bar) {
    m_barId = bar.id;
    SetKey(*m_left, bar.left);
    SetKey(*m_right, bar.right);
}

void CSoftKeyBarWidget::SetKey(QToolButton& key, const MenuItem& item) {
    key.setText(ToQString(item.caption));
    // A reference to the member itself, so the assignments below change what LeftMenu or RightMenu
    // returns.
    QMenu*& menu = &key == m_left ? m_leftMenu : m_rightMenu;
    // Deleted later, not at once: a command chosen from this very menu may lead here while the
    // menu is still emitting its signal.
    if (menu) menu->deleteLater();
    menu = nullptr;
    // Without this, a tap would also run the handlers of the bars shown before.
    QObject::disconnect(&key, &QToolButton::clicked, nullptr, nullptr);
    if (item.items.empty()) {
        const unsigned id = item.command;
        QObject::connect(&key, &QToolButton::clicked, [this, id] { m_command(id); });
        return;
    }
    menu = new QMenu(&key);
    FillMenu(*menu, item);
    SetMenuFont(*menu, MenuFont(m_highResolution));
    QMenu* shown = menu;
    // A soft key's menu opens upwards from the bar, at the key's own side.
    QObject::connect(&key, &QToolButton::clicked, [this, &key, shown] {
        const QSize size = shown->sizeHint();
        const QPoint corner = &key == m_left ? key.mapToGlobal(QPoint(0, 0))
                                             : key.mapToGlobal(QPoint(key.width(), 0));
        // popup takes the menu's top left corner. With the bar's top at y 294 and the right key
        // ending at x 236, a menu of 120 by 200 opens at (116, 94).
        shown->popup(QPoint(&key == m_left ? corner.x() : corner.x() - size.width(),
                            mapToGlobal(QPoint(0, 0)).y() - size.height()));
    });
}

QFont CSoftKeyBarWidget::MenuFont(bool highResolution) {
    QFont font = QApplication::font();
    font.setPixelSize(highResolution ? 20 : 13);
    return font;
}

void CSoftKeyBarWidget::SetMenuFont(QMenu& menu, const QFont& font) {
    menu.setFont(font);
    // Reaches just the submenus that exist now, so it must run after FillMenu, as in SetKey.
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) SetMenuFont(*submenu, font);
    }
}

void CSoftKeyBarWidget::FillMenu(QMenu& menu, const MenuItem& item, bool keys) {
    for (const MenuItem& entry : item.items) {
        if (!entry.items.empty()) {
            // An entry with items becomes a submenu and its own command is not used. The recursion
            // gives each submenu its own refresh on opening.
            FillMenu(*menu.addMenu(ToQString(entry.caption)), entry, keys);
            continue;
        }
        QString caption = ToQString(entry.caption);
        // Shown in the menu's key column; the window's shortcuts take the keys themselves.
        if (const std::u16string key = AcceleratorText(entry.command); keys && !key.empty())
            caption += QLatin1Char('\t') + ToQString(key);
        QAction* action = menu.addAction(caption);
        const unsigned id = entry.command;
        action->setData(id);
        // The handlers hold this widget's address, so a menu filled here for another owner must
        // not be used after the bar is gone.
        QObject::connect(action, &QAction::triggered, [this, id] { m_command(id); });
    }
    // The update handlers answer as the menu opens, as the platform asks them.
    QObject::connect(&menu, &QMenu::aboutToShow, [this, &menu] {
        const CMainFrame* frame = m_frame();
        if (!frame) return;
        for (QAction* action : menu.actions()) {
            // Submenu entries were given no command id; their data would read as 0.
            if (action->menu()) continue;
            const unsigned id = action->data().toUInt();
            const bool checked = frame->IsMenuChecked(id);
            // Just a ticked entry is checkable, so the others show no empty box. This comes first
            // because setChecked has no effect on an action that is not checkable.
            action->setCheckable(checked);
            action->setChecked(checked);
            action->setEnabled(frame->IsCommandEnabled(id));
        }
    });
}
