// The command table as data, searched by id and by script name.
#include "resources/command_table.h"

#include <algorithm>

#include "platform/sorted_table.h"
#include "resources/command_table_rows.h"
#include "resources/string_table.h"

using command_rows::kCommands;

// A misplaced row or a repeated id stops the build here, instead of making FindSorted miss a
// record.
static_assert(StrictlyAscending(std::span<const CommandRecord>(kCommands), &CommandRecord::id),
              "kCommands must ascend by id, each id once");

std::span<const CommandRecord> CommandRecords() {
    return kCommands;
}

const CommandRecord* FindCommand(unsigned id) {
    return FindSorted(CommandRecords(), id, &CommandRecord::id);
}

const CommandRecord* FindCommandByScriptName(std::string_view scriptName) {
    // The rows are ordered by id, not by name, hence a linear scan; the match is exact, case
    // included.
    const auto* found =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [scriptName](const CommandRecord& c) { return c.scriptName == scriptName; });
    return found != std::end(kCommands) ? found : nullptr;
}

std::u16string_view CommandStatusText(const CommandRecord& command) {
    const std::u16string_view text = command.textId ? LoadString(command.textId) : u"";
    // Without a newline, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(u'\n'));
}

std::u16string_view CommandTooltip(const CommandRecord& command) {
    const std::u16string_view text = command.textId ? LoadString(command.textId) : u"";
    const std::size_t newline = text.find(u'\n');
    // npos is tested first: npos + 1 wraps to 0, which would return the status text as the
    // tooltip.
    return newline == std::u16string_view::npos ? std::u16string_view() : text.substr(newline + 1);
}

std::string_view HelpTopicForCommand(unsigned id) {
    const CommandRecord* command = FindCommand(id);
    // ID_FILE_OPEN has a record but an empty topic, so it gets the contents just as an unknown id
    // does.
    return command && !command->helpTopic.empty() ? command->helpTopic : kHelpContents;
}
