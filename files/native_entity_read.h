// Reading the entity records of the drawing file: one record, the scan that only locates
// records, and the reading of a long list's records on the thread pool.
#pragma once

#include <cstddef>
#include <memory>

class CArchive;
class CDrawEntity;
class CEntityList;
struct CNativeFileContext;

// The bytes of every record header: type, layer check, linetype check, colour check, type
// check, colour, lineweight, linetype index, layer index.
inline constexpr size_t kEntityHeaderBytes = 1 + 4 + 4 + 2 + 1 + 2 + 8 + 4 + 4;

// One record at the archive's position, refused as a damaged file as the reader says.
std::unique_ptr<CDrawEntity> ReadEntityRecord(CArchive& archive, CNativeFileContext& context);

// Passes over one record as ReadEntityRecord would read it, decoding only the type, lengths and
// counts that say where it ends; depth is the count of lists it lies in. Whatever it cannot pass
// over (an unknown type, a count or length that does not check out, the end of the file) raises
// an archive error, and the scan stops there: the reader then says what is wrong.
void SkipEntityRecord(CArchive& archive, int depth);

// Reads the next count records of the list at the archive's position into list, as far as a scan
// locates them, in parts on the process's thread pool; the archive moves past what was read.
// Returns the count of records read: the caller reads the rest one by one, which refuses a
// damaged record as it always does. A damaged record among those read raises the same error as
// reading them one by one would, the first in file order. Reads nothing (0) for a short list, a
// pool of one thread or a file that cannot be read at offsets.
size_t ReadEntityRecordsInParallel(CArchive& archive, CNativeFileContext& context, size_t count,
                                   CEntityList& list);
