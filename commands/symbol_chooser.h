// How the Insert command's block dialog reaches the symbol library: a chooser the program
// hands the view, which shows the library and answers the symbol file chosen.
#pragma once

#include <optional>
#include <string>

class IUserPrompts;

class ISymbolChooser {
public:
    virtual ~ISymbolChooser() = default;
    // Shows the symbol library for a symbol to insert: the full path of the symbol file
    // chosen, or nothing when the user chose none.
    virtual std::optional<std::u16string> ChooseSymbolFile() = 0;
};

// What "..." of the block dialog gets: the chooser's answer; without a chooser (a program
// built without the library) the message that there is none, and nothing.
std::optional<std::u16string> ChooseSymbolFile(ISymbolChooser* chooser, IUserPrompts& prompts);
