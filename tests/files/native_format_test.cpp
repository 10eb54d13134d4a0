// The native drawing file: the bytes of a new drawing, linetype indices, the older version,
// which blocks and entities are written, round trips of every entity kind and of nested
// references, and files too short or of another kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "files/block_cycles.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/ellipse_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/named_table.h"
#include "model/shared_linetypes.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/trace_entity.h"
#include "native_fixture.h"
#include "platform/exceptions.h"
#include "platform/platform_messages.h"
#include "platform/utf16.h"

namespace {

// Each test starts from a fresh new drawing in `doc`, builds content through the helpers, and then
// either compares the saved bytes with bytes laid out by hand or loads them into a second document
// and checks what came back. The scripted prompts of the base class stand in for the message boxes
// meanwhile.
class NativeFormatTest : public NativeFileTest {
protected:
    void SetUp() override {
        // The base goes first, so that the scripted host is in place before the document does any
        // work.
        NativeFileTest::SetUp();
        // A fatal failure here keeps the test body from running on a document that was never set
        // up.
        ASSERT_TRUE(doc.OnNewDocument());
    }

    // The raw pointer is taken before the move, which leaves `entity` empty. The list owns the
    // entity from then on, and the pointer keeps the concrete type so that a test can go on to set
    // its fields.
    template <class T>
    T* Add(std::unique_ptr<T> entity) {
        T* added = entity.get();
        doc.Entities().AddTail(std::move(entity));
        return added;
    }
    CLineEntity* AddLine(CDrawPoint start, CDrawPoint end) {
        return Add(std::make_unique<CLineEntity>(start, end, doc.Settings()));
    }
    // The list may be the drawing's own or a block, since a block definition is itself an entity
    // list. The reference holds only a name, so the block need not exist yet. Scale is 1 in both
    // directions and rotation 0, so positions just add up.
    CInsertEntity* AddReference(CEntityList& list, const std::u16string& name, CDrawPoint at) {
        auto reference = std::make_unique<CInsertEntity>(name, at, 1, 1, 0, doc.Settings());
        CInsertEntity* added = reference.get();
        list.AddTail(std::move(reference));
        return added;
    }
    // The block starts empty and is filled afterwards through the returned pointer, with AddTail
    // or AddReference.
    CBlockDefinition* AddBlock(const std::u16string& name, CDrawPoint base = {}) {
        return doc.CreateBlock(name, CEntityList(), {}, base, {1, 1});
    }
    // The pattern is text, dashes positive and gaps negative: "0, -0.25" becomes the elements 0.0
    // and -0.25. The description is derived from the name, so "Dashed" gets "Dashed lines".
    CLinetype* AddLinetype(const std::u16string& name, std::u16string_view pattern) {
        auto* linetype = new CLinetype(name, name + u" lines", pattern, false);
        doc.Linetypes().Add(linetype);
        return linetype;
    }

    // Saves, loads into a second document and checks that saving that one gives the same bytes.
    std::vector<uint8_t> RoundTrip(CVelmarCADDoc& into) {
        const std::vector<uint8_t> bytes = Save(doc);
        Load(bytes, into);
        // Equal bytes show that reading lost nothing that was written. A field that the writer
        // itself left out would not show here, so the tests check important values one by one as
        // well.
        EXPECT_EQ(Save(into), bytes);
        return bytes;
    }

    static std::vector<const CDrawEntity*> List(const CEntityList& list) {
        return std::vector<const CDrawEntity*>(list.begin(), list.end());
    }
    // Precondition: the list holds one entity and it is a reference. The count uses EXPECT because
    // a fatal gtest assertion can only stand in a function returning void.
    static const CInsertEntity& OnlyReference(const CEntityList& list) {
        EXPECT_EQ(list.Count(), 1u);
        return *(*list.begin())->AsInsert();
    }

    CVelmarCADDoc doc;
};

TEST_F(NativeFormatTest, NewDrawingSavedAtOnceGivesTheDescribedBytes) {
    CByteWriter expected;
    WriteNewDrawingTables(expected);
    WriteNewDrawingSettings(expected);  // linetype 2 = "BYLAYER", layer 0, style 0
    // The drawing's entity list comes last in the file, here with a count of 0.
    expected.Counted(0);
    EXPECT_EQ(Save(doc), expected.bytes());
}

// Linetype indices count the drawing's own linetypes first and the three shared ones after them,
// with BYLAYER last. With two of its own the drawing has CONTINUOUS at 2 and BYLAYER at 4, while a
// new drawing has them at 0 and 2.
TEST_F(NativeFormatTest, ByLayerIsIndexFourAfterTwoLinetypesOfTheDrawing) {
    AddLinetype(u"DASHED", u"0.5, -0.25");
    AddLinetype(u"DOTTED", u"0, -0.25");
    AddLine({0, 0}, {1, 0});  // ByLayer, as the settings of a new drawing give
    const std::vector<uint8_t> bytes = Save(doc);

    // The record's linetype and layer indices lie just before the line's four doubles.
    const size_t indices = bytes.size() - 4 * 8 - 8;
    // Puts four bytes together with the lowest first, so 04 00 00 00 gives 4.
    const auto dword = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     bytes[at + 3] << 24);
    };
    EXPECT_EQ(dword(indices), 4u);
    EXPECT_EQ(dword(indices + 4), 0u);
    // Steps back from the linetype index over lineweight (8), colour (2), type check (1), colour
    // check (2), linetype check (4), layer check (4) and type (1): 22 bytes, in the reverse of the
    // order CRecordHeader::WriteTo writes them.
    const size_t header = indices - 8 - 2 - 1 - 2 - 4 - 4 - 1;
    EXPECT_EQ(bytes[header], kElementLine);
    // The linetype check follows the type byte and the four bytes of the layer check, hence offset
    // 5. It holds the index xored with its mask.
    EXPECT_EQ(dword(header + 5), 4u ^ kLinetypeCheckMask);

    CVelmarCADDoc reread;
    Load(bytes, reread);
    // Comparing pointers shows that the index was resolved to the one shared object and not to a
    // copy with the same name.
    EXPECT_EQ((*reread.Entities().begin())->linetype, &SharedLinetypes().byLayer);
    EXPECT_EQ(reread.Layers().Lookup(u"0")->linetype, &SharedLinetypes().continuous);
    // Looking up "dotted" finds "DOTTED", as names are matched without regard to letter case.
    EXPECT_EQ(reread.Linetypes().Lookup(u"dotted")->elements(), (std::vector<double>{0.0, -0.25}));
}

// A drawing with a linetype of its own, a block "DOOR" used by one reference and a line,
// in either version.
std::vector<uint8_t> DrawingWithDoor(bool older) {
    CByteWriter w;
    // The two versions differ in the magic, in the reference corner of a block and in the base
    // point and five doubles of the settings. All else is byte for byte the same, which lets one
    // function describe both.
    w.Ascii(older ? "QUBCAD04" : "NRVCAD01");
    w.Counted(1).CountedString(u"DASHED").CountedString(u"Dashed");
    w.Counted(2).Double(0.5).Double(-0.25);
    w.Counted(1).CountedString(u"0").Byte(0).Int(1).Word(7).Double(0.0);  // 1 = CONTINUOUS
    w.Counted(1).CountedString(u"STANDARD").CountedString(u"TXT");
    w.Double(0.0).Double(1.6666666).Double(1.0).Double(0.0).Int(0).Int(0);
    w.Counted(1).CountedString(u"DOOR").Point(1, 1).Double(10).Double(20);
    // Zero is also what the reader fills in for the older version, so a file loaded from that
    // version and saved again matches this branch.
    if (!older) w.Point(0, 0);
    // The block's own entity list, written with the same count and records as the drawing's list
    // at the end.
    w.Counted(1);
    // Colour 3 and lineweight 0.25 are set on this line alone, so the test can tell that the copy
    // inside the reference took them from the block.
    CRecordHeader::Valid(kElementLine, 0, 0, 3, 0.25).WriteTo(w);  // 0 = DASHED
    w.Point(1, 1).Point(3, 1);
    w.Point(0, 0).Point(420, 297).Point(0, 0).Point(420, 297);
    // Grid 10 and on, snap 5 and off, linetype scale 2: the switches are the opposite of a new
    // drawing's, so a load that left them alone would be noticed.
    w.Double(10).Double(5).Double(1).Double(1).Double(2).Byte(1).Byte(0).Word(0xFFFF);
    if (!older) {
        w.Point(0, 0);
        for (int i = 0; i < 5; ++i) w.Double(0.0);
    }
    w.Int(3).Int(0).Int(0).Double(-1.0);  // 3 = BYLAYER
    // Two records follow: the line first, then the reference to the block.
    w.Counted(2);
    CRecordHeader::Valid(kElementLine, 3, 0).WriteTo(w);
    w.Point(0, 0).Point(10, 0);
    CRecordHeader::Valid(kElementInsert, 3, 0).WriteTo(w);
    w.CountedString(u"DOOR").Point(5, 5).Double(1).Double(1).Double(0).Counted(0);
    return w.bytes();
}

TEST_F(NativeFormatTest, OlderVersionLoadsWithZeroDefaultsAndSavesAsCurrent) {
    CDrawingSettings& s = doc.Settings();
    s.basePoint = {7, 7};
    // The document is given values that the older file has no place for. If loading merely skipped
    // the missing fields, these nines would survive and be saved.
    s.chamferFirst = s.chamferSecond = s.polylineWidth = s.reserved1 = s.reserved2 = 9.0;
    Load(DrawingWithDoor(true), doc);

    EXPECT_EQ(s.basePoint, CDrawPoint(0, 0));
    for (double value :
         {s.chamferFirst, s.chamferSecond, s.polylineWidth, s.reserved1, s.reserved2})
        EXPECT_EQ(value, 0.0);
    EXPECT_EQ(s.limitsUpperRight, CDrawPoint(420, 297));
    EXPECT_TRUE(s.gridOn);
    EXPECT_FALSE(s.snapOn);
    EXPECT_EQ(s.linetypeScale, 2.0);
    const CBlockDefinition* door = doc.FindBlock(u"door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->referenceCorner, CDrawPoint(0, 0));
    EXPECT_EQ(door->basePoint, CDrawPoint(1, 1));
    EXPECT_EQ(door->sourceSize, (CDrawSize{10, 20}));

    // The reference shows the block's line moved from the base point to (5, 5).
    ASSERT_EQ(doc.Entities().Count(), 2u);
    // Steps over the plain line, which is first in the list.
    const CInsertEntity* reference = (*std::next(doc.Entities().begin()))->AsInsert();
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(reference->children.Count(), 1u);
    const CLineEntity* line = (*reference->children.begin())->AsLine();
    // The block's line runs from (1, 1) to (3, 1). Taking away the base point (1, 1) and adding
    // the insertion point (5, 5) gives (5, 5) to (7, 5).
    EXPECT_EQ(line->start, CDrawPoint(5, 5));
    EXPECT_EQ(line->end, CDrawPoint(7, 5));
    EXPECT_EQ(line->GetColourIndex(), 3);
    EXPECT_EQ(line->lineweight, 0.25);
    EXPECT_EQ(line->linetype, doc.Linetypes().Lookup(u"DASHED"));

    // Saving changes the magic to the current one and writes the added fields as zeros.
    EXPECT_EQ(Save(doc), DrawingWithDoor(false));
}

TEST_F(NativeFormatTest, OnlyBlocksThatLiveReferencesUseAreWritten) {
    CBlockDefinition* outer = AddBlock(u"Outer");
    // Nothing in the drawing refers to "Inner" directly. It must be written because "Outer", which
    // is in use, contains it.
    AddReference(*outer, u"Inner", {0, 0});
    CBlockDefinition* inner = AddBlock(u"Inner");
    inner->AddTail(
        std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 0), doc.Settings()));
    AddBlock(u"Unused");
    AddBlock(u"Gone");
    // The name is in capitals while the block is "Outer", so the search for used blocks has to
    // ignore letter case too.
    AddReference(doc.Entities(), u"OUTER", {0, 0});
    // The erased reference stays in the list, but it must not count as a use of its block.
    AddReference(doc.Entities(), u"Gone", {0, 0})->SetErased(true);

    CVelmarCADDoc reread;
    Load(Save(doc), reread);
    EXPECT_EQ(reread.Blocks().Count(), 2u);
    EXPECT_NE(reread.FindBlock(u"OUTER"), nullptr);
    EXPECT_NE(reread.FindBlock(u"INNER"), nullptr);
    EXPECT_EQ(reread.FindBlock(u"Unused"), nullptr);
    EXPECT_EQ(reread.FindBlock(u"Gone"), nullptr);
    EXPECT_EQ(reread.FindBlock(u"Inner")->name, u"Inner");  // letter case kept
}

TEST_F(NativeFormatTest, ErasedEntitiesAndPlaceholdersAreNotWritten) {
    CLineEntity* first = AddLine({1, 0}, {1, 1});
    CLineEntity* second = AddLine({2, 0}, {2, 1});
    AddLine({3, 0}, {3, 1});
    doc.BeginUndoStep();
    doc.Erase(second, true);
    doc.Select(first);
    doc.BringToFront();  // leaves a placeholder where the first line was
    doc.EndUndoStep();
    // The list now holds the placeholder, the erased line at x = 2, the line at x = 3 and the
    // first line moved to the end.
    ASSERT_EQ(doc.Entities().Count(), 4u);

    CVelmarCADDoc reread;
    Load(Save(doc), reread);
    std::vector<double> xs;
    for (const CDrawEntity* entity : reread.Entities()) xs.push_back(entity->AsLine()->start.x);
    // With the placeholder and the erased line left out, x = 3 comes before x = 1, so the new
    // drawing order is kept.
    EXPECT_EQ(xs, (std::vector<double>{3, 1}));
    EXPECT_FALSE((*reread.Entities().begin())->IsSelected());
}

TEST_F(NativeFormatTest, EveryEntityKindAndTableRecordSurvivesARoundTrip) {
    CLinetype* dashed = AddLinetype(u"Dashed", u"0.5, -0.25, 0.1, -0.25");
    auto* walls = new CLayer(u"Walls", CLayer::flagOff | CLayer::flagLocked, dashed, 5, 0.35);
    doc.Layers().Add(walls);
    auto* roman = new CTextStyle(u"Roman", u"ROMANS", 2.5, 0.8, 0.2, 1, 0);
    doc.TextStyles().Add(roman);
    // The settings are changed before any entity is made, because the entities take their
    // properties from them. That is why every entity is expected on layer "Walls" after reading.
    CDrawingSettings& s = doc.Settings();
    s.limitsLowerLeft = {-10, -20};
    s.viewOrigin = {1, 2};
    s.viewSize = {30, 40};
    s.gridOn = true;
    s.snapOn = false;
    s.colourIndex = 3;
    s.basePoint = {4, 5};
    s.chamferFirst = 1.5;
    s.polylineWidth = 0.7;
    s.reserved2 = 8;
    s.lineweight = 0.18;
    s.linetype = dashed;
    s.layer = walls;
    s.textStyle = roman;

    CLineEntity* line = AddLine({0, 0}, {10, 5});
    line->linetype = &SharedLinetypes().byBlock;
    line->lineweight = -2.0;
    // The record has 16 bits for the colour, so -2 is stored as 0xFFFE and has to come back as a
    // signed value.
    line->SetColourIndex(-2);
    Add(std::make_unique<CCircleEntity>(CDrawPoint(1, 2), 3.0, s));
    Add(std::make_unique<CArcEntity>(CDrawPoint(4, 5), 6.0, 0.5, 2.5, s));
    Add(std::make_unique<CEllipseEntity>(CDrawPoint(0, 0), CDrawPoint(4, 0), CDrawPoint(0, 2), 0.0,
                                         kPi, s));
    const std::array<CDrawPoint, 4> corners{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    Add(std::make_unique<CSolidEntity>(corners, s));
    Add(std::make_unique<CTraceEntity>(corners, s));

    CVelmarCADDoc reread;
    RoundTrip(reread);

    const CDrawingSettings& r = reread.Settings();
    EXPECT_EQ(r.limitsLowerLeft, CDrawPoint(-10, -20));
    EXPECT_EQ(r.viewSize, (CDrawSize{30, 40}));
    EXPECT_EQ(r.basePoint, CDrawPoint(4, 5));
    EXPECT_EQ(r.chamferFirst, 1.5);
    EXPECT_EQ(r.reserved2, 8.0);
    EXPECT_EQ(r.colourIndex, 3);
    EXPECT_EQ(r.lineweight, 0.18);
    // The settings must point at records of the second document's own tables, so the expected
    // pointers are looked up there and not taken from `dashed`, `walls` or `roman`.
    EXPECT_EQ(r.linetype, reread.Linetypes().Lookup(u"DASHED"));
    EXPECT_EQ(r.layer, reread.Layers().Lookup(u"WALLS"));
    EXPECT_EQ(r.textStyle, reread.TextStyles().Lookup(u"ROMAN"));

    CLinetype* readDashed = reread.Linetypes().Lookup(u"dashed");
    EXPECT_EQ(readDashed->name, u"Dashed");
    EXPECT_EQ(readDashed->description, u"Dashed lines");
    // The gap is given as a positive length although the pattern holds it as -0.25.
    EXPECT_EQ(readDashed->largestGap(), 0.25);
    const CLayer* readWalls = reread.Layers().Lookup(u"walls");
    // 0x05 is flagOff and flagLocked together. Comparing whole layers also covers name, linetype,
    // colour and lineweight.
    EXPECT_EQ(*readWalls, CLayer(u"Walls", 0x05, readDashed, 5, 0.35));
    const CTextStyle* readRoman = reread.TextStyles().Lookup(u"roman");
    EXPECT_EQ(readRoman->FontName(), u"ROMANS");
    EXPECT_EQ(readRoman->widthFactor, 0.8);
    EXPECT_EQ(readRoman->upsideDown, 1);
    EXPECT_EQ(reread.Linetypes().Count(), 4u);  // Dashed and the three shared ones

    std::vector<int> types;
    for (const CDrawEntity* entity : reread.Entities()) {
        types.push_back(entity->GetType());
        EXPECT_EQ(entity->layer, readWalls);
    }
    // Six entities were added and six come back. The last type is that of a solid, since the trace
    // has no record kind of its own.
    EXPECT_EQ(types, (std::vector<int>{kElementLine, kElementCircle, kElementArc, kElementEllipse,
                                       kElementSolid, kElementSolid}));
    const CDrawEntity* readLine = *reread.Entities().begin();
    EXPECT_EQ(readLine->linetype, &SharedLinetypes().byBlock);
    EXPECT_EQ(readLine->GetColourIndex(), -2);
    EXPECT_EQ(readLine->lineweight, -2.0);
    EXPECT_EQ(readLine->AsLine()->end, CDrawPoint(10, 5));
    // The trace reads back as the solid it is stored as.
    const CSolidEntity* readTrace = reread.Entities().Tail()->entity->AsSolid();
    ASSERT_NE(readTrace, nullptr);
    EXPECT_EQ(readTrace->corners, corners);
}

// "Text" and "Cut" share bucket 15 (tests/model/named_table_test.cpp works it out); added
// in that order, "Cut" heads the chain. Reading used to put each record at the head of its
// chain, so every save swapped them and a drawing opened and saved changed its bytes.
TEST_F(NativeFormatTest, NamesSharingABucketKeepTheirOrderThroughOpenAndSave) {
    for (const char16_t* name : {u"Text", u"Cut"}) {
        CLinetype* linetype = AddLinetype(name, u"1, -1");
        doc.Layers().Add(new CLayer(name, 0, linetype, 3, 0.25));
        doc.TextStyles().Add(new CTextStyle(name, u"TXT", 0.0, 1.0, 0.0, 0, 0));
        // Blocks are written only when a live reference uses them, so without these references the
        // block table of the file would be empty.
        AddReference(doc.Entities(), name, {0, 0});
        AddBlock(name)->AddTail(
            std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 1), doc.Settings()));
    }
    // ForEach goes through the whole table. Only names of bucket 15 are kept, because the order
    // within that one chain is what the test is about. The bucket is worked out from the name in
    // capitals.
    const auto namesOf = [](const auto& table) {
        std::vector<std::u16string> names;
        table.ForEach([&](const auto* record) {
            if (table.BucketOf(ToUpper(record->name)) == 15) names.push_back(record->name);
        });
        return names;
    };
    const std::vector<std::u16string> newestFirst = {u"Cut", u"Text"};
    // If this did not hold before saving, the names would not share a chain as intended and the
    // rest would prove nothing.
    ASSERT_EQ(namesOf(doc.Layers()), newestFirst);

    // Twice: the fault had period two.
    CVelmarCADDoc once;
    const std::vector<uint8_t> bytes = RoundTrip(once);
    CVelmarCADDoc twice;
    Load(Save(once), twice);
    // One swap would show in the first round trip, but two swaps cancel out, so each generation is
    // checked by itself: its bytes here and its chains below.
    EXPECT_EQ(Save(twice), bytes);
    for (const CVelmarCADDoc* read : {&once, &twice}) {
        EXPECT_EQ(namesOf(read->Linetypes()), newestFirst);
        EXPECT_EQ(namesOf(read->Layers()), newestFirst);
        // "STANDARD", of the new drawing, is in bucket 15 as well.
        EXPECT_EQ(namesOf(read->TextStyles()),
                  (std::vector<std::u16string>{u"Cut", u"Text", u"STANDARD"}));
        EXPECT_EQ(namesOf(read->Blocks()), newestFirst);
    }

    // A record added after reading still heads its chain ("Beam" is in bucket 15 too).
    twice.Layers().Add(new CLayer(u"Beam", 0, nullptr, 7, 0.0));
    // Keeping the file's order applies to reading alone. An ordinary Add still puts the newest
    // record first.
    EXPECT_EQ(namesOf(twice.Layers()), (std::vector<std::u16string>{u"Beam", u"Cut", u"Text"}));
}

TEST_F(NativeFormatTest, TextRecordHoldsTheStyleIndexPlacementFlagsAndCountedText) {
    // Characters beyond Latin-1 and a line break show that the text is stored as counted 16-bit
    // units and not narrowed.
    const std::u16string content = u"Z\u0142oty \u20AC\n2";
    auto* text = Add(std::make_unique<CTextEntity>(CDrawPoint(1.5, -2), 3.5, 0.25, 0.8, -0.1,
                                                   content, doc.Settings()));
    text->generationFlags = CTextEntity::flagUpsideDown;
    CByteWriter w;
    WriteNewDrawingTables(w);
    WriteNewDrawingSettings(w);
    w.Counted(1);
    CRecordHeader::Valid(kElementText, 2, 0).WriteTo(w);
    // The order in the file is not that of the constructor: width factor 0.8 comes before rotation
    // 0.25, while the constructor takes rotation first. The leading 0 is the index of style
    // "STANDARD", and 0x04 is the upside-down flag.
    w.Int(0).Point(1.5, -2).Double(3.5).Double(0.8).Double(0.25).Double(-0.1).Byte(0x04);
    w.CountedString(content);
    EXPECT_EQ(Save(doc), w.bytes());
}

TEST_F(NativeFormatTest, TextsKeepStyleFlagsAndContentAndStylesTheirFontsLineSpacing) {
    auto* notes = new CTextStyle(u"Notes", u"SIMPLEX", 0, 1, 0, 0, 1);
    doc.TextStyles().Add(notes);
    notes->SetLineSpacing(1.25);
    const std::u16string content = u"First line\n\u0141\u00F3d\u017A \u20AC \u3000end";
    auto* noted = Add(std::make_unique<CTextEntity>(CDrawPoint(4, 5), 2.5, 0.5, 0.75, 0.2, content,
                                                    doc.Settings()));
    // The constructor took the current style from the settings, so the text is moved to "Notes" by
    // hand.
    noted->style = notes;
    noted->generationFlags = CTextEntity::flagBackwards | CTextEntity::flagUpsideDown;
    // Odd values on purpose: a negative height has to come back unchanged, and an empty string is
    // still written, as a count of zero.
    Add(std::make_unique<CTextEntity>(CDrawPoint(0, 0), -1.0, kPi, 1.0, 0.0, u"", doc.Settings()));
    const std::vector<uint8_t> bytes = Save(doc);
    // Reading gives the style the file's spacing, whatever the style in memory holds now.
    notes->SetLineSpacing(2.0);

    CVelmarCADDoc reread;
    Load(bytes, reread);
    EXPECT_EQ(Save(reread), bytes);
    const CTextStyle* readNotes = reread.TextStyles().Lookup(u"NOTES");
    ASSERT_NE(readNotes, nullptr);
    EXPECT_EQ(readNotes->FontName(), u"SIMPLEX");
    EXPECT_EQ(readNotes->backwards, 1);
    EXPECT_EQ(readNotes->GetLineSpacing(), 1.25);
    ASSERT_EQ(reread.Entities().Count(), 2u);
    const CTextEntity* first = (*reread.Entities().begin())->AsText();
    ASSERT_NE(first, nullptr);
    // The style index must lead to the record in the second document's table. The other text,
    // which kept the default style, is checked against "STANDARD" further down.
    EXPECT_EQ(first->style, readNotes);
    EXPECT_EQ(first->generationFlags, CTextEntity::flagBackwards | CTextEntity::flagUpsideDown);
    EXPECT_EQ(first->insertionPoint, CDrawPoint(4, 5));
    EXPECT_EQ(first->height, 2.5);
    EXPECT_EQ(first->rotation, 0.5);
    EXPECT_EQ(first->widthFactor, 0.75);
    EXPECT_EQ(first->obliqueAngle, 0.2);
    EXPECT_EQ(first->text, content);
    const CTextEntity* second = reread.Entities().Tail()->entity->AsText();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->style, reread.TextStyles().Lookup(u"STANDARD"));
    EXPECT_EQ(second->height, -1.0);
    EXPECT_TRUE(second->text.empty());
}

// Fonts are shared by every open drawing: reading one (a symbol, its preview) must leave the
// spacing of another drawing's styles on the same font as it was.
TEST_F(NativeFormatTest, ReadingADrawingLeavesTheLineSpacingOfAnotherDrawingsStyles) {
    auto* notes = new CTextStyle(u"Notes", u"SIMPLEX", 0, 1, 0, 0, 0);
    doc.TextStyles().Add(notes);
    notes->SetLineSpacing(1.25);
    const std::vector<uint8_t> mine = Save(doc);

    CVelmarCADDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    // The font name differs from "SIMPLEX" only in letter case, so both styles should end up on
    // the same font object.
    auto* theirs = new CTextStyle(u"Labels", u"simplex", 0, 1, 0, 0, 0);
    other.TextStyles().Add(theirs);
    theirs->SetLineSpacing(2.5);
    const std::vector<uint8_t> otherBytes = Save(other);
    CVelmarCADDoc reread;
    Load(otherBytes, reread);
    // The test depends on this: only if the two drawings really share the font could reading one
    // disturb the other.
    ASSERT_EQ(reread.TextStyles().Lookup(u"LABELS")->GetFont(), notes->GetFont());

    EXPECT_EQ(notes->GetLineSpacing(), 1.25);
    EXPECT_EQ(reread.TextStyles().Lookup(u"LABELS")->GetLineSpacing(), 2.5);
    // Line spacing is part of the saved style, so a change to it would alter these bytes as well.
    EXPECT_EQ(Save(doc), mine);
}

TEST_F(NativeFormatTest, NestedReferencesAreExpandedWhateverTheTableOrder) {
    // Every assignment of the roles top, middle and bottom to three names, so that the
    // table lists the blocks in every order.
    std::array<std::u16string, 3> names{u"P", u"Q", u"R"};
    // std::next_permutation stops after the last ordering, so it must start from the sorted one to
    // go through all 3! = 6.
    std::sort(names.begin(), names.end());
    do {
        // The names are plain ASCII, so copying them unit by unit into a narrow string loses
        // nothing. A failure then reports which order it happened in.
        SCOPED_TRACE(std::string(names[0].begin(), names[0].end()) +
                     std::string(names[1].begin(), names[1].end()) +
                     std::string(names[2].begin(), names[2].end()));
        // Both documents are made anew on every pass, so no block of an earlier order stays in the
        // table.
        CVelmarCADDoc source;
        ASSERT_TRUE(source.OnNewDocument());
        CBlockDefinition* bottom = source.CreateBlock(names[2], CEntityList(), {}, {}, {1, 1});
        bottom->AddTail(
            std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 0), source.Settings()));
        CBlockDefinition* middle = source.CreateBlock(names[1], CEntityList(), {}, {}, {1, 1});
        middle->AddTail(std::make_unique<CInsertEntity>(names[2], CDrawPoint(10, 0), 1, 1, 0,
                                                        source.Settings()));
        CBlockDefinition* top = source.CreateBlock(names[0], CEntityList(), {}, {}, {1, 1});
        top->AddTail(std::make_unique<CInsertEntity>(names[1], CDrawPoint(100, 0), 1, 1, 0,
                                                     source.Settings()));
        source.Entities().AddTail(std::make_unique<CInsertEntity>(names[0], CDrawPoint(1000, 0), 1,
                                                                  1, 0, source.Settings()));

        CVelmarCADDoc reread;
        Load(Save(source), reread);
        const CInsertEntity& t = OnlyReference(reread.Entities());
        const CInsertEntity& m = OnlyReference(t.children);
        const CInsertEntity& b = OnlyReference(m.children);
        ASSERT_EQ(b.children.Count(), 1u);
        // The offsets add up through the levels: 1000 for the top reference, 100 for the middle
        // one and 10 for the bottom one give 1110.
        EXPECT_EQ((*b.children.begin())->AsLine()->start, CDrawPoint(1110, 0));
        // The definitions hold their expanded references too.
        const CInsertEntity& inTop = OnlyReference(*reread.FindBlock(names[0]));
        // The top block holds a reference to the middle block, that one holds a reference to the
        // bottom block, and there the single line has to be found.
        EXPECT_EQ(OnlyReference(inTop.children).children.Count(), 1u);
    } while (std::next_permutation(names.begin(), names.end()));
}

// 1.2 million entities once expanded: more than a count of 1,048,576 used to allow, far less
// memory than the budget of any machine the program runs on.
TEST_F(NativeFormatTest, SixHundredReferencesToATwoThousandLineBlockOpen) {
    CBlockDefinition* part = AddBlock(u"Part");
    for (int i = 0; i < 2000; ++i)
        part->AddTail(
            std::make_unique<CLineEntity>(CDrawPoint(i, 0), CDrawPoint(i, 1), doc.Settings()));
    // The file stores the block's 2000 lines once and 600 short references. The 600 * 2000 =
    // 1,200,000 lines come into being only on reading.
    for (int i = 0; i < 600; ++i) AddReference(doc.Entities(), u"Part", {0, 10.0 * i});
    CVelmarCADDoc reread;
    Load(Save(doc), reread);
    ASSERT_EQ(reread.Entities().Count(), 600u);
    size_t lines = 0;
    for (const CDrawEntity* entity : reread.Entities())
        lines += entity->AsInsert()->children.Count();
    EXPECT_EQ(lines, 1200000u);
    const CDrawEntity* last = reread.Entities().Tail()->entity->AsInsert()->children.Tail()->entity;
    // The last reference has i = 599 and so stands at y = 5990. The last line of the block ends at
    // (1999, 1), which gives (1999, 5991).
    EXPECT_EQ(last->AsLine()->end, CDrawPoint(1999, 5991));
}

// Blocks that contain each other in memory (which a reader refuses) are written without the
// references that close the cycles, walking the blocks in table order: the file reads back.
TEST_F(NativeFormatTest, BlocksThatContainEachOtherAreWrittenWithoutTheReferencesClosingTheCycle) {
    CBlockDefinition* a = AddBlock(u"A");
    const CInsertEntity* toB = AddReference(*a, u"B", {0, 0});
    a->AddTail(std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 0), doc.Settings()));
    CBlockDefinition* self = AddBlock(u"B");
    AddReference(*self, u"A", {0, 0});
    // Block "B" refers to itself here, by its name in the other letter case, so it closes a cycle
    // of its own besides the one through "A".
    AddReference(*self, u"b", {0, 0});
    AddReference(doc.Entities(), u"A", {0, 0});
    ASSERT_EQ(FindBlockCycle(doc.Blocks()).size(), 2u);

    CVelmarCADDoc reread;
    RoundTrip(reread);
    EXPECT_TRUE(FindBlockCycle(reread.Blocks()).empty());
    ASSERT_EQ(reread.Blocks().Count(), 2u);
    // The walk starts at "A", whose reference to "B" closes nothing yet and is kept along with the
    // line. Both references in "B" lead back to a block already being walked, so "B" is written
    // empty.
    EXPECT_EQ(reread.Blocks().Lookup(u"A")->Count(), 2u);
    EXPECT_TRUE(reread.Blocks().Lookup(u"B")->IsEmpty());
    // In memory nothing changed.
    EXPECT_EQ(self->Count(), 2u);
    // Saving leaves the references out of the file but does not remove them from the document, so
    // the same two are still found afterwards.
    EXPECT_EQ(CycleClosingReferences(doc.Blocks()).size(), 2u);
    EXPECT_FALSE(CycleClosingReferences(doc.Blocks()).contains(toB));
    const CInsertEntity& reference = OnlyReference(reread.Entities());
    // The expanded "A" holds its line and the reference to the now empty "B".
    EXPECT_EQ(reference.children.Count(), 2u);
}

TEST_F(NativeFormatTest, FilesShorterThanTheMagicOpenAsNewDrawings) {
    // Lengths run from 0, an empty file, up to one byte short of the whole magic.
    for (size_t length = 0; length < kNativeMagicSize; ++length) {
        // A line is added on every pass, so that the empty list afterwards shows the old contents
        // were replaced.
        AddLine({0, 0}, {1, 0});
        const std::string magic(kNativeMagic, length);
        ASSERT_NO_THROW(Load(std::vector<uint8_t>(magic.begin(), magic.end()), doc));
        EXPECT_TRUE(doc.Entities().IsEmpty());
        EXPECT_NE(doc.Layers().Lookup(u"0"), nullptr);
        // The current layer must be the layer "0" of the fresh tables, not a pointer kept from the
        // drawing that was there before.
        EXPECT_EQ(doc.Settings().layer, doc.Layers().Lookup(u"0"));
        EXPECT_NE(doc.TextStyles().Lookup(u"STANDARD"), nullptr);
        // Just the three shared linetypes, none of the drawing's own.
        EXPECT_EQ(doc.Linetypes().Count(), 3u);
    }
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(NativeFormatTest, AnotherMagicFailsTheOpenAsAFailedOpen) {
    AddLine({0, 0}, {1, 0});
    CByteWriter w;
    w.Ascii("NRVCAD02");
    // These bytes only make the file longer than the magic, so that it is not taken for one of the
    // short files that open as new drawings.
    WriteNewDrawingSettings(w);
    try {
        Load(w.bytes(), doc);
        // FAIL ends the test here if Load returns normally, so the checks after the handler run
        // only when an archive exception was caught.
        FAIL() << "a file of another kind was read";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.cause(), CArchiveException::generic);
        EXPECT_EQ(ArchiveErrorText(error.cause(), u"x.NorvoDWG"), kFailedToOpenDocument);
    }
    EXPECT_TRUE(doc.Entities().IsEmpty());
    // Unlike a file that is too short, this one leaves the document without even layer "0": the
    // old contents are gone and no new drawing has been set up.
    EXPECT_EQ(doc.Layers().Count(), 0u);
}

}  // namespace
