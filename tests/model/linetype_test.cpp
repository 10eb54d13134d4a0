// Linetype patterns: reading the pattern text, the largest gap, and the dash walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/limits.h"
#include "model/linetype.h"
#include "model/shared_linetypes.h"

namespace {

// Text as it stands in a definition, and the signed lengths expected from it.
// SeekMeetsExactlyTheOffsetsOfTheWalkFromTheStart declares its own PatternCase, which hides this
// one there.
struct PatternCase {
    std::u16string text;
    std::vector<double> elements;
};

// Commas, spaces and tabs separate numbers, and a run of them counts as one separator, so "
// ,,1,,\t-2 " gives two elements. Reading stops at the first thing that is no number and keeps
// what came before: "1, 2, x, 3" loses the 3 as well as the x.
TEST(Linetype, ReadsDecimalNumbersUpToTheFirstNonNumber) {
    const PatternCase cases[] = {
        {u"0.5,-0.25", {0.5, -0.25}},
        {u"2, -2", {2.0, -2.0}},
        {u"12", {12.0}},
        {u"", {}},
        {u"-.5  1e-2 ,3.", {-0.5, 0.01, 3.0}},
        {u" ,,1,,\t-2 ", {1.0, -2.0}},
        {u"+3, 2E1", {3.0, 20.0}},
        {u"1, 2, x, 3", {1.0, 2.0}},
        {u"1.5x 2", {1.5}},
        {u"2e, 4", {2.0}},  // "e" without digits is no exponent, and no number
        {u"abc", {}},
        {u"1e999, 2", {}},  // too large for any length
    };
    for (const PatternCase& c : cases) {
        const CLinetype linetype(u"T", u"T", c.text, false);
        // The message narrows each code unit to char, which is enough because the texts are plain
        // ASCII.
        EXPECT_EQ(linetype.elements(), c.elements) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(Linetype, TracksTheLargestGapAndThePatternLength) {
    const CLinetype halfDash(u"T", u"T", u"0.5,-0.25", false);
    // The gap is kept as a magnitude: -0.25 counts as 0.25.
    EXPECT_EQ(halfDash.largestGap(), 0.25);
    EXPECT_EQ(halfDash.PatternLength(), 0.75);

    // Only odd positions are gaps: the -4 at the start is not one.
    CLinetype mixed(u"T", u"T", u"-4, 1, 2, -3, 5", false);
    // Positions count from 0, so the gaps are 1 and -3, and the larger magnitude is 3.
    EXPECT_EQ(mixed.largestGap(), 3.0);
    // Signs are dropped in the sum: 4 + 1 + 2 + 3 + 5 = 15.
    EXPECT_EQ(mixed.PatternLength(), 15.0);
    // The -2 lands at position 5, a gap smaller than 3. The 7 then takes position 6, a dash, which
    // puts the -8 at position 7, where it becomes the new largest gap.
    mixed.AddElement(-2.0);
    EXPECT_EQ(mixed.largestGap(), 3.0);
    mixed.AddElement(7.0);
    mixed.AddElement(-8.0);
    EXPECT_EQ(mixed.largestGap(), 8.0);
}

void ExpectDash(const CDash& dash, double offset, double length) {
    EXPECT_DOUBLE_EQ(dash.offset, offset);
    EXPECT_DOUBLE_EQ(dash.length, length);
}

TEST(DashCursor, WalksTheDashesAtScaleRepeatingThePattern) {
    CLinetype linetype(u"T", u"T", u"0.5,-0.25", false);
    CDashCursor walk(linetype, 2.0);
    // At scale 2 the dash is 1 long and the gap 0.5, so offsets step by 1.5.
    ExpectDash(walk.Start(), 0.0, 1.0);
    ExpectDash(walk.Next(), 1.5, 1.0);
    ExpectDash(walk.Next(), 3.0, 1.0);
    // Start begins the walk again.
    ExpectDash(walk.Start(), 0.0, 1.0);
    ExpectDash(walk.Next(), 1.5, 1.0);
}

TEST(DashCursor, PatternOfOddLengthIsClosedWithAZeroGap) {
    // Dashes 1 and 2 with the gap 0.5 between them; after the 2 the walk goes straight on
    // with the 1: offsets 0, 0 + 1 + 0.5, 1.5 + 2 + 0, 3.5 + 1 + 0.5, 5 + 2 + 0.
    CLinetype linetype(u"T", u"T", u"1, -0.5, 2", false);
    CDashCursor walk(linetype, 1.0);
    ExpectDash(walk.Start(), 0.0, 1.0);
    ExpectDash(walk.Next(), 1.5, 2.0);
    ExpectDash(walk.Next(), 3.5, 1.0);
    ExpectDash(walk.Next(), 5.0, 2.0);
    ExpectDash(walk.Next(), 7.0, 1.0);
    // The closing zero gap belongs to the walk; the linetype still has its three elements.
    EXPECT_EQ(linetype.elements().size(), 3u);
}

// A solid walk is one dash of length kFloatMax from offset 0, followed by an end mark at offset
// kFloatMax with length 0. A pattern needs at least two elements, some length and a scale other
// than 0 to be walked as dashes.
TEST(DashCursor, ShortPatternScaleZeroOrPatternOfNoLengthWalksSolid) {
    CLinetype empty(u"T", u"T", u"", false);
    CLinetype single(u"T", u"T", u"3", false);
    CLinetype dashed(u"T", u"T", u"1, -1", false);
    CLinetype zeros(u"T", u"T", u"0, -0", false);  // would give every dash the offset 0
    struct WalkCase {
        CLinetype* linetype;
        double scale;
    };
    for (const WalkCase& c : {WalkCase{&empty, 1.0}, WalkCase{&single, 1.0}, WalkCase{&dashed, 0.0},
                              WalkCase{&zeros, 1.0}}) {
        CDashCursor walk(*c.linetype, c.scale);
        EXPECT_TRUE(walk.IsSolid());
        const CDash first = walk.Start();
        EXPECT_EQ(first.offset, 0.0);
        EXPECT_EQ(first.length, kFloatMax);
        const CDash end = walk.Next();
        EXPECT_EQ(end.offset, kFloatMax);
        EXPECT_EQ(end.length, 0.0);
        // The walk already stands at its end mark here, and seeking still goes back to the one
        // dash.
        ExpectDash(walk.SeekTo(1e6), 0.0, kFloatMax);
    }
}

// Position and scale belong to the cursor, so interleaved calls must not mix. One period is 6 long
// at scale 1, which is where the first cursor's third dash starts.
TEST(DashCursor, WalksOfOneLinetypeDoNotDisturbEachOther) {
    const CLinetype linetype(u"T", u"T", u"1, -1, 2, -2", false);
    CDashCursor first(linetype, 1.0);
    CDashCursor second(linetype, 3.0);
    ExpectDash(first.Start(), 0.0, 1.0);
    ExpectDash(second.Start(), 0.0, 3.0);
    ExpectDash(first.Next(), 2.0, 2.0);
    ExpectDash(second.Next(), 6.0, 6.0);
    ExpectDash(first.Next(), 6.0, 1.0);
}

// Seeking lands on the very dash (same bits) that the walk from the start reaches: the first
// one that ends at or after the offset sought, far along the path too.
TEST(DashCursor, SeekMeetsExactlyTheOffsetsOfTheWalkFromTheStart) {
    struct PatternCase {
        const char16_t* pattern;
        double scale;
    };
    for (const PatternCase& c : {PatternCase{u"0.7, -0.3, 0.1, -0.45", 1.3},
                                 PatternCase{u"1, -0.5, 2", 0.37}, PatternCase{u"0, -0.1", 10.0}}) {
        // The text lengths differ between the patterns, so the number tells which one failed.
        SCOPED_TRACE(std::u16string(c.pattern).size());
        const CLinetype linetype(u"T", u"T", c.pattern, false);
        CDashCursor full(linetype, c.scale);
        CDashCursor seeking(linetype, c.scale);
        CDash dash = full.Start();
        // Every dash over some 200,000 periods; a seek into every 397th.
        for (int i = 0; i < 500000; ++i, dash = full.Next()) {
            if (i % 397 != 0) continue;
            // The middle picks out one dash. With a zero gap, a dash's start is also the end of
            // the dash before it, and a seek there would find that earlier one.
            const CDash found = seeking.SeekTo(dash.offset + dash.length / 2);
            ASSERT_EQ(found.offset, dash.offset) << i;
            ASSERT_EQ(found.length, dash.length) << i;
            // The walk goes on from there as the full walk does.
            CDashCursor ahead = full;
            // Stepping a copy leaves the full walk in place for the loop to advance.
            ASSERT_EQ(seeking.Next().offset, ahead.Next().offset) << i;
        }
    }
}

// A linetype table deletes the unshared linetypes it holds but only takes out shared ones, so a
// copy that kept the flag would never be deleted by its table.
TEST(Linetype, CopyIsNeverShared) {
    CLinetype source(u"SRC", u"Source", u"1, -1, 2, -2", true);
    // Set to something other than 0, so that a carried-over index would show.
    source.fileIndex = 5;

    CLinetype copy(source);
    EXPECT_FALSE(copy.shared);
    EXPECT_EQ(copy.name, u"SRC");
    EXPECT_EQ(copy.description, u"Source");
    EXPECT_EQ(copy.elements(), source.elements());
    EXPECT_EQ(copy.largestGap(), 2.0);
    EXPECT_EQ(copy.fileIndex, 0);
}

TEST(SharedLinetypes, HoldTheFiveProcessLinetypes) {
    CSharedLinetypes shared;
    struct Expected {
        // A reference, because a copy would have its shared flag cleared and fail the last check
        // below.
        const CLinetype& linetype;
        std::u16string name;
        std::u16string description;
        std::vector<double> elements;
    };
    const Expected expected[] = {
        {shared.selected, u"SELECTED", u"SELECTED", {2.0, -2.0}},
        {shared.dcl, u"DCL", u"AUX", {}},
        {shared.continuous, u"CONTINUOUS", u"Continuous", {}},
        {shared.byBlock, u"BYBLOCK", u"By block", {}},
        {shared.byLayer, u"BYLAYER", u"By layer", {}},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.linetype.name, e.name);
        EXPECT_EQ(e.linetype.description, e.description);
        EXPECT_EQ(e.linetype.elements(), e.elements);
        EXPECT_TRUE(e.linetype.shared);
    }
}

// Tables enter these linetypes by address, so Reset must restore their contents without moving
// them.
TEST(SharedLinetypes, ResetRebuildsInPlace) {
    CSharedLinetypes shared;
    const CLinetype* selected = &shared.selected;
    shared.selected.AddElement(5.0);
    shared.continuous.AddElement(1.0);
    shared.Reset();
    EXPECT_EQ(&shared.selected, selected);
    EXPECT_EQ(shared.selected.elements(), (std::vector<double>{2.0, -2.0}));
    // The largest gap has to match the rebuilt pattern too.
    EXPECT_EQ(shared.selected.largestGap(), 2.0);
    EXPECT_TRUE(shared.continuous.elements().empty());
    EXPECT_TRUE(shared.continuous.shared);
}

}  // namespace
