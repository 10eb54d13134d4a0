// Common entity properties, the placeholder and the element registry.
#include "model/draw_entity.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/draw_order_placeholder.h"
#include "model/drawing_settings.h"
#include "model/element_registry.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/linetype.h"
#include "model/process_state.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "scripted_prompts_test.h"

namespace {

// The default constructor stores the by-layer marker without deriving a colour from it, so RGB
// stays 0. Passing the same marker to SetColourIndex() would give white.
TEST(DrawEntity, PlainConstructionLeavesRgbUncomputed) {
    const CLineEntity line;
    EXPECT_EQ(line.lineweight, 0.0);
    EXPECT_EQ(line.GetColourIndex(), kColourByLayer);
    EXPECT_EQ(line.GetRgb(), 0u);
    EXPECT_EQ(line.layer, nullptr);
    EXPECT_EQ(line.linetype, nullptr);
    EXPECT_EQ(line.valid, 1);
    EXPECT_EQ(line.flags, 0);
}

// The entity keeps the layer and linetype pointers from the settings and copies neither object, so
// both must outlive it.
TEST(DrawEntity, TakesTheCurrentProperties) {
    CLinetype dashed(u"DASHED", u"Dashed", u"1,-1", false);
    CLayer layer(u"A", 0, nullptr, 7, 0.0);
    CDrawingSettings settings;
    settings.colourIndex = 5;
    settings.linetype = &dashed;
    settings.lineweight = 0.35;
    settings.layer = &layer;

    const CLineEntity line({0, 0}, {1, 1}, settings);
    EXPECT_EQ(line.GetColourIndex(), 5);
    EXPECT_EQ(line.GetRgb(), 0xFF0000u);  // blue, red in the low byte
    EXPECT_EQ(line.linetype, &dashed);
    EXPECT_EQ(line.lineweight, 0.35);
    EXPECT_EQ(line.layer, &layer);
}

TEST(DrawEntity, MarkerColoursShowAsIndexSeven) {
    CLineEntity line;
    for (int16_t marker : {kColourByLayer, kColourByBlock}) {
        // Puts a different colour in first, so the white checked below cannot be left over from
        // the previous marker.
        line.SetColourIndex(1);
        line.SetColourIndex(marker);
        EXPECT_EQ(line.GetRgb(), 0xFFFFFFu);
        // The marker itself is kept; white is just its stand-alone RGB value.
        EXPECT_EQ(line.GetColourIndex(), marker);
    }
}

TEST(DrawEntity, VisibleOnlyLiveOnALayerThatIsOn) {
    CLayer layer(u"A", 0, nullptr, 7, 0.0);
    CLineEntity line;
    EXPECT_FALSE(line.IsVisible());  // no layer
    line.layer = &layer;
    EXPECT_TRUE(line.IsVisible());
    // Assignment replaces all the flags, so the locked case below is no longer off as well.
    layer.flags = CLayer::flagOff;
    EXPECT_FALSE(line.IsVisible());
    layer.flags = CLayer::flagLocked;  // locked layers still draw
    EXPECT_TRUE(line.IsVisible());
    // The layer still draws at this point, so the erased state alone hides the line.
    line.SetErased(true);
    EXPECT_FALSE(line.IsVisible());
}

TEST(DrawOrderPlaceholder, IsInertAndNeverVisible) {
    CLineEntity moved;
    CLayer layer(u"A", 0, nullptr, 7, 0.0);
    CDrawOrderPlaceholder placeholder(&moved, nullptr);
    // With a layer that is on, the placeholder's invisibility cannot be put down to a missing
    // layer.
    placeholder.layer = &layer;
    EXPECT_EQ(placeholder.flags, 0x03);
    EXPECT_FALSE(placeholder.IsVisible());
    EXPECT_EQ(placeholder.GetType(), 255);
    CDrawPoint p;
    // The largest double means that a search for the nearest entity will not prefer a placeholder
    // over a real one.
    EXPECT_EQ(placeholder.DistanceTo({0, 0}, p), std::numeric_limits<double>::max());
    EXPECT_EQ(placeholder.NearestKeyPoint({0, 0}, p), std::numeric_limits<double>::max());

    CDrawOrderPlaceholder copy(nullptr, nullptr);
    copy.CopyFrom(placeholder);
    // The copy points to the same moved entity; copying a placeholder does not duplicate its
    // target.
    EXPECT_EQ(copy.entity, &moved);
    EXPECT_EQ(copy.layer, &layer);
    EXPECT_EQ(&placeholder, placeholder.AsDrawOrderPlaceholder());
    // The As... queries return null for another class, so callers test the result instead of
    // casting.
    EXPECT_EQ(placeholder.AsLine(), nullptr);
}

using ElementRegistryTest = ScriptedPromptsTest;

TEST_F(ElementRegistryTest, CreatesTheLine) {
    const std::unique_ptr<CDrawEntity> entity = CreateEntity(1);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetType(), 1);
    EXPECT_NE(entity->AsLine(), nullptr);
    // A known code must not raise a message.
    EXPECT_TRUE(m_prompts.records().empty());
}

// A code no class has is refused without a box: the model cannot tell whether the code came
// from a file, so the caller reports it (a reader as a damaged file).
TEST_F(ElementRegistryTest, RefusesCodesOutsideTheTableSilently) {
    for (int code : {0, 6, 12, 254, 255, -1, 256}) {
        EXPECT_EQ(CreateEntity(code), nullptr) << code;
    }
    EXPECT_TRUE(m_prompts.records().empty());
}

// Each row of the table of kinds makes an entity that answers the row's code, and the factory
// makes exactly the kinds of the table that have a maker.
TEST_F(ElementRegistryTest, EveryKindOfTheTableMakesItsOwnCode) {
    for (int code = -1; code <= 256; ++code) {
        SCOPED_TRACE(code);
        const CElementKind* kind = FindElementKind(code);
        const std::unique_ptr<CDrawEntity> entity = CreateEntity(code);
        ASSERT_EQ(entity != nullptr, kind != nullptr && kind->make != nullptr);
        if (kind) {
            EXPECT_EQ(kind->code, code);
            EXPECT_GE(kind->objectSize, sizeof(CDrawEntity));
        }
        if (!entity) continue;
        EXPECT_EQ(entity->GetType(), code);
        // Made, not erased nor selected: files and clones start from it.
        EXPECT_EQ(entity->flags, 0);
    }
    // The codes that drawing files hold are all made.
    for (int code : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
        EXPECT_NE(CreateEntity(code), nullptr) << code;
    // The placeholder has a size for the memory it takes but no maker.
    const CElementKind* placeholder = FindElementKind(255);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->make, nullptr);
    EXPECT_EQ(placeholder->objectSize, sizeof(CDrawOrderPlaceholder));
    EXPECT_TRUE(m_prompts.records().empty());
}

TEST_F(ElementRegistryTest, CloneCopiesEveryField) {
    CLayer layer(u"A", 0, nullptr, 7, 0.0);
    CLineEntity line;
    line.start = {1, 2};
    line.end = {3, 4};
    line.layer = &layer;
    line.lineweight = 0.5;
    line.SetColourIndex(3);
    // Flags are copied as they stand, so a clone of a selected entity is flagged as selected too.
    line.SetSelected(true);
    const std::unique_ptr<CDrawEntity> clone = CloneEntity(line);
    ASSERT_NE(clone, nullptr);
    const CLineEntity* copy = clone->AsLine();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->start, line.start);
    EXPECT_EQ(copy->end, line.end);
    // The layer is shared by pointer, not cloned with the entity.
    EXPECT_EQ(copy->layer, &layer);
    EXPECT_EQ(copy->lineweight, 0.5);
    EXPECT_EQ(copy->GetRgb(), line.GetRgb());
    EXPECT_EQ(copy->flags, line.flags);

    // A class the registry does not know cannot be cloned.
    CDrawOrderPlaceholder placeholder(nullptr, nullptr);
    // The result is null, so callers that clone a whole list must allow for placeholders.
    EXPECT_EQ(CloneEntity(placeholder), nullptr);
}

}  // namespace
