// The chamfer options dialog: the two distances the lines are cut back by, loaded from the
// drawing at each run, and whether the lines are trimmed to the bevel.
#pragma once

#include <string>
#include <string_view>

#include "commands/keypad_dialog.h"

inline constexpr std::string_view kHelpChamferOptions = "chamfer_options_dialog";
// The largest distance the dialog takes: a bevel farther from its corner would reach past the
// points a drawing can be typed with.
inline constexpr double kMaxChamferDistance = 1e15;

class CChamferOptionsDialog : public CKeypadDialog {
public:
    // The edits start at the distances (the drawing's, or those the run last took); trim is
    // the state the check box keeps for the program's run.
    CChamferOptionsDialog(double first, double second, bool trim);

    unsigned TemplateId() const override;
    // OK: each distance must be a number from 0 to kMaxChamferDistance. A refusal leaves the
    // range message, the control to mend, and the dialog open.
    void OnOK() override;

    const std::u16string& FirstText() const { return m_firstText; }
    const std::u16string& SecondText() const { return m_secondText; }
    void SetFirstText(std::u16string text) { m_firstText = std::move(text); }
    void SetSecondText(std::u16string text) { m_secondText = std::move(text); }
    bool Trim() const { return m_trim; }
    void SetTrim(bool trim) { m_trim = trim; }
    // The template's "Polyline" box, never shown and never checked.
    bool PolylineShown() const { return false; }

    // After OK: the distances accepted (those given before).
    double First() const { return m_first; }
    double Second() const { return m_second; }
    // The control a refusal puts the focus in; 0 when none was refused.
    unsigned RefusedControl() const { return m_refusedControl; }

private:
    // The number in text within [0, kMaxChamferDistance]; otherwise the refusal of controlId.
    bool Accept(unsigned controlId, const std::u16string& text, double& value);

    std::u16string m_firstText;
    std::u16string m_secondText;
    double m_first;
    double m_second;
    bool m_trim;
    unsigned m_refusedControl = 0;
};
