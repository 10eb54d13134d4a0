// The polyline options panel's model: which widths it takes, when closing is offered, and how
// a close is asked and taken.
#include "commands/polyline_options.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/arc_segment.h"
#include "model/drawing_settings.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Gives an owned string, so that a refusal can be compared by its text in the EXPECT_EQ below.
std::u16string Text(unsigned id) {
    return std::u16string(LoadString(id));
}

TEST(PolylineOptions, WidthsAreNumbersFromZeroToWhatAnOutlineCanHave) {
    struct Case {
        std::u16string start, end;
        unsigned message;  // 0: taken
        unsigned refused;
        // These defaults equal the width passed to BeginRun, so a row that leaves them out expects
        // the run's widths to be unchanged.
        double startWidth = 3, endWidth = 3;  // in use after the check
    };
    // Rows from the third on are refused, and each has one bad field and one good one. With "1"
    // and "nan" the start is valid, yet both widths must stay 3: the fields are taken together or
    // not at all. The limit itself, 1e15, passes even with spaces around it, while 1.1e15 does
    // not.
    const Case cases[] = {
        {u"0", u"2.5", 0, 0, 0, 2.5},
        {u" 1e15 ", u"0", 0, 0, 1e15, 0},
        {u"x", u"1", IDS_MSG_ENTER_NUMBER, IDC_POLYLINE_START_WIDTH},
        {u"1", u"nan", IDS_MSG_ENTER_NUMBER, IDC_POLYLINE_END_WIDTH},
        {u"1", u"inf", IDS_MSG_ENTER_NUMBER, IDC_POLYLINE_END_WIDTH},
        {u"-0.1", u"1", IDS_MSG_WIDTH_NEGATIVE, IDC_POLYLINE_START_WIDTH},
        {u"1", u"1.1e15", IDS_MSG_WIDTH_TOO_LARGE, IDC_POLYLINE_END_WIDTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start.begin(), c.start.end()) + " " +
                     std::string(c.end.begin(), c.end.end()));
        CPolylineOptionsPanel panel;
        panel.BeginRun(3);
        panel.OnInitDialog();
        panel.SetStartWidthText(c.start);
        panel.SetEndWidthText(c.end);
        // Chosen in each row, so that a refused one has a pending kind to drop and Kind() must
        // still say line.
        panel.ChooseKind(PolylineSegmentKind::centreArc);
        const std::optional<std::u16string> refusal = panel.Validate();
        EXPECT_EQ(panel.StartWidth(), c.startWidth);
        EXPECT_EQ(panel.EndWidth(), c.endWidth);
        if (c.message == 0) {
            EXPECT_FALSE(refusal);
            EXPECT_EQ(panel.Kind(), PolylineSegmentKind::centreArc);
        } else {
            // An empty optional never equals a string, so this also fails when the panel refuses
            // nothing.
            EXPECT_EQ(refusal, Text(c.message));
            EXPECT_EQ(panel.RefusedControl(), c.refused);
            // Nothing of a refused dialog is taken.
            EXPECT_EQ(panel.Kind(), PolylineSegmentKind::line);
        }
    }
}

TEST(PolylineOptions, ARunStartsAtTheDrawingsWidthUnlessTheFieldsWouldRefuseIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A negative, oversized or NaN drawing width falls back to 0 rather than to the nearest limit:
    // 1e300 gives 0, not 1e15.
    for (const auto& [drawing, start] : {std::pair{0.35, 0.35}, std::pair{-1.0, 0.0},
                                         std::pair{1e300, 0.0}, std::pair{nan, 0.0}}) {
        CPolylineOptionsPanel panel;
        panel.BeginRun(drawing);
        EXPECT_EQ(panel.StartWidth(), start) << drawing;
        EXPECT_EQ(panel.EndWidth(), start) << drawing;
        panel.OnInitDialog();
        // Fields nobody has edited must pass, or the dialog would refuse a width the user never
        // typed.
        EXPECT_FALSE(panel.Validate()) << drawing;
    }
}

TEST(PolylineOptions, CloseIsOfferedForTwoSegmentsOrOneArcAndTakenOnce) {
    const CDrawingSettings settings;
    // Makes a new segment at each call, since a unique_ptr can be handed over only once. Both
    // segments of twoLines therefore have the same end points, and closing is still offered.
    const auto line = [&] { return std::make_unique<CLineSegment>(CDrawPoint(0, 0), CDrawPoint(1, 0), settings); };
    const auto arc = [&] {
        return std::make_unique<CArcSegment>(CDrawPoint(0, 0), CDrawPoint(1, 0), CDrawPoint(0, 1),
                                             0.0, 0.0, settings,
                                             CArcEntity::Construction::centreStartEnd);
    };
    CPolylineEntity oneLine(settings), oneArc(settings), twoLines(settings);
    oneLine.AddSegment(line(), true);
    oneArc.AddSegment(arc(), true);
    twoLines.AddSegment(line(), true);
    twoLines.AddSegment(line(), true);
    struct Case {
        const char* what;
        const CPolylineEntity* polyline;
        bool offered;
    };
    const CPolylineEntity empty(settings);
    // The table points at polylines declared outside the loop, so they outlive each panel that is
    // given one.
    const Case cases[] = {{"none", nullptr, false},
                          {"no segment", &empty, false},
                          {"one line", &oneLine, false},
                          {"one arc", &oneArc, true},
                          {"two lines", &twoLines, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPolylineOptionsPanel panel;
        panel.SetPolyline(c.polyline);
        panel.OnInitDialog();
        EXPECT_EQ(panel.CanClose(), c.offered);
        // A close that is not offered is still handled, not unknown, but leaves no request behind.
        EXPECT_EQ(panel.OnCommand(IDC_POLYLINE_CLOSE),
                  c.offered ? PanelCommand::endOnScreen : PanelCommand::handled);
        EXPECT_EQ(panel.TakeCloseRequest(), c.offered);
        // Taking the request clears it, so one press cannot close twice.
        EXPECT_FALSE(panel.TakeCloseRequest());
    }
    // A close whose fields are refused is not asked any more.
    CPolylineOptionsPanel panel;
    panel.SetPolyline(&twoLines);
    panel.OnInitDialog();
    panel.SetEndWidthText(u"-1");
    // The button does not check the fields: it asks to end the dialog even with -1 typed, and the
    // Validate that follows refuses the width and drops the request.
    EXPECT_EQ(panel.OnCommand(IDC_POLYLINE_CLOSE), PanelCommand::endOnScreen);
    EXPECT_TRUE(panel.Validate());
    EXPECT_FALSE(panel.TakeCloseRequest());
    // A command that is not the panel's own comes back as unknown, which a caller can tell from
    // handled.
    EXPECT_EQ(panel.OnCommand(IDC_COORD_RELATIVE), PanelCommand::unknown);
}

}  // namespace
