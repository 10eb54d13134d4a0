// The main toolbar's buttons: eleven fixed ones, of which positions 2 to n - 3 become the
// recent-command strip as commands are used.
#pragma once

#include <span>
#include <string_view>
#include <vector>

struct CToolbarButton {
    unsigned command;
    bool checkButton;
    bool checked;
    // Index into the toolbar's images: the main toolbar's eleven first, then (once the strip
    // was added) the recent-command strip's forty; -1 for none.
    int image;
};

// The image of a command in the toolbar's images once the recent-command strip was added:
// kMainImageCount + its index in the strip's image table; -1 when it has none.
int RecentCommandImage(unsigned commandId);
// The tooltip of a button's command from the string table, else its status text; empty when
// it has neither.
std::u16string_view ToolbarTooltip(unsigned commandId);

// The fixed toolbar of a desktop-sized window, in order: the grid and the three snaps, the
// zooms, the drawing commands and the modify commands, each group ended by a 0 (a separator
// is shown there). Its buttons never move: the recent strip shifts the main toolbar's, so that
// a button that was under the pointer a moment ago may run another command.
std::span<const unsigned> DesktopToolbarCommands();

class CToolbarModel {
public:
    // Number of the main toolbar's own images, before the recent-command strip's.
    static constexpr int kMainImageCount = 11;

    // The buttons of toolbar resource 130 (169 on a high-resolution screen): every button
    // but the last a check button.
    CToolbarModel();

    const std::vector<CToolbarButton>& Buttons() const { return m_buttons; }
    // Position of the button with the command; -1 when there is none.
    int FindButton(unsigned commandId) const;
    // Checks or unchecks the button of the command; false when there is none.
    bool SetChecked(unsigned commandId, bool checked);
    // The recent-command strip takes the command (RememberCommand's steps 1 to 4).
    void Remember(unsigned commandId);
    // Whether the recent-command images were added to the toolbar's images.
    bool HasRecentImages() const { return m_recentImagesAdded; }

private:
    std::vector<CToolbarButton> m_buttons;
    bool m_recentImagesAdded = false;
};
