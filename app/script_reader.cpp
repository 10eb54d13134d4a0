// Reading scripts: lines of words, quoted texts and numbers, each checked by its row before
// anything runs.
#include "app/script_reader.h"

#include <charconv>
#include <cmath>
#include <map>

namespace {

// A line's words: quoted texts keep their spaces ("\"" and "\\" inside them); a line whose
// first word begins with "#", or the words after a lone "#", are a comment (so "#FF0000" can
// still be a colour). False, with the reason, for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && (words.empty() || i + 1 == line.size() || line[i + 1] == ' ' ||
                                line[i + 1] == '\t')) {
            // A comment: the whole line, or "#" standing alone after the words.
            break;
        } else if (c == '"') {
            // A quoted word may be empty: "" pushes an empty string, which no unquoted text can
            // produce.
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // Only a quote or a backslash can be escaped. Any other backslash stays as
                // written, so "C:\new" keeps its backslash and its n.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            words.push_back(std::move(word));
        } else {
            // An unquoted word runs to the next blank, so a quote or "#" inside it is an ordinary
            // character: a"b is one word.
            const size_t end = line.find_first_of(" \t\r", i);
            words.emplace_back(line.substr(i, end == std::string_view::npos ? end : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return true;
}

// The whole word must be used up, so "12px" fails. std::from_chars accepts "inf" and "nan", which
// the isfinite test turns away.
bool ParseNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, value);
    return failure == std::errc() && stop == end && std::isfinite(value);
}

// Pixels and counts: whole numbers that an int holds.
bool ParseWhole(const std::string& word, double& value) {
    // Parsing as an int refuses "3.0" and "1e3" for their leftover characters and 3000000000 for
    // its range. The result is kept as a double, which holds every int exactly, because an
    // action's numbers are doubles.
    int whole = 0;
    const char* end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, whole);
    if (failure != std::errc() || stop != end) return false;
    value = whole;
    return true;
}

bool ParseColour(const std::string& word, uint32_t& colour) {
    if (word.size() != 7 || word[0] != '#') return false;
    const auto [stop, failure] = std::from_chars(word.data() + 1, word.data() + 7, colour, 16);
    return failure == std::errc() && stop == word.data() + 7;
}

bool OneOf(const std::string& word, std::initializer_list<std::string_view> choices) {
    for (const std::string_view choice : choices) {
        if (word == choice) return true;
    }
    return false;
}

// The rows by their words, made once from the table.
const std::map<std::string_view, const CScriptRow*>& RowsByWords() {
    // The keys are views into each row's form and the values point at the rows, so the table
    // behind ScriptRows must live as long as the program.
    static const std::map<std::string_view, const CScriptRow*> rows = [] {
        std::map<std::string_view, const CScriptRow*> byWords;
        for (const CScriptRow& row : ScriptRows()) byWords.emplace(ScriptRowWords(row), &row);
        return byWords;
    }();
    return rows;
}

}  // namespace

bool CScriptArguments::Expect(size_t least, size_t most, const char* usage) {
    if (Size() >= least && Size() <= most) return true;
    return Fail(std::string("expected ") + usage);
}

// Appends to the action's numbers, so the order in which a row's reader calls this decides the
// index at which the row's step finds each value.
bool CScriptArguments::Number(size_t i) {
    double value = 0;
    if (!ParseNumber(Word(i), value)) return Fail("'" + Word(i) + "' is not a finite number");
    m_action.numbers.push_back(value);
    return true;
}

bool CScriptArguments::Whole(size_t i) {
    double value = 0;
    if (!ParseWhole(Word(i), value)) return Fail("'" + Word(i) + "' is not a whole number");
    m_action.numbers.push_back(value);
    return true;
}

bool CScriptArguments::Count(size_t i) {
    double value = 0;
    if (!ParseWhole(Word(i), value) || value < 0) {
        return Fail("'" + Word(i) + "' is not a whole number of 0 or more");
    }
    m_action.numbers.push_back(value);
    return true;
}

// True when no words are left from i on, which is how a row makes its trailing values optional.
bool CScriptArguments::NumbersFrom(size_t i) {
    for (; i < Size(); ++i) {
        if (!Number(i)) return false;
    }
    return true;
}

// Replaces the action's word, so a second Choice on the same action overwrites the first; a reader
// that needs both must use the first before asking for the second.
bool CScriptArguments::Choice(size_t i, std::initializer_list<std::string_view> choices) {
    if (OneOf(Word(i), choices)) {
        m_action.word = Word(i);
        return true;
    }
    std::string why = "'" + Word(i) + "' is not one of:";
    for (const std::string_view c : choices) why += " " + std::string(c);
    return Fail(why);
}

bool CScriptArguments::Colour(size_t i, const char* usage) {
    if (ParseColour(Word(i), m_action.colour)) return true;
    return Fail("'" + Word(i) + "' is not " + usage);
}

bool CScriptArguments::IsNumber(size_t i) const {
    double value = 0;
    return ParseNumber(Word(i), value);
}

std::optional<int> CScriptArguments::WholeAt(size_t i) const {
    double value = 0;
    if (!ParseWhole(Word(i), value)) return std::nullopt;
    return static_cast<int>(value);
}

bool CScriptArguments::IsOneOf(size_t i, std::initializer_list<std::string_view> choices) const {
    return OneOf(Word(i), choices);
}

bool CScriptArguments::Fail(std::string why) {
    m_error = std::move(why);
    return false;
}

// "tap X Y" gives "tap" and "check entity I TYPE V..." gives "check entity". A form without a
// blank, such as "new", leaves end at npos and is returned whole.
std::string_view ScriptRowWords(const CScriptRow& row) {
    const std::string_view form = row.form;
    size_t end = form.find(' ');
    if (form.substr(0, end) == "check" && end != std::string_view::npos) {
        end = form.find(' ', end + 1);
    }
    return form.substr(0, end);
}

const CScriptRow* FindScriptRow(std::string_view words) {
    const auto found = RowsByWords().find(words);
    return found == RowsByWords().end() ? nullptr : found->second;
}

std::optional<CScript> ReadScript(std::string_view text, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error = "1: the script is longer than 16 MiB";
        return std::nullopt;
    }
    CScript script;
    int lineNumber = 0;
    // Blank and comment lines are counted though they give no action, so reported numbers match
    // the text. A newline at the very end opens no further line, and the "\r" of a CRLF ending is
    // a blank to SplitWords.
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const auto fail = [&](const std::string& why) {
            error = std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (line.size() > kMaxScriptLineBytes) return fail("the line is longer than 4096 bytes");
        if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, why)) return fail(why);
        if (words.empty()) continue;

        // A check is named by two words; its mistakes need no action's name before them.
        const bool check = words[0] == "check";
        if (check && words.size() < 2) {
            return fail(
                "expected what to check: entities, entity, selected, prompt, pixel, view, base or "
                "modified");
        }
        const size_t first = check ? 2 : 1;
        const std::string name = check ? "check " + words[1] : words[0];
        // Only a check has two words: "check entities" quoted as one names no action.
        const CScriptRow* row =
            check || name.find(' ') == std::string::npos ? FindScriptRow(name) : nullptr;
        if (!row) {
            return fail(check ? "cannot check '" + words[1] + "'"
                              : "unknown action '" + words[0] + "'");
        }
        // inPixels is set from the name before the row reads its words, because Coordinate
        // consults it to choose between whole pixels and finite numbers.
        CScriptAction action{row, lineNumber, {}, name.ends_with("-pixel"), {}, {}, 0, 0};
        // The arguments only refer to words, action and why, so they are used up before the action
        // is moved into the script.
        CScriptArguments arguments(std::span<const std::string>(words).subspan(first), action, why);
        // A check's reason stands alone, while an action's is led by its name, as in "tap:
        // expected a point".
        if (!row->read(arguments)) return fail(check ? why : words[0] + ": " + why);
        script.actions.push_back(std::move(action));
    }
    return script;
}
