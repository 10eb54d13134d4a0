// Counted values, counted strings and points of the drawing file.
#include "files/native_primitives.h"

#include "platform/archive.h"
#include "platform/exceptions.h"

// Every count or string length is stored twice, as the value and as its bitwise complement, so a
// reader at a wrong offset is unlikely to accept what it finds: 3 goes out as 3 and -4. The table
// sections and settings build their records from these calls, and a mismatch ends the read with a
// CArchiveException.
void WriteCounted(CArchive& archive, int32_t count) {
    archive.WriteInt(count);
    archive.WriteInt(~count);
}

size_t ReadCount(CArchive& archive, size_t recordBytes) {
    const int32_t count = archive.ReadInt();
    if (archive.ReadInt() != ~count || count < 0) {
        throw CArchiveException(CArchiveException::badClass, "count and complement differ");
    }
    // The product is formed in 64 bits, so a large count cannot wrap to a small one where size_t
    // has 32.
    if (uint64_t{static_cast<uint32_t>(count)} * recordBytes > archive.RemainingBytes()) {
        throw CArchiveException(CArchiveException::endOfFile, "more records than the file holds");
    }
    return static_cast<size_t>(count);
}

void WriteCountedString(CArchive& archive, const std::u16string& text) {
    WriteCounted(archive, static_cast<int32_t>(text.size()));
    archive.WriteString(text);
}

std::u16string ReadCountedString(CArchive& archive) {
    const int32_t length = archive.ReadInt();
    if (archive.ReadInt() != ~length) {
        throw CArchiveException(CArchiveException::badClass, "length and complement differ");
    }
    std::u16string text = archive.ReadString();
    if (length < 0 || text.size() != static_cast<uint32_t>(length)) {
        throw CArchiveException(CArchiveException::badClass, "string of another length");
    }
    return text;
}

void WritePoint(CArchive& archive, const CDrawPoint& point) {
    archive.WriteDouble(point.x);
    archive.WriteDouble(point.y);
}

CDrawPoint ReadPoint(CArchive& archive) {
    // x has its own statement because the evaluation order of two reads in one argument list is
    // unspecified.
    const double x = archive.ReadDouble();
    return CDrawPoint(x, archive.ReadDouble());
}
