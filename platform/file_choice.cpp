// Reading the string table's file filters, and choosing among their entries.
#include "platform/file_choice.h"

// Splits a filter string into entries of description and patterns, and joins chosen entries back
// into the same notation. Joining parses first, so both directions share one reading of the
// format.
std::vector<CFileFilterEntry> ParseFileFilter(std::u16string_view filter) {
    std::vector<std::u16string_view> fields;
    while (!filter.empty()) {
        const size_t bar = filter.find(u'|');
        // Without a further bar, find gives npos and substr takes the whole rest, so an
        // unterminated last field still counts.
        fields.push_back(filter.substr(0, bar));
        if (bar == std::u16string_view::npos) break;
        filter.remove_prefix(bar + 1);
    }
    std::vector<CFileFilterEntry> entries;
    // Pairs of description and patterns; an empty field (the closing "||") ends the list.
    for (size_t i = 0; i + 1 < fields.size() && !fields[i].empty() && !fields[i + 1].empty();
         i += 2) {
        CFileFilterEntry entry{std::u16string(fields[i]), {}};
        std::u16string_view patterns = fields[i + 1];
        while (!patterns.empty()) {
            const size_t semicolon = patterns.find(u';');
            // A semicolon at 0 marks an empty pattern, which is skipped: "*.a;;*.b" gives two
            // patterns.
            if (semicolon != 0) entry.patterns.emplace_back(patterns.substr(0, semicolon));
            if (semicolon == std::u16string_view::npos) break;
            patterns.remove_prefix(semicolon + 1);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::u16string FilterOfEntries(std::u16string_view filter, const std::vector<std::size_t>& chosen) {
    const std::vector<CFileFilterEntry> entries = ParseFileFilter(filter);
    std::u16string result;
    for (const std::size_t index : chosen) {
        if (index >= entries.size()) continue;
        result += entries[index].description + u"|";
        for (std::size_t p = 0; p < entries[index].patterns.size(); ++p)
            result += (p ? u";" : u"") + entries[index].patterns[p];
        result += u"|";
    }
    // Each entry already ends in a bar, so this one forms the closing "||"; with nothing chosen
    // the result is "|", which parses to no entries.
    return result + u"|";
}
