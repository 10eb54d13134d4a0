// Reading scripts: every action's form, and the first mistake refusing the whole script with
// its line number.
#include "app/script_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/command_ids.h"
#include "resources/command_table.h"

namespace {

// One text goes through ReadScript, and the resulting actions are then picked out by index. An
// action inserted in the middle of the text shifts every later index, so new lines are easiest to
// add at the end.
TEST(ScriptReader, ReadsEveryActionWithItsValues) {
    const char* text =
        "# a comment line\n"
        "\n"
        "new\n"
        "open \"plans/my plan.NorvoDWG\"   # trailing comment\n"
        "command line\n"
        "command 32785\n"
        "tap 10 20.5\n"
        "tap-pixel 3 4\n"
        "drag -1e2 0 5 5\n"
        "move 1 2\n"
        "key enter\n"
        "button default\n"
        "type 90 2 polar\n"
        "type 15\n"
        "dialog on-screen\n"
        "answer yes\n"
        "save-as out.bmp bitmap\n"
        "bitmap-options 1000 700 white\n"
        "save\n"
        "check entities 3\n"
        "check entity 0 line 0 0 10 10\n"
        "check prompt \"End? <0,0 to close>\"\n"
        "check pixel 5 6 #FF00aa\n"
        "check modified no\n";
    std::string error;
    const std::optional<CScript> script = ReadScript(text, error);
    ASSERT_TRUE(script) << error;
    const auto& a = script->actions;
    // The text has 24 lines; the comment and the blank line give no action, which leaves 22.
    ASSERT_EQ(a.size(), 22u);
    // A row is a pointer into the action table, so this checks that the reader chose that very
    // entry.
    EXPECT_EQ(a[0].row, FindScriptRow("new"));
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].word, "plans/my plan.NorvoDWG");
    // A command may be written by name or by number, and both end up as an identifier.
    EXPECT_EQ(a[2].commandId, ID_DRAW_LINE);
    EXPECT_EQ(a[3].commandId, ID_DRAW_CIRCLE_RADIUS);
    EXPECT_EQ(a[4].numbers, (std::vector<double>{10, 20.5}));
    // Both kinds of tap store their point in the same numbers, so this flag alone tells drawing
    // units from pixels here.
    EXPECT_FALSE(a[4].inPixels);
    EXPECT_TRUE(a[5].inPixels);
    EXPECT_EQ(a[6].numbers, (std::vector<double>{-100, 0, 5, 5}));
    EXPECT_EQ(a[9].word, "default");
    EXPECT_EQ(a[10].word, "polar");
    EXPECT_EQ(a[10].numbers, (std::vector<double>{90, 2}));
    // With no mode written, type falls back to absolute. A mode, when given, follows the numbers,
    // as in the polar line before it.
    EXPECT_EQ(a[11].word, "absolute");
    EXPECT_EQ(a[11].numbers, std::vector<double>{15});
    EXPECT_EQ(a[14].numbers, std::vector<double>{3});  // the bitmap entry
    EXPECT_EQ(a[15].row, FindScriptRow("bitmap-options"));
    EXPECT_EQ(a[15].numbers, (std::vector<double>{1000, 700}));
    EXPECT_EQ(a[15].word, "white");
    EXPECT_EQ(a[18].word, "line");
    // The entity's index comes first and the coordinates follow in the same list: 0, then 0 0 10
    // 10.
    EXPECT_EQ(a[18].numbers, (std::vector<double>{0, 0, 0, 10, 10}));
    // The quotes are dropped, and the spaces and signs inside them stay in one word.
    EXPECT_EQ(a[19].word, "End? <0,0 to close>");
    // The # sign opens a comment elsewhere in this text but starts a colour here, and its hex
    // digits may be in either case.
    EXPECT_EQ(a[20].colour, 0xFF00AAu);
    EXPECT_EQ(a[21].word, "no");
}

// Each text must give no script and exactly the expected message, whose leading number is the line
// of the mistake. The wording is compared in full, so a changed message, or a new word in one of
// the lists of choices, needs its row here changed too.
TEST(ScriptReader, TheFirstMistakeRefusesTheWholeScript) {
    struct Case {
        // This is a std::string because one case holds a zero byte, at which a plain C string
        // would end.
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"new\nfly 1 2\n", "2: unknown action 'fly'"},
        {"tap 1\n", "1: tap: expected a point"},
        {"tap nan 1\n", "1: tap: 'nan' is not a finite number"},
        {"tap inf 1\n", "1: tap: 'inf' is not a finite number"},
        {"tap 1e999 1\n", "1: tap: '1e999' is not a finite number"},
        {"tap-pixel 1.5 2\n", "1: tap-pixel: '1.5' is not a whole number"},
        {"tap-pixel 99999999999 2\n", "1: tap-pixel: '99999999999' is not a whole number"},
        {"open \"unclosed\n", "1: a quoted text is not closed"},
        {"command fly\n", "1: command: unknown command 'fly'"},
        {"command 4\n", "1: command: unknown command '4'"},
        {"key home\n", "1: key: 'home' is not one of: enter space escape left right up down"},
        {"type polar\n", "1: type: expected a number before the mode"},
        {"type 1 2 3\n", "1: type: expected at most two numbers"},
        {"type 1 2 sideways\n",
         "1: type: 'sideways' is not one of: absolute relative polar by-point"},
        {"save now\n", "1: save: expected nothing after the action"},
        {"check\n",
         "1: expected what to check: entities, entity, selected, prompt, pixel, view, base or "
         "modified"},
        {"check view 1 2 3\n", "1: expected the view window's origin and size"},
        {"pinch 1 2 0\n", "1: pinch: the scale must be above 0"},
        {"pan 1.5 2\n", "1: pan: '1.5' is not a whole number"},
        {"scroll sideways line-back\n", "1: scroll: 'sideways' is not one of: horizontal vertical"},
        {"wheel 1 2\n", "1: wheel: expected a point and the notches"},
        {"bitmap-options 240\n",
         "1: bitmap-options: expected a width, a height and optionally black or white"},
        {"bitmap-options 240 1.5\n", "1: bitmap-options: '1.5' is not a whole number"},
        {"bitmap-options 240 320 grey\n", "1: bitmap-options: 'grey' is not one of: black white"},
        {"text-dialog abc height\n",
         "1: text-dialog: expected the text and pairs of a field and its value"},
        {"text-dialog abc size 3\n",
         "1: text-dialog: 'size' is not line, style, height, rotation, width or oblique"},
        {"line-style-dialog colour\n",
         "1: line-style-dialog: expected pairs of a field and its value"},
        {"line-style-dialog width 3\n",
         "1: line-style-dialog: 'width' is not linetype, weight, scale, colour or palette"},
        {"line-style-dialog palette 10\n",
         "1: line-style-dialog: a palette tap is the picker's pixel PX,PY"},
        {"line-style-dialog palette -1,5\n",
         "1: line-style-dialog: a palette tap is the picker's pixel PX,PY"},
        {"line-style-dialog palette 1234567,5\n",
         "1: line-style-dialog: a palette tap is the picker's pixel PX,PY"},
        {"check properties 1 CONTINUOUS 0\n",
         "1: expected a colour, a linetype, a lineweight and a linetype scale"},
        {"check properties red CONTINUOUS 0 1\n", "1: 'red' is not a finite number"},
        {"check properties 1 CONTINUOUS thin 1\n", "1: 'thin' is not a finite number"},
        {"layer-dialog new\n", "1: layer-dialog: new takes a layer's name"},
        {"layer-dialog hide Walls\n",
         "1: layer-dialog: 'hide' is not new, rename, select, colour, off, lock, current, delete, "
         "tap or cancel"},
        {"layer-dialog tap 2\n", "1: layer-dialog: tap takes a row and a cell"},
        {"layer-dialog tap 0 off\n", "1: layer-dialog: a row is a whole number from 1"},
        {"layer-dialog tap 1.5 off\n", "1: layer-dialog: a row is a whole number from 1"},
        {"layer-dialog tap 2 sideways\n",
         "1: layer-dialog: 'sideways' is not colour, off, lock, current or delete"},
        {"layer-dialog cancel new Walls\n", "1: layer-dialog: cancel ends the layer dialog's steps"},
        {"check layer Walls 7 CONTINUOUS\n",
         "1: expected a layer's name, colour, linetype, weight and on | off, unlocked | locked"},
        {"check layer Walls red CONTINUOUS default\n", "1: 'red' is not a whole number"},
        {"check layer Walls 7 CONTINUOUS default frozen\n",
         "1: 'frozen' is not on, off, unlocked or locked"},
        {"check current-layer\n", "1: expected a layer's name"},
        {"check entity 0 polygon 1\n",
         "1: 'polygon' is not line, arc, circle, ellipse, text, block, solid, trace or polyline"},
        {"check pixel 1 2 red\n", "1: 'red' is not a colour #RRGGBB"},
        {"check entities -1\n", "1: '-1' is not a whole number of 0 or more"},
        {"\"check entities\" 3\n", "1: unknown action 'check entities'"},
        {std::string("new\nne\0w\n", 9), "2: the line holds a NUL byte"},
        {"new\n" + std::string(5000, 'x') + "\n", "2: the line is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        // A new string for each case keeps an earlier message from passing for this one.
        std::string error;
        EXPECT_FALSE(ReadScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Every input the script fuzzer kept reads to a script or to a refusal that names its line.
TEST(ScriptReader, TheFuzzersInputsAreReadOrRefusedWithTheirLine) {
    const std::filesystem::path folder =
        std::filesystem::path(NORVOCAD_SOURCE_DIR) / "tests/files/fuzz_corpus/script";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode hands the bytes to the reader unchanged, line ends included, on every
        // platform.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        std::string error;
        // An input that reads to a script needs no further check, as either outcome is accepted.
        if (!ReadScript(text, error)) {
            // This must stop the test, because the next line reads the first character.
            ASSERT_FALSE(error.empty()) << entry.path();
            // Lines count from 1, so a message that opens with its line number cannot start with
            // 0.
            EXPECT_TRUE(error[0] >= '1' && error[0] <= '9') << entry.path() << ": " << error;
        }
        ++inputs;
    }
    // An empty folder would otherwise pass with nothing read.
    EXPECT_GT(inputs, 0);
}

// The forms docs/script.md's action table writes under "## The language": every text in
// backquotes of a row's first cell, its "\\|" read as "|".
std::vector<std::string> DocumentedForms() {
    // If the page cannot be opened, the loop ends at once and the list is empty, so the caller
    // reports every table row as not listed.
    std::ifstream page(std::filesystem::path(NORVOCAD_SOURCE_DIR) / "docs/script.md");
    std::vector<std::string> forms;
    std::string line;
    bool inSection = false;
    while (std::getline(page, line)) {
        // Each second-level heading switches the section on or off, so the next one ends it. A
        // third-level heading has # where the space is expected and changes nothing.
        if (line.rfind("## ", 0) == 0) inSection = line == "## The language";
        // Only rows whose first cell opens with a backquote count, which passes over the table's
        // header and its dashed line.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        // The cell runs from index 2 to the first bar with a space on both sides. If it holds save
        // in backquotes, that separator is found at 8, so 6 characters are taken. An escaped bar
        // has a backslash before it and does not end the cell.
        const std::string cell = line.substr(2, line.find(" | ", 2) - 2);
        // One cell may hold several forms, so the search goes on after each closing backquote.
        for (size_t open = cell.find('`'); open != std::string::npos;) {
            const size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) {
                ADD_FAILURE() << "an unclosed backquote: " << line;
                // Without a closing mark the rest of the cell cannot be paired. The failure is
                // recorded and the following rows are still read.
                break;
            }
            std::string form = cell.substr(open + 1, close - open - 1);
            // Only the backslash is erased and the bar stays. Each pass removes one escape, so the
            // loop ends.
            for (size_t bar = form.find("\\|"); bar != std::string::npos; bar = form.find("\\|"))
                form.erase(bar, 1);
            forms.push_back(std::move(form));
            open = cell.find('`', close + 1);
        }
    }
    return forms;
}

// The page's action table writes every action and check as the reader's table does, and
// nothing else; and every row is found by its own words.
TEST(ScriptReader, TheScriptPageListsEveryActionAndCheckOfTheTable) {
    const std::vector<std::string> documented = DocumentedForms();
    // The set serves twice: a failed insert shows a form used by two rows, and the finished set
    // answers the reverse check below.
    std::set<std::string> rows;
    for (const CScriptRow& row : ScriptRows()) {
        const std::string form(row.form);
        EXPECT_TRUE(rows.insert(form).second) << "two rows are written " << form;
        // The lookup must return the address of this very row. If two rows had the same words, at
        // least one of them would fail here.
        EXPECT_EQ(FindScriptRow(ScriptRowWords(row)), &row) << form;
        EXPECT_NE(std::find(documented.begin(), documented.end(), form), documented.end())
            << "docs/script.md does not list " << form;
    }
    for (const std::string& form : documented) {
        EXPECT_TRUE(rows.count(form)) << "docs/script.md lists " << form << ", which no row reads";
    }
    // A set drops repeats, so its size falls below the list's as soon as a form is listed twice.
    EXPECT_EQ(std::set<std::string>(documented.begin(), documented.end()).size(), documented.size())
        << "docs/script.md lists a form twice";
}

// The commands docs/script.md lists under "## Commands": each table row's name (the first cell,
// in backquotes) with the number of its second cell.
std::map<std::string, std::string> DocumentedCommands() {
    std::ifstream page(std::filesystem::path(NORVOCAD_SOURCE_DIR) / "docs/script.md");
    std::map<std::string, std::string> commands;
    std::string line;
    bool inSection = false;
    while (std::getline(page, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Commands";
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        // The search starts at 3, past the bar, the space and the opening backquote. The find
        // calls accept npos as a start, so the positions can be worked out first and tested
        // afterwards.
        const size_t nameEnd = line.find('`', 3);
        const size_t idStart = line.find('|', nameEnd) + 1;
        const size_t idEnd = line.find('|', idStart);
        if (nameEnd == std::string::npos || idEnd == std::string::npos) {
            ADD_FAILURE() << "a row without a name and a number: " << line;
            continue;
        }
        // Reading through a stream drops the spaces around the number. It stays text, so a cell
        // that holds something else shows up in the caller's comparison.
        std::istringstream id(line.substr(idStart, idEnd - idStart));
        std::string number;
        id >> number;
        // For a repeated name emplace keeps the first entry and returns false, so the repeat is
        // reported and not silently lost.
        EXPECT_TRUE(commands.emplace(line.substr(3, nameEnd - 3), number).second) << line;
    }
    return commands;
}

// The script page names every command a script can run, and nothing else, with its number.
TEST(ScriptReader, TheScriptPageListsEveryCommandOfTheTable) {
    const std::map<std::string, std::string> documented = DocumentedCommands();
    for (const CommandRecord& record : CommandRecords()) {
        const std::string name(record.scriptName);
        const auto found = documented.find(name);
        // A missing name is recorded and skipped, since the end iterator must not be read; the
        // remaining commands are still checked.
        if (found == documented.end()) {
            ADD_FAILURE() << "docs/script.md does not list " << name;
            continue;
        }
        // The numbers are compared as text, so 032785 on the page would not match 32785.
        EXPECT_EQ(found->second, std::to_string(record.id)) << name;
    }
    // The loop above cannot notice a name that only the page has, so this one goes the other way
    // and looks up each documented name.
    for (const auto& [name, id] : documented) {
        EXPECT_TRUE(FindCommandByScriptName(name))
            << "docs/script.md lists " << name << ", which is no command";
    }
}

}  // namespace
