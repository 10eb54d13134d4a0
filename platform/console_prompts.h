// Message boxes of a program without a window: the text goes to standard error and
// the box takes its first button, so batch runs never wait for a user.
#pragma once

#include <iosfwd>

#include "platform/host.h"

class CConsolePrompts : public IUserPrompts {
public:
    CConsolePrompts();
    explicit CConsolePrompts(std::ostream& out) : m_out(out) {}
    MessageAnswer MessageBox(const std::u16string& text, MessageIcon icon,
                             MessageButtons buttons) override;

private:
    std::ostream& m_out;
};
