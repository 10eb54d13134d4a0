// The default answers of message boxes and the default report of a file failure.
#include "platform/host.h"

#include "platform/utf16.h"

// Picks the answer for a box without a user, and builds the text that ReportFileFailure shows in a
// box with a single OK button.
MessageAnswer DefaultAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::ok:
        case MessageButtons::okCancel:
            return MessageAnswer::ok;
        case MessageButtons::yesNo:
        case MessageButtons::yesNoCancel:
            return MessageAnswer::yes;
        case MessageButtons::retryCancel:
            return MessageAnswer::retry;
    }
    return MessageAnswer::ok;
}

std::u16string FileFailureBoxText(const CFileFailure& failure) {
    // The early return also covers an empty cause, as front() and back() below need a character.
    if (failure.cause.empty() || failure.boxNamesCause) return failure.boxText;
    std::u16string cause = FromUtf8(failure.cause);
    cause.front() = ToUpper(cause.front());
    // Ends the sentence once: "no such file" becomes "No such file.", while a closing mark already
    // there is kept.
    if (cause.back() != u'.' && cause.back() != u'!' && cause.back() != u'?') cause += u'.';
    return failure.boxText + u"\n" + cause;
}

void IUserPrompts::ReportFileFailure(const CFileFailure& failure) {
    MessageBox(FileFailureBoxText(failure), failure.boxIcon, MessageButtons::ok);
}
