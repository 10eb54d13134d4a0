// The command table: one record per command that the menus, toolbar, recent strip, palette,
// help and scripts look up.
#pragma once

#include <span>
#include <string_view>

// The accelerator table's code of Esc.
inline constexpr char16_t kAcceleratorEscape = 0x1B;
// The code of function key n (1 to 12): in the private-use area, which no typed letter uses.
constexpr char16_t AcceleratorFunctionKey(int n) {
    return static_cast<char16_t>(0xE000 + n);
}

// A command's key: a letter with Ctrl, Esc, or a function key; key 0 when it has none.
struct CommandKey {
    char16_t key = 0;  // 'Q', 'Z', 'Y', 'N', 'O', kAcceleratorEscape or AcceleratorFunctionKey(n)
    bool control = false;
};

struct CommandRecord {
    static constexpr int kNoImage = -1;

    unsigned id;
    // Lower-case words joined by '-', unique: how scripts name the command.
    std::string_view scriptName;
    // The caption of its menu items; empty when no menu holds it. A bar may give ID_OK,
    // ID_CANCEL and "This is..." its own words ("Save", "Back", "That is...").
    std::u16string_view menuCaption;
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
    // Never enters the recent-command strip: the zoom steps, file and undo commands.
    bool staysOutOfRecentStrip = false;
    // A switch, toggled again and again: never the command to repeat.
    bool isSwitch = false;
    // The main window's accelerator.
    CommandKey accelerator = {};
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
