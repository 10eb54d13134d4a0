// The Define Text dialog's model: its fields from a text or a style, the flags of the height
// and rotation, and what OK refuses and what it gives.
#include "commands/define_text_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "model/angles.h"
#include "model/drawing_settings.h"
#include "model/named_table.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The styles and text entities hold angles in radians while the dialog's fields show degrees, so
// 15 * kDegree stored in a style has to read "15" in the field.
constexpr double kDegree = kPi / 180.0;

// Two styles in one table, with the slanted one current. They differ in height, width factor and
// oblique angle, so the value in a field tells which style it was loaded from.
class DefineTextDialogTest : public testing::Test {
protected:
    DefineTextDialogTest() {
        // The styles own no font file: an empty name registers the empty font.
        standard = new CTextStyle(u"STANDARD", u"", 0.0, 1.0, 0.0, 0, 0);
        slanted = new CTextStyle(u"SLANTED", u"", 3.5, 0.8, 15 * kDegree, 0, 0);
        styles.Add(standard);
        styles.Add(slanted);
        settings.textStyle = slanted;
    }

    // The style's place in the list, which offers the table's order.
    int IndexOf(const CTextStyle* style) const {
        // The place is looked up instead of taken from the order of the Add calls, so the tests
        // hold whatever order the table iterates in. A style that isn't in the table gives -1, the
        // same value StyleIndex() gives when no style is set.
        int index = 0;
        for (const auto& entry : styles) {
            if (entry.record == style) return index;
            ++index;
        }
        return -1;
    }

    CNamedTable<CTextStyle> styles;
    CTextStyle* standard;
    CTextStyle* slanted;
    CDrawingSettings settings;
};

TEST_F(DefineTextDialogTest, ANewTextStartsFromTheCurrentStyleAndATextFromItsOwnValues) {
    // Height, width factor and oblique angle come from the current style. The rotation starts at 0
    // and the text empty, since a style supplies neither.
    CDefineTextDialog fresh(styles, CTextValues::ForNewText(settings));
    EXPECT_EQ(fresh.TemplateId(), IDD_DEFINE_TEXT);
    EXPECT_EQ(fresh.MenuBarId(), IDR_MENUBAR_DIALOG);
    EXPECT_EQ(fresh.HelpTopic(), "draw_text_dialog");
    EXPECT_EQ(fresh.StyleIndex(), IndexOf(slanted));
    EXPECT_EQ(ToUtf8(fresh.HeightText()), "3.5");
    EXPECT_EQ(ToUtf8(fresh.RotationText()), "0");
    EXPECT_EQ(ToUtf8(fresh.WidthFactorText()), "0.8");
    EXPECT_EQ(ToUtf8(fresh.ObliqueText()), "15");
    EXPECT_TRUE(fresh.Text().empty());

    // A drawing without a current style must still open the dialog: no row is selected, and the
    // width factor falls back to 1.
    settings.textStyle = nullptr;
    CDefineTextDialog styleless(styles, CTextValues::ForNewText(settings));
    EXPECT_EQ(styleless.StyleIndex(), -1);
    EXPECT_EQ(ToUtf8(styleless.WidthFactorText()), "1");

    // Every value here differs from both styles, so a field filled from the style instead of the
    // text would show up. With style STANDARD, for example, the width factor would read "1", not
    // "1.25".
    CTextEntity text;
    text.text = u"first\nsecond";
    text.style = standard;
    text.height = 2.5;
    text.rotation = 90 * kDegree;
    text.widthFactor = 1.25;
    text.obliqueAngle = -10 * kDegree;
    CDefineTextDialog edit(styles, CTextValues::Of(text));
    // Line breaks are edited as CR LF.
    EXPECT_EQ(ToUtf8(edit.Text()), "first\r\nsecond");
    EXPECT_EQ(edit.StyleIndex(), IndexOf(standard));
    EXPECT_EQ(ToUtf8(edit.HeightText()), "2.5");
    EXPECT_EQ(ToUtf8(edit.RotationText()), "90");
    EXPECT_EQ(ToUtf8(edit.WidthFactorText()), "1.25");
    EXPECT_EQ(ToUtf8(edit.ObliqueText()), "-10");
}

TEST_F(DefineTextDialogTest, OkRefusesWhatIsNoTextOrNoNumberOrTooSlantedAndStaysOpen) {
    // A refused case spoils exactly one field and keeps the others valid, so the control and
    // message reported can come from that field alone.
    struct Case {
        const char* name;
        std::u16string text, height, rotation, width, oblique;
        unsigned refused;  // 0: accepted
        std::u16string message;
    };
    const std::u16string number = std::u16string(LoadString(IDS_MSG_ENTER_NUMBER));
    const std::u16string empty = std::u16string(LoadString(IDS_MSG_EMPTY_TEXT));
    // The message is written out with its limits filled in, so a wrong bound or a placeholder left
    // unformatted fails the comparison.
    const std::u16string range = u"Please enter a number between -85 and 85.";
    // The oblique limits are inclusive: 85 and -85 pass, 85.001 and -86 don't. "1e999" is too
    // large for a double, so it counts as no number. "NaN" gets the number message and not the
    // range message, so the number check has to come before the range check.
    const Case cases[] = {
        {"accepted", u"A", u"2", u"30", u"1", u"85", 0, {}},
        {"steepest left", u"A", u"2", u"0", u"1", u"-85", 0, {}},
        {"empty", u"", u"2", u"0", u"1", u"0", IDC_TEXT_TEXT, empty},
        {"only line breaks' carriage returns", u"\r\r", u"2", u"0", u"1", u"0", IDC_TEXT_TEXT,
         empty},
        {"height no number", u"A", u"2x", u"0", u"1", u"0", IDC_TEXT_HEIGHT, number},
        {"rotation empty", u"A", u"2", u"", u"1", u"0", IDC_TEXT_ROTATION, number},
        {"width not finite", u"A", u"2", u"0", u"1e999", u"0", IDC_TEXT_WIDTH_FACTOR, number},
        {"oblique past 85", u"A", u"2", u"0", u"1", u"85.001", IDC_TEXT_OBLIQUE, range},
        {"oblique past -85", u"A", u"2", u"0", u"1", u"-86", IDC_TEXT_OBLIQUE, range},
        {"oblique no number", u"A", u"2", u"0", u"1", u"NaN", IDC_TEXT_OBLIQUE, number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new dialog, so a refusal or message left by one case can't satisfy the
        // next.
        CDefineTextDialog dialog(styles, CTextValues::ForNewText(settings));
        dialog.SetText(c.text);
        dialog.SetHeightText(c.height);
        dialog.SetRotationText(c.rotation);
        dialog.SetWidthFactorText(c.width);
        dialog.SetObliqueText(c.oblique);
        // True means that the command was handled, also when the input is refused. Whether OK was
        // accepted shows in IsEnded().
        EXPECT_TRUE(dialog.OnCommand(ID_OK));
        EXPECT_EQ(dialog.IsEnded(), c.refused == 0);
        EXPECT_EQ(dialog.RefusedControl(), c.refused);
        EXPECT_EQ(ToUtf8(dialog.ValidationMessage()), ToUtf8(c.message));
    }
}

TEST_F(DefineTextDialogTest, OkGivesTheTextWithoutCarriageReturnsAndAnglesInRadians) {
    CDefineTextDialog dialog(styles, CTextValues::ForNewText(settings));
    // The text has an empty line in the middle. Dropping the carriage returns must leave both line
    // feeds in place, giving "one\n\nthree".
    dialog.SetText(u"one\r\n\r\nthree");
    // The style is chosen before the fields are set, because choosing one overwrites the height,
    // width factor and oblique angle.
    dialog.ChooseStyle(IndexOf(standard));
    // Blanks around a number are accepted: " 4.5 " is read as 4.5.
    dialog.SetHeightText(u" 4.5 ");
    dialog.SetRotationText(u"45");
    dialog.SetWidthFactorText(u"0.75");
    dialog.SetObliqueText(u"-30");
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.Result(), 1);
    const CTextValues& values = dialog.Values();
    EXPECT_EQ(ToUtf8(values.text), "one\n\nthree");
    EXPECT_EQ(values.style, standard);
    // 4.5 and 0.75 are exact in binary, so they are compared exactly. The angles pass through a
    // conversion from degrees and may differ in the last bits: 45 becomes pi/4 and -30 becomes
    // -pi/6.
    EXPECT_EQ(values.height, 4.5);
    EXPECT_DOUBLE_EQ(values.rotation, kPi / 4);
    EXPECT_EQ(values.widthFactor, 0.75);
    EXPECT_DOUBLE_EQ(values.obliqueAngle, -kPi / 6);
}

TEST_F(DefineTextDialogTest, AChosenStyleLoadsItsValuesAndTheFlagsFollowTheEdits) {
    CDefineTextDialog dialog(styles, CTextValues::ForNewText(settings));
    // Filling the fields when the dialog opens doesn't count as an edit.
    EXPECT_FALSE(dialog.HeightEdited());
    EXPECT_FALSE(dialog.RotationEdited());
    dialog.SetHeightText(u"7");
    dialog.SetRotationText(u"12");
    dialog.SetWidthFactorText(u"3");
    dialog.SetObliqueText(u"40");
    EXPECT_TRUE(dialog.HeightEdited());
    EXPECT_TRUE(dialog.RotationEdited());

    // This style is already the selected one, yet choosing it again reloads its values: 7, 3 and
    // 40 give way to 3.5, 0.8 and 15. The height is then the style's once more, which clears its
    // flag.
    dialog.ChooseStyle(IndexOf(slanted));
    EXPECT_EQ(ToUtf8(dialog.HeightText()), "3.5");
    EXPECT_EQ(ToUtf8(dialog.WidthFactorText()), "0.8");
    EXPECT_EQ(ToUtf8(dialog.ObliqueText()), "15");
    // The rotation is no style's.
    EXPECT_EQ(ToUtf8(dialog.RotationText()), "12");
    EXPECT_FALSE(dialog.HeightEdited());
    EXPECT_TRUE(dialog.RotationEdited());
    // A place past the list changes nothing.
    dialog.ChooseStyle(2);
    // With two styles the valid places are 0 and 1. A place of -1 is ignored as well and doesn't
    // clear the choice.
    dialog.ChooseStyle(-1);
    EXPECT_EQ(dialog.StyleIndex(), IndexOf(slanted));

    // A height of 0 at OK asks for it later: the flag clears.
    dialog.SetText(u"A");
    // Typing 0 sets the flag like any other edit, and it stays set until OK is accepted. OK needs
    // the text set above, because it refuses an empty one.
    dialog.SetHeightText(u"0");
    EXPECT_TRUE(dialog.HeightEdited());
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_FALSE(dialog.HeightEdited());
    // Accepting the dialog clears the height's flag for the 0 but leaves the rotation's, whose
    // field still holds the 12 typed earlier.
    EXPECT_TRUE(dialog.RotationEdited());
}

}  // namespace
