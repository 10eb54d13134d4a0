// The named tables: hashing order, entering at the tail, replacement, removal, copying and
// ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/layer.h"
#include "model/linetype_table.h"
#include "model/named_table.h"
#include "model/shared_linetypes.h"

namespace {

// A record that counts how many of its kind are alive, to see what a table deletes.
struct CCountedRecord {
    explicit CCountedRecord(std::u16string name) : name(std::move(name)) { ++alive; }
    CCountedRecord(const CCountedRecord& other) : name(other.name) { ++alive; }
    ~CCountedRecord() { --alive; }
    std::u16string name;
    static int alive;
};
int CCountedRecord::alive = 0;

template <class Table>
std::vector<std::u16string> NamesInOrder(const Table& table) {
    std::vector<std::u16string> names;
    table.ForEach([&](auto* record) { names.push_back(record->name); });
    return names;
}

// Buckets by hand. While no product overflows 32 bits, h mod 17 follows from
// 33 = 2 * 17 - 1, so each step is h = -h + c (mod 17):
//   "0"     : '0' = 48                                     -> 48 mod 17 = 14
//   "WALLS" : W87 A65 L76 L76 S83: 87 - 65 + 76 - 76 + 83 = 105 -> 3
//             (exactly: 105596387 = 17 * 6211552 + 3)
//   "DOORS" : D68 O79 O79 R82 S83: 68 - 79 + 79 - 82 + 83 = 69  -> 1
//             (exactly: 83570471 = 17 * 4915910 + 1)
//   "TEXT"  : T84 E69 X88 T84: -84 + 69 - 88 + 84 = -19         -> 15
//             (exactly: 3096837 = 17 * 182166 + 15)
//   "CUT"   : C67 U85 T84: 67 - 85 + 84 = 66                     -> 15
//             (exactly: 75852 = 17 * 4461 + 15)
// So "Text" and "Cut" share bucket 15, and "Cut", added later, heads its chain.
TEST(NamedTable, IteratesBucketsInOrderWithTheNewestKeyFirstInItsChain) {
    CNamedTable<CLayer> table;
    for (const char16_t* name : {u"0", u"WALLS", u"DOORS", u"Text", u"Cut"}) {
        table.Add(new CLayer(name, 0, nullptr, 7, -3.0));
    }
    EXPECT_EQ(table.Count(), 5u);
    const std::vector<std::u16string> expected = {u"DOORS", u"WALLS", u"0", u"Cut", u"Text"};
    EXPECT_EQ(NamesInOrder(table), expected);

    std::vector<std::u16string> keys;
    for (const auto& [key, record] : table) {
        keys.push_back(key);
        EXPECT_EQ(ToUpper(record->name), key);
    }
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"DOORS", u"WALLS", u"0", u"CUT", u"TEXT"}));
}

TEST(NamedTable, EnteringAtTheTailRebuildsATableFromItsOrder) {
    CNamedTable<CLayer> table;
    for (const char16_t* name : {u"0", u"WALLS", u"DOORS", u"Text", u"Cut"}) {
        table.Add(new CLayer(name, 0, nullptr, 7, -3.0));
    }
    // What a reader does with a table listed in its order: the chains come back as they were.
    CNamedTable<CLayer> read;
    for (const std::u16string& name : NamesInOrder(table)) {
        read.AddAtTail(new CLayer(name, 0, nullptr, 7, -3.0));
    }
    EXPECT_EQ(NamesInOrder(read), NamesInOrder(table));
    // An existing key is replaced in its place either way.
    CLayer* cut = new CLayer(u"CUT", 0, nullptr, 1, -3.0);
    std::unique_ptr<CLayer> old(read.Lookup(u"cut"));
    read.AddAtTail(cut);
    EXPECT_EQ(read.Lookup(u"Cut"), cut);
    EXPECT_EQ(NamesInOrder(read),
              (std::vector<std::u16string>{u"DOORS", u"WALLS", u"0", u"CUT", u"Text"}));
    EXPECT_EQ(read.Count(), 5u);
}

TEST(NamedTable, HashesIn32BitArithmetic) {
    // "FOUNDATIONS" overflows: stepping h = h * 33 + c modulo 2^32 ends at 1882037098
    // = 17 * 110708064 + 10, while the unbounded value 110999995673320298 would give 11.
    EXPECT_EQ(CNamedTable<CLayer>::BucketOf(u"FOUNDATIONS"), 10u);
    EXPECT_EQ(CNamedTable<CLayer>::BucketOf(u"WALLS"), 3u);
}

TEST(NamedTable, NamesDifferingInCaseShareOneEntryAndTheReplacedRecordSurvives) {
    CNamedTable<CLayer> table;
    table.Add(new CLayer(u"DOORS", 0, nullptr, 7, -3.0));
    auto first = std::make_unique<CLayer>(u"Walls", 0, nullptr, 1, -3.0);
    table.Add(first.get());
    table.Add(new CLayer(u"0", 0, nullptr, 7, -3.0));
    CLayer* second = new CLayer(u"WALLS", 0, nullptr, 2, -3.0);
    table.Add(second);

    EXPECT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Lookup(u"walls"), second);
    EXPECT_EQ(table.Lookup(u"wALLs"), second);
    // Replaced in place: still between DOORS (bucket 1) and 0 (bucket 14).
    EXPECT_EQ(NamesInOrder(table), (std::vector<std::u16string>{u"DOORS", u"WALLS", u"0"}));
    // The first record went back to this test, which deletes it (a double delete would show).
    EXPECT_EQ(first->GetColourIndex(), 1);
    EXPECT_EQ(table.Lookup(u"missing"), nullptr);
}

TEST(NamedTable, RemovesOnlyTheRegisteredRecordAndDeletesWhenAsked) {
    CCountedRecord::alive = 0;
    {
        CNamedTable<CCountedRecord> table;
        CCountedRecord* walls = new CCountedRecord(u"WALLS");
        table.Add(walls);
        table.Add(new CCountedRecord(u"DOORS"));
        table.Add(new CCountedRecord(u"TEXT"));

        // A record of the same name that is not the registered one is left alone.
        // (On the heap: GCC would warn that a table could delete a stack object.)
        const auto impostor = std::make_unique<CCountedRecord>(u"walls");
        EXPECT_FALSE(table.Remove(impostor.get(), true));
        EXPECT_EQ(table.Lookup(u"WALLS"), walls);
        EXPECT_EQ(CCountedRecord::alive, 4);

        EXPECT_TRUE(table.Remove(walls, false));
        EXPECT_EQ(table.Lookup(u"WALLS"), nullptr);
        EXPECT_EQ(table.Count(), 2u);
        EXPECT_EQ(CCountedRecord::alive, 4);
        delete walls;

        CCountedRecord* doors = table.RemoveByName(u"doors", false);
        ASSERT_NE(doors, nullptr);
        EXPECT_EQ(doors->name, u"DOORS");
        table.Add(doors);
        EXPECT_EQ(table.RemoveByName(u"Doors", true), nullptr);
        EXPECT_EQ(CCountedRecord::alive, 2);
        EXPECT_EQ(table.RemoveByName(u"DOORS", true), nullptr);

        EXPECT_TRUE(table.Remove(table.Lookup(u"TEXT"), true));
        EXPECT_EQ(table.Count(), 0u);
        EXPECT_EQ(CCountedRecord::alive, 1);  // the impostor

        table.Add(new CCountedRecord(u"A"));
        table.Add(new CCountedRecord(u"B"));
        table.DeleteAll();
        EXPECT_EQ(table.Count(), 0u);
        EXPECT_EQ(NamesInOrder(table), std::vector<std::u16string>{});
        EXPECT_EQ(CCountedRecord::alive, 1);

        table.Add(new CCountedRecord(u"C"));
    }
    // The destructor deleted what the table still held.
    EXPECT_EQ(CCountedRecord::alive, 0);
}

TEST(NamedTable, CopyHoldsCopiesInTheSameOrder) {
    CNamedTable<CLayer> table;
    for (const char16_t* name : {u"0", u"WALLS", u"DOORS", u"Text", u"Cut"}) {
        table.Add(new CLayer(name, CLayer::flagLocked, nullptr, 3, 0.25));
    }
    const std::unique_ptr<CNamedTable<CLayer>> copy = table.CopyOf();
    EXPECT_EQ(copy->Count(), table.Count());
    EXPECT_EQ(NamesInOrder(*copy), NamesInOrder(table));
    for (const auto& [key, record] : table) {
        CLayer* copied = copy->Lookup(key);
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, record);
        EXPECT_TRUE(*copied == *record);
    }
    // The copy is independent: changing it leaves the source as it was.
    copy->Lookup(u"0")->SetColourIndex(1);
    delete copy->RemoveByName(u"WALLS", false);
    EXPECT_EQ(table.Lookup(u"0")->GetColourIndex(), 3);
    EXPECT_NE(table.Lookup(u"WALLS"), nullptr);
}

TEST(NamedTable, MergeAddsCopiesOfTheMissingNamesOnly) {
    CNamedTable<CLayer> target;
    CLayer* walls = new CLayer(u"WALLS", 0, nullptr, 1, -3.0);
    target.Add(walls);
    CNamedTable<CLayer> source;
    source.Add(new CLayer(u"walls", 0, nullptr, 2, -3.0));
    source.Add(new CLayer(u"DOORS", 0, nullptr, 4, -3.0));

    target.MergeFrom(source);
    EXPECT_EQ(target.Count(), 2u);
    EXPECT_EQ(target.Lookup(u"WALLS"), walls);
    EXPECT_EQ(walls->GetColourIndex(), 1);
    CLayer* doors = target.Lookup(u"DOORS");
    ASSERT_NE(doors, nullptr);
    EXPECT_NE(doors, source.Lookup(u"DOORS"));
    EXPECT_EQ(doors->GetColourIndex(), 4);
}

// GCC 12 inlines the table's delete into this test and, not seeing that it is guarded
// by the record's shared flag, warns that a shared record is not a heap object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
TEST(LinetypeTable, EntersSharedLinetypesWithoutOwningThem) {
    CSharedLinetypes shared;
    auto table = std::make_unique<CLinetypeTable>();
    table->Add(&shared.continuous);
    table->Add(&shared.byBlock);
    table->Add(&shared.byLayer);
    table->Add(new CLinetype(u"DASHED", u"Dashed", u"1, -1", false));

    const std::unique_ptr<CLinetypeTable> copy = table->CopyOf();
    EXPECT_EQ(copy->Lookup(u"Continuous"), &shared.continuous);
    EXPECT_EQ(copy->Lookup(u"BYLAYER"), &shared.byLayer);
    CLinetype* dashed = copy->Lookup(u"dashed");
    ASSERT_NE(dashed, nullptr);
    EXPECT_NE(dashed, table->Lookup(u"DASHED"));
    EXPECT_FALSE(dashed->shared);
    EXPECT_EQ(dashed->elements(), (std::vector<double>{1.0, -1.0}));

    CLinetypeTable merged;
    merged.MergeFrom(*table);
    EXPECT_EQ(merged.Lookup(u"BYBLOCK"), &shared.byBlock);
    EXPECT_NE(merged.Lookup(u"DASHED"), table->Lookup(u"DASHED"));

    // Asked to delete a shared linetype, the table only takes it out.
    EXPECT_TRUE(table->Remove(&shared.byBlock, true));
    EXPECT_EQ(table->RemoveByName(u"BYLAYER", true), &shared.byLayer);
    table->DeleteAll();
    EXPECT_EQ(table->Count(), 0u);
    // Destroying the other tables deletes their own DASHED copies but no shared one.
    copy->DeleteAll();
    table.reset();
    EXPECT_EQ(shared.continuous.name, u"CONTINUOUS");
    EXPECT_EQ(shared.byLayer.description, u"By layer");
}
#pragma GCC diagnostic pop

}  // namespace
