// Text styles and their hold on the process's shared fonts.
#include <gtest/gtest.h>

#include "model/font_registry.h"
#include "model/process_state.h"
#include "model/text_style.h"

namespace {

// Each test uses font names of its own, so the process registry starts without them.
CVectorFont* Registered(const std::u16string& name) {
    // The lookup takes no reference: in the sharing test below the count is still 1 after it. Null
    // means that no style holds the font any more.
    return ProcessState().fonts.Find(name);
}

TEST(TextStyle, EmptyStyleHasNoFontAndTheDefaultSpacingUntilItIsGivenOne) {
    CTextStyle style;
    EXPECT_EQ(style.GetFont(), nullptr);
    EXPECT_TRUE(style.FontName().empty());
    // EXPECT_EQ compares doubles exactly, so this literal has to match the default to its last
    // digit.
    EXPECT_EQ(style.GetLineSpacing(), 1.6666666);
    style.SetLineSpacing(2.0);
    EXPECT_EQ(style.GetLineSpacing(), 2.0);
    EXPECT_EQ(style.height, 0.0);
    EXPECT_EQ(style.widthFactor, 1.0);
    EXPECT_EQ(style.obliqueAngle, 0.0);
    EXPECT_EQ(style.upsideDown, 0);
    EXPECT_EQ(style.backwards, 0);
}

TEST(TextStyle, StylesNamingOneFontInAnyCaseShareIt) {
    {
        CTextStyle lower(u"A", u"ts_romans", 2.5, 0.8, 0.25, 1, 0);
        {
            const CTextStyle upper(u"B", u"TS_ROMANS", 0.0, 1.0, 0.0, 0, 1);
            EXPECT_EQ(lower.GetFont(), upper.GetFont());
            EXPECT_EQ(lower.GetFont()->refCount, 2);
            // The shared font keeps the spelling it was first registered with, here that of lower,
            // although upper asked for it in capitals.
            EXPECT_EQ(upper.FontName(), u"ts_romans");
            // A spacing given to one style stays with it; the other follows the font.
            lower.SetLineSpacing(1.25);
            EXPECT_EQ(lower.GetLineSpacing(), 1.25);
            EXPECT_EQ(upper.GetLineSpacing(), 1.6666666);
            // SetLineSpacing stores the value in the style and leaves the shared font alone;
            // otherwise upper would report 1.25 too.
            EXPECT_EQ(lower.GetFont()->lineSpacing, 1.6666666);
        }
        ASSERT_EQ(Registered(u"TS_ROMANS"), lower.GetFont());
        // The inner scope's end destroyed upper, which gave back its reference: 2 becomes 1.
        EXPECT_EQ(lower.GetFont()->refCount, 1);
        EXPECT_EQ(lower.height, 2.5);
        EXPECT_EQ(lower.widthFactor, 0.8);
        EXPECT_EQ(lower.obliqueAngle, 0.25);
        EXPECT_EQ(lower.upsideDown, 1);
    }
    // With lower gone the count reaches zero, and the registry drops the font.
    EXPECT_EQ(Registered(u"ts_romans"), nullptr);
}

TEST(TextStyle, CopyAndAssignmentAcquireTheFontAgainAndKeepTheSpacing) {
    CTextStyle source(u"NOTES", u"ts_copy", 3.0, 1.0, 0.0, 0, 0);
    source.SetLineSpacing(2.25);
    {
        const CTextStyle copy(source);
        EXPECT_EQ(copy.name, u"NOTES");
        EXPECT_EQ(copy.height, 3.0);
        EXPECT_EQ(copy.GetLineSpacing(), 2.25);
        EXPECT_EQ(copy.GetFont(), source.GetFont());
        EXPECT_EQ(source.GetFont()->refCount, 2);

        CTextStyle assigned(u"OTHER", u"ts_assigned", 0.0, 1.0, 0.0, 0, 0);
        assigned = source;
        // Assignment gives up the target's old font. That style was its only holder, so the name
        // is no longer registered.
        EXPECT_EQ(Registered(u"ts_assigned"), nullptr);
        EXPECT_EQ(assigned.GetFont(), source.GetFont());
        EXPECT_EQ(assigned.name, u"NOTES");
        EXPECT_EQ(assigned.GetLineSpacing(), 2.25);
        // One reference each for source, copy and assigned; the last two go at the end of the
        // scope, leaving 1.
        EXPECT_EQ(source.GetFont()->refCount, 3);

        assigned = assigned;  // the font it holds stays alive
        EXPECT_EQ(source.GetFont()->refCount, 3);
    }
    EXPECT_EQ(source.GetFont()->refCount, 1);
}

TEST(TextStyle, CopyOfAStyleWithoutFontHoldsTheEmptyNamedFont) {
    const CTextStyle source;
    const CTextStyle copy(source);
    // A copy acquires its font by name, even an empty one, so unlike its source it does hold a
    // font. Without this check the comparison with the registry would also pass on two nulls.
    ASSERT_NE(copy.GetFont(), nullptr);
    EXPECT_TRUE(copy.FontName().empty());
    EXPECT_EQ(Registered(u""), copy.GetFont());
}

TEST(TextStyle, ChangingTheFontReleasesTheOldOne) {
    CTextStyle style(u"S", u"ts_first", 0.0, 1.0, 0.0, 0, 0);
    style.SetLineSpacing(1.5);
    // Setting the same font again keeps it, with the spacing it has.
    CVectorFont* first = style.GetFont();
    // The style is the only holder, so releasing before acquiring would take the count to zero and
    // leave first dangling.
    style.SetFont(u"TS_FIRST");
    EXPECT_EQ(style.GetFont(), first);
    EXPECT_EQ(first->refCount, 1);
    EXPECT_EQ(style.GetLineSpacing(), 1.5);

    // Another font brings its own spacing.
    style.SetFont(u"ts_second");
    EXPECT_EQ(Registered(u"ts_first"), nullptr);
    EXPECT_EQ(style.FontName(), u"ts_second");
    // Writing to the font directly shows that the style's own 1.5 is gone and that the spacing is
    // now read from the font at the time of the call.
    style.GetFont()->lineSpacing = 1.75;
    EXPECT_EQ(style.GetLineSpacing(), 1.75);
}

}  // namespace
