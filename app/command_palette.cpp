// The command palette's grid and dialog, and the run that lays it out for the screen, sets
// its cells' states from the menus' rules and the switches, and shows it again when the screen
// turns.
#include "app/command_palette.h"

#include <algorithm>

#include "app/help.h"
#include "platform/timers.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// clang-format off
constexpr unsigned kLandscape[] = {
    ID_FILE_NEW, ID_FILE_SAVE_AS, ID_VIEW_GRID, ID_SNAP_GRID, ID_SNAP_INTERSECTION, ID_SNAP_OBJECT, ID_DRAW_LINE, ID_DRAW_SOLID,
    ID_DRAW_POLYLINE, ID_DRAW_CIRCLE_RADIUS, ID_DRAW_CIRCLE_DIAMETER, ID_DRAW_CIRCLE_3_POINTS, ID_DRAW_TEXT, ID_DRAW_ARC_3_POINTS, ID_DRAW_ARC_CENTER_START_END, ID_DRAW_ELLIPSE_CENTER_AXIS,
    ID_DRAW_ELLIPSE_AXIS, ID_DRAW_FREE_LINE, ID_DRAW_TRACE, ID_DRAW_RECTANGLE, ID_DRAW_CHAMFER, ID_DRAW_INSERT, ID_MODIFY_COPY, ID_MODIFY_MIRROR,
    ID_MODIFY_MOVE, ID_MODIFY_ROTATE, ID_MODIFY_SCALE, ID_MODIFY_BRING_TO_FRONT, ID_MODIFY_SEND_TO_BACK, ID_MODIFY_MATCH_PROPERTIES, ID_DRAW_DONUT, ID_MODIFY_ERASE,
    ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_WINDOW, ID_VIEW_ZOOM_IN_OUT, ID_SETTINGS_LAYERS, ID_SETTINGS_TEXT_STYLES, ID_SETTINGS_LINE_STYLE, ID_SETTINGS_DRAWING, ID_SETTINGS_INSERTION_BASE,
};
// The portrait table holds the same 40 commands as the landscape one in another order. Its grid
// has 42 cells, so two are left over: the zeros at columns 0 and 1 of the sixth row, which can be
// neither focused nor chosen. A command added to one table has to go into the other too, or it
// vanishes when the screen turns.
constexpr unsigned kPortrait[] = {
    ID_FILE_NEW, ID_FILE_SAVE_AS, ID_VIEW_GRID, ID_SNAP_GRID, ID_SNAP_INTERSECTION, ID_SNAP_OBJECT,
    ID_DRAW_LINE, ID_DRAW_SOLID, ID_DRAW_POLYLINE, ID_DRAW_CIRCLE_RADIUS, ID_DRAW_CIRCLE_DIAMETER, ID_DRAW_CIRCLE_3_POINTS,
    ID_DRAW_TEXT, ID_DRAW_ARC_3_POINTS, ID_DRAW_ARC_CENTER_START_END, ID_DRAW_ELLIPSE_CENTER_AXIS, ID_DRAW_ELLIPSE_AXIS, ID_DRAW_FREE_LINE,
    ID_DRAW_TRACE, ID_DRAW_RECTANGLE, ID_DRAW_CHAMFER, ID_DRAW_INSERT, ID_MODIFY_COPY, ID_MODIFY_MIRROR,
    ID_MODIFY_MOVE, ID_MODIFY_ROTATE, ID_MODIFY_SCALE, ID_MODIFY_BRING_TO_FRONT, ID_MODIFY_SEND_TO_BACK, ID_MODIFY_ERASE,
    0, 0, ID_SETTINGS_LAYERS, ID_MODIFY_MATCH_PROPERTIES, ID_DRAW_DONUT, ID_SETTINGS_INSERTION_BASE,
    ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_WINDOW, ID_VIEW_ZOOM_IN_OUT, ID_SETTINGS_TEXT_STYLES, ID_SETTINGS_LINE_STYLE, ID_SETTINGS_DRAWING,
};
// clang-format on

constexpr CPaletteLayout kLandscapeLayout{8, 5, kLandscape};
constexpr CPaletteLayout kPortraitLayout{6, 7, kPortrait};
// Load pads a short table with empty cells and cuts a long one without complaint, so a wrong count
// has to be caught here.
static_assert(std::size(kLandscape) == 8 * 5 && std::size(kPortrait) == 6 * 7);

// The switches whose cells carry the check mark.
constexpr unsigned kSwitches[] = {ID_VIEW_GRID, ID_SNAP_GRID, ID_SNAP_OBJECT, ID_SNAP_INTERSECTION};

}  // namespace

// The layouts and the arrays their spans point at are constants of static storage, so the
// reference stays valid for the whole run.
const CPaletteLayout& PaletteLayout(PaletteOrientation orientation) {
    return orientation == PaletteOrientation::landscape ? kLandscapeLayout : kPortraitLayout;
}

CPaletteCellSize PaletteCellSize(bool highResolution) {
    return highResolution ? CPaletteCellSize{80, 76} : CPaletteCellSize{40, 38};
}

int PalettePressCorner(bool highResolution) {
    return highResolution ? 20 : 10;
}

// Both directions share one scale, which keeps the cell's proportions. With 40 x 38 cells and the
// portrait layout the grid measures 240 x 266: a window of 800 x 600 gives 800 / 240 = 3 across
// and 600 / 266 = 2 down, so the scale is 2 and cells become 80 x 76. A window smaller than the
// grid gives 0, raised to 1, and the grid then reaches past the window.
CPaletteCellSize FittedPaletteCellSize(CPaletteCellSize base, const CPaletteLayout& layout,
                                       int width, int height) {
    // An empty base size would divide by zero below.
    if (base.width <= 0 || base.height <= 0) return base;
    const int across = width / (base.width * layout.columns);
    const int down = height / (base.height * layout.rows);
    const int scale = std::max(1, std::min(across, down));
    return {base.width * scale, base.height * scale};
}

// ---- the grid ----

CCommandPaletteGrid::CCommandPaletteGrid(ITimers& timers)
    : m_timers(timers), m_hint(LoadString(IDS_PALETTE_HINT)) {}

CCommandPaletteGrid::~CCommandPaletteGrid() {
    StopBubble();
}

// A press and its bubble belong to the old layout and are dropped first. The focus is kept by
// position, not by command: (2, 1) is the circle by diameter in landscape but the polyline in
// portrait. A focus at (0, 6) in portrait has no row in landscape and goes back to (0, 0).
void CCommandPaletteGrid::Load(const CPaletteLayout& layout, CPaletteCellSize cellSize) {
    StopBubble();
    m_pressed.reset();
    m_columns = layout.columns;
    m_rows = layout.rows;
    m_cellSize = cellSize;
    m_commands.assign(layout.commands.begin(), layout.commands.end());
    // Makes the table exactly columns x rows long, so that every index IndexOf accepts exists in
    // it and in the two state vectors sized from it.
    m_commands.resize(static_cast<size_t>(CellCount()), 0);
    m_enabled.assign(m_commands.size(), true);
    m_checked.assign(m_commands.size(), false);
    m_scrollX = m_scrollY = 0;
    if (m_focus.column >= m_columns || m_focus.row >= m_rows) m_focus = {};
    m_hint = LoadString(IDS_PALETTE_HINT);
    Changed();
}

// Sets every cell that holds the command. The change handler is called even when no cell matched.
// Load resets these states, so they must be set after it.
void CCommandPaletteGrid::SetEnabled(unsigned command, bool enabled) {
    for (size_t i = 0; i < m_commands.size(); ++i) {
        if (m_commands[i] == command) m_enabled[i] = enabled;
    }
    Changed();
}

void CCommandPaletteGrid::SetChecked(unsigned command, bool checked) {
    for (size_t i = 0; i < m_commands.size(); ++i) {
        if (m_commands[i] == command) m_checked[i] = checked;
    }
    Changed();
}

// Moves only the hit testing of CellAt; unlike the setters above it does not call the change
// handler.
void CCommandPaletteGrid::SetScrollOffset(int x, int y) {
    m_scrollX = x;
    m_scrollY = y;
}

// Cells are numbered row by row: (3, 2) in the landscape layout is 2 * 8 + 3 = 19. The result is
// -1 outside the grid, which callers test before indexing.
int CCommandPaletteGrid::IndexOf(CPaletteCell cell) const {
    if (cell.column < 0 || cell.row < 0 || cell.column >= m_columns || cell.row >= m_rows)
        return -1;
    return cell.row * m_columns + cell.column;
}

// The reverse of IndexOf: 19 in eight columns is (19 % 8, 19 / 8) = (3, 2). It needs at least one
// column.
CPaletteCell CCommandPaletteGrid::CellOf(int index) const {
    return {index % m_columns, index / m_columns};
}

unsigned CCommandPaletteGrid::CommandAt(CPaletteCell cell) const {
    const int index = IndexOf(cell);
    return index < 0 ? 0 : m_commands[static_cast<size_t>(index)];
}

bool CCommandPaletteGrid::IsEnabled(CPaletteCell cell) const {
    const int index = IndexOf(cell);
    // Load marks empty cells enabled like the others, so the test for command 0 is what keeps them
    // from being chosen.
    return index >= 0 && m_commands[static_cast<size_t>(index)] != 0 &&
           m_enabled[static_cast<size_t>(index)];
}

bool CCommandPaletteGrid::IsChecked(CPaletteCell cell) const {
    const int index = IndexOf(cell);
    return index >= 0 && m_checked[static_cast<size_t>(index)];
}

std::optional<CPaletteCell> CCommandPaletteGrid::CellAt(int x, int y) const {
    if (m_cellSize.width <= 0 || m_cellSize.height <= 0) return std::nullopt;
    // Pixels left of or above the grid, and those past its last column or row, are in no cell:
    // dividing them would name cells (or table entries) that do not exist.
    const int64_t gridX = int64_t{x} + m_scrollX;
    // The sum is taken in 64 bits because a pixel plus the scroll offset could overflow an int.
    const int64_t gridY = int64_t{y} + m_scrollY;
    // Must come before the division, which rounds toward zero: -5 / 40 is 0 and would pass for the
    // first column.
    if (gridX < 0 || gridY < 0) return std::nullopt;
    const int64_t column = gridX / m_cellSize.width;
    const int64_t row = gridY / m_cellSize.height;
    if (column >= m_columns || row >= m_rows) return std::nullopt;
    return CPaletteCell{static_cast<int>(column), static_cast<int>(row)};
}

void CCommandPaletteGrid::MoveFocus(PaletteKey direction) {
    const int count = CellCount();
    if (count == 0) return;
    // Left and Right walk row by row, Up and Down column by column; both wrap round the grid.
    const bool vertical = direction == PaletteKey::up || direction == PaletteKey::down;
    const int step = direction == PaletteKey::left || direction == PaletteKey::up ? -1 : 1;
    // Numbers the cells along the walk, and cellAt turns such a number back into a cell. Going
    // down, a column's cells are neighbours: in portrait (0, 4) is 4 and (1, 0) is 7.
    auto order = [&](CPaletteCell cell) {
        return vertical ? cell.column * m_rows + cell.row : cell.row * m_columns + cell.column;
    };
    auto cellAt = [&](int position) {
        return vertical ? CPaletteCell{position / m_rows, position % m_rows} : CellOf(position);
    };
    int position = order(m_focus);
    // Tries each other cell once at most. Down from (0, 4) in portrait meets the empty (0, 5) and,
    // if it is enabled, stops at (0, 6). When nothing else can be chosen the focus stays and no
    // change is announced.
    for (int i = 1; i < count; ++i) {
        // The remainder of a negative number is negative, so count is added: left from 0 in 42
        // cells gives -1, then 41, the last cell.
        position = ((position + step) % count + count) % count;
        if (IsEnabled(cellAt(position))) {
            m_focus = cellAt(position);
            Changed();
            return;
        }
    }
}

// Stopping the old bubble first lets a second press without a release start its delay afresh. A
// press off the enabled cells leaves the focus where it was.
void CCommandPaletteGrid::Press(int x, int y) {
    StopBubble();
    const std::optional<CPaletteCell> cell = CellAt(x, y);
    if (!cell || !IsEnabled(*cell)) {
        m_pressed.reset();
        m_hint = LoadString(IDS_PALETTE_HINT);
        Changed();
        return;
    }
    m_pressed = cell;
    m_focus = *cell;
    const CommandRecord* record = FindCommand(CommandAt(*cell));
    m_hint = record ? std::u16string(CommandStatusText(*record)) : std::u16string();
    m_timerRunning = true;
    // The callback holds this grid's address, so the timer must not outlive the grid; the
    // destructor stops it through StopBubble.
    m_timers.SetTimer(kHintTimer, kHintDelayMilliseconds, [this] {
        // Once is enough: the bubble stays until the release.
        m_timers.KillTimer(kHintTimer);
        // Cleared together with the kill, so that a later StopBubble does not stop another owner's
        // timer of the same number.
        m_timerRunning = false;
        m_bubbleShown = true;
        Changed();
    });
    Changed();
}

// The pressed cell is copied before it is cleared, and the enabled state is asked again because it
// may have changed since the press. Sliding off the cell cancels the choice and restores the
// general hint, but the focus stays where Press put it.
bool CCommandPaletteGrid::Release(int x, int y) {
    StopBubble();
    const std::optional<CPaletteCell> pressed = m_pressed;
    m_pressed.reset();
    const std::optional<CPaletteCell> cell = CellAt(x, y);
    const bool chosen = pressed && cell && *cell == *pressed && IsEnabled(*cell);
    if (!chosen) m_hint = LoadString(IDS_PALETTE_HINT);
    Changed();
    return chosen;
}

void CCommandPaletteGrid::StopBubble() {
    // The start screen's timer has the same number: only the grid's own is stopped.
    if (m_timerRunning) m_timers.KillTimer(kHintTimer);
    m_timerRunning = false;
    m_bubbleShown = false;
}

void CCommandPaletteGrid::Changed() const {
    if (m_changed) m_changed();
}

// ---- the dialog ----

CVelmarCommandPaletteDialog::CVelmarCommandPaletteDialog(ITimers& timers, IHelpShower& help)
    : m_grid(timers), m_help(help) {}

unsigned CVelmarCommandPaletteDialog::TemplateId() const {
    return IDD_COMMAND_PALETTE;
}

void CVelmarCommandPaletteDialog::OnInitDialog() {
    Reopen();
}

std::u16string CVelmarCommandPaletteDialog::Title() const {
    return u"Select command - " + std::u16string(LoadString(IDS_APP_TITLE));
}

unsigned CVelmarCommandPaletteDialog::MenuBarId() const {
    return IDR_MENUBAR_COMMAND_PALETTE;
}

// Must run before the states are set, since Load resets them. The orientation kept here is what
// OnSize compares with.
void CVelmarCommandPaletteDialog::Prepare(int screenWidth, int screenHeight,
                                          bool highResolution) {
    m_orientation = PaletteOrientationOf(screenWidth, screenHeight);
    m_highResolution = highResolution;
    m_grid.Load(PaletteLayout(m_orientation), PaletteCellSize(highResolution));
}

// Only a change of orientation ends the dialog: going from 240 x 320 to 480 x 640 keeps it open,
// going to 320 x 240 ends it.
void CVelmarCommandPaletteDialog::OnSize(int width, int height) {
    if (PaletteOrientationOf(width, height) != m_orientation) EndDialog(ID_COMMAND_PALETTE);
}

// The focus can rest on an empty or disabled cell after Load. Enter then moves it to the next cell
// that can be chosen, and a second Enter chooses that one.
void CVelmarCommandPaletteDialog::OnOK() {
    if (m_grid.IsFocusEnabled()) {
        EndDialog(static_cast<int>(m_grid.FocusCommand()));
        return;
    }
    m_grid.MoveFocus(PaletteKey::right);
}

bool CVelmarCommandPaletteDialog::OnCommand(unsigned commandId) {
    switch (commandId) {
        case ID_OK:
            OnOK();
            return true;
        case ID_CANCEL:
            EndDialog(ID_CANCEL);
            return true;
        case ID_HELP_THIS_IS:
            m_help.ShowHelp(FocusHelpTopic());
            return true;
        default:
            return false;
    }
}

void CVelmarCommandPaletteDialog::OnKey(PaletteKey key) {
    // Enter has to be taken out here, because MoveFocus would treat it as a step to the right.
    if (key == PaletteKey::enter) {
        OnOK();
        return;
    }
    m_grid.MoveFocus(key);
}

void CVelmarCommandPaletteDialog::OnRelease(int x, int y) {
    // OnOK takes the command from the focus, which Press set to the pressed cell.
    if (m_grid.Release(x, y)) OnOK();
}

std::string_view CVelmarCommandPaletteDialog::FocusHelpTopic() const {
    return HelpTopicForCommand(m_grid.FocusCommand());
}

// ---- the run ----

std::optional<unsigned> RunCommandPalette(CVelmarCommandPaletteDialog& dialog,
                                          IDialogRunner& dialogs, const CPaletteStates& states) {
    for (;;) {
        // Read anew on each pass, since a turned screen brings the loop back here.
        const auto [width, height] = states.screenSize();
        dialog.Prepare(width, height, states.highResolution);
        CCommandPaletteGrid& grid = dialog.Grid();
        for (const unsigned command : PaletteLayout(dialog.Orientation()).commands) {
            if (command != 0) grid.SetEnabled(command, states.enabled(command));
        }
        for (const unsigned command : kSwitches) grid.SetChecked(command, states.checked(command));
        const int result = dialogs.DoModal(dialog);
        // Neither table holds ID_COMMAND_PALETTE, so this result cannot be mistaken for a chosen
        // command.
        if (result == static_cast<int>(ID_COMMAND_PALETTE)) continue;
        if (result == ID_CANCEL || result <= 0) return std::nullopt;
        const unsigned chosen = static_cast<unsigned>(result);
        // A runner that ended the dialog otherwise (ID_OK) means the focus command.
        if (chosen == ID_OK) return grid.IsFocusEnabled() ? std::optional(grid.FocusCommand())
                                                         : std::nullopt;
        return chosen;
    }
}
