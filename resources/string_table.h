// Lookup of the user interface texts by string id (or by command id for status texts).
#pragma once

#include <span>
#include <string_view>

struct StringEntry {
    unsigned id;
    std::u16string_view text;
};

// The text of an id; empty when the table has none.
std::u16string_view LoadString(unsigned id);
bool HasString(unsigned id);

// Every entry, in ascending id order.
std::span<const StringEntry> StringTableEntries();
