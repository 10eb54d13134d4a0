// The composite values of the drawing file: counted values (a value and its bitwise
// complement), counted strings and points. Readers refuse what does not check out before
// they allocate anything for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/draw_point.h"

class CArchive;

void WriteCounted(CArchive& archive, int32_t count);
// A count and its complement. A complement that does not match, or a negative count, is a
// damaged file (bad class); a count of records that the rest of the file cannot hold at
// recordBytes each ends the file early (end of file). Both are raised before anything is
// allocated for the records.
size_t ReadCount(CArchive& archive, size_t recordBytes);

// The length in code units as a counted value, then the string in the archive's form.
void WriteCountedString(CArchive& archive, const std::u16string& text);
// A string whose length differs from its counted length is a damaged file (bad class).
std::u16string ReadCountedString(CArchive& archive);

void WritePoint(CArchive& archive, const CDrawPoint& point);
CDrawPoint ReadPoint(CArchive& archive);

// The fewest bytes a record can take in the file, for ReadCount.
inline constexpr size_t kCountedBytes = 8;
// The shortest archive string: the single-byte form of the empty text.
inline constexpr size_t kShortestStringBytes = 1;
inline constexpr size_t kCountedStringBytes = kCountedBytes + kShortestStringBytes;
