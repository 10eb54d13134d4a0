// Tables of rows kept in ascending key order (commands, handlers, menu bars): checked when they
// build and searched by halves.
#pragma once

#include <algorithm>
#include <functional>
#include <span>

// Whether every row's key is greater than the one before it: none out of order or given twice,
// which would hide a row from the search.
template <class Row, class KeyOf>
constexpr bool StrictlyAscending(std::span<const Row> rows, KeyOf keyOf) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (!(std::invoke(keyOf, rows[i - 1]) < std::invoke(keyOf, rows[i]))) return false;
    }
    return true;
}

// The row with the key (keyOf a member pointer or a function of the row); null when none has it.
template <class Row, class Key, class KeyOf>
const Row* FindSorted(std::span<const Row> rows, const Key& key, KeyOf keyOf) {
    const auto found = std::lower_bound(
        rows.begin(), rows.end(), key,
        [&keyOf](const Row& row, const Key& wanted) { return std::invoke(keyOf, row) < wanted; });
    return found != rows.end() && std::invoke(keyOf, *found) == key ? &*found : nullptr;
}
