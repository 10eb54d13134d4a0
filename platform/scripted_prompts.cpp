// CScriptedPrompts: message boxes answered from a script and recorded.
#include "platform/scripted_prompts.h"

// Answers message boxes without showing them: the front scripted answer is used up, or the
// buttons' default is taken, and the box is recorded with the outcome.
MessageAnswer CScriptedPrompts::MessageBox(const std::u16string& text, MessageIcon icon,
                                           MessageButtons buttons) {
    const bool unscripted = m_script.empty();
    MessageAnswer answer = DefaultAnswer(buttons);
    if (!unscripted) {
        answer = m_script.front();
        m_script.pop_front();
    }
    m_records.push_back({text, icon, buttons, answer, unscripted});
    return answer;
}
