// The command table as data, searched by id and by script name.
#include "resources/command_table.h"

#include <algorithm>

#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

// The commands with a status text, read from the string table itself so the two cannot drift.
constexpr unsigned kCommandsWithText[] = {
#define NC_STRING(name, id, text)
#define NC_COMMAND_STRING(command, text) command,
#include "resources/string_table.inc"
#undef NC_COMMAND_STRING
#undef NC_STRING
};

constexpr bool HasCommandText(unsigned id) {
    return std::find(std::begin(kCommandsWithText), std::end(kCommandsWithText), id) !=
           std::end(kCommandsWithText);
}

enum class Interlock { Nested, StopsRunning };
constexpr Interlock kNested = Interlock::Nested;
constexpr Interlock kStops = Interlock::StopsRunning;
constexpr int kNone = CommandRecord::kNoImage;

// The facts few commands have, named where they are given.
struct Extras {
    unsigned menuBar = 0;
    bool staysOutOfRecentStrip = false;
    bool isSwitch = false;
    CommandKey accelerator = {};
};

constexpr CommandRecord Record(unsigned id, std::string_view scriptName, std::string_view helpTopic,
                               int image, Interlock interlock, Extras extras = {}) {
    return {id,
            scriptName,
            HasCommandText(id) ? id : 0u,
            helpTopic,
            image,
            interlock == kStops,
            extras.menuBar,
            extras.staysOutOfRecentStrip,
            extras.isSwitch,
            extras.accelerator};
}

// The modify commands select with the selection bar, which offers Window.
constexpr Extras kSelecting = {.menuBar = IDR_MENUBAR_SELECTION};
constexpr Extras kOffStrip = {.staysOutOfRecentStrip = true};

constexpr CommandKey Ctrl(char16_t letter) {
    return {letter, true};
}

// The switches' function keys are a desktop's, beyond the handheld's table.
constexpr Extras Switch(int functionKey) {
    return {.isSwitch = true, .accelerator = {AcceleratorFunctionKey(functionKey)}};
}

// Ascending by id, for the binary search. Images are the positions in the recent-command image
// table; the main toolbar's eleven buttons use its first eleven, and Zoom Extents, which the
// strip never takes, the one after the table's forty.
constexpr CommandRecord kCommands[] = {
    Record(ID_OK, "ok", "", kNone, kNested),
    Record(ID_CANCEL, "cancel", "", kNone, kNested),
    Record(ID_ON_SCREEN, "on-screen", "", kNone, kNested),
    Record(ID_VIEW_GRID, "grid", "grid_on_off", 2, kNested, Switch(7)),
    Record(ID_SNAP_GRID, "snap", "snap_on_off", 3, kNested, Switch(9)),
    Record(ID_DRAW_LINE, "line", "create_lines", 6, kStops),
    Record(ID_VIEW_ZOOM_WINDOW, "zoom-window", "zoom_window", 5, kStops),
    Record(ID_VIEW_ZOOM_ALL, "zoom-all", "zoom_all", 4, kNested),
    Record(ID_DRAW_ARC_CENTER_START_END, "arc-center-start-end", "create_arcs_center_start_end", 37,
           kStops),
    Record(ID_DRAW_CIRCLE_RADIUS, "circle-radius", "create_circles_radius_point", 7, kStops),
    Record(ID_DRAW_ARC_3_POINTS, "arc-3-points", "create_arcs_three_points", 16, kStops),
    Record(ID_SETTINGS_LINE_STYLE, "line-type", "change_current_line_type", 19, kNested),
    Record(ID_DRAW_CIRCLE_DIAMETER, "circle-diameter", "create_circles_diameter_points", 21,
           kStops),
    Record(ID_DRAW_CIRCLE_3_POINTS, "circle-3-points", "create_circles_three_points", 22, kStops),
    Record(ID_MODIFY_ERASE, "erase", "erase_objects", 8, kStops, kSelecting),
    Record(ID_DRAW_SOLID, "solid", "create_solids", 36, kStops),
    Record(ID_DRAW_INSERT, "insert", "insert_blocks", 13, kStops),
    Record(ID_DRAW_TEXT, "text", "create_texts", 12, kStops),
    Record(ID_SETTINGS_DRAWING, "drawing-settings", "change_drawing_settings", 33, kNested),
    Record(ID_MODIFY_MOVE, "move", "move_objects", 14, kStops, kSelecting),
    Record(ID_MODIFY_COPY, "copy", "copy_objects", 15, kStops, kSelecting),
    Record(ID_PROMPT_DIALOG, "dialog", "", kNone, kNested),
    Record(ID_PROMPT_DEFAULT, "enter-default", "", kNone, kNested),
    Record(ID_PROMPT_STOP, "stop", "", kNone, kNested, {.accelerator = {kAcceleratorEscape}}),
    Record(ID_SNAP_OBJECT, "object-snap", "objsnap_on_off", 31, kNested, Switch(3)),
    Record(ID_SNAP_INTERSECTION, "intersection-snap", "intsnap_on_off", 32, kNested, Switch(11)),
    Record(ID_SETTINGS_LAYERS, "layers", "manage_layers", 18, kNested),
    Record(ID_SETTINGS_TEXT_STYLES, "text-styles", "manage_styles", 17, kNested),
    Record(ID_COMMAND_PALETTE, "command-palette", "", 10, kNested),
    Record(ID_DRAW_FREE_LINE, "free-line", "draw_free_line", 23, kStops),
    Record(ID_MODIFY_ROTATE, "rotate", "rotate_objects", 24, kStops, kSelecting),
    Record(ID_MODIFY_SCALE, "scale", "scale_objects", 25, kStops, kSelecting),
    Record(ID_DRAW_ELLIPSE_AXIS, "ellipse-axis", "create_ellipses_axis_angles", 27, kStops),
    Record(ID_DRAW_ELLIPSE_CENTER_AXIS, "ellipse-center-axis", "create_ellipses_center_axis_angles",
           26, kStops),
    Record(ID_MODIFY_BRING_TO_FRONT, "bring-to-front", "bring_to_front", 28, kStops, kSelecting),
    Record(ID_MODIFY_SEND_TO_BACK, "send-to-back", "send_to_back", 29, kStops, kSelecting),
    Record(ID_DRAW_POLYLINE, "polyline", "create_polylines", 38, kStops),
    // Match Properties picks one object at a time: it keeps the point request's bar.
    Record(ID_MODIFY_MATCH_PROPERTIES, "match-properties", "match_props", 30, kStops),
    Record(ID_FILE_RENAME_MOVE, "rename-move", "", kNone, kNested),
    Record(ID_HELP_CONTACT_US, "contact-us", "Mail_To_the_Team", kNone, kNested),
    Record(ID_VIEW_ZOOM_IN_OUT, "zoom-in-out", "zoom_inout", 9, kStops, kOffStrip),
    Record(ID_DRAW_CHAMFER, "chamfer", "create_chamfers", 34, kStops),
    Record(ID_DRAW_RECTANGLE, "rectangle", "create_rectangles", 11, kStops),
    Record(ID_DRAW_TRACE, "trace", "create_traces", 20, kStops),
    Record(ID_SETTINGS_INSERTION_BASE, "insertion-base", "set_base_cmd", kNone, kStops, kOffStrip),
    Record(ID_MODIFY_MIRROR, "mirror", "mirror_objects", 35, kStops, kSelecting),
    Record(ID_VIEW_ZOOM_IN, "zoom-in", "", kNone, kStops, kOffStrip),
    Record(ID_VIEW_ZOOM_OUT, "zoom-out", "", kNone, kStops, kOffStrip),
    // Donut stops a running command like every drawing command: run nested it would share
    // the running command's undo step and menu bar.
    Record(ID_DRAW_DONUT, "donut", "create_donuts", 39, kStops),
    Record(ID_FILE_SAVE_AS_SYMBOL, "save-as-symbol", "", kNone, kNested, kOffStrip),
    Record(ID_SELECT_WINDOW, "select-window", "", kNone, kNested),
    Record(ID_FILE_EDIT_SYMBOL, "edit-symbol", "", kNone, kNested),
    // Zoom Extents, like Zoom All, also changes the view while a command waits.
    Record(ID_VIEW_ZOOM_EXTENTS, "zoom-extents", "zoom_extents", 40, kNested),
    Record(ID_FILE_NEW, "new", "new", kNone, kStops,
           {.staysOutOfRecentStrip = true, .accelerator = Ctrl(u'N')}),
    // Open replaces the drawing: run nested (Ctrl+O while a command waits) it would take the
    // waiting command's drawing from under it. Ctrl+O is a desktop's key, beyond the handheld's.
    Record(ID_FILE_OPEN, "open", "", kNone, kStops, {.accelerator = Ctrl(u'O')}),
    Record(ID_FILE_SAVE, "save", "", kNone, kNested),
    Record(ID_FILE_SAVE_AS, "save-as", "save_as", kNone, kStops, kOffStrip),
    Record(ID_FILE_SEND_MAIL, "send-mail", "", kNone, kNested),
    Record(ID_EDIT_UNDO, "undo", "", 0, kStops,
           {.staysOutOfRecentStrip = true, .accelerator = Ctrl(u'Z')}),
    Record(ID_EDIT_REDO, "redo", "", 1, kStops, kOffStrip),
    Record(ID_APP_ABOUT, "about", "", kNone, kNested),
    Record(ID_APP_EXIT, "exit", "", kNone, kNested, {.accelerator = Ctrl(u'Q')}),
    Record(ID_HELP_CONTENTS, "help-contents", "", kNone, kNested),
    Record(ID_HELP_THIS_IS, "this-is", "", kNone, kNested),
};

}  // namespace

std::span<const CommandRecord> CommandRecords() {
    return kCommands;
}

const CommandRecord* FindCommand(unsigned id) {
    const auto* found =
        std::lower_bound(std::begin(kCommands), std::end(kCommands), id,
                         [](const CommandRecord& c, unsigned key) { return c.id < key; });
    return found != std::end(kCommands) && found->id == id ? found : nullptr;
}

const CommandRecord* FindCommandByScriptName(std::string_view scriptName) {
    const auto* found =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [scriptName](const CommandRecord& c) { return c.scriptName == scriptName; });
    return found != std::end(kCommands) ? found : nullptr;
}

std::u16string_view CommandStatusText(const CommandRecord& command) {
    const std::u16string_view text = command.textId ? LoadString(command.textId) : u"";
    return text.substr(0, text.find(u'\n'));
}

std::u16string_view CommandTooltip(const CommandRecord& command) {
    const std::u16string_view text = command.textId ? LoadString(command.textId) : u"";
    const std::size_t newline = text.find(u'\n');
    return newline == std::u16string_view::npos ? std::u16string_view() : text.substr(newline + 1);
}

std::string_view HelpTopicForCommand(unsigned id) {
    const CommandRecord* command = FindCommand(id);
    return command && !command->helpTopic.empty() ? command->helpTopic : kHelpContents;
}
