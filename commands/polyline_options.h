// The polyline options panel (template 195), shown inside the coordinate dialog: the widths of
// the next segment, its kind, and the button that closes the polyline.
#pragma once

#include <optional>
#include <string>

#include "commands/coordinate_dialog.h"

class CPolylineEntity;

enum class PolylineSegmentKind { line = 0, tangentArc = 1, centreArc = 2 };

class CPolylineOptionsPanel : public IOptionsPanel {
public:
    unsigned TemplateId() const override;
    // The fields show the values in use, and no close is asked.
    void OnInitDialog() override;
    // Each width must be a number from 0 to what an outline can have; then the fields are
    // the values in use.
    std::optional<std::u16string> Validate() override;
    // The kind's radio buttons choose it; "Close polyline", while it is enabled, asks to
    // close and ends the dialog as "On Screen".
    PanelCommand OnCommand(unsigned commandId) override;

    // A run of the command begins: both widths take the document's current polyline width.
    void BeginRun(double width);
    // The polyline under construction, which enables closing; null while there is none.
    void SetPolyline(const CPolylineEntity* polyline) { m_polyline = polyline; }
    // Closing is offered for two segments or more, or for one arc segment.
    bool CanClose() const;
    // Whether "Close polyline" ended the dialog; the request is taken with the answer.
    bool TakeCloseRequest();

    // The values in use.
    double StartWidth() const { return m_startWidth; }
    double EndWidth() const { return m_endWidth; }
    PolylineSegmentKind Kind() const { return m_kind; }

    // The fields as the front end shows them and the user edits them.
    const std::u16string& StartWidthText() const { return m_startText; }
    const std::u16string& EndWidthText() const { return m_endText; }
    PolylineSegmentKind ChosenKind() const { return m_chosenKind; }
    void SetStartWidthText(std::u16string text) { m_startText = std::move(text); }
    void SetEndWidthText(std::u16string text) { m_endText = std::move(text); }
    void ChooseKind(PolylineSegmentKind kind) { m_chosenKind = kind; }
    // The control a refusal concerns, for the front end's focus.
    unsigned RefusedControl() const { return m_refused; }

private:
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    PolylineSegmentKind m_kind = PolylineSegmentKind::line;
    std::u16string m_startText;
    std::u16string m_endText;
    PolylineSegmentKind m_chosenKind = PolylineSegmentKind::line;
    bool m_closeRequested = false;
    unsigned m_refused = 0;
    const CPolylineEntity* m_polyline = nullptr;
};
