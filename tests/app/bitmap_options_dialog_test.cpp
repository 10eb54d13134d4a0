// The bitmap options dialog: its defaults, the exchange of its edits and its background.
#include "app/bitmap_options_dialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "files/bitmap_export.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

TEST(BitmapOptionsDialog, StartsAtTheScreenSizeOnBlackWithItsBarAndHelp) {
    CBitmapOptionsDialog dialog(480, 640);
    EXPECT_EQ(dialog.TemplateId(), IDD_BITMAP_OPTIONS);
    EXPECT_EQ(dialog.MenuBarId(), IDR_MENUBAR_DIALOG);
    EXPECT_EQ(dialog.WidthText(), u"480");
    EXPECT_EQ(dialog.HeightText(), u"640");
    EXPECT_FALSE(dialog.WhiteBackground());
    std::vector<std::string> topics;
    dialog.SetHelpHandler([&topics](std::string_view topic) { topics.emplace_back(topic); });
    EXPECT_TRUE(dialog.OnCommand(ID_HELP_THIS_IS));
    EXPECT_EQ(topics, std::vector<std::string>{"bmp_options_dialog"});
    EXPECT_FALSE(dialog.IsEnded());

    // OK with the defaults untouched gives them back.
    EXPECT_TRUE(dialog.OnCommand(ID_OK));
    EXPECT_EQ(dialog.Result(), 1);
    const CBitmapOptions options = BitmapOptionsOf(dialog);
    EXPECT_EQ(options.width, 480);
    EXPECT_EQ(options.height, 640);
    EXPECT_FALSE(options.whiteBackground);
}

// Each edit takes unsigned integers only; anything else keeps the dialog open with the message
// and leaves the accepted size as it was.
TEST(BitmapOptionsDialog, TheEditsTakeUnsignedIntegersOnly) {
    struct Case {
        std::u16string text;
        bool accepted;
        uint32_t value;
    };
    const Case cases[] = {
        {u"1000", true, 1000},
        {u" 700 ", true, 700},
        {u"0", true, 0},
        {u"007", true, 7},
        {u"4294967295", true, 4294967295u},
        {u"4294967296", false, 0},
        {u"", false, 0},
        {u"  ", false, 0},
        {u"-5", false, 0},
        {u"+5", false, 0},
        {u"12.5", false, 0},
        {u"1e3", false, 0},
        {u"12 34", false, 0},
        {u"0x10", false, 0},
        {u"\u0661\u0662", false, 0},  // digits of another script
    };
    for (const Case& c : cases) {
        for (const bool width : {true, false}) {
            CBitmapOptionsDialog dialog(240, 320);
            const auto set =
                width ? &CBitmapOptionsDialog::SetWidthText : &CBitmapOptionsDialog::SetHeightText;
            (dialog.*set)(c.text);
            dialog.OnOK();
            const std::string what = (width ? "width " : "height ") + std::to_string(&c - cases);
            EXPECT_EQ(dialog.IsEnded(), c.accepted) << what;
            if (c.accepted) {
                EXPECT_EQ(width ? dialog.Width() : dialog.Height(), c.value) << what;
                EXPECT_EQ(width ? dialog.Height() : dialog.Width(), width ? 320u : 240u) << what;
                EXPECT_TRUE(dialog.ValidationMessage().empty()) << what;
            } else {
                EXPECT_EQ(dialog.ValidationMessage(), u"Please enter a positive integer.") << what;
                EXPECT_EQ(dialog.Width(), 240u) << what;
                EXPECT_EQ(dialog.Height(), 320u) << what;
            }
        }
    }
}

TEST(BitmapOptionsDialog, AGoodSizeAfterARefusalEndsItWithTheChosenBackground) {
    CBitmapOptionsDialog dialog(240, 320);
    dialog.SetWidthText(u"wide");
    dialog.SetWhiteBackground(true);
    EXPECT_TRUE(dialog.OnCommand(ID_OK));
    EXPECT_FALSE(dialog.IsEnded());
    // "This is..." after the refusal refuses nothing: the front end would show the message
    // again.
    EXPECT_TRUE(dialog.OnCommand(ID_HELP_THIS_IS));
    EXPECT_TRUE(dialog.ValidationMessage().empty());
    dialog.SetWidthText(u"1000");
    dialog.SetHeightText(u"700");
    EXPECT_TRUE(dialog.OnCommand(ID_OK));
    EXPECT_EQ(dialog.Result(), 1);
    EXPECT_TRUE(dialog.ValidationMessage().empty());
    const CBitmapOptions options = BitmapOptionsOf(dialog);
    EXPECT_EQ(options.width, 1000);
    EXPECT_EQ(options.height, 700);
    EXPECT_TRUE(options.whiteBackground);

    CBitmapOptionsDialog cancelled(240, 320);
    EXPECT_TRUE(cancelled.OnCommand(ID_CANCEL));
    EXPECT_EQ(cancelled.Result(), 2);
}

// A side past what a picture's int holds must not wrap to a small or negative one.
TEST(BitmapOptionsDialog, ASideBeyondAPicturesRangeStaysTooLarge) {
    CBitmapOptionsDialog dialog(240, 320);
    dialog.SetWidthText(u"4294967295");
    dialog.SetHeightText(u"2147483648");
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsEnded());
    const CBitmapOptions options = BitmapOptionsOf(dialog);
    EXPECT_EQ(options.width, INT_MAX);
    EXPECT_EQ(options.height, INT_MAX);
}
