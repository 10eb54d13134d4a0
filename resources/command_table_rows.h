// The command table's rows, for the command table and for the menus, which take their captions
// from them at compile time; no other file includes this.
#pragma once

#include <algorithm>
#include <iterator>

#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace command_rows {

// The commands with a status text, read from the string table itself so the two cannot drift.
inline constexpr unsigned kCommandsWithText[] = {
#define NC_STRING(name, id, text)
#define NC_COMMAND_STRING(command, text) command,
#include "resources/string_table.inc"
#undef NC_COMMAND_STRING
#undef NC_STRING
};

inline constexpr bool HasCommandText(unsigned id) {
    return std::find(std::begin(kCommandsWithText), std::end(kCommandsWithText), id) !=
           std::end(kCommandsWithText);
}

enum class Interlock { Nested, StopsRunning };
inline constexpr Interlock kNested = Interlock::Nested;
inline constexpr Interlock kStops = Interlock::StopsRunning;
inline constexpr int kNone = CommandRecord::kNoImage;

// The facts few commands have, named where they are given.
struct Extras {
    unsigned menuBar = 0;
    bool staysOutOfRecentStrip = false;
    bool isSwitch = false;
    CommandKey accelerator = {};
};

inline constexpr CommandRecord Record(unsigned id, std::string_view scriptName,
                                      std::u16string_view menuCaption, std::string_view helpTopic,
                                      int image, Interlock interlock, Extras extras = {}) {
    return {id,
            scriptName,
            menuCaption,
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
inline constexpr Extras kSelecting = {.menuBar = IDR_MENUBAR_SELECTION};
inline constexpr Extras kOffStrip = {.staysOutOfRecentStrip = true};

inline constexpr CommandKey Ctrl(char16_t letter) {
    return {letter, true};
}

// The switches' function keys are a desktop's, beyond the handheld's table.
inline constexpr Extras Switch(int functionKey) {
    return {.isSwitch = true, .accelerator = {AcceleratorFunctionKey(functionKey)}};
}

// Ascending by id, for the binary search. Images are the positions in the recent-command image
// table; the main toolbar's eleven buttons use its first eleven, and Zoom Extents, which the
// strip never takes, the one after the table's forty.
inline constexpr CommandRecord kCommands[] = {
    Record(ID_OK, "ok", u"OK", "", kNone, kNested),
    Record(ID_CANCEL, "cancel", u"Cancel", "", kNone, kNested),
    Record(ID_ON_SCREEN, "on-screen", u"On Screen", "", kNone, kNested),
    Record(ID_VIEW_GRID, "grid", u"Grid", "grid_on_off", 2, kNested, Switch(7)),
    Record(ID_SNAP_GRID, "snap", u"Grid Snap", "snap_on_off", 3, kNested, Switch(9)),
    Record(ID_DRAW_LINE, "line", u"Line", "create_lines", 6, kStops),
    Record(ID_VIEW_ZOOM_WINDOW, "zoom-window", u"Window", "zoom_window", 5, kStops),
    Record(ID_VIEW_ZOOM_ALL, "zoom-all", u"All", "zoom_all", 4, kNested),
    Record(ID_DRAW_ARC_CENTER_START_END, "arc-center-start-end", u"Center, Start, End",
           "create_arcs_center_start_end", 37, kStops),
    Record(ID_DRAW_CIRCLE_RADIUS, "circle-radius", u"Radius", "create_circles_radius_point", 7,
           kStops),
    Record(ID_DRAW_ARC_3_POINTS, "arc-3-points", u"3 points", "create_arcs_three_points", 16,
           kStops),
    Record(ID_SETTINGS_LINE_STYLE, "line-type", u"Line Type/Width/Color…",
           "change_current_line_type", 19, kNested),
    Record(ID_DRAW_CIRCLE_DIAMETER, "circle-diameter", u"Diameter",
           "create_circles_diameter_points", 21, kStops),
    Record(ID_DRAW_CIRCLE_3_POINTS, "circle-3-points", u"3 points", "create_circles_three_points",
           22, kStops),
    Record(ID_MODIFY_ERASE, "erase", u"Erase", "erase_objects", 8, kStops, kSelecting),
    Record(ID_DRAW_SOLID, "solid", u"Solid", "create_solids", 36, kStops),
    Record(ID_DRAW_INSERT, "insert", u"Insert", "insert_blocks", 13, kStops),
    Record(ID_DRAW_TEXT, "text", u"Text", "create_texts", 12, kStops),
    Record(ID_SETTINGS_DRAWING, "drawing-settings", u"Drawing Settings…", "change_drawing_settings",
           33, kNested),
    Record(ID_MODIFY_MOVE, "move", u"Move", "move_objects", 14, kStops, kSelecting),
    Record(ID_MODIFY_COPY, "copy", u"Copy", "copy_objects", 15, kStops, kSelecting),
    Record(ID_PROMPT_DIALOG, "dialog", u"Dialog...", "", kNone, kNested),
    Record(ID_PROMPT_DEFAULT, "enter-default", u"", "", kNone, kNested),
    Record(ID_PROMPT_STOP, "stop", u"Stop", "", kNone, kNested,
           {.accelerator = {kAcceleratorEscape}}),
    Record(ID_SNAP_OBJECT, "object-snap", u"Object Snap", "objsnap_on_off", 31, kNested, Switch(3)),
    Record(ID_SNAP_INTERSECTION, "intersection-snap", u"Intersection Snap", "intsnap_on_off", 32,
           kNested, Switch(11)),
    Record(ID_SETTINGS_LAYERS, "layers", u"Layers…", "manage_layers", 18, kNested),
    Record(ID_SETTINGS_TEXT_STYLES, "text-styles", u"Text Styles…", "manage_styles", 17, kNested),
    Record(ID_COMMAND_PALETTE, "command-palette", u"Command Palette…", "", 10, kNested),
    Record(ID_DRAW_FREE_LINE, "free-line", u"Free line", "draw_free_line", 23, kStops),
    Record(ID_MODIFY_ROTATE, "rotate", u"Rotate", "rotate_objects", 24, kStops, kSelecting),
    Record(ID_MODIFY_SCALE, "scale", u"Scale", "scale_objects", 25, kStops, kSelecting),
    Record(ID_DRAW_ELLIPSE_AXIS, "ellipse-axis", u"Axis, Start, End", "create_ellipses_axis_angles",
           27, kStops),
    Record(ID_DRAW_ELLIPSE_CENTER_AXIS, "ellipse-center-axis", u"Center, Axis, Start, End",
           "create_ellipses_center_axis_angles", 26, kStops),
    Record(ID_MODIFY_BRING_TO_FRONT, "bring-to-front", u"Bring to Front", "bring_to_front", 28,
           kStops, kSelecting),
    Record(ID_MODIFY_SEND_TO_BACK, "send-to-back", u"Send to Back", "send_to_back", 29, kStops,
           kSelecting),
    Record(ID_DRAW_POLYLINE, "polyline", u"Polyline", "create_polylines", 38, kStops),
    // Match Properties picks one object at a time: it keeps the point request's bar.
    Record(ID_MODIFY_MATCH_PROPERTIES, "match-properties", u"Match Properties", "match_props", 30,
           kStops),
    Record(ID_FILE_RENAME_MOVE, "rename-move", u"Rename/Move", "", kNone, kNested),
    Record(ID_HELP_CONTACT_US, "contact-us", u"Contact us...", "Mail_To_the_Team", kNone, kNested),
    Record(ID_VIEW_ZOOM_IN_OUT, "zoom-in-out", u"", "zoom_inout", 9, kStops, kOffStrip),
    Record(ID_DRAW_CHAMFER, "chamfer", u"Chamfer", "create_chamfers", 34, kStops),
    Record(ID_DRAW_RECTANGLE, "rectangle", u"Rectangle", "create_rectangles", 11, kStops),
    Record(ID_DRAW_TRACE, "trace", u"Trace", "create_traces", 20, kStops),
    Record(ID_SETTINGS_INSERTION_BASE, "insertion-base", u"Insertion Base", "set_base_cmd", kNone,
           kStops, kOffStrip),
    Record(ID_MODIFY_MIRROR, "mirror", u"Mirror", "mirror_objects", 35, kStops, kSelecting),
    Record(ID_VIEW_ZOOM_IN, "zoom-in", u"In", "zoom_inout", kNone, kStops, kOffStrip),
    Record(ID_VIEW_ZOOM_OUT, "zoom-out", u"Out", "zoom_inout", kNone, kStops, kOffStrip),
    // Donut stops a running command like every drawing command: run nested it would share
    // the running command's undo step and menu bar.
    Record(ID_DRAW_DONUT, "donut", u"Donut", "create_donuts", 39, kStops),
    // Saving and opening a symbol stop a running command first, as Open does: saved in its
    // midst the symbol would hold a half-made entity, and opened the command would lose its
    // drawing.
    Record(ID_FILE_SAVE_AS_SYMBOL, "save-as-symbol", u"Save Drawing As Symbol...",
           "save_symbol_dialog", kNone, kStops, kOffStrip),
    Record(ID_SELECT_WINDOW, "select-window", u"Window", "", kNone, kNested),
    Record(ID_FILE_EDIT_SYMBOL, "edit-symbol", u"Edit Drawing Symbol...", "open_symbol_dialog",
           kNone, kStops),
    // Zoom Extents, like Zoom All, also changes the view while a command waits.
    Record(ID_VIEW_ZOOM_EXTENTS, "zoom-extents", u"Extents", "zoom_extents", 40, kNested),
    Record(ID_FILE_NEW, "new", u"New", "new", kNone, kStops,
           {.staysOutOfRecentStrip = true, .accelerator = Ctrl(u'N')}),
    // Open replaces the drawing: run nested (Ctrl+O while a command waits) it would take the
    // waiting command's drawing from under it. Ctrl+O is a desktop's key, beyond the handheld's.
    Record(ID_FILE_OPEN, "open", u"Open...", "", kNone, kStops, {.accelerator = Ctrl(u'O')}),
    Record(ID_FILE_SAVE, "save", u"Save Drawing", "", kNone, kNested),
    Record(ID_FILE_SAVE_AS, "save-as", u"Save Drawing As...", "save_as", kNone, kStops, kOffStrip),
    Record(ID_FILE_PRINT, "print", u"Print...", "print", kNone, kStops, kOffStrip),
    Record(ID_FILE_EXPORT_PAGE, "export-page", u"Export PDF/SVG...", "export_page", kNone, kStops,
           kOffStrip),
    Record(ID_FILE_SEND_MAIL, "send-mail", u"Send via E-mail", "", kNone, kNested),
    Record(ID_EDIT_UNDO, "undo", u"", "", 0, kStops,
           {.staysOutOfRecentStrip = true, .accelerator = Ctrl(u'Z')}),
    // Ctrl+Y is a desktop's redo key, beside the handheld's Ctrl+Z for undo.
    Record(ID_EDIT_REDO, "redo", u"", "", 1, kStops,
           {.staysOutOfRecentStrip = true, .accelerator = Ctrl(u'Y')}),
    Record(ID_APP_ABOUT, "about", u"About NorvoCAD...", "", kNone, kNested),
    Record(ID_APP_EXIT, "exit", u"Exit", "", kNone, kNested, {.accelerator = Ctrl(u'Q')}),
    Record(ID_HELP_CONTENTS, "help-contents", u"Help Contents", "", kNone, kNested),
    // F1 is a desktop's help key, beyond the handheld's table.
    Record(ID_HELP_THIS_IS, "this-is", u"This is...", "", kNone, kNested,
           {.accelerator = {AcceleratorFunctionKey(1)}}),
};

// The menu caption of a command; a command without one stops the build of the menu naming it.
inline constexpr std::u16string_view MenuCaptionOf(unsigned id) {
    for (const CommandRecord& command : kCommands) {
        if (command.id == id && !command.menuCaption.empty()) return command.menuCaption;
    }
    throw "a menu item's command has no menu caption in the command table";
}

}  // namespace command_rows
