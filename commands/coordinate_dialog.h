// The coordinate input dialog: a point, an angle or a distance typed as absolute, relative or
// polar values instead of tapped, with the options panel of the request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/keypad_dialog.h"
#include "commands/point_request.h"
#include "model/draw_point.h"

// What a button of an options panel asks of the coordinate dialog.
enum class PanelCommand {
    unknown,     // not the panel's: the dialog handles it
    handled,     // the panel did it
    endOnScreen  // the dialog ends as "On Screen" would end it
};

// Options a command shows inside the coordinate dialog (polyline widths, rectangle corners).
class IOptionsPanel {
public:
    virtual ~IOptionsPanel() = default;
    // The panel's dialog template, which tells the front end what to show on the placeholder.
    virtual unsigned TemplateId() const = 0;
    // The dialog shows the panel: its fields show the values in use.
    virtual void OnInitDialog() {}
    // The message of a field that is not good, nothing when all are; when all are, the
    // fields are the values in use from now on.
    virtual std::optional<std::u16string> Validate() = 0;
    // A button of the panel.
    virtual PanelCommand OnCommand(unsigned /*commandId*/) { return PanelCommand::unknown; }
};

// The farthest a typed value may lie from the origin: beyond it a double keeps less than a
// tenth of a unit, and no sheet is that large.
inline constexpr double kMaxTypedCoordinate = 1e15;

inline constexpr std::string_view kHelpSpecifyPoints = "specify_points";

class CCoordinateDialog : public CKeypadDialog {
public:
    // What the request asks for: AngleValue wins over DistanceValue.
    enum class ValueKind { point, angle, distance };

    // flags are the request's PointRequestFlags; the result starts as defaultPoint rounded to
    // the display precision, the base as (0, 0) with NoBase. panel (null for none) is the
    // command's options panel, which it keeps owning.
    CCoordinateDialog(const CDrawPoint& base, const CDrawPoint& defaultPoint, unsigned longPromptId,
                      unsigned flags, IOptionsPanel* panel = nullptr);
    // The dialog of a request: its base, default, long prompt, flags and panel.
    explicit CCoordinateDialog(const CPointRequest& request);

    unsigned TemplateId() const override;
    // Sets labels and controls and fills the edits.
    void OnInitDialog() override;

    // OK: the edits and the panel are checked; a failure leaves the message in
    // ValidationMessage() and the dialog open, else the result is computed and the dialog ends
    // with 1.
    void OnOK() override;
    // The specify-on-screen button: the panel is checked, then the dialog ends with 7.
    void OnScreen();
    // Adds "On Screen" (7) to the keypad dialog's commands.
    bool OnCommand(unsigned commandId) override;

    ValueKind Kind() const { return m_kind; }
    unsigned Flags() const { return m_flags; }
    const CDrawPoint& BasePoint() const { return m_base; }
    const CDrawPoint& ResultPoint() const { return m_result; }
    const std::u16string& Prompt() const { return m_prompt; }
    IOptionsPanel* OptionsPanel() const { return m_panel; }

    // The controls as the front end shows them.
    const std::u16string& FirstLabel() const { return m_firstLabel; }
    const std::u16string& SecondLabel() const { return m_secondLabel; }
    const std::u16string& PolarCaption() const { return m_polarCaption; }
    bool SecondValueVisible() const { return m_secondVisible; }
    bool RelativeVisible() const { return m_relativeVisible; }
    // "Relative" and "Polar" can be changed: there is a base point.
    bool ModesEnabled() const { return m_modesEnabled; }

    // The edits' texts, which the front end keeps current as the user types.
    const std::u16string& FirstText() const { return m_firstText; }
    const std::u16string& SecondText() const { return m_secondText; }
    void SetFirstText(std::u16string text) { m_firstText = std::move(text); }
    void SetSecondText(std::u16string text) { m_secondText = std::move(text); }

    // The check boxes exclude each other; a change of either relabels the edits, writes into
    // them the point they showed, now in the new mode (emptied when they held no point), and
    // sets the mode-changed flag. Ignored while the modes are disabled.
    bool Relative() const { return m_relative; }
    bool Polar() const { return m_polar; }
    void SetRelative(bool checked);
    void SetPolar(bool checked);
    bool ModeChanged() const { return m_modeChanged; }

private:
    // Edits to values when saving, values to edits when not; false (with the message) when
    // an edit holds no number.
    bool ExchangeData(bool saving);
    bool ValidatePanel();
    // The point of the values f (first edit) and s (second) in the current mode.
    CDrawPoint ComputeResult(double f, double s) const;
    // The point the edits' texts show in the current mode; none when one they need holds no
    // number.
    std::optional<CDrawPoint> ShownPoint() const;
    // Writes the point into the edits as the current mode shows it, and remembers it.
    void ShowPoint(const std::optional<CDrawPoint>& point);
    void RememberShownPoint(const CDrawPoint& point);
    void ChangeMode(bool relative, bool polar);
    void UpdateLabels();

    CDrawPoint m_base;
    CDrawPoint m_result;
    std::u16string m_prompt;
    unsigned m_flags;
    ValueKind m_kind;
    IOptionsPanel* m_panel = nullptr;

    double m_first = 0;
    double m_second = 0;
    std::u16string m_firstText;
    std::u16string m_secondText;
    bool m_relative = false;
    bool m_polar = false;
    bool m_modeChanged = false;
    // The point last written into the edits with their texts: while the texts are unchanged a
    // mode change starts from it, not from the rounded numbers, so switching back shows the
    // numbers there were, and "By point" shows the default an angle was measured to.
    std::optional<CDrawPoint> m_writtenPoint;
    std::u16string m_writtenFirst;
    std::u16string m_writtenSecond;

    std::u16string m_firstLabel;
    std::u16string m_secondLabel;
    std::u16string m_polarCaption;
    bool m_secondVisible = true;
    bool m_relativeVisible = true;
    bool m_modesEnabled = true;
};
