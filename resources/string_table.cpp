// The string table as one sorted array, searched by id.
#include "resources/string_table.h"

#include <algorithm>

#include "resources/command_ids.h"

namespace {

// Turns string_table.inc into one constant array and finds entries in it by binary search. Named
// strings and command texts become rows of the same kind, so they share one range of ids. The
// static_assert stops the build when the order would break the search.
constexpr StringEntry kEntries[] = {
#define NC_STRING(name, id, text) {id, text},
#define NC_COMMAND_STRING(command, text) {command, text},
#include "resources/string_table.inc"
#undef NC_COMMAND_STRING
#undef NC_STRING
};

// The lookup is a binary search: entries must come in ascending id order, each id once (a text
// given a taken id would never be found).
static_assert(std::adjacent_find(std::begin(kEntries), std::end(kEntries),
                                 [](const StringEntry& a, const StringEntry& b) {
                                     return a.id >= b.id;
                                 }) == std::end(kEntries),
              "string_table.inc must list its entries by strictly ascending id");

const StringEntry* Find(unsigned id) {
    const auto* found =
        std::lower_bound(std::begin(kEntries), std::end(kEntries), id,
                         [](const StringEntry& e, unsigned key) { return e.id < key; });
    return found != std::end(kEntries) && found->id == id ? found : nullptr;
}

}  // namespace

std::u16string_view LoadString(unsigned id) {
    const StringEntry* entry = Find(id);
    // An unknown id gives an empty view, just as an entry with an empty text would; HasString
    // tells the two apart.
    return entry ? entry->text : std::u16string_view();
}

bool HasString(unsigned id) {
    return Find(id) != nullptr;
}

std::span<const StringEntry> StringTableEntries() {
    return kEntries;
}
