// Layer records: defaults, colour, copying and equality.
#include <gtest/gtest.h>

#include "model/layer.h"
#include "model/linetype.h"

namespace {

TEST(Layer, DefaultsToWhiteWithoutLinetypeAndDefaultLineweight) {
    const CLayer layer;
    EXPECT_TRUE(layer.name.empty());
    EXPECT_EQ(layer.flags, 0);
    EXPECT_EQ(layer.linetype, nullptr);
    // Index 7 and the white RGB value below must agree, as the two are kept side by side.
    EXPECT_EQ(layer.GetColourIndex(), 7);
    EXPECT_EQ(layer.GetRgb(), 0xFFFFFFu);
    EXPECT_EQ(layer.lineweight, -3.0);
    EXPECT_FALSE(layer.IsOff());
}

TEST(Layer, SettingTheColourIndexRecomputesTheRgb) {
    CLinetype dashed(u"DASHED", u"Dashed", u"1, -1", false);
    CLayer layer(u"WALLS", CLayer::flagOff | CLayer::flagLocked, &dashed, 1, 0.35);
    EXPECT_EQ(layer.GetRgb(), 0x0000FFu);  // red, R in the low byte
    // The layer is also locked: IsOff looks at its own bit only, as the locked-only case at the
    // end confirms.
    EXPECT_TRUE(layer.IsOff());
    layer.SetColourIndex(5);
    EXPECT_EQ(layer.GetRgb(), 0xFF0000u);  // blue
    // An index outside the palette falls back to white.
    layer.SetColourIndex(-1);
    EXPECT_EQ(layer.GetRgb(), 0xFFFFFFu);
    layer.flags = CLayer::flagLocked;
    EXPECT_FALSE(layer.IsOff());
}

TEST(Layer, CopiesEveryProperty) {
    CLinetype dashed(u"DASHED", u"Dashed", u"1, -1", false);
    const CLayer source(u"WALLS", CLayer::flagLocked, &dashed, 3, 0.5);

    const CLayer copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.GetRgb(), source.GetRgb());

    CLayer assigned;
    assigned = source;
    EXPECT_TRUE(assigned == source);
    // The copy shares the linetype by pointer, so the linetype must outlive both layers.
    EXPECT_EQ(assigned.linetype, &dashed);
}

TEST(Layer, EqualityComparesEveryProperty) {
    CLinetype dashed(u"DASHED", u"Dashed", u"1, -1", false);
    // Same contents in another object: equality compares the linetype's address, so this one
    // counts as different.
    CLinetype other(u"DASHED", u"Dashed", u"1, -1", false);
    const CLayer base(u"WALLS", 0, &dashed, 3, 0.5);

    const CLayer same(base);
    EXPECT_TRUE(same == base);

    CLayer renamed(base);
    // Equality respects case, although the layer table's lookup ignores it. Each variant here
    // differs from base in one property, so no other difference can hide a missing comparison.
    renamed.name = u"walls";
    EXPECT_FALSE(renamed == base);
    CLayer switchedOff(base);
    switchedOff.flags = CLayer::flagOff;
    EXPECT_FALSE(switchedOff == base);
    CLayer otherLinetype(base);
    otherLinetype.linetype = &other;
    EXPECT_FALSE(otherLinetype == base);
    CLayer recoloured(base);
    recoloured.SetColourIndex(4);
    EXPECT_FALSE(recoloured == base);
    CLayer heavier(base);
    heavier.lineweight = 0.7;
    EXPECT_FALSE(heavier == base);
}

}  // namespace
