// The native drawing file (".NorvoDWG"): the constants of its layout that writer, reader and
// tests share. The document's Serialize writes and reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CVelmarCADDoc;

// The magic of the version this program writes, and of the older version it also reads
// (which lacks the settings' base point, chamfer, polyline and reserved values and the
// blocks' reference corner). Eight bytes, no terminator in the file.
inline constexpr char kNativeMagic[] = "NRVCAD01";
inline constexpr char kOlderNativeMagic[] = "QUBCAD04";
inline constexpr size_t kNativeMagicSize = 8;

// Check copies in each entity record's header: the type, linetype index and layer index
// combined by exclusive-or with these, so that a record read from the wrong offset is
// recognised. Fixed by the format.
inline constexpr uint8_t kTypeCheckMask = 0x5C;
inline constexpr uint32_t kLinetypeCheckMask = 0x3A95;
inline constexpr uint32_t kLayerCheckMask = 0x6B2D;

// The most memory that a drawing's entities may fill once its block references are expanded;
// a file that would need more is refused (CArchiveException::tooLarge), so that a few nested
// blocks cannot multiply into more than the machine holds. Half the machine's physical memory
// (1 GiB where it cannot be learnt), at most 64 GiB and half the address space.
size_t ExpansionMemoryBudget();
// Replaces the budget, so that tests can reach it without filling memory; 0 restores it.
void SetExpansionMemoryBudget(size_t bytes);

// The drawing as Serialize stores it, byte for byte, in memory, in parts that follow each other:
// the entity records are written in parts on the process's thread pool, so that a copy of a
// large drawing (the autosave's) takes the calling thread a fraction of the time, and the parts
// are not joined, which would cost that thread as much again. Raises the archive errors
// Serialize raises.
std::vector<std::vector<uint8_t>> NativeDrawingParts(const CVelmarCADDoc& document);
// The parts joined.
std::vector<uint8_t> NativeDrawingBytes(const CVelmarCADDoc& document);

// The records of each part when a long entity list is read in parts on several threads, so
// that tests can read small drawings in parts, also on one thread; 0 restores the choice by the
// list's length and the pool's threads.
void SetEntityReadPartRecords(size_t records);
