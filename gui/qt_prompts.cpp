// The program's message boxes shown by Qt.
#include "gui/qt_prompts.h"

#include <utility>
#include <vector>

#include <QMessageBox>

#include "gui/qt_text.h"

namespace {

// Turns a request for a message box into a modal QMessageBox and the button pressed back into a
// MessageAnswer. The table from QtButtons serves both directions: MessageBox adds its buttons in
// that order and, once exec returns, looks the result up in the same table.
QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::stop:
            return QMessageBox::Critical;
        case MessageIcon::question:
            return QMessageBox::Question;
        case MessageIcon::exclamation:
            return QMessageBox::Warning;
        case MessageIcon::information:
            return QMessageBox::Information;
        case MessageIcon::none:
            break;
    }
    // MessageIcon::none gets here by its break, and a value outside the enumeration would too:
    // both show no icon.
    return QMessageBox::NoIcon;
}

// The box's buttons in their order, the first being the default.
std::vector<std::pair<QMessageBox::StandardButton, MessageAnswer>> QtButtons(
    MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::ok:
            return {{QMessageBox::Ok, MessageAnswer::ok}};
        case MessageButtons::okCancel:
            return {{QMessageBox::Ok, MessageAnswer::ok},
                    {QMessageBox::Cancel, MessageAnswer::cancel}};
        case MessageButtons::yesNo:
            return {{QMessageBox::Yes, MessageAnswer::yes}, {QMessageBox::No, MessageAnswer::no}};
        case MessageButtons::yesNoCancel:
            return {{QMessageBox::Yes, MessageAnswer::yes},
                    {QMessageBox::No, MessageAnswer::no},
                    {QMessageBox::Cancel, MessageAnswer::cancel}};
        case MessageButtons::retryCancel:
            return {{QMessageBox::Retry, MessageAnswer::retry},
                    {QMessageBox::Cancel, MessageAnswer::cancel}};
    }
    // A value outside the enumeration still yields one button, so the table is never empty and
    // front() and back() in MessageBox stay valid.
    return {{QMessageBox::Ok, MessageAnswer::ok}};
}

}  // namespace

MessageAnswer CQtPrompts::MessageBox(const std::u16string& text, MessageIcon icon,
                                     MessageButtons buttons) {
    // NoButton starts the box empty, so that it shows just the buttons of the table.
    QMessageBox box(QtIcon(icon), QStringLiteral("NorvoCAD"), ToQString(text),
                    QMessageBox::NoButton, m_parent);
    const auto answers = QtButtons(buttons);
    for (const auto& [button, answer] : answers) box.addButton(button);
    box.setDefaultButton(answers.front().first);
    // Closing the box without a button is Cancel where the box has one.
    const int chosen = box.exec();
    for (const auto& [button, answer] : answers) {
        if (chosen == button) return answer;
    }
    // No entry matched. Looking at the last entry is enough because each set that has Cancel lists
    // it last: okCancel gives cancel here, while ok gives ok.
    return answers.back().second == MessageAnswer::cancel ? MessageAnswer::cancel
                                                          : answers.front().second;
}
