// The coordinate input dialog and the keypad dialog as their models: keypad keys and layouts,
// labels and controls by request, the modes, every result formula and the refusal of bad input.
#include "commands/coordinate_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "commands/point_request.h"
#include "model/geometry.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Each key carries either a character or a virtual key, with 0 for the other. Left and Right have
// virtual keys 37 and 39, while backspace is typed as character 8.
TEST(KeypadDialog, FifteenKeysTypeTheirCharacterOrPressLeftAndRight) {
    struct Expected {
        unsigned id;
        char16_t character;
        unsigned virtualKey;
    };
    const Expected expected[] = {
        {1900, u'1', 0}, {1901, u'2', 0}, {1902, u'3', 0}, {1903, u'4', 0}, {1904, u'5', 0},
        {1905, u'6', 0}, {1906, u'7', 0}, {1907, u'8', 0}, {1908, u'9', 0}, {1909, u'0', 0},
        {1910, 0, 37},   {1911, 0, 39},   {1912, 8, 0},    {1913, u'.', 0}, {1914, u'-', 0},
    };
    const auto& keys = CKeypadDialog::Keys();
    // This must be fatal: with more keys than expected rows, the loop would index past the end of
    // the array.
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].id);
        EXPECT_EQ(keys[i].id, expected[i].id);
        EXPECT_EQ(keys[i].character, expected[i].character);
        EXPECT_EQ(keys[i].virtualKey, expected[i].virtualKey);
        EXPECT_FALSE(keys[i].caption.empty());
    }
}

// The ids of a layout's grid, row by row, as "id@left,top" for the visible buttons.
std::vector<std::string> Placed(const CKeypadLayout& layout, int side) {
    // Entries keep the layout's own order, so the expected lists run by button id while their
    // positions jump between rows. The size checks use EXPECT because ASSERT needs a function
    // returning void.
    std::vector<std::string> placed;
    for (const CKeypadButtonPlace& place : layout) {
        // Hidden buttons leave no entry, which is how an empty list comes to mean that no key is
        // shown.
        if (!place.visible) continue;
        EXPECT_EQ(place.rect.right - place.rect.left, side) << place.id;
        EXPECT_EQ(place.rect.bottom - place.rect.top, side) << place.id;
        placed.push_back(std::to_string(place.id) + "@" + std::to_string(place.rect.left) + "," +
                         std::to_string(place.rect.top));
    }
    return placed;
}

// The expected origins follow from the cell size. In portrait the left margin is (240 - 8 * 28) /
// 2 = 8 and the first row starts at 320 - 2 * 28 = 264. In landscape the columns start at 320 - 3
// * 28 = 236 and the rows at (240 - 5 * 28) / 2 = 50. The high-resolution case doubles the
// portrait one.
TEST(KeypadDialog, LaysOutTwoCentredRowsInPortraitThreeColumnsInLandscapeAndNoneWhenSquare) {
    // Portrait 240 x 320: 8 cells of 28 from x = 8; rows at 264 and 292. Row 1 "-" 1 2 3 4 5
    // (empty) backspace, row 2 6 7 8 9 0 "." Left Right.
    EXPECT_EQ(Placed(CKeypadDialog::LayOutKeypad(240, 320, false), 28),
              (std::vector<std::string>{
                  "1900@36,264", "1901@64,264", "1902@92,264", "1903@120,264", "1904@148,264",
                  "1905@8,292", "1906@36,292", "1907@64,292", "1908@92,292", "1909@120,292",
                  "1910@176,292", "1911@204,292", "1912@204,264", "1913@148,292", "1914@8,264"}));
    // High resolution 480 x 640: squares of 56 from x = 16, rows at 528 and 584.
    EXPECT_EQ(Placed(CKeypadDialog::LayOutKeypad(480, 640, true), 56),
              (std::vector<std::string>{
                  "1900@72,528", "1901@128,528", "1902@184,528", "1903@240,528", "1904@296,528",
                  "1905@16,584", "1906@72,584", "1907@128,584", "1908@184,584", "1909@240,584",
                  "1910@352,584", "1911@408,584", "1912@408,528", "1913@296,584", "1914@16,528"}));
    // Landscape 320 x 240: columns at 236, 264, 292; five rows from y = 50: Left Right
    // backspace / 1 2 3 / 4 5 6 / 7 8 9 / "." 0 "-".
    EXPECT_EQ(Placed(CKeypadDialog::LayOutKeypad(320, 240, false), 28),
              (std::vector<std::string>{
                  "1900@236,78", "1901@264,78", "1902@292,78", "1903@236,106", "1904@264,106",
                  "1905@292,106", "1906@236,134", "1907@264,134", "1908@292,134", "1909@264,162",
                  "1910@236,50", "1911@264,50", "1912@292,50", "1913@236,162", "1914@292,162"}));
    // Equal sides count as neither portrait nor landscape, so no button may be visible.
    EXPECT_TRUE(Placed(CKeypadDialog::LayOutKeypad(300, 300, false), 28).empty());
}

// An option dialog with nothing of its own.
class COptionDialog : public CKeypadDialog {
public:
    // The template id is all this class supplies; the menu bar, command handling and results
    // checked below are inherited.
    unsigned TemplateId() const override { return IDD_DONUT_OPTIONS; }
};

// OnCommand returns true for a command the dialog handles. Cancel ends it with result 2 and OK
// with 1, and since each of them ends the dialog, the two are tried on separate instances.
TEST(KeypadDialog, InstallsItsBarAndAnswersOkCancelAndThisIs) {
    COptionDialog plain;
    EXPECT_EQ(plain.MenuBarId(), IDR_MENUBAR_DIALOG);
    EXPECT_TRUE(plain.OnCommand(ID_CANCEL));
    EXPECT_EQ(plain.Result(), 2);
    COptionDialog ok;
    // An unknown command is reported as not handled and must leave the dialog open, so that OK can
    // still end it afterwards.
    EXPECT_FALSE(ok.OnCommand(ID_FILE_NEW));
    EXPECT_FALSE(ok.IsEnded());
    EXPECT_TRUE(ok.OnCommand(ID_OK));
    EXPECT_EQ(ok.Result(), 1);

    CCoordinateDialog dialog({0, 0}, {0, 0}, IDS_LINE_START_LONG, 0);
    EXPECT_EQ(dialog.MenuBarId(), IDR_MENUBAR_COORDINATE_DIALOG);
    std::vector<std::string> topics;
    // The topic arrives as a string_view, so the handler stores a std::string copy that stays
    // valid after the call.
    dialog.SetHelpHandler([&topics](std::string_view topic) { topics.emplace_back(topic); });
    EXPECT_TRUE(dialog.OnCommand(ID_HELP_THIS_IS));
    EXPECT_EQ(topics, std::vector<std::string>{"specify_points"});
    EXPECT_FALSE(dialog.IsEnded());
}

// The default is rounded to six decimals when the dialog is constructed, before OnInitDialog:
// 1.0000004 becomes 1, and the tie -2.0000005 goes away from zero to -2.000001.
TEST(CoordinateDialog, StartsWithTheBaseAndTheDefaultRoundedToTheDisplayPrecision) {
    CCoordinateDialog dialog({5, 6}, {1.0000004, -2.0000005}, IDS_LINE_END_LONG, 0);
    EXPECT_EQ(dialog.TemplateId(), IDD_COORDINATE);
    EXPECT_EQ(dialog.BasePoint(), CDrawPoint(5, 6));
    EXPECT_DOUBLE_EQ(dialog.ResultPoint().x, 1.0);
    EXPECT_DOUBLE_EQ(dialog.ResultPoint().y, -2.000001);
    EXPECT_EQ(dialog.Prompt(), LoadString(IDS_LINE_END_LONG));
    // NoBase discards the base that was passed in and measures from the origin instead.
    CCoordinateDialog noBase({5, 6}, {1, 2}, IDS_LINE_START_LONG, NoBase);
    EXPECT_EQ(noBase.BasePoint(), CDrawPoint(0, 0));
}

// Three kinds of request share the same two edits: a point uses both, while an angle or a distance
// uses the first and hides the second. The flags decide which values are filled in and which
// controls can be used.
TEST(CoordinateDialog, InitialisesLabelsControlsAndValuesByTheRequest) {
    struct Case {
        const char* name;
        CDrawPoint base;
        CDrawPoint defaultPoint;
        unsigned flags;
        const char* first;
        const char* second;
        const char* firstLabel;
        bool secondVisible;
        bool relativeVisible;
        // False exactly for the requests with NoBase, since both modes need a base to measure
        // from. A point request then still shows the Relative control, whereas angle and distance
        // requests hide it.
        bool modesEnabled;
        // One control serves two purposes: a point request switches to angle and length with it,
        // an angle or distance request switches to typing a point.
        const char* polarCaption;
    };
    // Angle and distance defaults are measured from the base to the default point: (1, 1) to (2,
    // 2) gives 45 degrees, and (1, 1) to (4, 5) gives the hypotenuse of 3 and 4, which is 5. The
    // distance row without a base also expects 5, because its base (7, 7) is ignored and (3, 4) is
    // measured from the origin.
    const Case cases[] = {
        {"point", {1, 1}, {3, -4.5}, 0, "3", "-4.5", "X:", true, true, true, "Polar"},
        {"point without default",
         {1, 1},
         {3, 4},
         NoDefault,
         "",
         "",
         "X:",
         true,
         true,
         true,
         "Polar"},
        {"point without base",
         {1, 1},
         {3, 4},
         NoBase | NoDefault,
         "",
         "",
         "X:",
         true,
         true,
         false,
         "Polar"},
        {"angle", {1, 1}, {2, 2}, AngleValue, "45", "", "A:", false, true, true, "By point"},
        // atan(1/3) = 18.434948...°, shown to 1e-4.
        {"angle rounded",
         {0, 0},
         {3, 1},
         AngleValue,
         "18.4349",
         "",
         "A:",
         false,
         true,
         true,
         "By point"},
        {"angle below the axis",
         {0, 0},
         {0, -2},
         AngleValue,
         "-90",
         "",
         "A:",
         false,
         true,
         true,
         "By point"},
        {"angle without default",
         {0, 0},
         {3, 1},
         AngleValue | NoDefault,
         "",
         "",
         "A:",
         false,
         true,
         true,
         "By point"},
        {"angle without base",
         {0, 0},
         {0, 0},
         AngleValue | NoBase | NoDefault,
         "",
         "",
         "A:",
         false,
         false,
         false,
         "By point"},
        {"distance", {1, 1}, {4, 5}, DistanceValue, "5", "", "L:", false, true, true, "By point"},
        {"distance without base",
         {7, 7},
         {3, 4},
         DistanceValue | NoBase,
         "5",
         "",
         "L:",
         false,
         false,
         false,
         "By point"},
        {"angle wins over distance",
         {0, 0},
         {0, 3},
         AngleValue | DistanceValue,
         "90",
         "",
         "A:",
         false,
         true,
         true,
         "By point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCoordinateDialog dialog(c.base, c.defaultPoint, IDS_LINE_START_LONG, c.flags);
        // The constructor takes the request, and this call fills the edits and labels from it, so
        // it has to come before anything is read or typed.
        dialog.OnInitDialog();
        EXPECT_EQ(ToUtf8(dialog.FirstText()), c.first);
        EXPECT_EQ(ToUtf8(dialog.SecondText()), c.second);
        EXPECT_EQ(ToUtf8(dialog.FirstLabel()), c.firstLabel);
        EXPECT_EQ(dialog.SecondValueVisible(), c.secondVisible);
        EXPECT_EQ(dialog.RelativeVisible(), c.relativeVisible);
        EXPECT_EQ(dialog.ModesEnabled(), c.modesEnabled);
        EXPECT_EQ(ToUtf8(dialog.PolarCaption()), c.polarCaption);
        EXPECT_FALSE(dialog.Relative());
        EXPECT_FALSE(dialog.Polar());
        EXPECT_FALSE(dialog.ModeChanged());
    }
}

// Turning one mode on turns the other off without a separate call. The steps of a case run on one
// dialog, so each starts from the mode the previous step left.
TEST(CoordinateDialog, PolarAndRelativeExcludeEachOtherAndRelabelTheEdits) {
    enum Action { polarOn, relativeOn, polarOff, relativeOff };
    struct Step {
        Action action;
        bool polar;
        bool relative;
        const char* labels;  // "first second", or the first alone when the second is hidden
    };
    struct Case {
        const char* name;
        unsigned flags;
        std::vector<Step> steps;
    };
    // Polar relabels a point request to A and L but an angle or distance request to X and Y;
    // relative gives dX and dY for all three. With both modes off, the request's own labels return
    // and the second edit of an angle or distance is hidden again.
    const Case cases[] = {
        {"point",
         0,
         {{polarOn, true, false, "A: L:"},
          {relativeOn, false, true, "dX: dY:"},
          {polarOn, true, false, "A: L:"},
          {polarOff, false, false, "X: Y:"}}},
        {"angle",
         AngleValue,
         {{polarOn, true, false, "X: Y:"},
          {relativeOn, false, true, "dX: dY:"},
          {relativeOff, false, false, "A:"}}},
        {"distance",
         DistanceValue,
         {{relativeOn, false, true, "dX: dY:"},
          {polarOn, true, false, "X: Y:"},
          {polarOff, false, false, "L:"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCoordinateDialog dialog({1, 1}, {2, 3}, IDS_LINE_START_LONG, c.flags);
        dialog.OnInitDialog();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.labels);
            if (step.action == polarOn || step.action == polarOff) {
                dialog.SetPolar(step.action == polarOn);
            } else {
                dialog.SetRelative(step.action == relativeOn);
            }
            EXPECT_EQ(dialog.Polar(), step.polar);
            EXPECT_EQ(dialog.Relative(), step.relative);
            std::string labels = ToUtf8(dialog.FirstLabel());
            if (dialog.SecondValueVisible()) labels += " " + ToUtf8(dialog.SecondLabel());
            EXPECT_EQ(labels, step.labels);
            // Expected even after the steps that switch both modes off: the flag records that a
            // mode was changed, not that the present mode differs from the initial one.
            EXPECT_TRUE(dialog.ModeChanged());
        }
    }
}

// A mode change shows the point the edits showed, now in the new mode; switching back gives the
// numbers there were, a number typed meanwhile is read in the mode it was typed in, and edits that
// held no point are emptied.
TEST(CoordinateDialog, AModeChangeShowsTheSamePointInTheNewMode) {
    enum Action { polarOn, relativeOn, polarOff, relativeOff, typeFirst, typeSecond };
    struct Step {
        Action action;
        // Null for the steps that change a mode, which do not read it.
        const char16_t* typed;  // for the two typing actions
        const char* first;
        const char* second;  // empty when the second edit is hidden
    };
    struct Case {
        const char* name;
        CDrawPoint defaultPoint;
        unsigned flags;
        std::vector<Step> steps;
    };
    // Seen from the base (100, 200), the default (150, 240) is the offset (50, 40), an angle of
    // 38.6598 degrees and a length of 64.031242. Switching polar off must give exactly 150 and
    // 240; recomputing from the rounded texts would come out a few millionths off. Typing 110 for
    // x makes the offset (10, 40), hence 75.9638 degrees and 41.231056. A typed angle has no
    // length, so 90 degrees becomes the point one unit from the base, offset (0, 1).
    const Case cases[] = {
        {"point",
         {150, 240},
         0,
         {{relativeOn, nullptr, "50", "40"},
          {polarOn, nullptr, "38.6598", "64.031242"},
          {polarOff, nullptr, "150", "240"},
          {typeFirst, u"110", "110", "240"},
          {relativeOn, nullptr, "10", "40"},
          {polarOn, nullptr, "75.9638", "41.231056"},
          {typeFirst, u"180", "180", "41.231056"},
          {relativeOn, nullptr, "-41.231056", "0"}}},
        {"point without a default",
         {150, 240},
         NoDefault,
         {{relativeOn, nullptr, "", ""},
          {typeFirst, u"5", "5", ""},
          {polarOn, nullptr, "", ""},
          {typeFirst, u"90", "90", ""},
          {typeSecond, u"2", "90", "2"},
          {polarOff, nullptr, "100", "202"}}},
        // "By point" shows the default that the angle was measured to, or a point at the
        // distance from the base along x.
        {"angle",
         {150, 240},
         AngleValue,
         {{polarOn, nullptr, "150", "240"},
          {relativeOn, nullptr, "50", "40"},
          {relativeOff, nullptr, "38.6598", ""},
          {typeFirst, u"90", "90", ""},
          {relativeOn, nullptr, "0", "1"}}},
        {"distance",
         {150, 240},
         DistanceValue,
         {{polarOn, nullptr, "150", "240"},
          {polarOff, nullptr, "64.031242", ""},
          {typeFirst, u"2", "2", ""},
          {polarOn, nullptr, "102", "200"},
          {typeSecond, u"", "102", ""},
          {relativeOn, nullptr, "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The base is the same for every case, so the expected offsets can be read as differences
        // from (100, 200).
        CCoordinateDialog dialog({100, 200}, c.defaultPoint, IDS_LINE_END_LONG, c.flags);
        dialog.OnInitDialog();
        for (const Step& step : c.steps) {
            // Labels a failure with the texts the step should have shown, since the steps have no
            // names.
            SCOPED_TRACE(std::string(step.first) + " " + step.second);
            switch (step.action) {
                case polarOn:
                case polarOff:
                    dialog.SetPolar(step.action == polarOn);
                    break;
                case relativeOn:
                case relativeOff:
                    dialog.SetRelative(step.action == relativeOn);
                    break;
                case typeFirst:
                    dialog.SetFirstText(step.typed);
                    break;
                case typeSecond:
                    dialog.SetSecondText(step.typed);
                    break;
            }
            EXPECT_EQ(ToUtf8(dialog.FirstText()), step.first);
            // A hidden second edit is compared as empty, whatever text it may still hold.
            EXPECT_EQ(dialog.SecondValueVisible() ? ToUtf8(dialog.SecondText()) : "", step.second);
        }
    }
}

// Ticking "Relative" kept the absolute numbers as offsets: typing dY = 0 then drew to
// (base.x + default x, base.y) instead of straight across from the base.
TEST(CoordinateDialog, TickingRelativeKeepsTheShownPointSoOneTypedOffsetIsEnough) {
    // Relative first turns the edits into 50 and 40. Replacing the 40 by 0 leaves the offset (50,
    // 0), which from the base gives (150, 200).
    CCoordinateDialog dialog({100, 200}, {150, 240}, IDS_LINE_END_LONG, 0);
    dialog.OnInitDialog();
    dialog.SetRelative(true);
    dialog.SetSecondText(u"0");
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsEnded()) << ToUtf8(dialog.ValidationMessage());
    EXPECT_EQ(dialog.ResultPoint(), CDrawPoint(150, 200));

    // "By point" in an angle request left the second edit empty, so OK refused.
    CCoordinateDialog angle({100, 200}, {150, 240}, IDS_LINE_END_LONG, AngleValue);
    // Switching to a point fills both edits with the default, so OK has two numbers to read
    // without any typing.
    angle.OnInitDialog();
    angle.SetPolar(true);
    angle.OnOK();
    ASSERT_TRUE(angle.IsEnded()) << ToUtf8(angle.ValidationMessage());
    // An angle request promises a direction and not the typed point itself, so the comparison is
    // of angles, in radians, from the base to the result.
    EXPECT_NEAR(AngleOf(angle.BasePoint(), angle.ResultPoint()), std::atan2(40.0, 50.0), 1e-12);
}

// With no base to measure from, both setters are ignored: no mode turns on, no change is recorded
// and the label stays as it was.
TEST(CoordinateDialog, WithoutABaseTheModesStayOff) {
    CCoordinateDialog dialog({1, 1}, {2, 3}, IDS_LINE_START_LONG, NoBase);
    dialog.OnInitDialog();
    dialog.SetPolar(true);
    dialog.SetRelative(true);
    EXPECT_FALSE(dialog.Polar());
    EXPECT_FALSE(dialog.Relative());
    EXPECT_FALSE(dialog.ModeChanged());
    EXPECT_EQ(ToUtf8(dialog.FirstLabel()), "X:");
}

// The mode to switch on before typing. What polar stands for depends on the request: angle and
// length for a point, "By point" for an angle or a distance.
enum class Mode { none, polar, relative };

// One typed entry and the point OK should give. Cases that are meant to be refused leave the
// expected point empty and do not compare it.
struct ResultCase {
    const char* name;
    unsigned flags;
    Mode mode;
    const char16_t* first;
    const char16_t* second;
    CDrawPoint expected;
};

// Typed into a dialog with base (1, 1) and default (2, 3).
CCoordinateDialog Typed(const ResultCase& c) {
    CCoordinateDialog dialog({1, 1}, {2, 3}, IDS_LINE_START_LONG, c.flags);
    dialog.OnInitDialog();
    // The mode has to be chosen before the typing, because a mode change rewrites both edits; text
    // entered earlier would be converted or emptied.
    if (c.mode == Mode::polar) dialog.SetPolar(true);
    if (c.mode == Mode::relative) dialog.SetRelative(true);
    dialog.SetFirstText(c.first);
    // Set even when the second edit is hidden, so that the cases with the text "ignored" show that
    // OK does not read it there.
    dialog.SetSecondText(c.second);
    // OK either ends the dialog with a result point or leaves it open with a message. The dialog
    // is returned so that the caller can check which of the two happened.
    dialog.OnOK();
    return dialog;
}

// The result is a point for every kind of request. An angle gives the point one unit from the base
// in that direction, and a distance typed alone gives the point that far along x.
TEST(CoordinateDialog, ComputesThePointOfEveryModeAndRequest) {
    // Both components of a unit vector on a diagonal: the offset (-3, 3) points to 135 degrees, so
    // the result is (1 - r, 1 + r).
    const double r = 1 / std::sqrt(2.0);
    // By point, (1, 5) lies straight above the base (1, 1), so the angle result is (1, 2). A point
    // equal to the base has no direction and counts as angle 0, giving (2, 1). Without a base the
    // origin takes over, so 180 degrees gives (-1, 0). Blanks around a number and a leading plus
    // are accepted: " +7 " gives 1 + 7 = 8.
    const ResultCase cases[] = {
        {"point absolute", 0, Mode::none, u"4", u"-5", {4, -5}},
        {"point polar 90 deg, 2 from (1, 1)", 0, Mode::polar, u"90", u"2", {1, 3}},
        {"point polar 180 deg", 0, Mode::polar, u"180", u"3", {-2, 1}},
        {"point relative", 0, Mode::relative, u"2", u"-3", {3, -2}},
        {"point without base is absolute", NoBase, Mode::none, u"4", u"5", {4, 5}},
        {"angle by point", AngleValue, Mode::polar, u"1", u"5", {1, 2}},
        {"angle by point on the base", AngleValue, Mode::polar, u"1", u"1", {2, 1}},
        {"angle relative", AngleValue, Mode::relative, u"-3", u"3", {1 - r, 1 + r}},
        {"angle relative of nothing", AngleValue, Mode::relative, u"0", u"0", {2, 1}},
        {"angle in degrees", AngleValue, Mode::none, u"90", u"ignored", {1, 2}},
        {"angle without base", AngleValue | NoBase, Mode::none, u"180", u"", {-1, 0}},
        {"distance relative", DistanceValue, Mode::relative, u"3", u"4", {4, 5}},
        {"distance by point", DistanceValue, Mode::polar, u"3", u"4", {3, 4}},
        {"distance alone along x", DistanceValue, Mode::none, u"2.5", u"ignored", {3.5, 1}},
        {"distance without base", DistanceValue | NoBase, Mode::none, u"2", u"", {2, 0}},
        {"distance without default", DistanceValue | NoDefault, Mode::none, u" +7 ", u"", {8, 1}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CCoordinateDialog dialog = Typed(c);
        ASSERT_TRUE(dialog.IsEnded()) << ToUtf8(dialog.ValidationMessage());
        EXPECT_EQ(dialog.Result(), 1);
        // Sines and cosines of angles such as 90 degrees are not exact in floating point, hence
        // the tolerance.
        EXPECT_NEAR(dialog.ResultPoint().x, c.expected.x, 1e-12);
        EXPECT_NEAR(dialog.ResultPoint().y, c.expected.y, 1e-12);
    }
}

// There are two grounds for refusal, each with its own message: a text that is no finite number,
// and numbers that are fine by themselves but give a point too far away.
TEST(CoordinateDialog, RefusesWhatIsNoNumberOrGivesNoFinitePointAndStaysOpen) {
    const std::string enterNumber = ToUtf8(LoadString(IDS_MSG_ENTER_NUMBER));
    const std::string tooFar = ToUtf8(LoadString(IDS_MSG_POINT_TOO_FAR));
    struct Case {
        ResultCase typed;
        // Refers to one of the two strings above, which outlive the table.
        const std::string& message;
    };
    // The number format is stricter than that of strtod, which would accept hexadecimal, nan and
    // infinity. 1e400 fits no finite double and so counts as no number, while 1.7e308 can be read
    // and fails later as too far. The bound is far below the double range: a relative offset of
    // 1.0000001e15 is already refused.
    const Case cases[] = {
        {{"text", 0, Mode::none, u"abc", u"1", {}}, enterNumber},
        {{"empty", NoDefault, Mode::none, u"", u"1", {}}, enterNumber},
        {{"second empty", NoDefault, Mode::none, u"1", u"  ", {}}, enterNumber},
        {{"trailing text", 0, Mode::none, u"1", u"2mm", {}}, enterNumber},
        {{"comma", 0, Mode::none, u"1,5", u"2", {}}, enterNumber},
        {{"two numbers", 0, Mode::none, u"1 2", u"2", {}}, enterNumber},
        {{"two signs", 0, Mode::none, u"+-1", u"2", {}}, enterNumber},
        {{"hexadecimal", 0, Mode::none, u"0x10", u"2", {}}, enterNumber},
        {{"wide digit", 0, Mode::none, u"\uFF11", u"2", {}}, enterNumber},
        {{"nan", 0, Mode::none, u"nan", u"2", {}}, enterNumber},
        {{"infinity", 0, Mode::none, u"1", u"-inf", {}}, enterNumber},
        {{"infinity spelt out", AngleValue, Mode::none, u"Infinity", u"", {}}, enterNumber},
        {{"beyond double", DistanceValue, Mode::none, u"1e400", u"", {}}, enterNumber},
        {{"sum beyond double", 0, Mode::relative, u"1.7e308", u"1.7e308", {}}, tooFar},
        {{"far from the base", NoBase, Mode::none, u"1.7e308", u"-1.7e308", {}}, tooFar},
        {{"polar beyond double", 0, Mode::polar, u"0", u"1.7e308", {}}, tooFar},
        {{"distance beyond double", DistanceValue, Mode::none, u"1.7976931348623157e308", u"", {}},
         tooFar},
        // Finite, but far past any sheet.
        {{"1e308", 0, Mode::none, u"1e308", u"0", {}}, tooFar},
        {{"just past the bound", 0, Mode::relative, u"0", u"1.0000001e15", {}}, tooFar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.name);
        const CCoordinateDialog dialog = Typed(c.typed);
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_EQ(ToUtf8(dialog.ValidationMessage()), c.message);
        // A refused OK leaves the result at the default point, also in the case where NoDefault
        // kept that point out of the edits.
        EXPECT_EQ(dialog.ResultPoint(), CDrawPoint(2, 3));
    }
}

// The first edit is typed once and must survive the refusal, so correcting the second is enough.
// The exponent form -2e-3 is read as -0.002.
TEST(CoordinateDialog, AGoodValueAfterARefusalEndsTheDialog) {
    CCoordinateDialog dialog({0, 0}, {0, 0}, IDS_LINE_START_LONG, NoBase | NoDefault);
    dialog.OnInitDialog();
    dialog.SetFirstText(u"1");
    dialog.SetSecondText(u"x");
    dialog.OnOK();
    ASSERT_FALSE(dialog.IsEnded());
    // A command that checks nothing leaves no stale message behind.
    dialog.OnCommand(ID_HELP_THIS_IS);
    EXPECT_TRUE(dialog.ValidationMessage().empty());
    dialog.SetSecondText(u"-2e-3");
    dialog.OnOK();
    EXPECT_TRUE(dialog.ValidationMessage().empty());
    EXPECT_EQ(dialog.Result(), 1);
    EXPECT_EQ(dialog.ResultPoint(), CDrawPoint(1, -0.002));
}

// Two different commands choose picking on the drawing, and both end with 7. The result point
// stays at the default for these and for Cancel.
TEST(CoordinateDialog, OnScreenAndCancelEndWithSevenAndTwo) {
    struct Case {
        unsigned command;
        int result;
    };
    // Case is spelt out in each element because a loop over a braced list needs elements of a
    // known type.
    for (const Case& c :
         {Case{ID_ON_SCREEN, 7}, Case{IDC_COORD_SPECIFY_ON_SCREEN, 7}, Case{ID_CANCEL, 2}}) {
        SCOPED_TRACE(c.command);
        CCoordinateDialog dialog({0, 0}, {2, 3}, IDS_LINE_START_LONG, 0);
        dialog.OnInitDialog();
        // Neither reads the edits.
        dialog.SetFirstText(u"not a number");
        EXPECT_TRUE(dialog.OnCommand(c.command));
        EXPECT_EQ(dialog.Result(), c.result);
        EXPECT_EQ(dialog.ResultPoint(), CDrawPoint(2, 3));
    }
}

class CTestPanel : public IOptionsPanel {
public:
    unsigned TemplateId() const override { return IDD_POLYLINE_OPTIONS; }
    // An empty optional accepts the panel's input; a string refuses it and becomes the dialog's
    // validation message.
    std::optional<std::u16string> Validate() override {
        ++validated;
        return failure;
    }
    std::optional<std::u16string> failure;
    int validated = 0;
};

// GoogleTest builds a new fixture for each test, so the panel starts with no failure and a count
// of zero. As a member it also outlives the dialogs, which hold a pointer to it.
class CoordinateDialogPanel : public testing::Test {
protected:
    CTestPanel m_panel;
};

TEST_F(CoordinateDialogPanel, TheDialogShowsThePanelOfItsRequestOnly) {
    // The base and default point are not named here and keep the values CPointRequest gives them.
    CCoordinateDialog dialog(
        CPointRequest{.longPrompt = IDS_LINE_START_LONG, .flags = 0, .panel = &m_panel});
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.OptionsPanel(), &m_panel);
    // A dialog created without a panel must report none, even while an earlier dialog still shows
    // one.
    CCoordinateDialog next({0, 0}, {0, 0}, IDS_LINE_START_LONG, 0);
    next.OnInitDialog();
    EXPECT_EQ(next.OptionsPanel(), nullptr);
}

// OK and the on-screen command both ask the panel before ending, although the on-screen command
// does not read the coordinate edits.
TEST_F(CoordinateDialogPanel, APanelThatFailsKeepsTheDialogOpenOnOkAndOnScreen) {
    for (const unsigned command : {unsigned{ID_OK}, unsigned{ID_ON_SCREEN}}) {
        SCOPED_TRACE(command);
        m_panel.failure = u"Please enter a width.";
        CCoordinateDialog dialog({0, 0}, {2, 3}, IDS_LINE_START_LONG, 0, &m_panel);
        dialog.OnInitDialog();
        dialog.OnCommand(command);
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_EQ(ToUtf8(dialog.ValidationMessage()), "Please enter a width.");
        // Clearing the failure and repeating the command shows that a refusal is not final and
        // that its message goes away.
        m_panel.failure.reset();
        dialog.OnCommand(command);
        EXPECT_TRUE(dialog.IsEnded());
        EXPECT_TRUE(dialog.ValidationMessage().empty());
        // Both commands end the dialog with their own id as the result.
        EXPECT_EQ(dialog.Result(), static_cast<int>(command));
    }
    // Two commands with two attempts each, one refused and one accepted, make four calls, so each
    // attempt asks the panel exactly once.
    EXPECT_EQ(m_panel.validated, 4);
}

// OK reads the edits first and stops at the first problem, so the user sees the message about the
// number and the panel is not asked.
TEST_F(CoordinateDialogPanel, BadEditsAreRefusedBeforeThePanelIsAsked) {
    CCoordinateDialog dialog({0, 0}, {2, 3}, IDS_LINE_START_LONG, 0, &m_panel);
    dialog.OnInitDialog();
    dialog.SetFirstText(u"?");
    dialog.OnOK();
    EXPECT_EQ(m_panel.validated, 0);
    EXPECT_EQ(dialog.ValidationMessage(), LoadString(IDS_MSG_ENTER_NUMBER));
}

}  // namespace
