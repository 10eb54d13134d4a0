// The command table: one record per command that the menus, toolbar, recent strip, palette,
// help and scripts look up.
#pragma once

#include <span>
#include <string_view>

struct CommandRecord {
    static constexpr int kNoImage = -1;

    unsigned id;
    // Lower-case words joined by '-', unique: how scripts name the command.
    std::string_view scriptName;
    // The string-table entry with the status text and, after "\n", the tooltip; it is keyed by
    // the command id, so this is the id itself, or 0 when the table has no text for it.
    unsigned textId;
    // Anchor in the help page; empty for the contents.
    std::string_view helpTopic;
    // Index in the toolbar's images and the recent-command strip; kNoImage when it has none.
    int image;
    // Starting it while another command is dispatched stops that one first.
    bool stopsRunningCommand;
    // The soft-key bar shown while the command runs in its bracket; 0 for the point request's.
    unsigned menuBar = 0;
};

// Every record, in ascending id order.
std::span<const CommandRecord> CommandRecords();
// Null when there is no such command.
const CommandRecord* FindCommand(unsigned id);
const CommandRecord* FindCommandByScriptName(std::string_view scriptName);

// The status text (before "\n") and the tooltip (after it); empty when there is none.
std::u16string_view CommandStatusText(const CommandRecord& command);
std::u16string_view CommandTooltip(const CommandRecord& command);

// The general help topic.
inline constexpr std::string_view kHelpContents = "Main_Contents";

// The help anchor of a command; the contents for an unknown command or one without a topic
// (0, no command, among them).
std::string_view HelpTopicForCommand(unsigned id);
