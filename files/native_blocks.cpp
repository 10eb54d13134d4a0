// The block section of the drawing file: which blocks are written, their records, and
// the expansion of every reference once the file is read.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files/native_format.h"
#include "files/native_primitives.h"
#include "files/native_sections.h"
#include "model/block_definition.h"
#include "model/element_codes.h"
#include "model/entity_record.h"
#include "model/insert_entity.h"
#include "model/named_table.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/utf16.h"

namespace {

// Counted name, base point, source size, the entity count; the reference corner besides
// in the current version.
constexpr size_t kOlderBlockRecordBytes = kCountedStringBytes + 16 + 16 + kCountedBytes;
constexpr size_t kBlockRecordBytes = kOlderBlockRecordBytes + 16;

const CInsertEntity* AsBlockReference(const CDrawEntity& entity) {
    const CInsertEntity* reference = entity.AsInsert();
    return reference && reference->GetType() == kElementInsert ? reference : nullptr;
}

// Adds the upper-cased block names of the live references in the list, at any depth of
// children; names seen for the first time also go to pending.
void CollectReferencedKeys(const CEntityList& list, std::set<std::u16string>& keys,
                           std::vector<std::u16string>& pending) {
    for (const CDrawEntity* entity : list) {
        if (entity->IsErased()) continue;
        const CInsertEntity* container = entity->AsInsert();
        if (!container) continue;
        if (AsBlockReference(*entity)) {
            std::u16string key = ToUpper(container->blockName);
            if (keys.insert(key).second) pending.push_back(std::move(key));
        }
        CollectReferencedKeys(container->children, keys, pending);
    }
}

// The keys of the blocks the drawing uses: those its references name, and those the used
// blocks' own references name, so that a file always holds every block its blocks need
// even where a reference's children are incomplete.
std::set<std::u16string> UsedBlockKeys(const CNamedTable<CBlockDefinition>& blocks,
                                       const CEntityList& drawing) {
    std::set<std::u16string> keys;
    std::vector<std::u16string> pending;
    CollectReferencedKeys(drawing, keys, pending);
    while (!pending.empty()) {
        const std::u16string key = std::move(pending.back());
        pending.pop_back();
        if (const CBlockDefinition* block = blocks.Lookup(key))
            CollectReferencedKeys(*block, keys, pending);
    }
    return keys;
}

void WriteBlock(CArchive& archive, const CBlockDefinition& block) {
    WriteCountedString(archive, block.name);
    WritePoint(archive, block.basePoint);
    archive.WriteDouble(block.sourceSize.width);
    archive.WriteDouble(block.sourceSize.height);
    WritePoint(archive, block.referenceCorner);
    WriteEntityList(archive, block);
}

}  // namespace

void WriteBlockSection(CArchive& archive, const CNativeFileContext&,
                       const CNamedTable<CBlockDefinition>& blocks, const CEntityList& drawing) {
    const std::set<std::u16string> used = UsedBlockKeys(blocks, drawing);
    int32_t count = 0;
    for (const auto& entry : blocks) count += used.contains(entry.key) ? 1 : 0;
    WriteCounted(archive, count);
    for (const auto& entry : blocks)
        if (used.contains(entry.key)) WriteBlock(archive, *entry.record);
}

void ReadBlockSection(CArchive& archive, const CNativeFileContext& context,
                      CNamedTable<CBlockDefinition>& blocks) {
    const bool current = context.version == NativeVersion::current;
    const size_t count = ReadCount(archive, current ? kBlockRecordBytes : kOlderBlockRecordBytes);
    for (size_t i = 0; i < count; ++i) {
        auto block = std::make_unique<CBlockDefinition>(ReadCountedString(archive));
        if (blocks.Lookup(block->name) != nullptr) {
            throw CArchiveException(CArchiveException::badClass, "a block name repeated");
        }
        block->basePoint = ReadPoint(archive);
        block->sourceSize.width = archive.ReadDouble();
        block->sourceSize.height = archive.ReadDouble();
        if (current) block->referenceCorner = ReadPoint(archive);
        ReadEntityList(archive, *block);
        // In the order of the file, as the other tables (see AddReadRecord).
        blocks.AddAtTail(block.release());
    }
}

void ExpandReadReferences(const CNamedTable<CBlockDefinition>& blocks, CEntityList& drawing) {
    CExpansionBudget budget(kMaxExpandedEntities);
    // Expanding fills the references nested in each copy as well, so every block ends up
    // complete whatever the order of the table.
    for (const auto& entry : blocks) ExpandInserts(*entry.record, blocks, &budget, entry.record);
    ExpandInserts(drawing, blocks, &budget);
    if (budget.Exceeded()) {
        throw CArchiveException(CArchiveException::badClass,
                                "block references nest too deep or multiply too far");
    }
}
