// The main toolbar's buttons and the recent-command strip that positions 2 to n - 3 become.
#include "app/toolbar_model.h"

#include <algorithm>
#include <array>

#include "resources/command_ids.h"
#include "resources/command_table.h"

namespace {

// Toolbar resource 130 (169): the buttons in order; their images are 0 to 10.
constexpr std::array<unsigned, 11> kMainButtons = {
    ID_EDIT_UNDO,     ID_EDIT_REDO,        ID_VIEW_GRID,       ID_SNAP_GRID,
    ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_WINDOW, ID_DRAW_LINE,       ID_DRAW_CIRCLE_RADIUS,
    ID_MODIFY_ERASE,  ID_VIEW_ZOOM_IN_OUT, ID_COMMAND_PALETTE,
};
static_assert(kMainButtons.size() == CToolbarModel::kMainImageCount);

// Undo and Redo lead, Zoom In and Out and the Command Palette close the toolbar; only the
// buttons between them take part in the strip.
constexpr int kFixedAtStart = 2;
constexpr int kFixedAtEnd = 2;

constexpr unsigned kDesktopToolbar[] = {
    ID_VIEW_GRID, ID_SNAP_GRID, ID_SNAP_OBJECT, ID_SNAP_INTERSECTION, 0,
    ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_EXTENTS, ID_VIEW_ZOOM_WINDOW, 0,
    ID_DRAW_LINE, ID_DRAW_POLYLINE, ID_DRAW_ARC_CENTER_START_END, ID_DRAW_ARC_3_POINTS,
    ID_DRAW_CIRCLE_RADIUS, ID_DRAW_CIRCLE_DIAMETER, ID_DRAW_CIRCLE_3_POINTS,
    ID_DRAW_ELLIPSE_CENTER_AXIS, ID_DRAW_ELLIPSE_AXIS, ID_DRAW_RECTANGLE, ID_DRAW_DONUT,
    ID_DRAW_SOLID, ID_DRAW_TRACE, ID_DRAW_FREE_LINE, ID_DRAW_TEXT, ID_DRAW_INSERT,
    ID_DRAW_CHAMFER, 0,
    ID_MODIFY_MOVE, ID_MODIFY_COPY, ID_MODIFY_ROTATE, ID_MODIFY_SCALE, ID_MODIFY_MIRROR,
    ID_MODIFY_ERASE, ID_MODIFY_BRING_TO_FRONT, ID_MODIFY_SEND_TO_BACK,
    ID_MODIFY_MATCH_PROPERTIES, 0,
};

}  // namespace

std::span<const unsigned> DesktopToolbarCommands() {
    return kDesktopToolbar;
}

int RecentCommandImage(unsigned commandId) {
    // The command table's image is the command's position in the strip's image table.
    const CommandRecord* command = FindCommand(commandId);
    if (!command || command->image == CommandRecord::kNoImage) return -1;
    return CToolbarModel::kMainImageCount + command->image;
}

std::u16string_view ToolbarTooltip(unsigned commandId) {
    const CommandRecord* command = FindCommand(commandId);
    if (!command) return {};
    const std::u16string_view tooltip = CommandTooltip(*command);
    return tooltip.empty() ? CommandStatusText(*command) : tooltip;
}

CToolbarModel::CToolbarModel() {
    for (size_t i = 0; i < kMainButtons.size(); ++i) {
        const bool last = i + 1 == kMainButtons.size();
        m_buttons.push_back({kMainButtons[i], !last, false, static_cast<int>(i)});
    }
}

int CToolbarModel::FindButton(unsigned commandId) const {
    const auto it =
        std::find_if(m_buttons.begin(), m_buttons.end(),
                     [commandId](const CToolbarButton& b) { return b.command == commandId; });
    return it == m_buttons.end() ? -1 : static_cast<int>(it - m_buttons.begin());
}

bool CToolbarModel::SetChecked(unsigned commandId, bool checked) {
    const int position = FindButton(commandId);
    if (position < 0) return false;
    m_buttons[position].checked = checked;
    return true;
}

void CToolbarModel::Remember(unsigned commandId) {
    m_recentImagesAdded = true;
    const int n = static_cast<int>(m_buttons.size());
    const int newest = n - kFixedAtEnd - 1;
    const int position = FindButton(commandId);
    // A fixed button stays where it is: Undo and Redo as well as the last two, so that a
    // command at position 0 or 1 cannot push them out of the toolbar.
    if (position >= 0 && (position < kFixedAtStart || position > newest)) return;
    // The button being replaced keeps its checked state with it: a switch that is on stays
    // shown as on when it moves along the strip.
    const bool checked = position >= 0 && m_buttons[position].checked;
    const int from = position >= 0 ? position : kFixedAtStart;
    for (int i = from; i < newest; ++i) m_buttons[i] = m_buttons[i + 1];
    m_buttons[newest] = {commandId, true, checked, RecentCommandImage(commandId)};
}
