// Blocks that contain themselves, directly or through other blocks. No file may hold such a
// cycle, which other programs follow without end: a drawing file with one is refused as damaged,
// and the writers leave out the references that would close one.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class CBlockDefinition;
class CDrawEntity;
template <class T>
class CNamedTable;

// The first cycle a walk of the blocks in table order meets: the names of the blocks from the
// one that contains itself to the one whose reference leads back to it; empty without a cycle.
// Only the blocks' own live references count (the children of references are copies).
std::vector<std::u16string> FindBlockCycle(const CNamedTable<CBlockDefinition>& blocks);

// The references in the blocks' own lists that close a cycle, as that walk meets them: leaving
// them out leaves no block that contains itself. Empty for a drawing as the program makes them.
std::unordered_set<const CDrawEntity*> CycleClosingReferences(
    const CNamedTable<CBlockDefinition>& blocks);

// "the block "A" contains itself", "... through "B", "C"": the cause of a refused file.
std::string BlockCycleText(const std::vector<std::u16string>& cycle);
