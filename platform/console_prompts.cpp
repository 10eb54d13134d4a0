/*
 * Writes message boxes and file failures as prefixed lines to a stream and flushes after each one.
 * Nothing is read back: a box is answered at once with the default for its buttons.
 */
#include "platform/console_prompts.h"

#include <iostream>

#include "platform/utf16.h"

namespace {

const char* IconLabel(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::stop:
            return "error: ";
        case MessageIcon::exclamation:
            return "warning: ";
        case MessageIcon::question:
        case MessageIcon::information:
        case MessageIcon::none:
            return "";
    }
    // Reached only by a value outside the enumerators, which the switch does not cover.
    return "";
}

}  // namespace

CConsolePrompts::CConsolePrompts() : m_out(std::cerr) {}

MessageAnswer CConsolePrompts::MessageBox(const std::u16string& text, MessageIcon icon,
                                          MessageButtons buttons) {
    m_out << kConsolePrefix << IconLabel(icon) << ToUtf8(text) << '\n';
    m_out.flush();
    return DefaultAnswer(buttons);
}

void CConsolePrompts::ReportFileFailure(const CFileFailure& failure) {
    const char* const verb =
        failure.operation == CFileFailure::Operation::open ? "cannot open " : "cannot write ";
    // An empty name is shown as one, so that the line still reads.
    const std::string name = failure.path.empty() ? "\"\"" : failure.path.string();
    // Only the path and the cause are printed; the failure's boxText is wording for a message box.
    m_out << kConsolePrefix << verb << name << ": " << failure.cause << '\n';
    m_out.flush();
}
