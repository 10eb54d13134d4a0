// Command ids sent by the menus, soft keys, toolbars, prompt bar and command palette.
#pragma once

// The platform's dialog commands, which are also the codes a dialog ends with. ID_OK is the
// title bar's OK as well, which the shell sends to the main window.
inline constexpr unsigned ID_OK = 1;
inline constexpr unsigned ID_CANCEL = 2;
// The coordinate dialog's "On Screen": back to the stylus.
inline constexpr unsigned ID_ON_SCREEN = 7;

// "Menu" soft key of the drawing window and of the document list: files and the application.
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
// Printing and the PDF or SVG page of the drawing at a true scale.
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_EXPORT_PAGE = 57608;
inline constexpr unsigned ID_FILE_SAVE_AS_SYMBOL = 32887;
inline constexpr unsigned ID_FILE_EDIT_SYMBOL = 32889;
inline constexpr unsigned ID_FILE_SEND_MAIL = 57612;
inline constexpr unsigned ID_FILE_RENAME_MOVE = 32850;
inline constexpr unsigned ID_HELP_CONTENTS = 57668;
inline constexpr unsigned ID_HELP_CONTACT_US = 32858;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;

// "This is..." in the options menus, and "That is..." of the command palette: context help.
inline constexpr unsigned ID_HELP_THIS_IS = 57670;

// Undo and redo of the last command (toolbar, accelerators).
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_EDIT_REDO = 57644;

// Grid display and the three snap switches (toolbar, palette).
inline constexpr unsigned ID_VIEW_GRID = 32776;
inline constexpr unsigned ID_SNAP_GRID = 32777;
inline constexpr unsigned ID_SNAP_OBJECT = 32822;
inline constexpr unsigned ID_SNAP_INTERSECTION = 32823;

// "Drawing" soft key, "Zoom" menu, and the combined zoom button of the toolbar.
inline constexpr unsigned ID_VIEW_ZOOM_IN = 32878;
inline constexpr unsigned ID_VIEW_ZOOM_OUT = 32879;
inline constexpr unsigned ID_VIEW_ZOOM_WINDOW = 32781;
inline constexpr unsigned ID_VIEW_ZOOM_ALL = 32783;
inline constexpr unsigned ID_VIEW_ZOOM_IN_OUT = 32861;
// Our own number, above the program's: Zoom Extents fits the view to the drawing's entities.
inline constexpr unsigned ID_VIEW_ZOOM_EXTENTS = 32900;

// "Drawing" soft key, "Draw" menu.
inline constexpr unsigned ID_DRAW_LINE = 32778;
inline constexpr unsigned ID_DRAW_ARC_CENTER_START_END = 32784;
inline constexpr unsigned ID_DRAW_ARC_3_POINTS = 32786;
inline constexpr unsigned ID_DRAW_CIRCLE_RADIUS = 32785;
inline constexpr unsigned ID_DRAW_CIRCLE_DIAMETER = 32788;
inline constexpr unsigned ID_DRAW_CIRCLE_3_POINTS = 32789;
inline constexpr unsigned ID_DRAW_ELLIPSE_CENTER_AXIS = 32833;
inline constexpr unsigned ID_DRAW_ELLIPSE_AXIS = 32832;
inline constexpr unsigned ID_DRAW_POLYLINE = 32838;
inline constexpr unsigned ID_DRAW_FREE_LINE = 32827;
inline constexpr unsigned ID_DRAW_SOLID = 32791;
inline constexpr unsigned ID_DRAW_TRACE = 32868;
inline constexpr unsigned ID_DRAW_TEXT = 32793;
inline constexpr unsigned ID_DRAW_INSERT = 32792;
inline constexpr unsigned ID_DRAW_CHAMFER = 32866;
inline constexpr unsigned ID_DRAW_RECTANGLE = 32867;
inline constexpr unsigned ID_DRAW_DONUT = 32881;

// "Drawing" soft key, "Modify" menu.
inline constexpr unsigned ID_MODIFY_MOVE = 32814;
inline constexpr unsigned ID_MODIFY_COPY = 32815;
inline constexpr unsigned ID_MODIFY_ROTATE = 32828;
inline constexpr unsigned ID_MODIFY_SCALE = 32829;
inline constexpr unsigned ID_MODIFY_MIRROR = 32876;
inline constexpr unsigned ID_MODIFY_BRING_TO_FRONT = 32836;
inline constexpr unsigned ID_MODIFY_SEND_TO_BACK = 32837;
inline constexpr unsigned ID_MODIFY_ERASE = 32790;
inline constexpr unsigned ID_MODIFY_MATCH_PROPERTIES = 32840;

// "Drawing" soft key, the settings items below the submenus.
inline constexpr unsigned ID_SETTINGS_LAYERS = 32824;
inline constexpr unsigned ID_SETTINGS_TEXT_STYLES = 32825;
inline constexpr unsigned ID_SETTINGS_LINE_STYLE = 32787;
inline constexpr unsigned ID_SETTINGS_DRAWING = 32794;
inline constexpr unsigned ID_SETTINGS_INSERTION_BASE = 32875;
inline constexpr unsigned ID_COMMAND_PALETTE = 32826;

// Point requests: prompt bar buttons, the "Stop" soft key and the "Options" menus.
inline constexpr unsigned ID_PROMPT_DIALOG = 32817;
inline constexpr unsigned ID_PROMPT_DEFAULT = 32818;
inline constexpr unsigned ID_PROMPT_STOP = 32819;
inline constexpr unsigned ID_SELECT_WINDOW = 32888;

// Named only among the commands kept out of the recent-command strip; no menu, button or
// handler carries it.
inline constexpr unsigned ID_UNASSIGNED_32877 = 32877;
