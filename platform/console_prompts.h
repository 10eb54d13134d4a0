// Message boxes of a program without a window: the text goes to standard error, one line
// with the program's name in front, and the box takes its first button, so batch runs never
// wait for a user. A failed file is reported as the file and the cause.
#pragma once

#include <iosfwd>
#include <string_view>

#include "platform/host.h"

// What every line the program writes to standard error begins with.
inline constexpr std::string_view kConsolePrefix = "norvocad: ";

class CConsolePrompts : public IUserPrompts {
public:
    CConsolePrompts();
    explicit CConsolePrompts(std::ostream& out) : m_out(out) {}
    MessageAnswer MessageBox(const std::u16string& text, MessageIcon icon,
                             MessageButtons buttons) override;
    // "norvocad: cannot open PATH: CAUSE", or "cannot write".
    void ReportFileFailure(const CFileFailure& failure) override;

private:
    std::ostream& m_out;
};
