// The block section of the drawing file: which blocks are written, their records, and
// the expansion of every reference once the file is read, within the memory budget.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "files/block_cycles.h"
#include "files/native_format.h"
#include "files/native_primitives.h"
#include "files/native_sections.h"
#include "model/block_definition.h"
#include "model/element_codes.h"
#include "model/entity_footprint.h"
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

// leftOut: the references that would close a cycle of blocks (CycleClosingReferences).
void WriteBlock(CArchive& archive, const CBlockDefinition& block,
                const std::unordered_set<const CDrawEntity*>& leftOut) {
    WriteCountedString(archive, block.name);
    WritePoint(archive, block.basePoint);
    archive.WriteDouble(block.sourceSize.width);
    archive.WriteDouble(block.sourceSize.height);
    WritePoint(archive, block.referenceCorner);
    WriteEntityList(archive, block, &leftOut);
}

}  // namespace

void WriteBlockSection(CArchive& archive, const CNativeFileContext&,
                       const CNamedTable<CBlockDefinition>& blocks, const CEntityList& drawing) {
    const std::set<std::u16string> used = UsedBlockKeys(blocks, drawing);
    // A drawing that a reader refuses is never written: a block within itself (which only a
    // program's fault could make) loses the references that close the cycle; they show nothing
    // of their own.
    const std::unordered_set<const CDrawEntity*> leftOut = CycleClosingReferences(blocks);
    int32_t count = 0;
    for (const auto& entry : blocks) count += used.contains(entry.key) ? 1 : 0;
    WriteCounted(archive, count);
    for (const auto& entry : blocks)
        if (used.contains(entry.key)) WriteBlock(archive, *entry.record, leftOut);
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
    // No drawing of the program holds a block within itself; other programs would follow one
    // without end, so the file is damaged.
    if (const std::vector<std::u16string> cycle = FindBlockCycle(blocks); !cycle.empty())
        throw CArchiveException(CArchiveException::badClass, BlockCycleText(cycle));
}

namespace {

std::atomic<size_t> g_budgetOverride{0};

// Half the physical memory leaves room for the rest of the program, the window's pictures and
// the system; the ceiling keeps a file on a very large machine from taking minutes to refuse,
// while still holding several hundred million entities (a line takes about 140 bytes).
size_t MachineBudget() {
    constexpr uint64_t kGiB = uint64_t{1} << 30;
    constexpr uint64_t kUnknown = kGiB;
    constexpr uint64_t kCeiling = 64 * kGiB;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const uint64_t half = pages > 0 && pageSize > 0
                              ? static_cast<uint64_t>(pages) / 2 * static_cast<uint64_t>(pageSize)
                              : kUnknown;
    return static_cast<size_t>(
        std::min({half, kCeiling, uint64_t{std::numeric_limits<size_t>::max() / 2}}));
}

// The memory that the blocks and the drawing hold once every reference is expanded, measured
// without copying anything: a reference that expansion would fill adds its block as expanded,
// each block measured once. A reference to a block that is being measured (a block within
// itself) adds nothing, as expansion leaves such a reference empty. Blocks are walked with a
// stack of their own, so that a long chain of blocks cannot exhaust the program's stack.
class CExpansionMeasure {
public:
    explicit CExpansionMeasure(const CNamedTable<CBlockDefinition>& blocks) : m_blocks(blocks) {}

    // The list with its references expanded.
    size_t OfList(const CEntityList& list) {
        std::vector<const CBlockDefinition*> filledFrom;
        size_t bytes = Own(list, filledFrom);
        for (const CBlockDefinition* block : filledFrom)
            bytes = AddSaturating(bytes, OfBlock(*block));
        return bytes;
    }

    size_t OfBlock(const CBlockDefinition& root) {
        if (const Measured* measured = Find(root); measured && measured->done)
            return measured->bytes;
        std::vector<Frame> stack;
        Open(root, stack);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next < top.filledFrom.size()) {
                const CBlockDefinition* block = top.filledFrom[top.next++];
                const Measured* measured = Find(*block);
                if (!measured) {
                    Open(*block, stack);
                } else if (measured->done) {
                    top.bytes = AddSaturating(top.bytes, measured->bytes);
                }
                continue;
            }
            const size_t bytes = top.bytes;
            m_measured[top.block] = Measured{bytes, true};
            stack.pop_back();
            if (!stack.empty()) stack.back().bytes = AddSaturating(stack.back().bytes, bytes);
        }
        return m_measured[&root].bytes;
    }

private:
    struct Measured {
        size_t bytes = 0;
        bool done = false;  // false while the block is being measured
    };
    struct Frame {
        const CBlockDefinition* block;
        std::vector<const CBlockDefinition*> filledFrom;
        size_t next = 0;
        size_t bytes = 0;
    };

    const Measured* Find(const CBlockDefinition& block) const {
        const auto found = m_measured.find(&block);
        return found == m_measured.end() ? nullptr : &found->second;
    }
    void Open(const CBlockDefinition& block, std::vector<Frame>& stack) {
        m_measured[&block] = Measured{};
        Frame frame{&block, {}, 0, 0};
        frame.bytes = Own(block, frame.filledFrom);
        stack.push_back(std::move(frame));
    }
    // The list's entities with the children they hold; the blocks that expansion would copy
    // into its empty references go to filledFrom.
    size_t Own(const CEntityList& list, std::vector<const CBlockDefinition*>& filledFrom) const {
        size_t bytes = 0;
        for (const CDrawEntity* entity : list) {
            bytes = AddSaturating(bytes, EntityFootprint(*entity));
            const CInsertEntity* container = entity->AsInsert();
            if (!container) continue;
            if (!container->children.IsEmpty()) {
                bytes = AddSaturating(bytes, ListFootprint(container->children));
            } else if (AsBlockReference(*entity)) {
                if (const CBlockDefinition* block = m_blocks.Lookup(container->blockName))
                    filledFrom.push_back(block);
            }
        }
        return bytes;
    }

    const CNamedTable<CBlockDefinition>& m_blocks;
    std::unordered_map<const CBlockDefinition*, Measured> m_measured;
};

}  // namespace

size_t ExpansionMemoryBudget() {
    static const size_t machine = MachineBudget();
    const size_t override = g_budgetOverride.load();
    return override != 0 ? override : machine;
}

void SetExpansionMemoryBudget(size_t bytes) {
    g_budgetOverride.store(bytes);
}

bool ExpandReferences(const CNamedTable<CBlockDefinition>& blocks, CEntityList& drawing) {
    const size_t allowed = ExpansionMemoryBudget();
    CExpansionMeasure measure(blocks);
    size_t needed = measure.OfList(drawing);
    for (const auto& entry : blocks) needed = AddSaturating(needed, measure.OfBlock(*entry.record));
    const auto refuseAsTooLarge = [] {
        throw CArchiveException(CArchiveException::tooLarge,
                                "block references would need more memory than allowed");
    };
    if (needed > allowed) refuseAsTooLarge();

    CExpansionBudget budget(allowed);
    // Expanding fills the references nested in each copy as well, so every block ends up
    // complete whatever the order of the table.
    for (const auto& entry : blocks) ExpandInserts(*entry.record, blocks, &budget, entry.record);
    ExpandInserts(drawing, blocks, &budget);
    // Where blocks contain themselves the measure can fall short of what expansion copies.
    if (budget.OverBudget()) refuseAsTooLarge();
    return !budget.TooDeep();
}

void ExpandReadReferences(const CNativeFileContext& context,
                          const CNamedTable<CBlockDefinition>& blocks, CEntityList& drawing) {
    if (!context.anyReference || blocks.Count() == 0) return;
    if (!ExpandReferences(blocks, drawing))
        throw CArchiveException(CArchiveException::badClass, "block references nest too deep");
}
