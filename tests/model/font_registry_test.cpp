// Sharing fonts by name through the registry.
#include <gtest/gtest.h>

#include "model/font_registry.h"

namespace {

TEST(FontRegistry, MakesAnUnloadedFontKeepingTheRequestedName) {
    CFontRegistry registry;
    CVectorFont* font = registry.Acquire(u"RomanS");
    ASSERT_NE(font, nullptr);
    // The name is compared exactly, so the mixed case of the request must survive even though
    // lookups ignore case.
    EXPECT_EQ(font->name, u"RomanS");
    EXPECT_EQ(font->refCount, 1);
    // Acquire alone loads nothing: the glyphs are empty and the line spacing already has its
    // starting value.
    EXPECT_FALSE(font->loaded);
    EXPECT_EQ(font->lineSpacing, 1.6666666);
    EXPECT_TRUE(font->glyphs.empty());
    EXPECT_TRUE(font->externalFontName.empty());
    registry.Release(font);
}

TEST(FontRegistry, SharesOneFontAcrossLetterCaseUntilTheLastRelease) {
    CFontRegistry registry;
    CVectorFont* lower = registry.Acquire(u"romans");
    CVectorFont* upper = registry.Acquire(u"ROMANS");
    CVectorFont* other = registry.Acquire(u"txt");
    EXPECT_EQ(lower, upper);
    EXPECT_NE(lower, other);
    EXPECT_EQ(lower->refCount, 2);
    // The first request fixes the spelling; the later one in capitals only adds a reference.
    EXPECT_EQ(lower->name, u"romans");
    EXPECT_EQ(registry.Count(), 2u);
    EXPECT_EQ(registry.Find(u"RomanS"), lower);

    registry.Release(upper);
    EXPECT_EQ(registry.Find(u"ROMANS"), lower);
    EXPECT_EQ(lower->refCount, 1);
    // This drops the last reference and removes the font from the registry, so the pointer must
    // not be used afterwards.
    registry.Release(lower);
    EXPECT_EQ(registry.Find(u"romans"), nullptr);
    EXPECT_EQ(registry.Count(), 1u);

    // A new request after the last release makes a fresh font under the new spelling.
    CVectorFont* again = registry.Acquire(u"ROMANS");
    EXPECT_EQ(again->name, u"ROMANS");
    EXPECT_EQ(again->refCount, 1);
    registry.Release(again);
    registry.Release(other);
    // Releasing null is accepted and changes no count.
    registry.Release(nullptr);
    EXPECT_EQ(registry.Count(), 0u);
}

TEST(FontRegistry, EmptyNameIsAFontLikeAnyOther) {
    CFontRegistry registry;
    CVectorFont* first = registry.Acquire(u"");
    CVectorFont* second = registry.Acquire(u"");
    EXPECT_EQ(first, second);
    EXPECT_EQ(registry.Find(u""), first);
    // Two requests made two references to one font, so it takes both releases to bring the count
    // to zero.
    registry.Release(first);
    registry.Release(second);
    EXPECT_EQ(registry.Count(), 0u);
}

}  // namespace
