// The text entity: its layout (line feeds, mirroring, slant signs, substitute glyphs), extents,
// picking, the frame arithmetic of scaling, the other modify operations and the table walks,
// with small fonts built for the test so that every glyph is known.
#include "model/text_entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "../platform/temp_folder.h"
#include "../render/font_test_builder.h"
#include "model/angles.h"
#include "model/drawing_settings.h"
#include "model/element_codes.h"
#include "model/element_registry.h"
#include "model/entity_list.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/linetype_table.h"
#include "model/named_table.h"
#include "model/process_state.h"
#include "model/text_style.h"
#include "model/vector_font.h"
#include "tests/model/font_folder_scope.h"

namespace {

// Tolerance for values that pass through sines, cosines or a scale; a check whose arithmetic loses
// more digits passes its own, such as 1e-9.
constexpr double kNear = 1e-12;
// What DistanceTo answers for a text without strokes; the nearest point then stays as the caller
// left it.
constexpr double kLargestDouble = std::numeric_limits<double>::max();
// A full turn in radians, as a float like the other arc values of the "O" glyph.
const float kTurn = 6.2831855f;

// One placed glyph as the layout hands it over.
struct Placed {
    // Points at the font's own glyph, so a test can tell which glyph was chosen by comparing
    // addresses with GetGlyph.
    const CGlyph* glyph;
    CGlyphPlacement placement;
};

// Gives each test two small fonts in a temporary folder and a style on each. Members are
// initialised before the constructor's body runs, so the styles exist before the font files they
// name: nothing may ask a style for its font until the body has written them.
class TextEntityTest : public testing::Test {
protected:
    // An entry holds the character, its advance, its straight strokes as two end points and its
    // arcs as centre, radius, start and end angle. Lengths are in units of the text height: at
    // height 2 the bar of "A" is 2 long and the next glyph starts 2 further on.
    TextEntityTest() {
        // "A" a bar up the left edge, "B" a bar along the baseline, "?" a bar at half height,
        // "O" a circle; no ideographic space.
        WriteFontFile(folder / "PROBE.ncdfnt",
                      IndexedFont({{u'A', 1.0f, {{0, 0, 0, 1}}, {}},
                                   {u'B', 0.5f, {{0, 0, 0.5f, 0}}, {}},
                                   {u'?', 0.75f, {{0, 0.5f, 0.5f, 0.5f}}, {}},
                                   {u' ', 0.5f, {}, {}},
                                   {u'O', 1.0f, {}, {{0.5f, 0.5f, 0.5f, 0.0f, kTurn}}}}));
        // Without "?" and without space.
        WriteFontFile(folder / "BARE.ncdfnt", IndexedFont({{u'A', 1.0f, {{0, 0, 0, 1}}, {}}}));
    }

    // A text in the probe style with flags 0.
    std::unique_ptr<CTextEntity> Text(std::u16string content, CDrawPoint at = {}, double h = 1.0,
                                      double rotation = 0.0, CTextStyle* in = nullptr) {
        auto text = std::make_unique<CTextEntity>();
        // A null argument selects the probe style, so a test that needs a text without a style has
        // to clear the member afterwards.
        text->style = in ? in : &probe;
        text->text = std::move(content);
        text->insertionPoint = at;
        text->height = h;
        text->rotation = rotation;
        return text;
    }

    // Collects the glyphs in the order in which LayOut hands them to its callback. Pass the
    // drawing use to see an ideographic space placed; measuring leaves it out.
    static std::vector<Placed> Layout(const CTextEntity& text,
                                      TextLayoutUse use = TextLayoutUse::measuring) {
        std::vector<Placed> placed;
        text.LayOut(use, [&](const CGlyph& glyph, const CGlyphPlacement& placement) {
            // The placement is copied because the callback gets it by reference; the glyph is kept
            // by address.
            placed.push_back({&glyph, placement});
        });
        return placed;
    }

    static void ExpectNear(const CDrawPoint& actual, const CDrawPoint& expected,
                           double tolerance = kNear) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    // Declared before the font folder scope, which takes its path: members are initialised in this
    // order and destroyed in reverse, so the folder outlives the scope.
    CTempFolder folder;
    CFontFolderScope fontFolder{folder.path()};
    // The last two arguments make a style upside down and backwards; the third is its height.
    CTextStyle probe{u"PROBE", u"Probe", 0, 1, 0, 0, 0};
    CTextStyle bare{u"BARE", u"bare", 0, 1, 0, 0, 0};
};

TEST_F(TextEntityTest, LineFeedStartsTheNextLineOneLineSpacingDownTheRotation) {
    const double rotation = 0.3;
    const CDrawPoint at(10, 20);
    const auto text = Text(u"AB\nC", at, 2.0, rotation);
    const std::vector<Placed> placed = Layout(*text);
    ASSERT_EQ(placed.size(), 3u);
    // Advances are counted before scaling by the height: "B" gets 1.0 although the text is 2 high
    // and "A" takes up 2 units of the drawing.
    EXPECT_EQ(placed[0].placement.advanceOffset, 0.0);
    EXPECT_EQ(placed[1].placement.advanceOffset, 1.0);  // after "A"
    // "C" has no glyph and is drawn as "?" at the start of the second line.
    EXPECT_EQ(placed[2].glyph, probe.GetFont()->GetGlyph(u'?'));
    EXPECT_EQ(placed[2].placement.advanceOffset, 0.0);
    // The line spacing of a style on which none was set, times the height: about 3.33. Down the
    // rotation of 0.3 this puts the second line at about (10.985, 16.816).
    const double drop = 1.6666666 * 2.0;
    const CDrawPoint secondLine(at.x + drop * std::cos(rotation - kHalfPi),
                                at.y + drop * std::sin(rotation - kHalfPi));
    ExpectNear(placed[2].placement.origin, secondLine);
    // This member of the placement is a point, not an angle, and has to move to the new line
    // together with the origin.
    ExpectNear(placed[2].placement.rotation, secondLine);
    ExpectNear(placed[2].placement.Map(0, 0), secondLine);
    // Along the baseline of the second line: the rotation turns it as it turns the first.
    ExpectNear(placed[2].placement.Map(1, 0),
               {secondLine.x + 2.0 * std::cos(rotation), secondLine.y + 2.0 * std::sin(rotation)});
}

// Fonts are shared by every open drawing; each drawing's style keeps the spacing its file
// gave it, so two drawings' texts in one font lay out their lines each by its own.
TEST_F(TextEntityTest, StylesOfTwoDrawingsOnOneFontLayOutLinesByTheirOwnSpacing) {
    CTextStyle mine(u"NOTES", u"PROBE", 0, 1, 0, 0, 0);
    CTextStyle theirs(u"NOTES", u"probe", 0, 1, 0, 0, 0);
    // Without a shared font the test would prove nothing: the spacings could then differ even if
    // they were kept in the font.
    ASSERT_EQ(mine.GetFont(), theirs.GetFont());
    mine.SetLineSpacing(1.25);
    theirs.SetLineSpacing(3.0);
    // Both spacings are set before any text is laid out, so a spacing kept in the font would give
    // every style the last one, 3.0. At height 2 the second lines lie at -2.5, -6 and about -3.33;
    // the probe style, never set, shows that the default survives too.
    for (const auto& [style, spacing] :
         {std::pair{&mine, 1.25}, std::pair{&theirs, 3.0}, std::pair{&probe, 1.6666666}}) {
        SCOPED_TRACE(spacing);
        const auto text = Text(u"A\nA", {}, 2.0, 0.0, style);
        const std::vector<Placed> placed = Layout(*text);
        ASSERT_EQ(placed.size(), 2u);
        ExpectNear(placed[1].placement.origin, {0, -2.0 * spacing});
    }
}

TEST_F(TextEntityTest, StyleUpsideDownDrawsAnUnflaggedTextUpsideDownWithItsSecondLineAbove) {
    CTextStyle flipped(u"FLIPPED", u"PROBE", 0, 1, 0, 1, 0);
    const auto text = Text(u"A\nA", {}, 1.0, 0.0, &flipped);
    // The text's own flags are clear, so the mirroring below can come from the style alone.
    ASSERT_EQ(text->generationFlags, 0);
    EXPECT_TRUE(text->IsUpsideDown());
    EXPECT_FALSE(text->IsBackwards());
    CDrawBox box;
    // Both the glyphs and the line step are turned over: the first "A" spans 0 to -1, the second
    // runs from 1.6666666 down to 0.6666666.
    ASSERT_TRUE(text->GetExtents(box));
    // The first "A" hangs below its baseline; the second line starts 1.6666666 above.
    ExpectNear(box.min, {0, -1});
    ExpectNear(box.max, {0, 1.6666666});
}

TEST_F(TextEntityTest, MirroringSetsTheScaleAndSlantSigns) {
    struct Case {
        const char* name;
        uint8_t flags;
        int styleUpsideDown, styleBackwards;
        double height, widthFactor;
        // The expected values follow one rule: scaleX is the size of the height times the width
        // factor, negated when backwards; scaleY is the signed height, negated when upside down;
        // the shear is negative when exactly one of the two is. A height of -2 drawn upside down
        // gives scaleY 2 and a positive shear.
        double sx, sy, shearSign;
    };
    // Constants, so that the int yielded by up | back can initialise a uint8_t inside the table's
    // braces, where a narrowing of a variable would not compile.
    const uint8_t up = CTextEntity::flagUpsideDown;
    const uint8_t back = CTextEntity::flagBackwards;
    const Case cases[] = {
        {"plain", 0, 0, 0, 2, 1, 2, 2, 1},
        {"upside down", up, 0, 0, 2, 1, 2, -2, -1},
        {"backwards", back, 0, 0, 2, 1, -2, 2, -1},
        {"both: negated twice", up | back, 0, 0, 2, 1, -2, -2, 1},
        {"style upside down", 0, 1, 0, 2, 1, 2, -2, -1},
        {"own upside down, style backwards", up, 0, 1, 2, 1, -2, -2, 1},
        {"negative height", 0, 0, 0, -2, 1, 2, -2, -1},
        {"negative height upside down", up, 0, 0, -2, 1, 2, 2, 1},
        {"negative width factor", 0, 0, 0, 2, -1, -2, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextStyle style(u"S", u"PROBE", 0, 1, 0, c.styleUpsideDown, c.styleBackwards);
        auto text = Text(u"A", {}, c.height, 0.0, &style);
        text->generationFlags = c.flags;
        text->widthFactor = c.widthFactor;
        text->obliqueAngle = 0.3;
        const std::vector<Placed> placed = Layout(*text);
        ASSERT_EQ(placed.size(), 1u);
        // Exact comparison holds because mirroring changes signs and the sizes are small whole
        // numbers.
        EXPECT_EQ(placed[0].placement.scaleX, c.sx);
        EXPECT_EQ(placed[0].placement.scaleY, c.sy);
        EXPECT_EQ(placed[0].placement.shear, c.shearSign * std::tan(0.3));
    }
}

TEST_F(TextEntityTest, IdeographicSpaceAdvancesOnlyWhenDrawnAndMissingGlyphsBecomeQuestionMarks) {
    const auto text = Text(u"A\u3000A");
    std::vector<double> drawn, measured;
    // The two uses are laid out from the same text, so any difference between the lists comes from
    // the use alone.
    for (const Placed& p : Layout(*text, TextLayoutUse::drawing))
        drawn.push_back(p.placement.advanceOffset);
    for (const Placed& p : Layout(*text, TextLayoutUse::measuring))
        measured.push_back(p.placement.advanceOffset);
    // Drawn with the space's glyph: its advance 0.5 and 1.6 advances more.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1], 1.0);
    EXPECT_DOUBLE_EQ(drawn[2], 1.0 + 2.6 * 0.5);
    // Measured: skipped without advancing.
    EXPECT_EQ(measured, (std::vector<double>{0.0, 1.0}));
    // Extents follow the measuring layout: the second "A" is a bar at x = 1. Had the space
    // advanced, the box would reach 2.3.
    CDrawBox box;
    text->GetExtents(box);
    EXPECT_EQ(box.max.x, 1.0);

    // A font without "?" skips a character it lacks in both layouts, and an ideographic
    // space when it has no space either.
    const auto bareText = Text(u"Z\u3000A", {}, 1.0, 0.0, &bare);
    // "Z" and the space both drop out without advancing, so "A" is the one glyph placed and stands
    // at offset 0.
    for (TextLayoutUse use : {TextLayoutUse::drawing, TextLayoutUse::measuring}) {
        const std::vector<Placed> placed = Layout(*bareText, use);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].placement.advanceOffset, 0.0);
    }
}

TEST_F(TextEntityTest, EmptyTextHasNoStrokesButKeepsItsKeyPoint) {
    for (CTextStyle* style : {&probe, static_cast<CTextStyle*>(nullptr)}) {
        auto text = Text(u"", {3, 4});
        // Set after the call, since Text would replace a null style by the probe style.
        text->style = style;
        // Starts out filled, so that finding it empty proves GetExtents clears what the caller
        // passed in.
        CDrawBox box{{5, 6}, {7, 8}};
        EXPECT_TRUE(text->GetExtents(box));
        EXPECT_TRUE(box.IsEmpty());
        // A marker value that shows whether DistanceTo writes to its output when there is nothing
        // to measure.
        CDrawPoint nearest(9, 9);
        EXPECT_EQ(text->DistanceTo({0, 0}, nearest), kLargestDouble);
        EXPECT_EQ(nearest, CDrawPoint(9, 9));
        CDrawPoint key;
        // The key point is the insertion point, which needs no glyph or style: (3, 4) lies 5 from
        // the origin.
        EXPECT_EQ(text->NearestKeyPoint({0, 0}, key), 5.0);
        EXPECT_EQ(key, CDrawPoint(3, 4));
    }
}

TEST_F(TextEntityTest, ExtentsAndDistanceFollowTheGlyphStrokes) {
    // "AB" at height 2: the bar of "A" from (10, 0) to (10, 2), the bar of "B" from (12, 0)
    // to (13, 0).
    const auto text = Text(u"AB", {10, 0}, 2.0);
    CDrawBox box;
    EXPECT_TRUE(text->GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(10, 0));
    EXPECT_EQ(box.max, CDrawPoint(13, 2));
    CDrawPoint nearest;
    // The bar of "A" wins here; the bar of "B" starts about 3.16 away. For the second point the
    // bar of "B" wins at 3, against about 3.9 to the foot of "A".
    EXPECT_NEAR(text->DistanceTo({9, 1}, nearest), 1.0, kNear);
    ExpectNear(nearest, {10, 1});
    EXPECT_NEAR(text->DistanceTo({12.5, -3}, nearest), 3.0, kNear);
    ExpectNear(nearest, {12.5, 0});
}

TEST_F(TextEntityTest, ExtentsThroughAListOrReferenceDoNotReachTheOrigin) {
    // "AB" at (10, 0), height 2, and a line far from the origin: the box is theirs alone.
    CEntityList list;
    list.AddTail(Text(u"AB", {10, 0}, 2.0));
    list.AddTail(
        std::make_unique<CLineEntity>(CDrawPoint(20, 5), CDrawPoint(21, 6), CDrawingSettings()));
    CDrawBox box;
    // The lower x bound of 10 is the telling value: a box that had started from the origin would
    // begin at 0.
    ASSERT_TRUE(list.GetExtents(box));
    EXPECT_EQ(box, (CDrawBox{{10, 0}, {21, 6}}));

    // A default reference leaves its children where they are, so its box is that of the text
    // itself.
    CInsertEntity reference;
    reference.children.AddTail(Text(u"AB", {10, 0}, 2.0));
    ASSERT_TRUE(reference.GetExtents(box));
    EXPECT_EQ(box, (CDrawBox{{10, 0}, {13, 2}}));
}

TEST_F(TextEntityTest, UprightArcsAreMeasuredAsArcsAndSlantedOnesByTheirChords) {
    // The "O" of height 2: a circle of radius 1 about (1, 1); its arcs add no extents.
    auto text = Text(u"O", {}, 2.0);
    CDrawBox box;
    text->GetExtents(box);
    // The "O" has no straight stroke, so nothing fills the box, yet the distances below still find
    // its arc.
    EXPECT_TRUE(box.IsEmpty());
    CDrawPoint nearest;
    EXPECT_NEAR(text->DistanceTo({1, 1}, nearest), 1.0, kNear);
    EXPECT_NEAR(text->DistanceTo({3, 1}, nearest), 1.0, kNear);
    ExpectNear(nearest, {2, 1});
    // A slant too small to show still measures the sixteen chords: from the centre, the
    // nearest chord lies cos(pi/16) away.
    text->obliqueAngle = 1e-12;
    // cos(pi/16) is about 0.981, so the gap of 0.019 to the true circle is far above the tolerance
    // and shows which way was taken; the slant itself shifts the result by far less than 1e-9.
    EXPECT_NEAR(text->DistanceTo({1, 1}, nearest), std::cos(kPi / 16), 1e-9);
}

TEST_F(TextEntityTest, ScaleKeepsTheFrameAsTheCasesGiveIt) {
    struct Case {
        const char* name;
        double rotation, fx, fy;
        double height, widthFactor, turned;
    };
    // A quarter-turned text has its height along x and its baseline along y. Doubling x therefore
    // doubles the height from 2 to 4, and the width factor halves so that the unchanged baseline
    // keeps 4 * 0.5 = 2. A mirror along the baseline comes out as a negative height with half a
    // turn, which leaves the glyphs upright and reversed.
    const Case cases[] = {
        {"doubled", 0, 2, 2, 4, 1, 0},
        {"twice as wide", 0, 2, 1, 2, 2, 0},
        {"mirrored along the baseline", 0, -1, 1, -2, 1, kPi},
        {"quarter turned, twice as wide", kHalfPi, 2, 1, 4, 0.5, kHalfPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = Text(u"A", {3, 4}, 2.0, c.rotation);
        text->Scale(CScaleTransform({1, 1}, c.fx, c.fy));
        EXPECT_NEAR(text->height, c.height, kNear);
        EXPECT_NEAR(text->widthFactor, c.widthFactor, kNear);
        EXPECT_NEAR(text->rotation, c.turned, kNear);
        EXPECT_NEAR(text->obliqueAngle, 0.0, kNear);
        // The insertion point is scaled about (1, 1), from which it lies (2, 3) away: doubling
        // takes it to (5, 7).
        ExpectNear(text->insertionPoint, {1 + 2 * c.fx, 1 + 3 * c.fy});
    }
}

// Checks what is seen rather than the stored fields: a glyph point mapped after scaling must land
// where scaling its old position puts it, however height, width factor, slant, rotation and flags
// share the change.
TEST_F(TextEntityTest, ScaledGlyphsLieOnTheScaledGeometryMirroredOrNot) {
    struct Frame {
        const char* name;
        double rotation, oblique, widthFactor;
        uint8_t flags;
    };
    const Frame frames[] = {
        {"plain", 0.0, 0.0, 1.0, 0},
        {"turned and slanted", 0.7, 0.25, 0.8, 0},
        {"backwards, turned and slanted", 0.7, 0.25, 0.8, CTextEntity::flagBackwards},
        {"upside down, turned", 2.0, -0.3, 1.5, CTextEntity::flagUpsideDown},
        {"both mirrors, turned", 0.4, 0.2, 1.0,
         CTextEntity::flagBackwards | CTextEntity::flagUpsideDown},
    };
    // Covers even and uneven factors and mirrors along one axis and both. An uneven scale of a
    // turned text skews it, which the slant has to take up.
    const CScaleTransform scales[] = {
        {{1, 2}, 2, 2},  {{1, 2}, 2, 1},    {{0, 0}, -1, 1},
        {{0, 0}, 1, -1}, {{5, -1}, -2, -3}, {{0, 0}, 0.5, 3},
    };
    // The origin and the two unit points fix an affine map completely; the fourth point is an
    // independent check inside the glyph.
    const CDrawPoint glyphPoints[] = {{0, 0}, {1, 0}, {0, 1}, {0.3, 0.8}};
    for (const Frame& t : frames) {
        for (const CScaleTransform& scale : scales) {
            SCOPED_TRACE(std::string(t.name) + " scaled by " + std::to_string(scale.factorX) +
                         ", " + std::to_string(scale.factorY));
            auto text = Text(u"A", {3, 4}, 1.5, t.rotation);
            text->obliqueAngle = t.oblique;
            text->widthFactor = t.widthFactor;
            text->generationFlags = t.flags;
            // Taken before the text is scaled, because Scale changes the text in place.
            const std::vector<Placed> before = Layout(*text);
            text->Scale(scale);
            const std::vector<Placed> after = Layout(*text);
            ASSERT_EQ(before.size(), 1u);
            ASSERT_EQ(after.size(), 1u);
            for (const CDrawPoint& g : glyphPoints) {
                // A copy of the mapped point, since Scale on a point changes the point it is
                // called on.
                CDrawPoint expected = before[0].placement.Map(g.x, g.y);
                ExpectNear(after[0].placement.Map(g.x, g.y), expected.Scale(scale), 1e-9);
            }
        }
    }
}

TEST_F(TextEntityTest, RotateAndTranslateMoveTheInsertionPoint) {
    auto text = Text(u"A", {3, 1}, 1.0, 0.25);
    text->Rotate(CRotateTransform({1, 1}, kHalfPi));
    // The point lies (2, 0) from the centre; a quarter turn makes that (0, 2), so it arrives at
    // (1, 3).
    ExpectNear(text->insertionPoint, {1, 3});
    EXPECT_DOUBLE_EQ(text->rotation, 0.25 + kHalfPi);
    text->Translate({-1, 2});
    ExpectNear(text->insertionPoint, {0, 5});
    // Takes the same offset as Translate and undoes it, bringing the point back to (1, 3).
    text->TranslateBack({-1, 2});
    ExpectNear(text->insertionPoint, {1, 3});
}

TEST_F(TextEntityTest, ConstructionFactoryAndCopy) {
    CTextStyle flipped(u"FLIPPED", u"PROBE", 0, 1, 0, 1, 1);
    CLayer layer(u"0", 0, nullptr, 3, -3.0);
    CDrawingSettings settings;
    settings.layer = &layer;
    settings.textStyle = &flipped;
    settings.colourIndex = 5;
    const CTextEntity made({1, 2}, 3.0, 0.5, 0.8, 0.1, u"Hi\nthere", settings);
    EXPECT_EQ(made.style, &flipped);
    // This constructor copies the mirroring of the settings' style into the text's own flags,
    // unlike a default-constructed text, whose flags stay 0 whatever style it is given later.
    EXPECT_EQ(made.generationFlags, CTextEntity::flagUpsideDown | CTextEntity::flagBackwards);
    EXPECT_EQ(made.layer, &layer);
    EXPECT_EQ(made.GetColourIndex(), 5);

    const std::unique_ptr<CDrawEntity> created = CreateEntity(kElementText);
    ASSERT_NE(created, nullptr);
    ASSERT_NE(created->AsText(), nullptr);
    EXPECT_EQ(created->GetType(), kElementText);
    EXPECT_EQ(created->AsText()->widthFactor, 1.0);

    const std::unique_ptr<CDrawEntity> clone = CloneEntity(made);
    const CTextEntity& copy = *clone->AsText();
    EXPECT_EQ(copy.insertionPoint, CDrawPoint(1, 2));
    EXPECT_EQ(copy.height, 3.0);
    EXPECT_EQ(copy.rotation, 0.5);
    EXPECT_EQ(copy.widthFactor, 0.8);
    EXPECT_EQ(copy.obliqueAngle, 0.1);
    EXPECT_EQ(copy.generationFlags, made.generationFlags);
    // The clone shares the style and the layer by address; its text and measures are values of its
    // own.
    EXPECT_EQ(copy.style, &flipped);
    EXPECT_EQ(copy.text, u"Hi\nthere");
    EXPECT_EQ(copy.layer, &layer);

    // Another kind leaves the text as it is.
    CTextEntity target;
    // The line is built from settings that name a layer, so a copy of the common attributes alone
    // would already show in the target.
    target.CopyFrom(CLineEntity({0, 0}, {1, 1}, settings));
    EXPECT_EQ(target.layer, nullptr);
    EXPECT_TRUE(target.text.empty());
}

TEST_F(TextEntityTest, TableWalksRepointTheTextStyle) {
    CEntityList texts;
    // The list owns the text; this pointer is kept to see what the walks do to it.
    CTextEntity* known = texts.AddTail(Text(u"A"))->entity->AsText();
    const auto other = std::make_unique<CTextStyle>(u"Other", u"BARE", 2, 1, 0, 0, 0);
    CTextEntity* unknown = texts.AddTail(Text(u"A", {}, 1, 0, other.get()))->entity->AsText();

    CNamedTable<CLayer> layers;
    CLinetypeTable linetypes;
    CNamedTable<CTextStyle> styles;
    // Matches the probe style by name without regard to case, but uses another font, so the match
    // cannot rest on the font.
    CTextStyle* destination = new CTextStyle(u"probe", u"BARE", 0, 1, 0, 0, 0);
    styles.Add(destination);
    // Rebinding repoints a text whose style name the table holds and leaves one with an unknown
    // name on its old style.
    texts.RebindTables(layers, linetypes, styles);
    EXPECT_EQ(known->style, destination);
    EXPECT_EQ(unknown->style, other.get());

    // Remapping also adds what the table lacks: "Other" gets an entry of its own with the same
    // font and height, and the text moves to it. The text already bound stays where it is.
    texts.RemapTables(layers, linetypes, styles);
    EXPECT_EQ(known->style, destination);
    ASSERT_NE(unknown->style, other.get());
    EXPECT_EQ(unknown->style, styles.Lookup(u"OTHER"));
    EXPECT_EQ(unknown->style->GetFont(), other->GetFont());
    EXPECT_EQ(unknown->style->height, 2.0);
}

}  // namespace
