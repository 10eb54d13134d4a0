// The line style dialog's model: its lists for the current properties and for a layer, the entry
// it selects, the colour's field, check boxes and picker, and what OK refuses and gives.
#include "commands/line_style_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/drawing_settings.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/linetype_table.h"
#include "model/shared_linetypes.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Drives the line style dialog as a model, with no window: a test opens it over a small linetype
// table, sets texts, choices and checks as a user would, calls OnOK and reads what came of it. A
// refusal leaves the dialog open and names a control and a message; an accepted OK ends it, and
// Values holds the result. Open builds each dialog from the fixture's table, a fresh set of file
// linetypes and the values passed in, so dialogs have only the table in common.
class LineStyleDialogTest : public testing::Test {
protected:
    // The order of adding shows in the dialog's list, so the indices in the tests depend on it:
    // after the two By entries come Continuous at 2, Dashed at 3 and Dashed (.5x) at 4.
    LineStyleDialogTest() {
        table.Add(&SharedLinetypes().continuous);
        // Descriptions that begin alike: a prefix must not choose between them.
        dashed = new CLinetype(u"DASHED", u"Dashed", u"12.7,-6.35", false);
        dashedHalf = new CLinetype(u"DASHED2", u"Dashed (.5x)", u"6.35,-3.175", false);
        table.AddAtTail(dashed);
        table.AddAtTail(dashedHalf);
    }

    // The definition file's linetypes: one the drawing holds already (by name, any case) and
    // one it does not.
    static std::vector<std::unique_ptr<CLinetype>> FileLinetypes() {
        std::vector<std::unique_ptr<CLinetype>> file;
        // Its description differs from that of the drawing's DASHED, so a list that wrongly took
        // this one would show "From the file".
        file.push_back(std::make_unique<CLinetype>(u"dashed", u"From the file", u"1,-1", false));
        file.push_back(std::make_unique<CLinetype>(u"CENTER", u"Center", u"31.75,-6.35", false));
        return file;
    }

    // The file linetypes are handed over to the dialog, so a pointer to one of them in Values must
    // be read while the dialog still lives.
    std::unique_ptr<CLineStyleDialog> Open(const CLineStyleValues& values,
                                           unsigned restrictions = 0) {
        return std::make_unique<CLineStyleDialog>(table, FileLinetypes(), values, restrictions,
                                                  false);
    }

    static std::vector<std::u16string> Texts(const CLineStyleDialog& dialog) {
        std::vector<std::u16string> texts;
        for (const CLinetypeChoice& choice : dialog.Linetypes()) texts.push_back(choice.text);
        return texts;
    }

    CLinetypeTable table;
    CLinetype* dashed;
    CLinetype* dashedHalf;
    // In order: colour, lineweight, linetype, scale. The null linetype matches no entry of the
    // list; a test that needs one selected copies these values and sets it.
    const CLineStyleValues current{45, 0.25, nullptr, 2.0};
};

TEST_F(LineStyleDialogTest, TheCurrentPropertiesListEveryLinetypeAndSelectTheOneThatIsCurrent) {
    CLineStyleValues values = current;
    values.linetype = dashedHalf;
    const auto dialog = Open(values);
    // Two By entries, the table's three, then only CENTER from the file: its "dashed" is dropped
    // because the table holds DASHED already, the names being compared without case.
    const std::vector<std::u16string> expected = {u"By layer",     u"By block", u"Continuous",
                                                  u"Dashed",       u"Dashed (.5x)", u"Center"};
    EXPECT_EQ(Texts(*dialog), expected);
    // Matching by the prefix "Dashed" would stop at 3, one entry too early.
    ASSERT_EQ(dialog->LinetypeIndex(), 4);
    EXPECT_EQ(dialog->Linetypes()[4].linetype, dashedHalf);
    EXPECT_EQ(dialog->Linetypes()[0].linetype, &SharedLinetypes().byLayer);

    EXPECT_TRUE(dialog->ScaleShown());
    EXPECT_EQ(dialog->ScaleText(), u"2");
    EXPECT_EQ(dialog->ColourText(), u"45");
    EXPECT_EQ(dialog->Picker().Selected(), 45);
    EXPECT_TRUE(dialog->ByChecksEnabled());
    EXPECT_FALSE(dialog->ByLayerChecked());
    EXPECT_EQ(dialog->Lineweights()[0].text, LoadString(IDS_LINEWEIGHT_BY_LAYER));
    EXPECT_EQ(dialog->LineweightText(), u"0.25");
}

TEST_F(LineStyleDialogTest, ALayerHasNoByChoicesAndNoScale) {
    CLayer layer(u"Walls", 0, dashed, 3, kLineweightDefault);
    const auto dialog = Open(CLineStyleValues::OfLayer(layer), kLayerRestrictions);
    EXPECT_EQ(Texts(*dialog).front(), u"Continuous");
    // Without the By entries the linetypes move up the list, so the entry is looked up through the
    // index instead of a fixed number.
    EXPECT_EQ(dialog->Linetypes()[static_cast<size_t>(dialog->LinetypeIndex())].linetype, dashed);
    EXPECT_EQ(dialog->Lineweights().front().text, LoadString(IDS_LINEWEIGHT_DEFAULT));
    EXPECT_EQ(dialog->LineweightIndex(), 0);
    EXPECT_FALSE(dialog->ByChecksEnabled());
    EXPECT_FALSE(dialog->ScaleShown());
    // With the check boxes disabled both calls must do nothing; otherwise the colour field would
    // be emptied and the layer's colour 3 lost.
    dialog->CheckByLayer();
    dialog->CheckByBlock();
    EXPECT_EQ(dialog->ColourText(), u"3");
    // A marker typed where the list offers none is no lineweight.
    dialog->SetLineweightText(u"by layer");
    dialog->OnOK();
    EXPECT_FALSE(dialog->IsEnded());
    EXPECT_EQ(dialog->RefusedControl(), IDC_STYLE_LINEWEIGHT);

    // The refused dialog is still usable: choosing entry 0, the default weight, replaces the
    // rejected text, and the next OK goes through.
    dialog->ChooseLineweight(0);
    dialog->OnOK();
    ASSERT_TRUE(dialog->IsEnded());
    // The scale is 1.0 although the dialog showed no scale field for the layer.
    EXPECT_EQ(dialog->Values(), (CLineStyleValues{3, kLineweightDefault, dashed, 1.0}));
}

TEST_F(LineStyleDialogTest, TheWeightsIncludeHalfAMillimetreAndAWeightSetElsewhereIsKeptExactly) {
    struct Case {
        double weight;
        std::u16string text;
        bool ownEntry;
    };
    // A weight that is not in the standard list gets an entry of its own. 0.123 is there to part
    // text from value: it is shown as 0.12 but must come back as 0.123.
    const Case cases[] = {{0.5, u"0.50", false},
                          {0.0, u"0.00", false},
                          {2.11, u"2.11", false},
                          {kLineweightByBlock, u"By Block", false},
                          {0.55, u"0.55", true},
                          {0.123, u"0.12", true}};
    for (const Case& c : cases) {
        CLineStyleValues values = current;
        values.lineweight = c.weight;
        const auto dialog = Open(values);
        const size_t standard = 3 + 24;
        EXPECT_EQ(dialog->Lineweights().size(), standard + (c.ownEntry ? 1 : 0)) << c.weight;
        // Stops the test here, since an index of -1 cast to size_t would read far outside the
        // list.
        ASSERT_GE(dialog->LineweightIndex(), 0) << c.weight;
        const CLineweightChoice& chosen =
            dialog->Lineweights()[static_cast<size_t>(dialog->LineweightIndex())];
        EXPECT_EQ(chosen.text, c.text);
        // In its place among the numbers.
        const size_t i = static_cast<size_t>(dialog->LineweightIndex());
        // The last entry has no successor and negative values have no place among the numbers, so
        // both are left out. The strict comparison also fails if the same weight is listed twice.
        if (i + 1 < dialog->Lineweights().size() && chosen.lineweight >= 0) {
            EXPECT_LT(chosen.lineweight, dialog->Lineweights()[i + 1].lineweight);
        }
        dialog->OnOK();
        ASSERT_TRUE(dialog->IsEnded()) << ToUtf8(dialog->ValidationMessage());
        // Compared exactly: reading the shown text back would turn 0.123 into 0.12, so an
        // untouched choice has to give the entry's own value.
        EXPECT_EQ(dialog->Values().lineweight, c.weight);
    }
}

TEST_F(LineStyleDialogTest, OkRefusesWhatIsNoColourWeightOrScaleAndStaysOpen) {
    const std::u16string colourMessage =
        FormatPositional(LoadString(IDS_MSG_ENTER_INTEGER_RANGE), {u"1", u"255"});
    // Both ends are allowed: 0 and 2.11 pass in the test of the weights, while -0.01 and 2.12 are
    // refused here.
    const std::u16string weightRange =
        FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE), {u"0", u"2.11"});
    // The lower bound is itself refused and the upper one accepted: 1e-15 fails here, whereas
    // 1e-14 and 1e15 pass in the test of accepted values.
    const std::u16string scaleRange =
        FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE), {u"1e-15", u"1e+15"});
    const std::u16string notANumber(LoadString(IDS_MSG_ENTER_NUMBER));
    struct Case {
        std::u16string colour, weight, scale;
        unsigned control;
        std::u16string message;
    };
    // Each row spoils one field and keeps the other two valid, so the control named can only be
    // that field's. The colour and scale fields answer unreadable text with their range message;
    // the lineweight field has a separate message for it, which nan, inf and an empty text get
    // too.
    const Case cases[] = {
        {u"0", u"0.25", u"1", IDC_STYLE_COLOUR, colourMessage},
        {u"256", u"0.25", u"1", IDC_STYLE_COLOUR, colourMessage},
        {u"-7", u"0.25", u"1", IDC_STYLE_COLOUR, colourMessage},
        {u"1.5", u"0.25", u"1", IDC_STYLE_COLOUR, colourMessage},
        {u"red", u"0.25", u"1", IDC_STYLE_COLOUR, colourMessage},
        {u"99999999999", u"0.25", u"1", IDC_STYLE_COLOUR, colourMessage},
        {u"7", u"-0.01", u"1", IDC_STYLE_LINEWEIGHT, weightRange},
        {u"7", u"2.12", u"1", IDC_STYLE_LINEWEIGHT, weightRange},
        {u"7", u"nan", u"1", IDC_STYLE_LINEWEIGHT, notANumber},
        {u"7", u"inf", u"1", IDC_STYLE_LINEWEIGHT, notANumber},
        {u"7", u"", u"1", IDC_STYLE_LINEWEIGHT, notANumber},
        {u"7", u"thick", u"1", IDC_STYLE_LINEWEIGHT, notANumber},
        {u"7", u"0.25", u"0", IDC_STYLE_SCALE, scaleRange},
        {u"7", u"0.25", u"1e-15", IDC_STYLE_SCALE, scaleRange},
        {u"7", u"0.25", u"-1", IDC_STYLE_SCALE, scaleRange},
        {u"7", u"0.25", u"1.0000001e15", IDC_STYLE_SCALE, scaleRange},
        {u"7", u"0.25", u"1e999", IDC_STYLE_SCALE, scaleRange},
        {u"7", u"0.25", u"nan", IDC_STYLE_SCALE, scaleRange},
        {u"7", u"0.25", u"", IDC_STYLE_SCALE, scaleRange},
    };
    for (const Case& c : cases) {
        const auto dialog = Open(current);
        dialog->SetColourText(c.colour);
        dialog->SetLineweightText(c.weight);
        dialog->SetScaleText(c.scale);
        dialog->OnOK();
        EXPECT_FALSE(dialog->IsEnded()) << ToUtf8(c.colour + u" " + c.weight + u" " + c.scale);
        EXPECT_EQ(dialog->RefusedControl(), c.control);
        EXPECT_EQ(dialog->ValidationMessage(), c.message);
        // In the weight and scale rows the colour 7 is valid, so a dialog that stored fields as it
        // read them would hold 7 here instead of 45.
        EXPECT_EQ(dialog->Values(), current) << "nothing read before the refusal is kept";
    }
}

TEST_F(LineStyleDialogTest, OkGivesTheTypedAndChosenValues) {
    struct Case {
        std::u16string colour, weight, scale;
        CLineStyleValues expected;
    };
    // Blanks around a number are ignored, the named weights are accepted in any case, and an empty
    // colour field keeps the colour the dialog was opened with, 45.
    const Case cases[] = {
        {u"1", u"By Layer", u"1e-14", {1, kLineweightByLayer, nullptr, 1e-14}},
        {u" 255 ", u"DEFAULT", u"1e15", {255, kLineweightDefault, nullptr, 1e15}},
        {u"", u"by block", u"0.25", {45, kLineweightByBlock, nullptr, 0.25}},
        {u"12", u"1.5", u" 3 ", {12, 1.5, nullptr, 3.0}},
    };
    for (const Case& c : cases) {
        const auto dialog = Open(current);
        dialog->SetColourText(c.colour);
        dialog->SetLineweightText(c.weight);
        dialog->SetScaleText(c.scale);
        dialog->OnOK();
        ASSERT_TRUE(dialog->IsEnded()) << ToUtf8(dialog->ValidationMessage());
        EXPECT_EQ(dialog->Values(), c.expected) << ToUtf8(c.colour);
    }
    // A linetype chosen from the file is the dialog's own until the caller adopts it.
    const auto dialog = Open(current);
    EXPECT_EQ(dialog->LinetypeIndex(), -1) << "no entry holds a linetype of none";
    dialog->ChooseLinetype(5);
    // The list ends at 5, which is CENTER; an index beyond the end is ignored and leaves that
    // choice standing.
    dialog->ChooseLinetype(99);
    dialog->OnOK();
    ASSERT_TRUE(dialog->IsEnded());
    ASSERT_NE(dialog->Values().linetype, nullptr);
    EXPECT_EQ(dialog->Values().linetype->name, u"CENTER");
    // OK adds nothing to the drawing's table.
    EXPECT_EQ(table.Lookup(u"CENTER"), nullptr);
}

TEST_F(LineStyleDialogTest, ThePickerTheCheckBoxesAndTheFieldFollowEachOther) {
    const auto dialog = Open(current);
    dialog->CheckByLayer();
    EXPECT_TRUE(dialog->ByLayerChecked());
    EXPECT_FALSE(dialog->ByBlockChecked());
    EXPECT_EQ(dialog->ColourText(), u"");
    // 0 stands for no swatch selected, since colours in the field run from 1 to 255.
    EXPECT_EQ(dialog->Picker().Selected(), 0);
    dialog->CheckByBlock();
    EXPECT_FALSE(dialog->ByLayerChecked());
    EXPECT_TRUE(dialog->ByBlockChecked());

    // Strip swatch 12 is colour 253.
    ASSERT_TRUE(dialog->TapPicker(12 * 14 + 5 + 7, 7));
    // Picking a numbered colour ends By block, as the two exclude each other.
    EXPECT_FALSE(dialog->ByBlockChecked());
    EXPECT_EQ(dialog->ColourText(), u"253");
    // This position hits no swatch: the tap reports false and the colour stays as it was.
    EXPECT_FALSE(dialog->TapPicker(230, 7));
    EXPECT_EQ(dialog->ColourText(), u"253");

    dialog->SetColourText(u"130");
    // The typed text reaches the picker when the field is left. A text that is refused, such as
    // 300 below, leaves the picker at the last good colour.
    EXPECT_TRUE(dialog->LeaveColourField());
    EXPECT_EQ(dialog->Picker().Selected(), 130);
    dialog->SetColourText(u"300");
    EXPECT_FALSE(dialog->LeaveColourField());
    EXPECT_EQ(dialog->RefusedControl(), IDC_STYLE_COLOUR);
    EXPECT_EQ(dialog->Picker().Selected(), 130);
    dialog->SetColourText(u"");
    EXPECT_TRUE(dialog->LeaveColourField());
    dialog->OnOK();
    ASSERT_TRUE(dialog->IsEnded());
    // An empty field means no change from the last accepted colour, so OK gives 130 and not the 45
    // from opening.
    EXPECT_EQ(dialog->Values().colour, 130);
}

}  // namespace
