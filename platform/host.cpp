// The default answers of message boxes.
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
