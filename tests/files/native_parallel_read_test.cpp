// Long entity lists read in parts on the thread pool: the scan ends every kind of record where
// the reader does, a drawing read in parts of any size is the drawing written, and a damaged
// or cut file is refused with the very error that reading it record by record raises.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "files/native_context.h"
#include "files/native_entity_read.h"
#include "files/native_format.h"
#include "files/native_primitives.h"
#include "files/native_sections.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/ellipse_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "native_fixture.h"
#include "platform/exceptions.h"

namespace {

// Every kind the file stores, references nested through blocks, texts whose lengths take each
// length form of the archive string, a polyline of both segment kinds, closed.
void FillEveryKind(CVelmarCADDoc& doc, int copies, bool longTexts) {
    ASSERT_TRUE(doc.OnNewDocument());
    const CDrawingSettings& s = doc.Settings();
    CBlockDefinition* inner = doc.CreateBlock(u"Inner", CEntityList(), {}, {}, {1, 1});
    inner->AddTail(std::make_unique<CCircleEntity>(CDrawPoint(0, 0), 1.0, s));
    CBlockDefinition* outer = doc.CreateBlock(u"Outer", CEntityList(), {}, {}, {1, 1});
    outer->AddTail(std::make_unique<CInsertEntity>(u"Inner", CDrawPoint(2, 0), 1, 1, 0, s));
    for (int i = 0; i < copies; ++i) {
        const double x = i;
        CEntityList& list = doc.Entities();
        list.AddTail(std::make_unique<CLineEntity>(CDrawPoint(x, 0), CDrawPoint(x + 1, 1), s));
        list.AddTail(std::make_unique<CCircleEntity>(CDrawPoint(x, 2), 0.5 + x, s));
        list.AddTail(std::make_unique<CArcEntity>(CDrawPoint(x, 3), 2.0, 0.1 * x, 1.0, s));
        list.AddTail(std::make_unique<CEllipseEntity>(CDrawPoint(x, 4), CDrawPoint(x + 3, 4),
                                                      CDrawPoint(x, 5), 0.0, 1.0, s));
        list.AddTail(std::make_unique<CSolidEntity>(x, 6.0, 1.0, 1.0, s));
        list.AddTail(std::make_unique<CInsertEntity>(u"Outer", CDrawPoint(x, 7), 2, 2, 0, s));
        for (const size_t length : {size_t{0}, size_t{7}, size_t{300}, size_t{70000}}) {
            if (length > 7 && !longTexts) continue;
            list.AddTail(std::make_unique<CTextEntity>(CDrawPoint(x, 8), 2.0, 0.0, 1.0, 0.0,
                                                       std::u16string(length, u'\u0141'), s));
        }
        auto polyline = std::make_unique<CPolylineEntity>(s);
        polyline->AddSegment(
            std::make_unique<CLineSegment>(CDrawPoint(x, 9), CDrawPoint(x + 1, 9), s), false);
        polyline->AddSegment(std::make_unique<CArcSegment>(
                                 CDrawPoint(x + 1, 9), CDrawPoint(x + 2, 10), CDrawPoint(x + 1, 11),
                                 0.5, 0.25, s, CArcEntity::Construction::threePoints),
                             false);
        polyline->closed = true;
        polyline->RebuildJoins();
        list.AddTail(std::move(polyline));
    }
}

std::vector<uint8_t> EveryKindFile(int copies, bool longTexts = true) {
    CVelmarCADDoc doc;
    FillEveryKind(doc, copies, longTexts);
    return Save(doc);
}

// Reads the bytes with parts of partRecords records (0: the choice by length and threads) and
// says how it went: the bytes the drawing read saves to, or the error that refused it.
std::string Outcome(const std::vector<uint8_t>& bytes, size_t partRecords) {
    SetEntityReadPartRecords(partRecords);
    CVelmarCADDoc doc;
    std::string outcome;
    try {
        Load(bytes, doc);
        const std::vector<uint8_t> saved = Save(doc);
        outcome = "read, saves " + std::to_string(saved.size()) + " bytes: " +
                  std::string(saved.begin(), saved.end());
    } catch (const CArchiveException& e) {
        outcome = "archive error " + std::to_string(e.cause()) + ": " + e.what();
    } catch (const CInvalidArgException& e) {
        outcome = std::string("invalid argument: ") + e.what();
    }
    SetEntityReadPartRecords(0);
    return outcome;
}

// Parts too long for any list: every record read one by one.
constexpr size_t kOneByOne = std::numeric_limits<size_t>::max();

class NativeParallelReadTest : public NativeFileTest {
protected:
    void TearDown() override {
        SetEntityReadPartRecords(0);
        NativeFileTest::TearDown();
    }
};

TEST_F(NativeParallelReadTest, TheScanEndsEveryRecordWhereTheReaderDoes) {
    const std::vector<uint8_t> bytes = EveryKindFile(2);
    CMemFile file(bytes);
    CArchive archive(file, CArchive::Mode::load);
    CVelmarCADDoc tables;
    archive.Skip(kNativeMagicSize);
    CNativeFileContext context(NativeVersion::current);
    const CNativeFileBinding binding(archive, context);
    ReadLinetypeSection(archive, context, tables.Linetypes());
    ReadLayerSection(archive, context, tables.Layers());
    ReadTextStyleSection(archive, context, tables.TextStyles());
    ReadBlockSection(archive, context, tables.Blocks());
    ReadSettings(archive, context, tables.Settings());
    const size_t count = ReadCount(archive, kEntityHeaderBytes);
    ASSERT_EQ(count, 22u);
    context.openLists = 1;
    for (size_t i = 0; i < count; ++i) {
        CFileView view(file, archive.ReadPosition());
        CArchive scan(view, CArchive::Mode::load);
        SkipEntityRecord(scan, 1);
        const std::unique_ptr<CDrawEntity> entity = ReadEntityRecord(archive, context);
        SCOPED_TRACE("record " + std::to_string(i) + " of type " +
                     std::to_string(entity->GetType()));
        EXPECT_EQ(scan.ReadPosition(), archive.ReadPosition());
    }
    EXPECT_EQ(archive.RemainingBytes(), 0u);
}

TEST_F(NativeParallelReadTest, ADrawingReadInPartsOfAnySizeIsTheDrawingWritten) {
    const std::vector<uint8_t> bytes = EveryKindFile(7);
    const std::string written = "read, saves " + std::to_string(bytes.size()) +
                                " bytes: " + std::string(bytes.begin(), bytes.end());
    ASSERT_EQ(Outcome(bytes, kOneByOne), written);
    for (const size_t partRecords : {size_t{1}, size_t{2}, size_t{3}, size_t{13}, size_t{38},
                                     size_t{39}, size_t{0}}) {
        SCOPED_TRACE("parts of " + std::to_string(partRecords) + " records");
        EXPECT_EQ(Outcome(bytes, partRecords), written);
    }
}

TEST_F(NativeParallelReadTest, DamageAndCutsAreRefusedAsReadingRecordByRecordRefusesThem) {
    const std::vector<uint8_t> bytes = EveryKindFile(1, false);
    // Each byte spoilt, and the file cut after each byte; parts of two records end and begin
    // inside every kind of record.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> copy = bytes;
        copy[at] ^= 0xFF;
        damaged.emplace_back("byte " + std::to_string(at) + " spoilt", std::move(copy));
        damaged.emplace_back("cut after " + std::to_string(at) + " bytes",
                             std::vector<uint8_t>(bytes.begin(), bytes.begin() + at));
    }
    for (const auto& [name, file] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Outcome(file, 2), Outcome(file, kOneByOne));
    }
    EXPECT_TRUE(prompts.records().empty());
}

// The drawings the fuzzers kept, damaged in every way they found, each read in parts.
TEST_F(NativeParallelReadTest, EveryKeptFuzzedDrawingIsReadInPartsAsRecordByRecord) {
    const auto folder = std::filesystem::path(NORVOCAD_SOURCE_DIR) / "tests/files/fuzz_corpus/native";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        const std::string oneByOne = Outcome(file, kOneByOne);
        EXPECT_EQ(Outcome(file, 1), oneByOne);
        EXPECT_EQ(Outcome(file, 2), oneByOne);
    }
}

}  // namespace
