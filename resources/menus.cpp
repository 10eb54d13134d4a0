// The soft-key menu bars of the drawing window, the document list, the commands and dialogs.
#include "resources/menus.h"

#include "platform/sorted_table.h"
#include "resources/command_ids.h"
#include "resources/command_table_rows.h"
#include "resources/resource_ids.h"

namespace {

// An item with the command table's caption of the command.
constexpr MenuItem Command(unsigned command) {
    // The caption is looked up in the command rows while compiling, because the tables built from
    // it are constexpr. The empty item list is what marks the entry as a command and not a
    // submenu.
    return {command_rows::MenuCaptionOf(command), command, {}};
}

// An item whose bar gives the command words of its own: "Save" for OK in the symbol dialog.
constexpr MenuItem Command(std::u16string_view caption, unsigned command) {
    return {caption, command, {}};
}

// Keeps only a view of the items, so they must be an array that outlives the entry. The
// namespace-level constexpr arrays here do, but a local array would leave the span dangling.
constexpr MenuItem Submenu(std::u16string_view caption, std::span<const MenuItem> items) {
    return {caption, 0, items};
}

constexpr MenuItem kThisIs = Command(ID_HELP_THIS_IS);

constexpr MenuItem kZoom[] = {
    Command(ID_VIEW_ZOOM_IN),  Command(ID_VIEW_ZOOM_OUT),     Command(ID_VIEW_ZOOM_WINDOW),
    Command(ID_VIEW_ZOOM_ALL), Command(ID_VIEW_ZOOM_EXTENTS),
};

constexpr MenuItem kArc[] = {
    Command(ID_DRAW_ARC_CENTER_START_END),
    Command(ID_DRAW_ARC_3_POINTS),
};

constexpr MenuItem kCircle[] = {
    Command(ID_DRAW_CIRCLE_RADIUS),
    Command(ID_DRAW_CIRCLE_DIAMETER),
    Command(ID_DRAW_CIRCLE_3_POINTS),
};

constexpr MenuItem kEllipse[] = {
    Command(ID_DRAW_ELLIPSE_CENTER_AXIS),
    Command(ID_DRAW_ELLIPSE_AXIS),
};

// The nested arrays have to be defined above the menu that lists them. The deepest path is three
// menus: "Drawing", then "Draw", then for example "Arc" with its two commands.
constexpr MenuItem kDraw[] = {
    Command(ID_DRAW_LINE),         Submenu(u"Arc", kArc),     Submenu(u"Circle", kCircle),
    Submenu(u"Ellipse", kEllipse), Command(ID_DRAW_POLYLINE), Command(ID_DRAW_FREE_LINE),
    Command(ID_DRAW_SOLID),        Command(ID_DRAW_TRACE),    Command(ID_DRAW_TEXT),
    Command(ID_DRAW_INSERT),       Command(ID_DRAW_CHAMFER),  Command(ID_DRAW_RECTANGLE),
    Command(ID_DRAW_DONUT),
};

constexpr MenuItem kModify[] = {
    Command(ID_MODIFY_MOVE),         Command(ID_MODIFY_COPY),   Command(ID_MODIFY_ROTATE),
    Command(ID_MODIFY_SCALE),        Command(ID_MODIFY_MIRROR), Command(ID_MODIFY_BRING_TO_FRONT),
    Command(ID_MODIFY_SEND_TO_BACK), Command(ID_MODIFY_ERASE),  Command(ID_MODIFY_MATCH_PROPERTIES),
};

constexpr MenuItem kDrawing[] = {
    Submenu(u"Zoom", kZoom),          Submenu(u"Draw", kDraw),
    Submenu(u"Modify", kModify),      Command(ID_SETTINGS_LAYERS),
    Command(ID_SETTINGS_TEXT_STYLES), Command(ID_SETTINGS_LINE_STYLE),
    Command(ID_SETTINGS_DRAWING),     Command(ID_SETTINGS_INSERTION_BASE),
    Command(ID_COMMAND_PALETTE),
};

// Shown only through the soft-key bar. DesktopMenuBar replaces it with kDesktopFile and
// kDesktopHelp, so a command added here reaches the desktop only when it is added to one of those
// too. Today the ten commands here plus ID_FILE_OPEN make up the eight and three there.
constexpr MenuItem kDrawingMenu[] = {
    Command(ID_FILE_NEW),      Command(ID_FILE_SAVE),
    Command(ID_FILE_SAVE_AS),  Command(ID_FILE_SAVE_AS_SYMBOL),
    Command(ID_FILE_PRINT),    Command(ID_FILE_EXPORT_PAGE),
    Command(ID_HELP_CONTENTS), Command(ID_HELP_CONTACT_US),
    Command(ID_APP_ABOUT),     Command(ID_APP_EXIT),
};

// The desktop menu bar's own menus, with the drawing window's "Menu" parted between them.
constexpr MenuItem kDesktopFile[] = {
    Command(ID_FILE_NEW),     Command(ID_FILE_OPEN),           Command(ID_FILE_SAVE),
    Command(ID_FILE_SAVE_AS), Command(ID_FILE_SAVE_AS_SYMBOL), Command(ID_FILE_PRINT),
    Command(ID_FILE_EXPORT_PAGE), Command(ID_APP_EXIT),
};

constexpr MenuItem kDesktopHelp[] = {
    Command(ID_HELP_CONTENTS),
    Command(ID_HELP_CONTACT_US),
    Command(ID_APP_ABOUT),
};

// No row of kBars refers to this menu; it is reached only through DesktopMenuBar.
constexpr MenuItem kSnap[] = {
    Command(ID_VIEW_GRID),
    Command(ID_SNAP_GRID),
    Command(ID_SNAP_OBJECT),
    Command(ID_SNAP_INTERSECTION),
};

// The document list's menu.
constexpr MenuItem kDocumentListMenu[] = {
    Command(ID_FILE_SEND_MAIL), Command(ID_FILE_RENAME_MOVE), Command(ID_FILE_EDIT_SYMBOL),
    Command(ID_HELP_CONTENTS),  Command(ID_HELP_CONTACT_US),  Command(ID_APP_ABOUT),
    Command(ID_APP_EXIT),
};

constexpr MenuItem kPointRequestOptions[] = {Command(ID_PROMPT_DIALOG), kThisIs};
constexpr MenuItem kSelectionOptions[] = {Command(ID_SELECT_WINDOW), kThisIs};
// This menu and the next three all send ID_OK and differ only in its caption, so a handler cannot
// tell them apart by the command.
constexpr MenuItem kCoordinateDialogMenu[] = {Command(u"Enter", ID_OK), kThisIs};
constexpr MenuItem kDialogMenu[] = {Command(ID_OK), kThisIs};
constexpr MenuItem kSaveSymbolMenu[] = {Command(u"Save", ID_OK), kThisIs};
constexpr MenuItem kOpenSymbolMenu[] = {Command(u"Open", ID_OK), kThisIs};

constexpr MenuItem kStop = Command(ID_PROMPT_STOP);
constexpr MenuItem kCancel = Command(ID_CANCEL);

// Ascending by id, for the binary search.
constexpr SoftKeyBar kBars[] = {
    {IDR_MENUBAR_DRAWING, Submenu(u"Drawing", kDrawing), Submenu(u"Menu", kDrawingMenu)},
    {IDR_MENUBAR_DOCUMENT_LIST, Command(ID_FILE_NEW), Submenu(u"Menu", kDocumentListMenu)},
    {IDR_MENUBAR_COMMAND_PALETTE, Command(u"Back", ID_CANCEL),
     Command(u"That is...", ID_HELP_THIS_IS)},
    {IDR_MENUBAR_POINT_REQUEST, kStop, Submenu(u"Options", kPointRequestOptions)},
    {IDR_MENUBAR_COORDINATE_DIALOG, Command(ID_ON_SCREEN), Submenu(u"Menu", kCoordinateDialogMenu)},
    {IDR_MENUBAR_SELECTION, kStop, Submenu(u"Options", kSelectionOptions)},
    {IDR_MENUBAR_DIALOG, kCancel, Submenu(u"Menu", kDialogMenu)},
    {IDR_MENUBAR_SAVE_SYMBOL, kCancel, Submenu(u"Menu", kSaveSymbolMenu)},
    {IDR_MENUBAR_OPEN_SYMBOL, kCancel, Submenu(u"Menu", kOpenSymbolMenu)},
};

}  // namespace

std::span<const SoftKeyBar> SoftKeyBars() {
    // The span views a static array, so it and pointers to its rows stay valid for the whole run.
    return kBars;
}

const SoftKeyBar* FindSoftKeyBar(unsigned id) {
    // Depends on the row order of kBars: a row out of place could be missed although it is there.
    // Id 246 finds the point request bar, while 245 lies between 240 and 246 and gives null.
    return FindSorted(SoftKeyBars(), id, &SoftKeyBar::id);
}

// Copies the entries but not their captions or submenu items, which remain views of the static
// arrays.
std::vector<MenuItem> DesktopMenuBar(const SoftKeyBar& bar) {
    switch (bar.id) {
        case IDR_MENUBAR_DRAWING:
            // The right key is left out on purpose, since its commands come back under "File" and
            // "Help"; adding it would show them twice.
            return {Submenu(u"File", kDesktopFile), bar.left, Submenu(u"Snap", kSnap),
                    Submenu(u"Help", kDesktopHelp)};
        case IDR_MENUBAR_POINT_REQUEST:
        case IDR_MENUBAR_SELECTION:
            return {bar.left, bar.right, Submenu(u"Snap", kSnap)};
        default:
            // The coordinate dialog's bar (247) also lands here and so gets no "Snap". A top-level
            // entry need not be a submenu: bar 169 yields the plain command ID_FILE_NEW followed
            // by "Menu".
            return {bar.left, bar.right};
    }
}
