// The soft-key menu bars of the drawing window, the document list, the commands and dialogs.
#include "resources/menus.h"

#include <algorithm>

#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace {

constexpr MenuItem Command(std::u16string_view caption, unsigned command) {
    return {caption, command, {}};
}

constexpr MenuItem Submenu(std::u16string_view caption, std::span<const MenuItem> items) {
    return {caption, 0, items};
}

constexpr MenuItem kThisIs = Command(u"This is...", ID_HELP_THIS_IS);

constexpr MenuItem kZoom[] = {
    Command(u"In", ID_VIEW_ZOOM_IN),
    Command(u"Out", ID_VIEW_ZOOM_OUT),
    Command(u"Window", ID_VIEW_ZOOM_WINDOW),
    Command(u"All", ID_VIEW_ZOOM_ALL),
    Command(u"Extents", ID_VIEW_ZOOM_EXTENTS),
};

constexpr MenuItem kArc[] = {
    Command(u"Center, Start, End", ID_DRAW_ARC_CENTER_START_END),
    Command(u"3 points", ID_DRAW_ARC_3_POINTS),
};

constexpr MenuItem kCircle[] = {
    Command(u"Radius", ID_DRAW_CIRCLE_RADIUS),
    Command(u"Diameter", ID_DRAW_CIRCLE_DIAMETER),
    Command(u"3 points", ID_DRAW_CIRCLE_3_POINTS),
};

constexpr MenuItem kEllipse[] = {
    Command(u"Center, Axis, Start, End", ID_DRAW_ELLIPSE_CENTER_AXIS),
    Command(u"Axis, Start, End", ID_DRAW_ELLIPSE_AXIS),
};

constexpr MenuItem kDraw[] = {
    Command(u"Line", ID_DRAW_LINE),
    Submenu(u"Arc", kArc),
    Submenu(u"Circle", kCircle),
    Submenu(u"Ellipse", kEllipse),
    Command(u"Polyline", ID_DRAW_POLYLINE),
    Command(u"Free line", ID_DRAW_FREE_LINE),
    Command(u"Solid", ID_DRAW_SOLID),
    Command(u"Trace", ID_DRAW_TRACE),
    Command(u"Text", ID_DRAW_TEXT),
    Command(u"Insert", ID_DRAW_INSERT),
    Command(u"Chamfer", ID_DRAW_CHAMFER),
    Command(u"Rectangle", ID_DRAW_RECTANGLE),
    Command(u"Donut", ID_DRAW_DONUT),
};

constexpr MenuItem kModify[] = {
    Command(u"Move", ID_MODIFY_MOVE),
    Command(u"Copy", ID_MODIFY_COPY),
    Command(u"Rotate", ID_MODIFY_ROTATE),
    Command(u"Scale", ID_MODIFY_SCALE),
    Command(u"Mirror", ID_MODIFY_MIRROR),
    Command(u"Bring to Front", ID_MODIFY_BRING_TO_FRONT),
    Command(u"Send to Back", ID_MODIFY_SEND_TO_BACK),
    Command(u"Erase", ID_MODIFY_ERASE),
    Command(u"Match Properties", ID_MODIFY_MATCH_PROPERTIES),
};

constexpr MenuItem kDrawing[] = {
    Submenu(u"Zoom", kZoom),
    Submenu(u"Draw", kDraw),
    Submenu(u"Modify", kModify),
    Command(u"Layers…", ID_SETTINGS_LAYERS),
    Command(u"Text Styles…", ID_SETTINGS_TEXT_STYLES),
    Command(u"Line Type/Width/Color…", ID_SETTINGS_LINE_STYLE),
    Command(u"Drawing Settings…", ID_SETTINGS_DRAWING),
    Command(u"Insertion Base", ID_SETTINGS_INSERTION_BASE),
    Command(u"Command Palette…", ID_COMMAND_PALETTE),
};

constexpr MenuItem kDrawingMenu[] = {
    Command(u"New", ID_FILE_NEW),
    Command(u"Save Drawing", ID_FILE_SAVE),
    Command(u"Save Drawing As...", ID_FILE_SAVE_AS),
    Command(u"Save Drawing As Symbol...", ID_FILE_SAVE_AS_SYMBOL),
    Command(u"Help Contents", ID_HELP_CONTENTS),
    Command(u"Contact us...", ID_HELP_CONTACT_US),
    Command(u"About NorvoCAD...", ID_APP_ABOUT),
    Command(u"Exit", ID_APP_EXIT),
};

// The desktop menu bar's own menus, with the drawing window's "Menu" parted between them.
constexpr MenuItem kDesktopFile[] = {
    Command(u"New", ID_FILE_NEW),
    Command(u"Open...", ID_FILE_OPEN),
    Command(u"Save Drawing", ID_FILE_SAVE),
    Command(u"Save Drawing As...", ID_FILE_SAVE_AS),
    Command(u"Save Drawing As Symbol...", ID_FILE_SAVE_AS_SYMBOL),
    Command(u"Exit", ID_APP_EXIT),
};

constexpr MenuItem kDesktopHelp[] = {
    Command(u"Help Contents", ID_HELP_CONTENTS),
    Command(u"Contact us...", ID_HELP_CONTACT_US),
    Command(u"About NorvoCAD...", ID_APP_ABOUT),
};

constexpr MenuItem kSnap[] = {
    Command(u"Grid", ID_VIEW_GRID),
    Command(u"Grid Snap", ID_SNAP_GRID),
    Command(u"Object Snap", ID_SNAP_OBJECT),
    Command(u"Intersection Snap", ID_SNAP_INTERSECTION),
};

// The document list's menu.
constexpr MenuItem kDocumentListMenu[] = {
    Command(u"Send via E-mail", ID_FILE_SEND_MAIL),
    Command(u"Rename/Move", ID_FILE_RENAME_MOVE),
    Command(u"Edit Drawing Symbol...", ID_FILE_EDIT_SYMBOL),
    Command(u"Help Contents", ID_HELP_CONTENTS),
    Command(u"Contact us...", ID_HELP_CONTACT_US),
    Command(u"About NorvoCAD...", ID_APP_ABOUT),
    Command(u"Exit", ID_APP_EXIT),
};

constexpr MenuItem kPointRequestOptions[] = {Command(u"Dialog...", ID_PROMPT_DIALOG), kThisIs};
constexpr MenuItem kSelectionOptions[] = {Command(u"Window", ID_SELECT_WINDOW), kThisIs};
constexpr MenuItem kCoordinateDialogMenu[] = {Command(u"Enter", ID_OK), kThisIs};
constexpr MenuItem kDialogMenu[] = {Command(u"OK", ID_OK), kThisIs};
constexpr MenuItem kSaveSymbolMenu[] = {Command(u"Save", ID_OK), kThisIs};
constexpr MenuItem kOpenSymbolMenu[] = {Command(u"Open", ID_OK), kThisIs};

constexpr MenuItem kStop = Command(u"Stop", ID_PROMPT_STOP);
constexpr MenuItem kCancel = Command(u"Cancel", ID_CANCEL);

// Ascending by id, for the binary search.
constexpr SoftKeyBar kBars[] = {
    {IDR_MENUBAR_DRAWING, Submenu(u"Drawing", kDrawing), Submenu(u"Menu", kDrawingMenu)},
    {IDR_MENUBAR_DOCUMENT_LIST, Command(u"New", ID_FILE_NEW), Submenu(u"Menu", kDocumentListMenu)},
    {IDR_MENUBAR_COMMAND_PALETTE, Command(u"Back", ID_CANCEL),
     Command(u"That is...", ID_HELP_THIS_IS)},
    {IDR_MENUBAR_POINT_REQUEST, kStop, Submenu(u"Options", kPointRequestOptions)},
    {IDR_MENUBAR_COORDINATE_DIALOG, Command(u"On Screen", ID_ON_SCREEN),
     Submenu(u"Menu", kCoordinateDialogMenu)},
    {IDR_MENUBAR_SELECTION, kStop, Submenu(u"Options", kSelectionOptions)},
    {IDR_MENUBAR_DIALOG, kCancel, Submenu(u"Menu", kDialogMenu)},
    {IDR_MENUBAR_SAVE_SYMBOL, kCancel, Submenu(u"Menu", kSaveSymbolMenu)},
    {IDR_MENUBAR_OPEN_SYMBOL, kCancel, Submenu(u"Menu", kOpenSymbolMenu)},
};

}  // namespace

std::span<const SoftKeyBar> SoftKeyBars() {
    return kBars;
}

const SoftKeyBar* FindSoftKeyBar(unsigned id) {
    const auto* found =
        std::lower_bound(std::begin(kBars), std::end(kBars), id,
                         [](const SoftKeyBar& b, unsigned key) { return b.id < key; });
    return found != std::end(kBars) && found->id == id ? found : nullptr;
}

std::vector<MenuItem> DesktopMenuBar(const SoftKeyBar& bar) {
    switch (bar.id) {
        case IDR_MENUBAR_DRAWING:
            return {Submenu(u"File", kDesktopFile), bar.left, Submenu(u"Snap", kSnap),
                    Submenu(u"Help", kDesktopHelp)};
        case IDR_MENUBAR_POINT_REQUEST:
        case IDR_MENUBAR_SELECTION:
            return {bar.left, bar.right, Submenu(u"Snap", kSnap)};
        default:
            return {bar.left, bar.right};
    }
}
