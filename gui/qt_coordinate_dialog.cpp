// The coordinate dialog's Qt face: it shows the model and forwards every edit and tap to it.
#include "gui/qt_coordinate_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/coordinate_dialog.h"
#include "gui/qt_prompts.h"
#include "gui/qt_text.h"
#include "gui/soft_key_bar_widget.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

QString ControlName(unsigned id) {
    return QStringLiteral("control%1").arg(id);
}

// The key a keypad button presses, in Qt's codes (which are ASCII for the printable ones).
int QtKey(const CKeypadKey& key) {
    if (key.virtualKey == kVirtualKeyLeft) return Qt::Key_Left;
    if (key.virtualKey == kVirtualKeyRight) return Qt::Key_Right;
    if (key.character == kKeypadBackspace) return Qt::Key_Backspace;
    return key.character;
}

}  // namespace

CQtCoordinateDialog::CQtCoordinateDialog(CCoordinateDialog& model, bool highResolution,
                                         QWidget* parent)
    : QDialog(parent), m_model(model), m_highResolution(highResolution) {
    setWindowTitle(ToQString(LoadString(IDS_APP_TITLE)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_client = new QWidget(this);
    m_client->installEventFilter(this);
    outer->addWidget(m_client, 1);

    auto* grid = new QGridLayout(m_client);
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
    onScreen->setAutoDefault(false);
    connect(onScreen, &QPushButton::clicked, [this] { Command(IDC_COORD_SPECIFY_ON_SCREEN); });
    grid->addWidget(onScreen, 1, 2, 2, 1);
    m_relative = new QCheckBox(QStringLiteral("Relative"));
    m_relative->setObjectName(ControlName(IDC_COORD_RELATIVE));
    m_polar = new QCheckBox;
    m_polar->setObjectName(ControlName(IDC_COORD_POLAR));
    connect(m_relative, &QCheckBox::clicked, [this](bool checked) {
        m_model.SetRelative(checked);
        Refresh();
    });
    connect(m_polar, &QCheckBox::clicked, [this](bool checked) {
        m_model.SetPolar(checked);
        Refresh();
    });
    grid->addWidget(m_relative, 3, 0, 1, 2);
    grid->addWidget(m_polar, 4, 0, 1, 2);
    // Where a command's options panel goes; the panels' own faces come with their commands.
    m_panelPlace = new QWidget;
    m_panelPlace->setObjectName(ControlName(IDC_COORD_PANEL_PLACE));
    grid->addWidget(m_panelPlace, 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, [this] { Command(ID_OK); });
    connect(buttons, &QDialogButtonBox::rejected, [this] { Command(ID_CANCEL); });
    grid->addWidget(buttons, 7, 0, 1, 3);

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

    // A full-screen dialog on the handheld: here the size of the window it belongs to.
    resize(parent ? parent->size() : highResolution ? QSize(480, 640) : QSize(240, 320));
}

void CQtCoordinateDialog::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        m_loaded = true;
        m_first->setText(ToQString(m_model.FirstText()));
        m_second->setText(ToQString(m_model.SecondText()));
        m_panelPlace->setVisible(m_model.OptionsPanel() != nullptr);
        Refresh();
        m_first->setFocus();
    }
    QDialog::showEvent(event);
}

void CQtCoordinateDialog::Refresh() {
    m_firstLabel->setText(ToQString(m_model.FirstLabel()));
    m_secondLabel->setText(ToQString(m_model.SecondLabel()));
    m_secondLabel->setVisible(m_model.SecondValueVisible());
    m_second->setVisible(m_model.SecondValueVisible());
    m_relative->setVisible(m_model.RelativeVisible());
    m_polar->setText(ToQString(m_model.PolarCaption()));
    for (QCheckBox* box : {m_relative, m_polar}) box->setEnabled(m_model.ModesEnabled());
    m_relative->setChecked(m_model.Relative());
    m_polar->setChecked(m_model.Polar());
}

void CQtCoordinateDialog::Command(unsigned commandId) {
    m_model.OnCommand(commandId);
    if (m_model.IsEnded() || m_model.ValidationMessage().empty()) return;
    CQtPrompts prompts;
    prompts.SetParent(this);
    prompts.MessageBox(m_model.ValidationMessage(), MessageIcon::exclamation, MessageButtons::ok);
}

void CQtCoordinateDialog::reject() {
    Command(ID_CANCEL);
}

void CQtCoordinateDialog::PressKey(const CKeypadKey& key) {
    // The dialog's own focus, which it keeps while another window is active.
    QWidget* target = focusWidget();
    if (!target) return;
    const QString text = key.character ? QString(QChar(key.character)) : QString();
    QKeyEvent press(QEvent::KeyPress, QtKey(key), Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, QtKey(key), Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

bool CQtCoordinateDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) PlaceKeypad();
    return QDialog::eventFilter(watched, event);
}

void CQtCoordinateDialog::PlaceKeypad() {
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
    QLayout* grid = m_client->layout();
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(margins.left(), margins.top(),
                             std::max(margins.left(), size.width() - right),
                             std::max(margins.left(), size.height() - bottom));
}
