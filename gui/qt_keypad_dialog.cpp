// The keypad dialogs' shared Qt face: keypad, soft keys and the refusal message.
#include "gui/qt_keypad_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/desktop_layout.h"
#include "gui/qt_prompts.h"
#include "gui/qt_text.h"
#include "gui/soft_key_bar_widget.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Twice the handheld's small text.
constexpr int kHighResolutionTextPixels = 22;

// The key a keypad button presses, in Qt's codes (which are ASCII for the printable ones).
int QtKey(const CKeypadKey& key) {
    if (key.virtualKey == kVirtualKeyLeft) return Qt::Key_Left;
    if (key.virtualKey == kVirtualKeyRight) return Qt::Key_Right;
    if (key.character == kKeypadBackspace) return Qt::Key_Backspace;
    return key.character;
}

}  // namespace

CQtKeypadDialog::CQtKeypadDialog(CKeypadDialog& model, bool highResolution, QWidget* parent,
                                 bool withKeypad)
    : QDialog(parent),
      m_model(model),
      m_highResolution(highResolution),
      m_withKeypad(withKeypad) {
    // Titled with the program's name unless the dialog has a title of its own.
    setWindowTitle(ToQString(LoadString(IDS_APP_TITLE)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_client = new QWidget(this);
    m_client->installEventFilter(this);
    outer->addWidget(m_client, 1);
    m_grid = new QGridLayout(m_client);

    // The keypad types into the focused edit, so its buttons never take the focus.
    const auto& keys = CKeypadDialog::Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        auto* button = new QPushButton(ToQString(keys[i].caption), m_client);
        button->setObjectName(QStringLiteral("key%1").arg(keys[i].id));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        const CKeypadKey& key = keys[i];
        connect(button, &QPushButton::clicked, [this, &key] { PressKey(key); });
        m_keys[i] = button;
    }

    if (const SoftKeyBar* bar = FindSoftKeyBar(model.MenuBarId())) {
        auto* softKeys = new CSoftKeyBarWidget(
            highResolution, [this](unsigned id) { Command(id); }, [] { return nullptr; }, this);
        softKeys->ShowBar(*bar);
        outer->addWidget(softKeys);
    }

    // A full-screen dialog on the handheld: here the size of the window it belongs to, but
    // never more than a handheld's screen, for which its controls and keypad are laid out (in
    // a desktop's window it would spread a few fields over the whole of it).
    const QSize screen = highResolution ? QSize(480, 640) : QSize(240, 320);
    const QWidget* window = parent ? parent->window() : nullptr;
    resize(window && window->width() < kDesktopWidth ? window->size() : screen);
    // The high-resolution screen's text is twice the size, like its keys and soft keys.
    if (highResolution) {
        QFont text = font();
        text.setPixelSize(kHighResolutionTextPixels);
        setFont(text);
    }
}

QDialogButtonBox* CQtKeypadDialog::MakeButtons() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, [this] { Command(ID_OK); });
    connect(buttons, &QDialogButtonBox::rejected, [this] { Command(ID_CANCEL); });
    return buttons;
}

void CQtKeypadDialog::Command(unsigned commandId) {
    m_model.OnCommand(commandId);
    if (m_model.IsEnded()) return;
    AfterCommand();
    if (m_model.ValidationMessage().empty()) return;
    CQtPrompts prompts;
    prompts.SetParent(this);
    prompts.MessageBox(m_model.ValidationMessage(), MessageIcon::exclamation, MessageButtons::ok);
    FocusRefused();
}

void CQtKeypadDialog::reject() {
    Command(ID_CANCEL);
}

void CQtKeypadDialog::PressKey(const CKeypadKey& key) {
    // The dialog's own focus, which it keeps while another window is active.
    QWidget* target = focusWidget();
    if (!target) return;
    const QString text = key.character ? QString(QChar(key.character)) : QString();
    QKeyEvent press(QEvent::KeyPress, QtKey(key), Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, QtKey(key), Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void CQtKeypadDialog::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        m_loaded = true;
        Load();
        // Laid out again with the texts Load gave and the keypad's margins: a grid that was
        // not laid out when the margins came keeps its first rows' places otherwise, and the
        // last one lies under the keypad.
        m_grid->invalidate();
        m_grid->activate();
    }
    QDialog::showEvent(event);
}

bool CQtKeypadDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) PlaceKeypad();
    return QDialog::eventFilter(watched, event);
}

void CQtKeypadDialog::PlaceKeypad() {
    if (!m_withKeypad) {
        for (QPushButton* key : m_keys) key->setVisible(false);
        return;
    }
    const QSize size = m_client->size();
    const CKeypadLayout layout =
        CKeypadDialog::LayOutKeypad(size.width(), size.height(), m_highResolution);
    // The controls keep clear of the keypad: below them in portrait, beside them in landscape.
    int bottom = size.height();
    int right = size.width();
    for (size_t i = 0; i < layout.size(); ++i) {
        const CKeypadButtonPlace& place = layout[i];
        m_keys[i]->setVisible(place.visible);
        if (!place.visible) continue;
        const CDeviceRect& r = place.rect;
        m_keys[i]->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (size.width() < size.height()) {
            bottom = std::min(bottom, static_cast<int>(r.top));
        } else {
            right = std::min(right, static_cast<int>(r.left));
        }
    }
    const QMargins margins = m_grid->contentsMargins();
    m_grid->setContentsMargins(margins.left(), margins.top(),
                               std::max(margins.left(), size.width() - right),
                               std::max(margins.left(), size.height() - bottom));
}
