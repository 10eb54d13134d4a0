// Damaged drawing files: counts and their complements, every check of an entity record,
// the tables and the settings, truncation at every byte, and nesting or multiplying of
// references past what the reader allows. Each is refused with its archive error and
// leaves the document cleared.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "byte_writer.h"
#include "files/native_format.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/ellipse_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "native_fixture.h"
#include "platform/exceptions.h"
#include "platform/utf16.h"
#include "tests/platform/temp_folder.h"

namespace {

// What a damaged file is refused with.
enum class Refusal { badClass, badIndex, endOfFile, tooLarge, invalidArgument };

// Gives the refusals as words, so that a failed EXPECT_EQ on two names prints both causes instead
// of two enumerator numbers.
std::string Name(Refusal refusal) {
    switch (refusal) {
        case Refusal::badClass:
            return "bad class";
        case Refusal::badIndex:
            return "bad index";
        case Refusal::endOfFile:
            return "end of file";
        case Refusal::tooLarge:
            return "too large";
        case Refusal::invalidArgument:
            return "invalid argument";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, which
    // lets a compiler warn when a new enumerator is not handled.
    return "?";
}

class NativeDamageTest : public NativeFileTest {
protected:
    // Loads the bytes and reports how the reader refused them; fails when it did not.
    Refusal RefusalOf(const std::vector<uint8_t>& bytes) {
        // OnNewDocument is not called on it, so the zero counts checked below show that nothing
        // read before the refusal stayed behind.
        CVelmarCADDoc doc;
        // Stays empty when Load returns normally, which is how a damaged file that was accepted is
        // noticed.
        std::optional<Refusal> refusal;
        try {
            Load(bytes, doc);
        } catch (const CArchiveException& error) {
            switch (error.cause()) {
                case CArchiveException::badClass:
                    refusal = Refusal::badClass;
                    break;
                case CArchiveException::badIndex:
                    refusal = Refusal::badIndex;
                    break;
                case CArchiveException::endOfFile:
                    refusal = Refusal::endOfFile;
                    break;
                case CArchiveException::tooLarge:
                    refusal = Refusal::tooLarge;
                    break;
                // A generic cause matches none of the refusals, so refusal stays empty and the
                // check after the handlers fails.
                case CArchiveException::generic:
                    break;
            }
        } catch (const CInvalidArgException&) {
            // Some bad indices come as this exception and not as an archive error, such as an
            // entity's negative linetype or a current layer past the table.
            refusal = Refusal::invalidArgument;
        }
        // EXPECT and not ASSERT, here and below: the fatal macros return without a value, which a
        // function returning Refusal cannot do.
        EXPECT_TRUE(refusal.has_value()) << "the damaged file was read";
        EXPECT_EQ(doc.Layers().Count(), 0u);
        EXPECT_EQ(doc.Blocks().Count(), 0u);
        EXPECT_TRUE(doc.Entities().IsEmpty());
        // The fallback only lets the function return. A test that expects badClass does not pass
        // by it, since the missing refusal has already been recorded as a failure.
        return refusal.value_or(Refusal::badClass);
    }

    // The box that opening the bytes as the file plan.NorvoDWG shows; the open must fail and
    // leave the document without blocks and entities.
    std::u16string OpenFailureBox(const std::vector<uint8_t>& bytes) {
        const CTempFolder folder;
        std::ofstream(folder / "plan.NorvoDWG", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        CVelmarCADDoc doc;
        CScriptedPrompts boxes;
        EXPECT_FALSE(doc.OnOpenDocument(folder / "plan.NorvoDWG", boxes));
        EXPECT_TRUE(doc.Entities().IsEmpty());
        EXPECT_EQ(doc.Blocks().Count(), 0u);
        EXPECT_EQ(boxes.records().size(), 1u);
        return boxes.records().empty() ? std::u16string() : boxes.records()[0].text;
    }

    // A new drawing's tables and settings, then one line with this header.
    static std::vector<uint8_t> OneLine(const CRecordHeader& header) {
        // The geometry stays valid whatever the header holds, so a refusal can come only from the
        // header's fields.
        CByteWriter w;
        WriteNewDrawingTables(w);
        WriteNewDrawingSettings(w);
        w.Counted(1);
        header.WriteTo(w);
        w.Point(0, 0).Point(1, 1);
        return w.bytes();
    }
};

// spoil gets a valid line header by reference and either changes one check field or replaces the
// whole header.
struct RecordCase {
    const char* name;
    std::function<void(CRecordHeader&)> spoil;
    Refusal refusal;
};

TEST_F(NativeDamageTest, EachEntityRecordCheckRefusesWithItsError) {
    const RecordCase cases[] = {
        {"type check", [](CRecordHeader& h) { h.typeCheck ^= 0x01; }, Refusal::badClass},
        {"colour check", [](CRecordHeader& h) { h.colourCheck ^= 0x10; }, Refusal::badClass},
        {"linetype check", [](CRecordHeader& h) { h.linetypeCheck ^= 0x100; }, Refusal::badClass},
        {"layer check", [](CRecordHeader& h) { h.layerCheck ^= 0x2; }, Refusal::badClass},
        {"linetype past the three shared ones",
         [](CRecordHeader& h) { h = CRecordHeader::Valid(kElementLine, 3, 0); }, Refusal::badIndex},
        {"negative linetype",
         [](CRecordHeader& h) { h = CRecordHeader::Valid(kElementLine, -1, 0); },
         Refusal::invalidArgument},
        {"layer past the one layer",
         [](CRecordHeader& h) { h = CRecordHeader::Valid(kElementLine, 2, 1); }, Refusal::badIndex},
        {"negative layer", [](CRecordHeader& h) { h = CRecordHeader::Valid(kElementLine, 2, -1); },
         Refusal::invalidArgument},
        {"element code 6", [](CRecordHeader& h) { h = CRecordHeader::Valid(6, 2, 0); },
         Refusal::badClass},
        {"placeholder code",
         [](CRecordHeader& h) { h = CRecordHeader::Valid(kElementDrawOrderPlaceholder, 2, 0); },
         Refusal::badClass},
    };
    // The intact record reads.
    CVelmarCADDoc doc;
    ASSERT_NO_THROW(Load(OneLine(CRecordHeader::Valid(kElementLine, 2, 0)), doc));
    ASSERT_EQ(doc.Entities().Count(), 1u);
    for (const RecordCase& test : cases) {
        SCOPED_TRACE(test.name);
        CRecordHeader header = CRecordHeader::Valid(kElementLine, 2, 0);
        test.spoil(header);
        EXPECT_EQ(Name(RefusalOf(OneLine(header))), Name(test.refusal));
    }
    // Reading showed no box of its own: the refusals are the opener's to report.
    EXPECT_TRUE(prompts.records().empty());
}

// A record of a code no class has used to raise the factory's box in the middle of the
// read, before the open's own; now the reader's refusal carries the code and the opener's one
// box says it, as for any damaged file.
TEST_F(NativeDamageTest, AnUndeterminedElementCodeIsReportedOnceByTheOpener) {
    for (uint8_t code : {uint8_t{6}, uint8_t{kElementDrawOrderPlaceholder}}) {
        SCOPED_TRACE(code);
        const std::vector<uint8_t> bytes = OneLine(CRecordHeader::Valid(code, 2, 0));
        CVelmarCADDoc doc;
        try {
            Load(bytes, doc);
            ADD_FAILURE() << "read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.cause(), CArchiveException::badClass);
            EXPECT_EQ(e.detail(), "undetermined element code: " + std::to_string(code));
        }
        EXPECT_EQ(OpenFailureBox(bytes),
                  u"plan.NorvoDWG contained an unexpected object.\nDamaged (unexpected object: "
                  u"undetermined element code: " +
                      FromUtf8(std::to_string(code)) + u").");
    }
    EXPECT_TRUE(prompts.records().empty());
}

// bytes is a function and not a finished vector, so each file is built in the loop, under the
// trace that names its case.
struct FileCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    Refusal refusal;
};

// The tables of a new drawing with the layer record built by the caller.
std::vector<uint8_t> WithLayers(const std::function<void(CByteWriter&)>& layers) {
    CByteWriter w;
    w.Ascii("NRVCAD01").Counted(0);
    // The callback writes the layer count as well as the records, which lets a case spoil the
    // count itself. No linetypes precede it, so a layer may name index 0 to 2.
    layers(w);
    w.Counted(1).CountedString(u"STANDARD").CountedString(u"TXT");
    w.Double(0.0).Double(1.6666666).Double(1.0).Double(0.0).Int(0).Int(0);
    w.Counted(0);
    WriteNewDrawingSettings(w);
    w.Counted(0);
    return w.bytes();
}

// Only the three indices vary and the entity list is empty, so a refusal comes from the settings
// record.
std::vector<uint8_t> WithSettings(CSettingsIndices indices) {
    CByteWriter w;
    WriteNewDrawingTables(w);
    WriteNewDrawingSettings(w, indices);
    w.Counted(0);
    return w.bytes();
}

// Takes the complement separately so that it can disagree with the count. The file ends right
// after the two numbers, so a reader that went on to a record would report the end of the file.
std::vector<uint8_t> WithEntityCount(int32_t count, int32_t complement) {
    CByteWriter w;
    WriteNewDrawingTables(w);
    WriteNewDrawingSettings(w);
    w.Int(count).Int(complement);
    return w.bytes();
}

TEST_F(NativeDamageTest, TablesSettingsAndCountsRefuseWithTheirErrors) {
    // Gives a writer for one layer "0" that is valid except perhaps for its linetype. The inner
    // lambda copies linetype because it runs after the outer one has returned.
    const auto layer = [](int32_t linetype) {
        return [linetype](CByteWriter& w) {
            w.Counted(1).CountedString(u"0").Byte(0).Int(linetype).Word(7).Double(0.0);
        };
    };
    // The negative count is paired with its true complement, ~(-2) = 1, so it has to be refused
    // for its sign. The count 0x7FFFFFFF also has a matching complement and is refused for lack of
    // bytes.
    const FileCase cases[] = {
        // Rejected before any entity is read: a record read would end the file instead.
        {"entity count complement", [] { return WithEntityCount(1, 0); }, Refusal::badClass},
        {"negative entity count", [] { return WithEntityCount(-2, 1); }, Refusal::badClass},
        {"more entities than bytes", [] { return WithEntityCount(0x7FFFFFFF, ~0x7FFFFFFF); },
         Refusal::endOfFile},
        {"layer count complement",
         [] { return WithLayers([](CByteWriter& w) { w.Int(1).Int(1); }); }, Refusal::badClass},
        {"layer linetype past the linetypes", [&] { return WithLayers(layer(3)); },
         Refusal::badClass},
        {"negative layer linetype", [&] { return WithLayers(layer(-1)); }, Refusal::badClass},
        {"name shorter than its count",
         [] {
             // The count 2 and its complement agree, but one character follows. The rest of the
             // record is present, so the expected error is a bad class and not the end of the
             // file.
             return WithLayers([](CByteWriter& w) {
                 w.Counted(1).Counted(2).String(u"0").Byte(0).Int(0).Word(7).Double(0.0);
             });
         },
         Refusal::badClass},
        {"name length complement",
         [] {
             // The complement of 1 is -2, which Counted would have written; two separate Int calls
             // put a second 1 there instead.
             return WithLayers([](CByteWriter& w) {
                 w.Counted(1).Int(1).Int(1).String(u"0").Byte(0).Int(0).Word(7).Double(0.0);
             });
         },
         Refusal::badClass},
        {"one layer name twice",
         [] {
             return WithLayers([](CByteWriter& w) {
                 // The count and both records are valid by themselves. Names are compared without
                 // regard to letter case, so "a" and "A" collide.
                 w.Counted(2);
                 for (const char16_t* name : {u"a", u"A"})
                     w.CountedString(name).Byte(0).Int(0).Word(7).Double(0.0);
             });
         },
         Refusal::badClass},
        {"current linetype past the linetypes",
         [] {
             // The order is linetype, layer, style. Index 3 is one past the shared linetypes and
             // gives a bad class, whereas -1 in the next case gives an invalid argument.
             return WithSettings({3, 0, 0});
         },
         Refusal::badClass},
        {"negative current linetype",
         [] {
             return WithSettings({-1, 0, 0});
         },
         Refusal::invalidArgument},
        {"current layer past the layers",
         [] {
             // With one layer, index 1 is the first past the end. Unlike the linetype, a current
             // layer out of range gives the same error on either side.
             return WithSettings({2, 1, 0});
         },
         Refusal::invalidArgument},
        {"negative current layer",
         [] {
             return WithSettings({2, -1, 0});
         },
         Refusal::invalidArgument},
        {"current style past the styles",
         [] {
             return WithSettings({2, 0, 1});
         },
         Refusal::invalidArgument},
        {"linetype elements past the file",
         [] {
             // The count claims 0x10000000 doubles, 2 GiB, while one double follows. Its
             // complement is right, so only the bytes left in the file can show that it is wrong.
             CByteWriter w;
             w.Ascii("NRVCAD01").Counted(1).CountedString(u"L").CountedString(u"");
             w.Counted(0x10000000);
             w.Double(1.0);
             return w.bytes();
         },
         Refusal::endOfFile},
    };
    for (const FileCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Name(RefusalOf(test.bytes())), Name(test.refusal));
    }
    // The same files intact read.
    CVelmarCADDoc doc;
    // Controls for the two builders, with index 2 as the highest valid linetype. The second load
    // goes into the document the first one filled, so the layer "0" already there must not count
    // as a duplicate.
    EXPECT_NO_THROW(Load(WithSettings({}), doc));
    EXPECT_NO_THROW(Load(WithLayers(layer(2)), doc));
}

// "DOOR" has four characters and the count says five. The fields after the name and the empty
// child list are present, so the mismatch is what gets refused and not a short file.
TEST_F(NativeDamageTest, ReferenceNameShorterThanItsCountIsRefused) {
    CByteWriter w;
    WriteNewDrawingTables(w);
    WriteNewDrawingSettings(w);
    w.Counted(1);
    CRecordHeader::Valid(kElementInsert, 2, 0).WriteTo(w);
    w.Counted(5).String(u"DOOR").Point(0, 0).Double(1).Double(1).Double(0).Counted(0);
    EXPECT_EQ(Name(RefusalOf(w.bytes())), Name(Refusal::badClass));
}

TEST_F(NativeDamageTest, TextRecordsRefuseAStyleIndexPastTheStylesAndASpoiltLength) {
    // Length and complement come in separately while the text stays "AB", so a case can break the
    // complement or make a consistent count that does not fit the text.
    const auto text = [](uint32_t style, int32_t length, int32_t complement) {
        CByteWriter w;
        WriteNewDrawingTables(w);
        WriteNewDrawingSettings(w);
        w.Counted(1);
        CRecordHeader::Valid(kElementText, 2, 0).WriteTo(w);
        w.Dword(style).Point(0, 0).Double(1).Double(1).Double(0).Double(0).Byte(0);
        w.Int(length).Int(complement).String(u"AB");
        return w.bytes();
    };
    CVelmarCADDoc doc;
    // The control: style 0 is the only style and ~2 is the right complement, so each case below
    // differs from a readable record in one respect.
    ASSERT_NO_THROW(Load(text(0, 2, ~2), doc));
    ASSERT_EQ(doc.Entities().Count(), 1u);
    // The style index is written unsigned. All ones, which would be -1 as a signed number, counts
    // as an index past the styles and gives a bad class, not the invalid argument of a negative
    // linetype.
    const FileCase cases[] = {
        {"style past the one style", [&] { return text(1, 2, ~2); }, Refusal::badClass},
        {"style index of all ones", [&] { return text(0xFFFFFFFF, 2, ~2); }, Refusal::badClass},
        {"length complement", [&] { return text(0, 2, 2); }, Refusal::badClass},
        {"text shorter than its count", [&] { return text(0, 3, ~3); }, Refusal::badClass},
    };
    for (const FileCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Name(RefusalOf(test.bytes())), Name(test.refusal));
    }
}

// The drawing holds its own linetype, layer, style, two nested blocks and several entity kinds, so
// the cuts fall inside many kinds of record and not just the tables of a new drawing.
TEST_F(NativeDamageTest, TruncationAtEveryByteIsRefused) {
    CVelmarCADDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const CDrawingSettings& s = doc.Settings();
    doc.Linetypes().Add(new CLinetype(u"DASHED", u"Dashed", u"0.5, -0.25", false));
    // Needs the linetype added above: the layer keeps the pointer that Lookup returns.
    doc.Layers().Add(new CLayer(u"Walls", 0, doc.Linetypes().Lookup(u"DASHED"), 1, 0.5));
    doc.TextStyles().Add(new CTextStyle(u"Roman", u"ROMANS", 1, 1, 0, 0, 0));
    CBlockDefinition* inner = doc.CreateBlock(u"Inner", CEntityList(), {1, 1}, {}, {1, 1});
    inner->AddTail(std::make_unique<CCircleEntity>(CDrawPoint(0, 0), 1.0, s));
    CBlockDefinition* outer = doc.CreateBlock(u"Outer", CEntityList(), {}, {}, {1, 1});
    outer->AddTail(std::make_unique<CInsertEntity>(u"Inner", CDrawPoint(2, 0), 1, 1, 0, s));
    doc.Entities().AddTail(std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 1), s));
    doc.Entities().AddTail(std::make_unique<CArcEntity>(CDrawPoint(0, 0), 2.0, 0.0, 1.0, s));
    doc.Entities().AddTail(std::make_unique<CEllipseEntity>(CDrawPoint(0, 0), CDrawPoint(3, 0),
                                                            CDrawPoint(0, 1), 0.0, 1.0, s));
    doc.Entities().AddTail(std::make_unique<CSolidEntity>(0.0, 0.0, 1.0, 1.0, s));
    // This reference brings both blocks into the file, since only blocks reached from live
    // references are saved: "Outer" directly and "Inner" through it.
    doc.Entities().AddTail(std::make_unique<CInsertEntity>(u"Outer", CDrawPoint(5, 5), 2, 2, 0, s));
    doc.Entities().AddTail(
        std::make_unique<CTextEntity>(CDrawPoint(1, 2), 2.0, 0.0, 1.0, 0.0, u"Two\n\u0141ines", s));
    const std::vector<uint8_t> bytes = Save(doc);

    // The uncut file must read, or the refusals below would prove nothing. The circle lies inside
    // a block and is not among the six entities.
    CVelmarCADDoc whole;
    ASSERT_NO_THROW(Load(bytes, whole));
    ASSERT_EQ(whole.Entities().Count(), 6u);
    // Starts at the size of the magic because a shorter file opens as a new drawing, and stops one
    // byte short of the whole file, which is valid.
    for (size_t length = kNativeMagicSize; length < bytes.size(); ++length) {
        SCOPED_TRACE("cut after " + std::to_string(length) + " of " + std::to_string(bytes.size()) +
                     " bytes");
        // The returned cause is ignored, as it may depend on where the cut falls. The checks
        // inside RefusalOf demand a refusal and a cleared document.
        RefusalOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + length));
    }
    // Covers the whole file and all the cuts: a short record must not be reported to the user as
    // an unknown element code.
    EXPECT_TRUE(prompts.records().empty());
}

// A reference whose child list holds a reference, and so on, depth lists deep.
std::vector<uint8_t> NestedChildLists(int depth) {
    // Written by hand because Save stores a reference with an empty child list even when it has
    // been expanded.
    CByteWriter w;
    WriteNewDrawingTables(w);
    WriteNewDrawingSettings(w);
    w.Counted(1);
    for (int level = 0; level < depth; ++level) {
        CRecordHeader::Valid(kElementInsert, 2, 0).WriteTo(w);
        w.CountedString(u"X").Point(0, 0).Double(1).Double(1).Double(0);
        // A count of 1 makes the next record the child of this one; the innermost gets 0. Depth 2
        // gives record, 1, record, 0.
        w.Counted(level + 1 < depth ? 1 : 0);
    }
    return w.bytes();
}

// The bound is inclusive: kMaxInsertNesting lists inside one another read, and one more is
// refused.
TEST_F(NativeDamageTest, ChildListsNestedPastTheBoundAreRefused) {
    CVelmarCADDoc doc;
    ASSERT_NO_THROW(Load(NestedChildLists(kMaxInsertNesting), doc));
    EXPECT_EQ(Name(RefusalOf(NestedChildLists(kMaxInsertNesting + 1))), Name(Refusal::badClass));
    // Far deeper than any stack could follow.
    EXPECT_EQ(Name(RefusalOf(NestedChildLists(100000))), Name(Refusal::badClass));
}

// Blocks B0 (a line) to Bn, each Bi holding a reference to Bi-1, and the drawing one to Bn.
std::vector<uint8_t> BlockChain(int n) {
    // The saved file holds only single references, one per block. The nesting appears when the
    // reader expands them.
    CVelmarCADDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    const auto name = [](int i) { return u"B" + FromUtf8(std::to_string(i)); };
    CBlockDefinition* first = doc.CreateBlock(name(0), CEntityList(), {}, {}, {1, 1});
    first->AddTail(
        std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 0), doc.Settings()));
    for (int i = 1; i <= n; ++i) {
        CBlockDefinition* block = doc.CreateBlock(name(i), CEntityList(), {}, {}, {1, 1});
        block->AddTail(std::make_unique<CInsertEntity>(name(i - 1), CDrawPoint(1, 0), 1, 1, 0,
                                                       doc.Settings()));
    }
    doc.Entities().AddTail(
        std::make_unique<CInsertEntity>(name(n), CDrawPoint(0, 0), 1, 1, 0, doc.Settings()));
    return Save(doc);
}

// BlockChain(n) nests n + 1 references, the drawing's own and one in each of B1 to Bn. So n =
// kMaxInsertNesting - 1 just reaches the bound, and n = kMaxInsertNesting is one past it.
TEST_F(NativeDamageTest, BlocksNestedPastTheBoundAreRefused) {
    CVelmarCADDoc doc;
    ASSERT_NO_THROW(Load(BlockChain(kMaxInsertNesting - 1), doc));
    EXPECT_EQ(doc.Blocks().Count(), static_cast<size_t>(kMaxInsertNesting));
    // The line at the bottom has been moved by one unit for every block above it.
    const CDrawEntity* entity = *doc.Entities().begin();
    // Follows the only child downwards; AsInsert gives null for the line, which ends the loop.
    while (const CInsertEntity* reference = entity->AsInsert()) {
        ASSERT_EQ(reference->children.Count(), 1u);
        entity = *reference->children.begin();
    }
    // The drawing's reference sits at 0 and adds nothing. A chain with n = 3 would put the start
    // of the line at x = 3.
    EXPECT_EQ(entity->AsLine()->start, CDrawPoint(kMaxInsertNesting - 1, 0));

    EXPECT_EQ(Name(RefusalOf(BlockChain(kMaxInsertNesting))), Name(Refusal::badClass));
    EXPECT_EQ(Name(RefusalOf(BlockChain(2000))), Name(Refusal::badClass));
}

// A drawing of the blocks given, each with references to the blocks named after it, and one
// reference to the first block in the drawing; written field by field, since the program's
// writer never makes a block that contains itself.
std::vector<uint8_t> BlocksReferring(
    const std::vector<std::pair<std::u16string, std::vector<std::u16string>>>& blocks) {
    CByteWriter w;
    w.Ascii("NRVCAD01");
    w.Counted(0);
    w.Counted(1).CountedString(u"0").Byte(0).Int(0).Word(7).Double(0.0);
    w.Counted(1).CountedString(u"STANDARD").CountedString(u"TXT");
    w.Double(0.0).Double(1.6666666).Double(1.0).Double(0.0).Int(0).Int(0);
    const auto reference = [&w](const std::u16string& name) {
        CRecordHeader::Valid(kElementInsert, 2, 0).WriteTo(w);
        w.CountedString(name).Point(0, 0).Double(1).Double(1).Double(0).Counted(0);
    };
    w.Counted(static_cast<int32_t>(blocks.size()));
    for (const auto& [name, references] : blocks) {
        w.CountedString(name).Point(0, 0).Double(1).Double(1).Point(0, 0);
        w.Counted(static_cast<int32_t>(references.size()));
        for (const std::u16string& named : references) reference(named);
    }
    WriteNewDrawingSettings(w);
    w.Counted(1);
    reference(blocks.front().first);
    return w.bytes();
}

// A block that contains itself, directly or through others, would have other programs follow
// it without end: the file is refused as damaged, naming the block. Blocks shared without a
// cycle, and references to missing blocks, read as before.
TEST_F(NativeDamageTest, ABlockThatContainsItselfIsRefusedNamingIt) {
    struct Case {
        std::vector<std::pair<std::u16string, std::vector<std::u16string>>> blocks;
        const char* refusal;  // null: read
    };
    const Case cases[] = {
        {{{u"Door", {u"Door"}}}, "the block \"Door\" contains itself"},
        {{{u"A", {u"B"}}, {u"B", {u"C"}}, {u"C", {u"a"}}},
         "the block \"A\" contains itself through \"B\", \"C\""},
        {{{u"A", {u"B"}}, {u"B", {u"B"}}}, "the block \"B\" contains itself"},
        {{{u"A", {u"B", u"C"}}, {u"B", {u"C"}}, {u"C", {}}}, nullptr},
        {{{u"A", {u"Missing", u"A-not"}}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal ? c.refusal : "read");
        CVelmarCADDoc doc;
        try {
            Load(BlocksReferring(c.blocks), doc);
            EXPECT_EQ(c.refusal, nullptr) << "read";
            EXPECT_EQ(doc.Blocks().Count(), c.blocks.size());
        } catch (const CArchiveException& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_EQ(e.cause(), CArchiveException::badClass);
            EXPECT_EQ(e.detail(), c.refusal);
            EXPECT_EQ(doc.Blocks().Count(), 0u);
        }
    }
    // The window's box says which block.
    EXPECT_EQ(OpenFailureBox(BlocksReferring({{u"Door", {u"Door"}}})),
              u"plan.NorvoDWG contained an unexpected object.\nDamaged (unexpected object: the "
              u"block \"Door\" contains itself).");
}

// Blocks L1 to Llevels, each holding fanOut references to the level below, L0 a line, and the
// drawing one reference to the top: fanOut^levels lines from a file of a few kilobytes.
std::vector<uint8_t> FanOut(int fanOut, int levels) {
    // File size grows with fanOut times levels, the expanded drawing with fanOut to the power of
    // levels: 64 and 8 give 512 stored references in the blocks.
    CVelmarCADDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    const auto name = [](int i) { return u"L" + FromUtf8(std::to_string(i)); };
    doc.CreateBlock(name(0), CEntityList(), {}, {}, {1, 1})
        ->AddTail(
            std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 0), doc.Settings()));
    for (int level = 1; level <= levels; ++level) {
        CBlockDefinition* block = doc.CreateBlock(name(level), CEntityList(), {}, {}, {1, 1});
        for (int i = 0; i < fanOut; ++i)
            block->AddTail(std::make_unique<CInsertEntity>(name(level - 1), CDrawPoint(i, 0), 1, 1,
                                                           0, doc.Settings()));
    }
    doc.Entities().AddTail(
        std::make_unique<CInsertEntity>(name(levels), CDrawPoint(0, 0), 1, 1, 0, doc.Settings()));
    return Save(doc);
}

// The figure is the highest the process has reached and does not fall when memory is freed, so a
// difference of two calls shows only growth beyond the earlier peak.
double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Sets the expansion budget for one test.
class CLoweredBudget {
public:
    // The budget belongs to the process, so the destructor resets it even when a failed ASSERT
    // leaves the test early. It sets 0 and not the previous value, so two of these must not
    // overlap. Copying is deleted because a copy's end would reset it too soon.
    explicit CLoweredBudget(size_t bytes) { SetExpansionMemoryBudget(bytes); }
    ~CLoweredBudget() { SetExpansionMemoryBudget(0); }
    CLoweredBudget(const CLoweredBudget&) = delete;
    CLoweredBudget& operator=(const CLoweredBudget&) = delete;
};

TEST_F(NativeDamageTest, ReferencesMultiplyingPastTheBudgetAreRefusedBeforeAnyCopy) {
    // 64^8 = 2.8e14 lines from 50 kB: refused under the machine's own budget, measured before
    // anything is copied, so the process never holds more than the file.
    const std::vector<uint8_t> hostile = FanOut(64, 8);
    EXPECT_LT(hostile.size(), 50000u);
    // Taken after the file was built, so the memory for building it is already in the baseline.
    const double peakBefore = PeakResidentMiB();
    EXPECT_EQ(Name(RefusalOf(hostile)), Name(Refusal::tooLarge));
    EXPECT_LT(PeakResidentMiB() - peakBefore, 64.0);

    // Two million lines fit most machines; under a lowered budget they do not.
    const std::vector<uint8_t> wide = FanOut(1024, 2);
    // 1024 times 1024 lines hang under the drawing's reference and as many again in the definition
    // of L2, about two million. 64 MiB leaves 32 bytes for each, which the two points of a line
    // already fill.
    const CLoweredBudget budget(size_t{64} << 20);
    EXPECT_EQ(Name(RefusalOf(wide)), Name(Refusal::tooLarge));
    // Within the budget the same structure opens.
    CVelmarCADDoc doc;
    // 32 times 32 is 1024 lines under the drawing's reference, so it is the amount and not the
    // shape of the nesting that was refused above.
    ASSERT_NO_THROW(Load(FanOut(32, 2), doc));
    EXPECT_EQ(doc.Blocks().Count(), 3u);
}

TEST_F(NativeDamageTest, ADrawingPastTheBudgetIsReportedAsNeedingTooMuchMemory) {
    // The box says all there is to say: no second line repeats it.
    EXPECT_EQ(OpenFailureBox(FanOut(64, 8)),
              u"plan.NorvoDWG would need more memory than the program allows.");
}

}  // namespace
