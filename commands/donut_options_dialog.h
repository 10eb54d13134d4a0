// The donut options dialog: the inside and outside diameters of the donuts to place, kept in
// the drawing's settings.
#pragma once

#include <string>
#include <string_view>

#include "commands/coordinate_dialog.h"
#include "commands/keypad_dialog.h"

class CDrawingSettings;

inline constexpr std::string_view kHelpDonutOptions = "donut_options_dialog";
// The largest diameter the dialog takes: a donut wider would reach past the points a drawing
// can be typed with.
inline constexpr double kMaxDonutDiameter = kMaxTypedCoordinate;
// The smallest outside diameter: below it a donut is a point, whose ring has no circle to
// follow.
inline constexpr double kMinDonutOutside = 1e-6;

class CDonutOptionsDialog : public CKeypadDialog {
public:
    // The edits start at the settings' diameters.
    explicit CDonutOptionsDialog(const CDrawingSettings& settings);

    unsigned TemplateId() const override;
    // OK: the inside diameter must be a number from 0 to kMaxDonutDiameter, the outside one a
    // number from the inside one (and at least kMinDonutOutside) to kMaxDonutDiameter. A
    // refusal leaves the range message, the control to mend, and the dialog open.
    void OnOK() override;

    const std::u16string& InsideText() const { return m_insideText; }
    const std::u16string& OutsideText() const { return m_outsideText; }
    void SetInsideText(std::u16string text) { m_insideText = std::move(text); }
    void SetOutsideText(std::u16string text) { m_outsideText = std::move(text); }

    // After OK: the diameters accepted (the settings' before).
    double Inside() const { return m_inside; }
    double Outside() const { return m_outside; }
    // Writes the accepted diameters into the settings.
    void StoreIn(CDrawingSettings& settings) const;
    // The control a refusal puts the focus in; 0 when none was refused.
    unsigned RefusedControl() const { return m_refusedControl; }

private:
    // The number in text within [low, high]; otherwise the refusal of controlId.
    bool Accept(unsigned controlId, const std::u16string& text, double low, double high,
                double& value);

    std::u16string m_insideText;
    std::u16string m_outsideText;
    double m_inside;
    double m_outside;
    unsigned m_refusedControl = 0;
};
