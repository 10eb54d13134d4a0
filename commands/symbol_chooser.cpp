// The block dialog's way to the symbol library, and the message where there is none.
#include "commands/symbol_chooser.h"

#include "platform/host.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

std::optional<std::u16string> ChooseSymbolFile(ISymbolChooser* chooser, IUserPrompts& prompts) {
    if (chooser != nullptr) return chooser->ChooseSymbolFile();
    prompts.MessageBox(std::u16string(LoadString(IDS_MSG_NO_SYMBOL_LIBRARY)), MessageIcon::exclamation,
                       MessageButtons::ok);
    return std::nullopt;
}
