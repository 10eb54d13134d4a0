// The command table: complete for the menus and the ids, names fit for scripts, topics that exist.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/menus.h"
#include "resources/string_table.h"

namespace {

// Holds the command table to the other places that describe commands: the id header, the soft-key
// menus, the help page and the string table. The header and the help page are read as text from
// the source tree when the tests run and scraped by regular expressions into maps and sets; the
// menus and strings are walked as compiled-in data. A file that cannot be opened reads as an empty
// string rather than an error, so the tests that scrape one first assert that something was found.
// No test leaves state for another.
std::string ReadSourceFile(const char* relativePath) {
    std::ifstream file(std::string(NORVOCAD_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The value and name of every constant the header defines.
std::map<unsigned, std::string> NamedIds(const std::string& header) {
    // Only decimal constants spelt with exactly this spacing match. A hexadecimal id would stay
    // out of the map, and its record would then be reported as not in the header.
    static const std::regex kConstant(R"(inline constexpr unsigned (\w+) = (\d+);)");
    std::map<unsigned, std::string> ids;
    // The iterators point into header, so it must outlive the loop. Where two constants share a
    // value, emplace keeps the first name.
    for (auto it = std::sregex_iterator(header.begin(), header.end(), kConstant);
         it != std::sregex_iterator(); ++it)
        ids.emplace(static_cast<unsigned>(std::stoul((*it)[2])), (*it)[1]);
    return ids;
}

std::set<std::string> Anchors(const std::string& page) {
    // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
    // string, hence the re delimiter. The word boundary keeps grid="x" from counting as an id.
    static const std::regex kId(R"re(\bid="([^"]+)")re");
    std::set<std::string> anchors;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), kId);
         it != std::sregex_iterator(); ++it)
        anchors.insert((*it)[1]);
    return anchors;
}

void CollectCommands(const MenuItem& item, std::set<unsigned>& out) {
    // Command 0 marks an item that runs nothing itself; its children are still walked.
    if (item.command != 0) out.insert(item.command);
    for (const MenuItem& child : item.items) CollectCommands(child, out);
}

TEST(CommandTable, IdsAscendAndAreExactlyTheNamedCommands) {
    const auto records = CommandRecords();
    ASSERT_FALSE(records.empty());
    // Strictly less proves uniqueness as well as order: ids 5, 5 fail just as 6, 5 do.
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_LT(records[i - 1].id, records[i].id) << "record " << i << " is out of order";

    const auto named = NamedIds(ReadSourceFile("resources/command_ids.h"));
    ASSERT_GT(named.size(), 50u) << "command_ids.h was not read";
    for (const CommandRecord& record : records)
        EXPECT_TRUE(named.count(record.id)) << record.id << " is not in command_ids.h";
    // Every named id is a command, but the one no menu, button or handler carries.
    for (const auto& [id, name] : named) {
        // The comparison below works both ways: the excepted id must have no record, and every
        // other named id must have one.
        const bool isCommand = id != ID_UNASSIGNED_32877;
        EXPECT_EQ(FindCommand(id) != nullptr, isCommand) << name;
    }
}

// A key given to two commands would run only the first; a switch without its function key
// could not be toggled from the keyboard while a command waits.
TEST(CommandTable, AcceleratorsAreUniqueAndEverySwitchHasAFunctionKey) {
    std::set<std::pair<char16_t, bool>> keys;
    int switches = 0;
    for (const CommandRecord& record : CommandRecords()) {
        const CommandKey& key = record.accelerator;
        // Key 0 means no accelerator. Without this test the second command lacking a key would be
        // reported as sharing one.
        if (key.key != 0) {
            EXPECT_TRUE(keys.insert({key.key, key.control}).second)
                << record.id << " shares its key";
        }
        if (!record.isSwitch) continue;
        ++switches;
        EXPECT_GE(key.key, AcceleratorFunctionKey(1)) << record.id;
        EXPECT_LE(key.key, AcceleratorFunctionKey(12)) << record.id;
    }
    // Keeps the range checks above from passing because no record was marked as a switch. Adding a
    // switch means changing this number.
    EXPECT_EQ(switches, 4);
}

TEST(CommandTable, ScriptNamesAreUniqueAndWellFormed) {
    // Lower-case words joined by single hyphens: "zoom-in" fits, while "Zoom", "zoom--in" and "2d"
    // do not.
    static const std::regex kWellFormed("[a-z][a-z0-9]*(-[a-z0-9]+)*");
    std::set<std::string_view> seen;
    for (const CommandRecord& record : CommandRecords()) {
        const std::string name(record.scriptName);
        EXPECT_TRUE(std::regex_match(name, kWellFormed)) << record.id << ": '" << name << "'";
        EXPECT_TRUE(seen.insert(record.scriptName).second) << "'" << name << "' twice";
    }
}

TEST(CommandTable, LookupsRoundTripAndRefuseUnknowns) {
    for (const CommandRecord& record : CommandRecords()) {
        // Addresses are compared, so a lookup has to return the table's own record, not an equal
        // copy.
        EXPECT_EQ(FindCommand(record.id), &record) << record.id;
        EXPECT_EQ(FindCommandByScriptName(record.scriptName), &record) << record.scriptName;
    }
    for (const unsigned unknown : {0u, 3u, 32775u, 32880u, 57671u, 0xFFFFFFFFu})
        EXPECT_EQ(FindCommand(unknown), nullptr) << unknown;
    // Near misses: matching is exact in case, spaces and punctuation, and a prefix such as "lin"
    // is not enough.
    for (const std::string_view unknown : {"", "Line", "line ", "zoom_window", "lin"})
        EXPECT_EQ(FindCommandByScriptName(unknown), nullptr) << "'" << unknown << "'";
}

TEST(CommandTable, EverySoftKeyMenuCommandHasARecord) {
    std::set<unsigned> commands;
    for (const SoftKeyBar& bar : SoftKeyBars()) {
        CollectCommands(bar.left, commands);
        CollectCommands(bar.right, commands);
    }
    // The set counts a command once however many bars carry it. With no menus the loop below would
    // pass without checking anything.
    ASSERT_GT(commands.size(), 40u);
    for (const unsigned id : commands) EXPECT_NE(FindCommand(id), nullptr) << id;
}

TEST(CommandTable, EveryHelpTopicIsAnAnchorOfTheHelpPage) {
    const auto anchors = Anchors(ReadSourceFile("resources/help/NorvoCAD.htm"));
    ASSERT_TRUE(anchors.count("Main_Contents")) << "the help page was not read";
    // Topics are asked for by id, so a record without one resolves to the contents anchor and
    // passes.
    for (const CommandRecord& record : CommandRecords())
        EXPECT_TRUE(anchors.count(std::string(HelpTopicForCommand(record.id))))
            << record.id << ": '" << HelpTopicForCommand(record.id) << "'";
}

TEST(CommandTable, HelpTopicFallsBackToTheContents) {
    EXPECT_EQ(HelpTopicForCommand(ID_VIEW_ZOOM_IN_OUT), "zoom_inout");
    // Zoom In and Zoom Out share the zoom button's topic.
    EXPECT_EQ(HelpTopicForCommand(ID_VIEW_ZOOM_IN), "zoom_inout");
    EXPECT_EQ(HelpTopicForCommand(ID_VIEW_ZOOM_OUT), "zoom_inout");
    EXPECT_EQ(HelpTopicForCommand(ID_HELP_CONTACT_US), "Mail_To_the_Team");
    EXPECT_EQ(HelpTopicForCommand(ID_EDIT_UNDO), "Main_Contents");  // a record without a topic
    EXPECT_EQ(HelpTopicForCommand(0), "Main_Contents");             // an empty palette cell
    EXPECT_EQ(HelpTopicForCommand(12345), "Main_Contents");
}

// Every command text of the string table belongs to a record, and a record's text is its own.
TEST(CommandTable, TextsAreTheStringTableEntriesOfTheCommandIds) {
    // The included list becomes the array's initialiser: plain strings expand to nothing and each
    // command string to its id and a comma. The macros are undefined afterwards so that they do
    // not leak into later code.
    constexpr unsigned kCommandsWithText[] = {
#define NC_STRING(name, id, text)
#define NC_COMMAND_STRING(command, text) command,
#include "resources/string_table.inc"
#undef NC_COMMAND_STRING
#undef NC_STRING
    };
    for (const unsigned id : kCommandsWithText) {
        const CommandRecord* record = FindCommand(id);
        ASSERT_NE(record, nullptr) << id << " has a text but no record";
        EXPECT_EQ(record->textId, id);
    }
    for (const CommandRecord& record : CommandRecords()) {
        if (record.textId == 0) {
            // Asked by id because textId is 0 here; this catches a text added to the string table
            // while the record still says it has none.
            EXPECT_FALSE(HasString(record.id)) << record.id << " has a text the record misses";
            EXPECT_TRUE(CommandStatusText(record).empty());
            EXPECT_TRUE(CommandTooltip(record).empty());
        } else {
            EXPECT_EQ(record.textId, record.id);
            // The tooltip is not required here, since a command may have a status text alone, as
            // the palette does below.
            EXPECT_FALSE(CommandStatusText(record).empty()) << record.id;
        }
    }
    const CommandRecord* undo = FindCommand(ID_EDIT_UNDO);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(CommandStatusText(*undo), u"Undo the last action");
    EXPECT_EQ(CommandTooltip(*undo), u"Undo");
    const CommandRecord* palette = FindCommand(ID_COMMAND_PALETTE);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(CommandStatusText(*palette), u"Launch the command palette");
    EXPECT_TRUE(CommandTooltip(*palette).empty());
}

// The images index the 40-entry recent-command image table and Zoom Extents' image after it:
// each position used once, no gaps.
TEST(CommandTable, ImagesCoverTheRecentCommandStripOnce) {
    std::map<int, unsigned> byImage;
    for (const CommandRecord& record : CommandRecords()) {
        if (record.image == CommandRecord::kNoImage) continue;
        EXPECT_TRUE(byImage.emplace(record.image, record.id).second) << "image " << record.image;
    }
    // Together the three checks rule out gaps: if image 7 were missing, 41 distinct positions
    // would need one outside 0 to 40, and the first or last key would show it.
    ASSERT_EQ(byImage.size(), 41u);
    EXPECT_EQ(byImage.begin()->first, 0);
    EXPECT_EQ(byImage.rbegin()->first, 40);
    EXPECT_EQ(byImage[40], ID_VIEW_ZOOM_EXTENTS);
}

}  // namespace
