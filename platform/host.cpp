// The default answers of message boxes and the default report of a file failure.
#include "platform/host.h"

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

void IUserPrompts::ReportFileFailure(const CFileFailure& failure) {
    MessageBox(failure.boxText, failure.boxIcon, MessageButtons::ok);
}
