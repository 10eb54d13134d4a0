// Finding and breaking cycles of blocks with a depth-first walk that keeps a stack of its own,
// so that a long chain of blocks cannot exhaust the program's stack.
#include "files/block_cycles.h"

#include <unordered_map>
#include <utility>

#include "model/block_definition.h"
#include "model/insert_entity.h"
#include "model/named_table.h"
#include "platform/utf16.h"

namespace {

// A reference in a block's own list and the block it names.
struct CBlockEdge {
    const CDrawEntity* reference;
    const CBlockDefinition* block;
};

std::vector<CBlockEdge> EdgesOf(const CBlockDefinition& block,
                                const CNamedTable<CBlockDefinition>& blocks) {
    std::vector<CBlockEdge> edges;
    for (const CDrawEntity* entity : block) {
        const CInsertEntity* reference = entity->AsInsert();
        if (entity->IsErased() || !reference || !reference->IsBlockReference()) continue;
        if (const CBlockDefinition* named = blocks.Lookup(reference->blockName))
            edges.push_back({entity, named});
    }
    return edges;
}

// Walks every block once; onBack hears each reference that leads back into the chain of
// blocks being walked, with that chain (the block it names first). It stops the walk by
// answering false.
template <class OnBack>
void WalkBlocks(const CNamedTable<CBlockDefinition>& blocks, OnBack onBack) {
    enum class State { walking, done };
    std::unordered_map<const CBlockDefinition*, State> states;
    struct Frame {
        const CBlockDefinition* block;
        std::vector<CBlockEdge> edges;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    for (const auto& entry : blocks) {
        if (states.contains(entry.record)) continue;
        states[entry.record] = State::walking;
        stack.push_back({entry.record, EdgesOf(*entry.record, blocks)});
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.edges.size()) {
                states[top.block] = State::done;
                stack.pop_back();
                continue;
            }
            const CBlockEdge edge = top.edges[top.next++];
            const auto found = states.find(edge.block);
            if (found == states.end()) {
                states[edge.block] = State::walking;
                stack.push_back({edge.block, EdgesOf(*edge.block, blocks)});
            } else if (found->second == State::walking) {
                std::vector<const CBlockDefinition*> chain;
                bool inCycle = false;
                for (const Frame& frame : stack) {
                    inCycle = inCycle || frame.block == edge.block;
                    if (inCycle) chain.push_back(frame.block);
                }
                if (!onBack(edge.reference, chain)) return;
            }
        }
    }
}

}  // namespace

std::vector<std::u16string> FindBlockCycle(const CNamedTable<CBlockDefinition>& blocks) {
    std::vector<std::u16string> names;
    WalkBlocks(blocks, [&names](const CDrawEntity*,
                                const std::vector<const CBlockDefinition*>& chain) {
        for (const CBlockDefinition* block : chain) names.push_back(block->name);
        return false;
    });
    return names;
}

std::unordered_set<const CDrawEntity*> CycleClosingReferences(
    const CNamedTable<CBlockDefinition>& blocks) {
    std::unordered_set<const CDrawEntity*> closing;
    WalkBlocks(blocks, [&closing](const CDrawEntity* reference,
                                  const std::vector<const CBlockDefinition*>&) {
        closing.insert(reference);
        return true;
    });
    return closing;
}

std::string BlockCycleText(const std::vector<std::u16string>& cycle) {
    if (cycle.empty()) return {};
    std::string text = "the block \"" + ToUtf8(cycle.front()) + "\" contains itself";
    for (size_t i = 1; i < cycle.size(); ++i)
        text += (i == 1 ? " through \"" : ", \"") + ToUtf8(cycle[i]) + "\"";
    return text;
}
