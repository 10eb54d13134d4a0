// Numbers of the menu bars, accelerators, toolbars, bitmaps, icons and dialog templates.
// Resources of different kinds share numbers (menu bar 169 and toolbar 169 are unrelated).
#pragma once

// Soft-key menu bars.
inline constexpr unsigned IDR_MENUBAR_DRAWING = 128;            // "Drawing" | "Menu", idle
inline constexpr unsigned IDR_MENUBAR_DOCUMENT_LIST = 169;      // the platform's document list
inline constexpr unsigned IDR_MENUBAR_COMMAND_PALETTE = 240;    // "Back" | "That is..."
inline constexpr unsigned IDR_MENUBAR_POINT_REQUEST = 246;      // "Stop" | "Options"
inline constexpr unsigned IDR_MENUBAR_COORDINATE_DIALOG = 247;  // "On Screen" | "Menu"
inline constexpr unsigned IDR_MENUBAR_SELECTION = 248;          // "Stop" | "Options" with "Window"
inline constexpr unsigned IDR_MENUBAR_DIALOG = 249;             // "Cancel" | "Menu"
inline constexpr unsigned IDR_MENUBAR_SAVE_SYMBOL = 250;        // "Cancel" | "Menu" with "Save"
inline constexpr unsigned IDR_MENUBAR_OPEN_SYMBOL = 251;        // "Cancel" | "Menu" with "Open"

// Accelerator table of the main window.
inline constexpr unsigned IDR_ACCELERATORS = 128;

// Toolbars, each in a low- and a high-resolution form.
inline constexpr unsigned IDR_TOOLBAR_MAIN = 130;
inline constexpr unsigned IDR_TOOLBAR_MAIN_HIRES = 169;
inline constexpr unsigned IDR_TOOLBAR_PROMPT = 168;
inline constexpr unsigned IDR_TOOLBAR_PROMPT_HIRES = 170;

// Bitmaps of the view and the main window.
inline constexpr unsigned IDB_SELECTION_PATTERN = 189;  // 8 x 8 monochrome fill of selected areas
inline constexpr unsigned IDB_BUSY = 242;               // 64 x 64, shown while a paint renders
inline constexpr unsigned IDB_RECENT_COMMANDS = 166;
inline constexpr unsigned IDB_RECENT_COMMANDS_HIRES = 190;
inline constexpr unsigned IDB_ABOUT = 229;
inline constexpr unsigned IDB_ABOUT_HIRES = 262;
inline constexpr unsigned IDB_COLOUR_PALETTE = 179;
inline constexpr unsigned IDB_COLOUR_PALETTE_HIRES = 194;

// Bitmaps of the command palette: all cells in their enabled and disabled looks, and the
// focus frame, which both layouts share.
inline constexpr unsigned IDB_PALETTE_LANDSCAPE = 236;
inline constexpr unsigned IDB_PALETTE_LANDSCAPE_HIRES = 234;
inline constexpr unsigned IDB_PALETTE_PORTRAIT = 185;
inline constexpr unsigned IDB_PALETTE_PORTRAIT_HIRES = 191;
inline constexpr unsigned IDB_PALETTE_LANDSCAPE_DISABLED = 237;
inline constexpr unsigned IDB_PALETTE_LANDSCAPE_DISABLED_HIRES = 239;
inline constexpr unsigned IDB_PALETTE_PORTRAIT_DISABLED = 193;
inline constexpr unsigned IDB_PALETTE_PORTRAIT_DISABLED_HIRES = 192;
inline constexpr unsigned IDB_PALETTE_FOCUS = 243;
inline constexpr unsigned IDB_PALETTE_FOCUS_HIRES = 244;

// Icons of the layer list cells.
inline constexpr unsigned IDI_LAYER_OFF = 182;
inline constexpr unsigned IDI_LAYER_ON = 188;
inline constexpr unsigned IDI_LAYER_LOCKED = 184;
inline constexpr unsigned IDI_LAYER_UNLOCKED = 187;
inline constexpr unsigned IDI_LAYER_CURRENT = 186;
inline constexpr unsigned IDI_LAYER_NOT_CURRENT = 189;
inline constexpr unsigned IDI_LAYER_DELETE = 228;

// Icons of the symbol list; the second is loaded with the first but no item shows it.
inline constexpr unsigned IDI_SYMBOL = 265;
inline constexpr unsigned IDI_SYMBOL_SECOND = 266;

// Check mark of a checked command palette cell, 32 x 32.
inline constexpr unsigned IDI_PALETTE_CHECK = 233;
inline constexpr unsigned IDI_PALETTE_CHECK_HIRES = 232;

// Dialog templates.
inline constexpr unsigned IDD_ABOUT = 100;
inline constexpr unsigned IDD_LINE_STYLE = 137;
inline constexpr unsigned IDD_DEFINE_TEXT = 160;
inline constexpr unsigned IDD_DRAWING_SETTINGS = 161;
inline constexpr unsigned IDD_COORDINATE = 163;
inline constexpr unsigned IDD_LAYERS = 164;
inline constexpr unsigned IDD_TEXT_STYLES = 165;
inline constexpr unsigned IDD_POLYLINE_OPTIONS = 195;
inline constexpr unsigned IDD_SELECT_BLOCK = 196;
inline constexpr unsigned IDD_COMMAND_PALETTE = 230;
inline constexpr unsigned IDD_RECTANGLE_OPTIONS = 232;
inline constexpr unsigned IDD_CHAMFER_OPTIONS = 233;
inline constexpr unsigned IDD_BITMAP_OPTIONS = 234;
inline constexpr unsigned IDD_DONUT_OPTIONS = 235;
inline constexpr unsigned IDD_SYMBOL = 236;
inline constexpr unsigned IDD_PRINT_OPTIONS = 310;  // page options of PDF and SVG export

// Controls of the coordinate dialog (template 163).
inline constexpr unsigned IDC_COORD_PROMPT = 1058;
inline constexpr unsigned IDC_COORD_SPECIFY_ON_SCREEN = 1059;
inline constexpr unsigned IDC_COORD_POLAR = 1060;
inline constexpr unsigned IDC_COORD_FIRST_VALUE = 1061;
inline constexpr unsigned IDC_COORD_SECOND_VALUE = 1062;
inline constexpr unsigned IDC_COORD_FIRST_LABEL = 1063;
inline constexpr unsigned IDC_COORD_SECOND_LABEL = 1064;
inline constexpr unsigned IDC_COORD_RELATIVE = 1066;
// The invisible rectangle where a command's options panel goes.
inline constexpr unsigned IDC_COORD_PANEL_PLACE = 1092;

// Controls of the polyline options panel (template 195).
inline constexpr unsigned IDC_POLYLINE_START_WIDTH = 1093;
inline constexpr unsigned IDC_POLYLINE_END_WIDTH = 1094;
inline constexpr unsigned IDC_POLYLINE_LINE = 1095;
inline constexpr unsigned IDC_POLYLINE_TANGENT_ARC = 1097;
inline constexpr unsigned IDC_POLYLINE_CENTER_ARC = 1098;
inline constexpr unsigned IDC_POLYLINE_CLOSE = 1099;

// Controls of the chamfer options dialog (template 233); its caption is 1058 as in the
// coordinate dialog.
inline constexpr unsigned IDC_CHAMFER_CAPTION = 1058;
inline constexpr unsigned IDC_CHAMFER_FIRST = 1122;
inline constexpr unsigned IDC_CHAMFER_SECOND = 1123;
inline constexpr unsigned IDC_CHAMFER_POLYLINE = 1124;
inline constexpr unsigned IDC_CHAMFER_TRIM = 1125;

// Controls of the Define Text dialog (template 160).
inline constexpr unsigned IDC_TEXT_TEXT = 1047;
inline constexpr unsigned IDC_TEXT_STYLE = 1083;
inline constexpr unsigned IDC_TEXT_HEIGHT = 1084;
inline constexpr unsigned IDC_TEXT_ROTATION = 1085;
inline constexpr unsigned IDC_TEXT_OBLIQUE = 1087;
inline constexpr unsigned IDC_TEXT_WIDTH_FACTOR = 1091;

// Controls of the line style dialog (template 137).
inline constexpr unsigned IDC_STYLE_PALETTE = 1067;
inline constexpr unsigned IDC_STYLE_LINEWEIGHT = 1069;
inline constexpr unsigned IDC_STYLE_LINETYPE = 1070;
inline constexpr unsigned IDC_STYLE_SCALE = 1071;
inline constexpr unsigned IDC_STYLE_BY_LAYER = 1081;
inline constexpr unsigned IDC_STYLE_BY_BLOCK = 1082;
inline constexpr unsigned IDC_STYLE_COLOUR = 1100;
inline constexpr unsigned IDC_STYLE_SCALE_LABEL = 1107;
// Controls of the Select Drawing Block dialog (template 196).
inline constexpr unsigned IDC_BLOCK_BROWSE = 1101;
inline constexpr unsigned IDC_BLOCK_NAME = 1102;
inline constexpr unsigned IDC_BLOCK_ROTATION_GIVEN = 1131;
inline constexpr unsigned IDC_BLOCK_ROTATION = 1132;
inline constexpr unsigned IDC_BLOCK_SCALE_GIVEN = 1133;
inline constexpr unsigned IDC_BLOCK_SCALE_X = 1134;
inline constexpr unsigned IDC_BLOCK_SCALE_Y = 1135;

// Controls of the layer dialog (template 164).
inline constexpr unsigned IDC_LAYER_NAME = 1072;
inline constexpr unsigned IDC_LAYER_NEW = 1074;
inline constexpr unsigned IDC_LAYER_RENAME = 1075;
inline constexpr unsigned IDC_LAYER_LIST = 1110;

// Controls of the bitmap options dialog (template 234).
inline constexpr unsigned IDC_BITMAP_WIDTH = 1116;
inline constexpr unsigned IDC_BITMAP_HEIGHT = 1135;
inline constexpr unsigned IDC_BITMAP_BLACK = 1136;
inline constexpr unsigned IDC_BITMAP_WHITE = 1137;

// Controls of the rectangle options panel (template 232).
inline constexpr unsigned IDC_RECT_FIRST_DISTANCE = 1112;
inline constexpr unsigned IDC_RECT_SECOND_DISTANCE = 1113;
inline constexpr unsigned IDC_RECT_FIRST_DISTANCE_LABEL = 1114;
inline constexpr unsigned IDC_RECT_SECOND_DISTANCE_LABEL = 1115;
inline constexpr unsigned IDC_RECT_LINE_WIDTH = 1116;
inline constexpr unsigned IDC_RECT_SIMPLE = 1117;
inline constexpr unsigned IDC_RECT_CHAMFER = 1118;
inline constexpr unsigned IDC_RECT_FILLET = 1119;
inline constexpr unsigned IDC_RECT_RADIUS_LABEL = 1120;
inline constexpr unsigned IDC_RECT_RADIUS = 1121;

// Controls of the donut options dialog (template 235).
inline constexpr unsigned IDC_DONUT_INSIDE = 1140;
inline constexpr unsigned IDC_DONUT_OUTSIDE = 1141;
// Controls of the symbol dialog (template 236); Delete and Rename keep the platform's 5 and 3.
inline constexpr unsigned IDC_SYMBOL_RENAME = 3;
inline constexpr unsigned IDC_SYMBOL_DELETE = 5;
inline constexpr unsigned IDC_SYMBOL_CATALOGUE = 1101;
inline constexpr unsigned IDC_SYMBOL_LIST = 1142;
inline constexpr unsigned IDC_SYMBOL_NAME = 1144;
inline constexpr unsigned IDC_SYMBOL_LIBRARIES = 1145;
inline constexpr unsigned IDC_SYMBOL_PREVIEW = 1146;

// Controls of the drawing settings dialog (template 161).
inline constexpr unsigned IDC_SETTINGS_LOWER_LEFT_X = 1048;
inline constexpr unsigned IDC_SETTINGS_LOWER_LEFT_Y = 1049;
inline constexpr unsigned IDC_SETTINGS_UPPER_RIGHT_X = 1050;
inline constexpr unsigned IDC_SETTINGS_UPPER_RIGHT_Y = 1051;
inline constexpr unsigned IDC_SETTINGS_GRID_STEP = 1052;
inline constexpr unsigned IDC_SETTINGS_SNAP_STEP = 1053;
inline constexpr unsigned IDC_SETTINGS_GRID_ON = 1054;
inline constexpr unsigned IDC_SETTINGS_SNAP_ON = 1055;
inline constexpr unsigned IDC_SETTINGS_OBJECT_SNAP = 1056;
inline constexpr unsigned IDC_SETTINGS_BASE_X = 1057;
inline constexpr unsigned IDC_SETTINGS_BASE_Y = 1058;
inline constexpr unsigned IDC_SETTINGS_WHITE_BACKGROUND = 1138;
// The desktop's undo limits, which the handheld's template has not.
inline constexpr unsigned IDC_SETTINGS_UNDO_LEVELS = 1160;
inline constexpr unsigned IDC_SETTINGS_UNDO_MEGABYTES = 1161;

// Controls of the text style dialog (template 165).
inline constexpr unsigned IDC_STYLE_HEIGHT = 1084;
inline constexpr unsigned IDC_STYLE_NAME = 1086;
inline constexpr unsigned IDC_STYLE_NEW = 1088;
inline constexpr unsigned IDC_STYLE_FONT = 1089;
inline constexpr unsigned IDC_STYLE_APPLY = 1090;
inline constexpr unsigned IDC_STYLE_WIDTH_FACTOR = 1091;
inline constexpr unsigned IDC_STYLE_OBLIQUE = 1104;
inline constexpr unsigned IDC_STYLE_BACKWARDS = 1105;
inline constexpr unsigned IDC_STYLE_UPSIDE_DOWN = 1106;

// The keypad of every keypad dialog: fifteen buttons from this id on.
inline constexpr unsigned IDC_KEYPAD_FIRST = 1900;
