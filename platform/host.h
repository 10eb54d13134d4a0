// What the core needs from the running program, as small interfaces the front end
// (Qt) and the scripted test host implement.
#pragma once

#include <string>

enum class MessageIcon { none, stop, question, exclamation, information };
enum class MessageButtons { ok, okCancel, yesNo, yesNoCancel, retryCancel };
enum class MessageAnswer { ok, cancel, yes, no, retry };

class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;
    virtual MessageAnswer MessageBox(const std::u16string& text, MessageIcon icon,
                                     MessageButtons buttons) = 0;
};

// The answer of a box's first button, which a box without a user takes.
MessageAnswer DefaultAnswer(MessageButtons buttons);
