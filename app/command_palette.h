// The command palette: the grid of command cells (its two layouts, the cells' states, the
// keyboard focus, the hint and the taps) and the dialog that shows it and hands back the
// command chosen.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_model.h"

class IDialogRunner;
class IHelpShower;
class ITimers;

struct CPaletteCellSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const CPaletteCellSize&, const CPaletteCellSize&) = default;
};

// Square screens take the portrait layout too.
enum class PaletteOrientation { portrait, landscape };
constexpr PaletteOrientation PaletteOrientationOf(int width, int height) {
    return width > height ? PaletteOrientation::landscape : PaletteOrientation::portrait;
}

// The commands row by row; 0 is an empty cell.
struct CPaletteLayout {
    int columns;
    int rows;
    std::span<const unsigned> commands;
};
const CPaletteLayout& PaletteLayout(PaletteOrientation orientation);
// 40 x 38 pixels, 80 x 76 on a high-resolution screen.
CPaletteCellSize PaletteCellSize(bool highResolution);
// The corner of the rounded rectangle over a pressed cell.
int PalettePressCorner(bool highResolution);
// The largest whole multiple of base (at least 1) whose grid of columns x rows fits within
// width x height: a desktop's window gets larger cells rather than a small grid in a corner.
CPaletteCellSize FittedPaletteCellSize(CPaletteCellSize base, const CPaletteLayout& layout,
                                       int width, int height);

struct CPaletteCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const CPaletteCell&, const CPaletteCell&) = default;
};

enum class PaletteKey { enter, left, right, up, down };

class CCommandPaletteGrid {
public:
    // The hint bubble's timer and how long a press waits before the bubble shows.
    static constexpr unsigned kHintTimer = 291;
    static constexpr int kHintDelayMilliseconds = 600;

    explicit CCommandPaletteGrid(ITimers& timers);
    // A timer left running would call back into a grid that no longer exists.
    ~CCommandPaletteGrid();
    CCommandPaletteGrid(const CCommandPaletteGrid&) = delete;
    CCommandPaletteGrid& operator=(const CCommandPaletteGrid&) = delete;

    // Takes the layout with every command enabled and none checked; the focus stays where it
    // is when that cell lies inside the new grid, otherwise it goes to (0, 0).
    void Load(const CPaletteLayout& layout, CPaletteCellSize cellSize);
    void SetCellSize(CPaletteCellSize cellSize) { m_cellSize = cellSize; }
    void SetEnabled(unsigned command, bool enabled);
    void SetChecked(unsigned command, bool checked);
    // What the face shows beyond the grid's top-left corner when it scrolls.
    void SetScrollOffset(int x, int y);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    CPaletteCellSize CellSize() const { return m_cellSize; }
    // 0 for an empty cell or one outside the grid.
    unsigned CommandAt(CPaletteCell cell) const;
    // Whether the cell holds a command that can be chosen.
    bool IsEnabled(CPaletteCell cell) const;
    bool IsChecked(CPaletteCell cell) const;
    // The cell under a pixel of the face (the scroll offset counted); none outside every cell.
    std::optional<CPaletteCell> CellAt(int x, int y) const;

    CPaletteCell Focus() const { return m_focus; }
    unsigned FocusCommand() const { return CommandAt(m_focus); }
    bool IsFocusEnabled() const { return IsEnabled(m_focus); }
    // Moves the focus one cell, row by row with wrapping, past empty and disabled cells; it
    // stays when no other cell can be chosen.
    void MoveFocus(PaletteKey direction);

    // A press on an enabled cell marks it, gives its status text as the hint, moves the focus
    // there and starts the bubble's timer; elsewhere the hint is "Select a command".
    void Press(int x, int y);
    // Ends a press: true when it began on this same enabled cell, which is then chosen.
    bool Release(int x, int y);
    // The cell a press marks, until its release.
    std::optional<CPaletteCell> PressedCell() const { return m_pressed; }
    const std::u16string& HintText() const { return m_hint; }
    // The bubble beside the pressed cell, shown once the timer fires.
    bool IsBubbleShown() const { return m_bubbleShown; }

    // Called whenever what the grid shows changes.
    void SetChangeHandler(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    int CellCount() const { return m_columns * m_rows; }
    int IndexOf(CPaletteCell cell) const;
    CPaletteCell CellOf(int index) const;
    void StopBubble();
    void Changed() const;

    ITimers& m_timers;
    int m_columns = 0;
    int m_rows = 0;
    CPaletteCellSize m_cellSize;
    std::vector<unsigned> m_commands;
    std::vector<bool> m_enabled;
    std::vector<bool> m_checked;
    int m_scrollX = 0;
    int m_scrollY = 0;
    CPaletteCell m_focus;
    std::optional<CPaletteCell> m_pressed;
    std::u16string m_hint;
    bool m_timerRunning = false;
    bool m_bubbleShown = false;
    std::function<void()> m_changed;
};

// Dialog 230: the grid over the whole client area, "Back" and "That is..." as its soft keys.
// It ends with the command chosen, ID_CANCEL on "Back", or ID_COMMAND_PALETTE when the screen
// was turned while it showed (the caller lays it out again and shows it anew).
class CVelmarCommandPaletteDialog : public CDialogModel {
public:
    CVelmarCommandPaletteDialog(ITimers& timers, IHelpShower& help);

    unsigned TemplateId() const override;
    // Opens again for a new run.
    void OnInitDialog() override;
    // "Select command - NorvoCAD".
    std::u16string Title() const;
    unsigned MenuBarId() const;

    // The layout of a screen of this size and resolution, focus kept as the grid keeps it.
    void Prepare(int screenWidth, int screenHeight, bool highResolution);
    PaletteOrientation Orientation() const { return m_orientation; }
    bool HighResolution() const { return m_highResolution; }
    CCommandPaletteGrid& Grid() { return m_grid; }
    const CCommandPaletteGrid& Grid() const { return m_grid; }

    // The dialog's new size: a turned screen ends the run with ID_COMMAND_PALETTE.
    void OnSize(int width, int height);
    // OK and Enter: the focus cell's command when it can be chosen, else the focus moves on.
    void OnOK();
    // ID_OK, ID_CANCEL ("Back") and ID_HELP_THIS_IS ("That is..."); false for others.
    bool OnCommand(unsigned commandId);
    void OnKey(PaletteKey key);
    // The face's pointer, in the grid's pixels: a release on the cell pressed chooses it.
    void OnPress(int x, int y) { m_grid.Press(x, y); }
    void OnRelease(int x, int y);
    // "That is...": the help topic of the focus cell's command.
    std::string_view FocusHelpTopic() const;

private:
    CCommandPaletteGrid m_grid;
    IHelpShower& m_help;
    PaletteOrientation m_orientation = PaletteOrientation::portrait;
    bool m_highResolution = false;
};

// What the palette shows of the program as it opens.
struct CPaletteStates {
    // The menus' enabling rule of a command.
    std::function<bool(unsigned)> enabled;
    // The switch a command toggles is on.
    std::function<bool(unsigned)> checked;
    // The screen's size now, which may have turned since the last run.
    std::function<std::pair<int, int>()> screenSize;
    bool highResolution = false;
};

// Shows the palette until it ends other than by a turned screen: the command chosen, or none
// when it was left with "Back".
std::optional<unsigned> RunCommandPalette(CVelmarCommandPaletteDialog& dialog,
                                          IDialogRunner& dialogs, const CPaletteStates& states);
