// The test host's message boxes: every box is recorded, and answered from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"

struct CMessageBoxRecord {
    std::u16string text;
    MessageIcon icon;
    MessageButtons buttons;
    MessageAnswer answer;
    // True when the script had no answer left and the box took its default button.
    bool unscripted;
};

class CScriptedPrompts : public IUserPrompts {
public:
    // Queues the answer of the next message box.
    void Answer(MessageAnswer answer) { m_script.push_back(answer); }
    MessageAnswer MessageBox(const std::u16string& text, MessageIcon icon,
                             MessageButtons buttons) override;

    const std::vector<CMessageBoxRecord>& records() const { return m_records; }
    size_t pendingAnswers() const { return m_script.size(); }

private:
    std::deque<MessageAnswer> m_script;
    std::vector<CMessageBoxRecord> m_records;
};
