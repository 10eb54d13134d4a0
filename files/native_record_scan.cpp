// The scan of entity records: where each record of the drawing file ends, found from its type and
// its lengths and counts alone, so that the parts of a long list can be read on several threads.
// The field sizes follow the ReadFields of native_entity_fields.cpp; the reader's tests check that
// every kind ends where the scan says.
#include <cstdint>

#include "files/native_entity_read.h"
#include "files/native_primitives.h"
#include "model/element_codes.h"
#include "model/insert_entity.h"
#include "platform/archive.h"
#include "platform/exceptions.h"

namespace {

constexpr uint64_t kPointBytes = 16;
constexpr uint64_t kDoubleBytes = 8;
constexpr uint64_t kLineBytes = 2 * kPointBytes;
constexpr uint64_t kArcBytes = kPointBytes + 5 * kDoubleBytes;
// Style index, insertion point, height, width factor, rotation, oblique angle and generation
// flags, before the counted text.
constexpr uint64_t kTextBytesBeforeString = 4 + kPointBytes + 4 * kDoubleBytes + 1;
// The insertion point, the two factors and the rotation after the counted block name.
constexpr uint64_t kPlacementBytesAfterName = kPointBytes + 3 * kDoubleBytes;

// The archive string form of CArchive::ReadString, passed over.
void SkipString(CArchive& archive) {
    const uint8_t first = archive.ReadByte();
    if (first < 0xFF) return archive.Skip(first);
    const uint16_t word = archive.ReadWord();
    if (word != 0xFFFE) return archive.Skip(word < 0xFFFF ? word : archive.ReadDword());
    const uint8_t byte = archive.ReadByte();
    uint64_t length = byte;
    if (byte == 0xFF) {
        const uint16_t longer = archive.ReadWord();
        length = longer < 0xFFFF ? longer : archive.ReadDword();
    }
    archive.Skip(2 * length);
}

void SkipCountedString(CArchive& archive) {
    archive.Skip(kCountedBytes);
    SkipString(archive);
}

void SkipEntityList(CArchive& archive, int depth) {
    if (depth > kMaxInsertNesting) {
        throw CArchiveException(CArchiveException::badClass, "entity lists nest too deep");
    }
    const size_t count = ReadCount(archive, kEntityHeaderBytes);
    for (size_t i = 0; i < count; ++i) SkipEntityRecord(archive, depth + 1);
}

void SkipPlacementAndChildren(CArchive& archive, int depth) {
    SkipCountedString(archive);
    archive.Skip(kPlacementBytesAfterName);
    SkipEntityList(archive, depth);
}

}  // namespace

void SkipEntityRecord(CArchive& archive, int depth) {
    const uint8_t type = archive.ReadByte();
    archive.Skip(kEntityHeaderBytes - 1);
    switch (type) {
        case kElementLine:
            return archive.Skip(kLineBytes);
        case kElementCircle:
            return archive.Skip(kPointBytes + 3 * kDoubleBytes);
        case kElementArc:
        case kElementEllipse:
            return archive.Skip(kArcBytes);
        case kElementSolid:
            return archive.Skip(4 * kPointBytes);
        case kElementLineSegment:
            return archive.Skip(kLineBytes + 2 * kDoubleBytes + 4 * kPointBytes);
        case kElementArcSegment:
            return archive.Skip(kPointBytes + kArcBytes + 2 * kDoubleBytes);
        case kElementText:
            archive.Skip(kTextBytesBeforeString);
            return SkipCountedString(archive);
        case kElementInsert:
            return SkipPlacementAndChildren(archive, depth);
        case kElementPolyline:
            SkipPlacementAndChildren(archive, depth);
            return archive.Skip(1);
        default:
            throw CArchiveException(CArchiveException::badClass, "no record of this type");
    }
}
