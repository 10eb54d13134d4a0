// The Rectangle command's options panel inside the coordinate dialog (line width and the kind
// of corners with their sizes), and the rectangle it makes of two corners.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "commands/coordinate_dialog.h"
#include "model/draw_point.h"

class CDrawingSettings;
class CPolylineEntity;

// The radio group's choices, in the order of their values.
enum class RectangleCorners { simple = 0, chamfer = 1, fillet = 2 };

// The largest line width, distance or radius the panel takes: a width beyond it would carry
// the outline past the points a drawing can be typed with.
inline constexpr double kMaxRectangleValue = kMaxTypedCoordinate;

struct CRectangleOptions {
    double width = 0.0;
    RectangleCorners corners = RectangleCorners::simple;
    double firstDistance = 0.0;
    double secondDistance = 0.0;
    double radius = 0.0;
};

// The closed polyline from corner p to corner q, every segment as wide as the options say.
// Corners too large for the rectangle (or of size 0) give square ones; a side left without
// length has no segment. Null when p and q share both coordinates.
std::unique_ptr<CPolylineEntity> MakeRectangle(const CDrawPoint& p, const CDrawPoint& q,
                                               const CRectangleOptions& options,
                                               const CDrawingSettings& settings);

class CRectangleOptionsPanel : public IOptionsPanel {
public:
    // Everything 0, simple corners.
    CRectangleOptionsPanel();

    unsigned TemplateId() const override;
    // Each dialog shows the values in use, not what a cancelled one was given.
    void OnInitDialog() override;
    // The fields in use (the width, and the distances or the radius of the kind chosen) must
    // be numbers from 0 to kMaxRectangleValue (a width has the polyline widths' messages);
    // accepted, they become Options(). A refusal names the control to mend.
    std::optional<std::u16string> Validate() override;

    // At each run of the command: the width and the distances from the drawing, the kind and
    // the radius kept from the last run. A value no panel would take (a damaged file's) is 0.
    void Load(const CDrawingSettings& settings);
    // The width and distances back into the drawing: its polyline width and chamfer distances.
    void StoreIn(CDrawingSettings& settings) const;

    // What the last Validate accepted (or Load loaded).
    const CRectangleOptions& Options() const { return m_options; }

    // The edits' texts, which the front end keeps current as the user types.
    const std::u16string& WidthText() const { return m_widthText; }
    const std::u16string& FirstDistanceText() const { return m_firstText; }
    const std::u16string& SecondDistanceText() const { return m_secondText; }
    const std::u16string& RadiusText() const { return m_radiusText; }
    void SetWidthText(std::u16string text) { m_widthText = std::move(text); }
    void SetFirstDistanceText(std::u16string text) { m_firstText = std::move(text); }
    void SetSecondDistanceText(std::u16string text) { m_secondText = std::move(text); }
    void SetRadiusText(std::u16string text) { m_radiusText = std::move(text); }

    // The radio group; the choice takes effect at once, for what the panel shows too.
    RectangleCorners Corners() const { return m_options.corners; }
    void SetCorners(RectangleCorners corners) { m_options.corners = corners; }
    // The distance controls show only for chamfered corners, the radius only for fillets.
    bool DistancesShown() const { return m_options.corners == RectangleCorners::chamfer; }
    bool RadiusShown() const { return m_options.corners == RectangleCorners::fillet; }

    // The control the last refusal puts the focus in; 0 when none was refused.
    unsigned RefusedControl() const { return m_refusedControl; }

private:
    // Every edit shows its accepted value.
    void ShowOptions();

    CRectangleOptions m_options;
    std::u16string m_widthText;
    std::u16string m_firstText;
    std::u16string m_secondText;
    std::u16string m_radiusText;
    unsigned m_refusedControl = 0;
};
