// The native drawing file (".NorvoDWG"): the constants of its layout that writer, reader and
// tests share. The document's Serialize writes and reads it.
#pragma once

#include <cstddef>
#include <cstdint>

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

// The most entities that expanding a file's block references may create; more is refused,
// so that a few nested blocks cannot multiply into more than memory holds.
inline constexpr size_t kMaxExpandedEntities = size_t{1} << 20;
