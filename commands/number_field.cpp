// The number edits' exchange, with the platform's messages.
#include "commands/number_field.h"

#include "commands/keypad_dialog.h"
#include "platform/utf16.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// Parses the text with the keypad dialog's parser, then tests the range, so each failure sets its
// own message and a success leaves message untouched.
std::optional<double> ExchangeNumber(std::u16string_view text, double low, double high,
                                     std::u16string& message) {
    const std::optional<double> number = CKeypadDialog::ParseNumber(text);
    if (!number) {
        message = std::u16string(LoadString(IDS_MSG_ENTER_NUMBER));
        return std::nullopt;
    }
    // The limits themselves pass: with low 1 and high 10, 10 is returned while 10.5 gets the range
    // message.
    if (*number < low || *number > high) {
        message =
            FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE),
                             {CKeypadDialog::FormatNumber(low), CKeypadDialog::FormatNumber(high)});
        return std::nullopt;
    }
    return number;
}
