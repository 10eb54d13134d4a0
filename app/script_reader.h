// Scripts of user actions: the reader that turns a script's text into actions, refusing the
// whole script on its first mistake so that nothing of a script it cannot read is run; and the
// table of what a script can say, one row per action and per check.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CScriptRow;
class CScriptRunner;

struct CScriptAction {
    const CScriptRow* row;  // what the line says: its words, read and done by the row
    int line;               // 1 for the first line of the script
    // Points and values: world units, or pixels when inPixels.
    std::vector<double> numbers;
    bool inPixels = false;
    // A path, a command's name, a key, a mode, an answer, a prompt or an entity type.
    std::string word;
    // A dialog answer's fields and the values typed into them, in pairs.
    std::vector<std::pair<std::string, std::string>> fields;
    unsigned commandId = 0;
    uint32_t colour = 0;  // check pixel: 0xRRGGBB
};

// The words of a line after the action's own, read into its action by the action's row. Each
// reading stores what it read, or gives false with the reason in error; the reader stops at
// the first false.
class CScriptArguments {
public:
    CScriptArguments(std::span<const std::string> words, CScriptAction& action, std::string& error)
        : m_words(words), m_action(action), m_error(error) {}

    size_t Size() const { return m_words.size(); }
    const std::string& Word(size_t i) const { return m_words[i]; }
    CScriptAction& Action() { return m_action; }

    // Between least and most words, else "expected " + usage.
    bool Expect(size_t least, size_t most, const char* usage);
    // Word i as a finite number, a whole number an int holds, or one of 0 or more.
    bool Number(size_t i);
    bool Whole(size_t i);
    bool Count(size_t i);
    // A point's coordinate: whole pixels on a "-pixel" action, else a finite number.
    bool Coordinate(size_t i) { return m_action.inPixels ? Whole(i) : Number(i); }
    // Every word from i on as a finite number.
    bool NumbersFrom(size_t i);
    // Word i, one of choices, as the action's word.
    bool Choice(size_t i, std::initializer_list<std::string_view> choices);
    bool Colour(size_t i, const char* usage);
    // Whether word i is a finite number, a whole number an int holds, or one of choices;
    // nothing is stored.
    bool IsNumber(size_t i) const;
    std::optional<int> WholeAt(size_t i) const;
    bool IsOneOf(size_t i, std::initializer_list<std::string_view> choices) const;
    // False, with why as the reason.
    bool Fail(std::string why);

private:
    std::span<const std::string> m_words;
    CScriptAction& m_action;
    std::string& m_error;
};

// One thing a script can say: how it is written, how its words are read, and what the runner
// does with it. The action's words are form's first (a check's: "check" and the next), and
// "-pixel" at their end takes the point in pixels.
struct CScriptRow {
    // As docs/script.md writes it: the words, then the arguments ("tap-pixel PX PY").
    std::string_view form;
    bool (*read)(CScriptArguments& arguments);
    void (CScriptRunner::*run)(const CScriptAction& action);
};

// Every action and check, with the runner (app/script_runner.cpp), whose steps the rows name.
std::span<const CScriptRow> ScriptRows();
// The row of an action's words ("tap", "check entity"); null for none.
const CScriptRow* FindScriptRow(std::string_view words);
// The words of the row: "check entity" of "check entity I TYPE V...".
std::string_view ScriptRowWords(const CScriptRow& row);

struct CScript {
    std::vector<CScriptAction> actions;
};

// The longest script and line the reader takes: a script is a file from anywhere.
inline constexpr size_t kMaxScriptBytes = 16u << 20;
inline constexpr size_t kMaxScriptLineBytes = 4096;

// Reads a script; on the first mistake gives no value and "LINE: what is wrong" in error.
std::optional<CScript> ReadScript(std::string_view text, std::string& error);
