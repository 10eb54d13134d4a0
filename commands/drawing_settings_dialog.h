// The drawing settings dialog: the limits, the insertion base point, the grid and snap steps
// with their switches, object snapping, the view's background and the undo limits.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "commands/keypad_dialog.h"
#include "commands/undo_limits.h"
#include "model/drawing_settings.h"

inline constexpr std::string_view kHelpDrawingSettings = "change_drawing_settings";
// The smallest grid and snap step the dialog takes: a step of 0 would put a grid point
// everywhere.
inline constexpr double kMinSettingsStep = 1e-16;

class CDrawingSettingsDialog : public CKeypadDialog {
public:
    // The edits' control ids, in the order the dialog shows and OK reads them.
    static constexpr std::array<unsigned, 8> kEdits = {
        IDC_SETTINGS_LOWER_LEFT_X,  IDC_SETTINGS_LOWER_LEFT_Y, IDC_SETTINGS_UPPER_RIGHT_X,
        IDC_SETTINGS_UPPER_RIGHT_Y, IDC_SETTINGS_BASE_X,       IDC_SETTINGS_BASE_Y,
        IDC_SETTINGS_GRID_STEP,     IDC_SETTINGS_SNAP_STEP};
    // The undo limits' edits: the steps kept and the megabytes of their records. The program's
    // settings, not the drawing's: a desktop's window shows them, a handheld's leaves them as
    // they are.
    static constexpr std::array<unsigned, 2> kUndoEdits = {IDC_SETTINGS_UNDO_LEVELS,
                                                           IDC_SETTINGS_UNDO_MEGABYTES};
    // The check boxes' control ids.
    static constexpr std::array<unsigned, 4> kChecks = {IDC_SETTINGS_GRID_ON, IDC_SETTINGS_SNAP_ON,
                                                        IDC_SETTINGS_OBJECT_SNAP,
                                                        IDC_SETTINGS_WHITE_BACKGROUND};

    // The fields start at the settings' values, the view's background and the undo limits.
    CDrawingSettingsDialog(const CDrawingSettings& settings, bool whiteBackground,
                           const CUndoLimits& undo = {});

    unsigned TemplateId() const override;
    // OK: every edit must hold a finite number a drawing can hold, the steps at least
    // kMinSettingsStep, and the upper-right corner must lie above and to the right of the
    // lower-left one; the undo levels must be a whole number from 1 to CUndoJournal::kMaxLevels,
    // the megabytes one from 1 to kMaxUndoMegabytes. A refusal leaves its message, the control
    // to mend, and the dialog open.
    void OnOK() override;

    // An edit's text by its control id (one of kEdits or kUndoEdits); empty for another id.
    const std::u16string& Text(unsigned controlId) const;
    void SetText(unsigned controlId, std::u16string text);
    // A check box by its control id (one of kChecks); false for another id.
    bool Checked(unsigned controlId) const;
    void SetChecked(unsigned controlId, bool checked);

    // After OK: writes what was accepted into settings; the intersection snap switch and
    // everything else the dialog does not show stay.
    void StoreIn(CDrawingSettings& settings) const;
    // After OK: the background chosen.
    bool WhiteBackground() const { return m_accepted.white; }
    // After OK: the undo limits accepted (their bytes whole megabytes).
    const CUndoLimits& UndoLimits() const { return m_acceptedUndo; }
    // The control a refusal puts the focus in; 0 when none was refused.
    unsigned RefusedControl() const { return m_refusedControl; }

private:
    struct CValues {
        CDrawPoint lowerLeft;
        CDrawPoint upperRight;
        CDrawPoint base;
        double gridStep = 0;
        double snapStep = 0;
        bool gridOn = false;
        bool snapOn = false;
        bool objectSnap = false;
        bool white = false;
    };
    bool Refuse(unsigned controlId, std::u16string message);

    std::array<std::u16string, kEdits.size()> m_texts;
    // What the edits started with: an edit left as shown keeps its exact value, which its
    // fifteen digits may not give back.
    std::array<std::u16string, kEdits.size()> m_shownTexts;
    std::array<double, kEdits.size()> m_shownValues{};
    std::array<std::u16string, kUndoEdits.size()> m_undoTexts;
    std::array<bool, kChecks.size()> m_checks{};
    CValues m_accepted;
    CUndoLimits m_acceptedUndo;
    unsigned m_refusedControl = 0;
};
