// CFileView: a position of its own over a file read at offsets.
#include <limits>

#include "platform/exceptions.h"
#include "platform/file.h"

// Reads through a borrowed file's ReadAt at a position held in the view, so several views can
// share one file. Read advances that position by the bytes it got, and Seek sets it.
size_t CFileView::Read(void* buffer, size_t count) {
    size_t got = 0;
    if (!m_file.ReadAt(m_position, buffer, count, got)) {
        throw CFileException(CFileException::generic, {}, "file without reads at offsets");
    }
    m_position += got;
    return got;
}

void CFileView::Write(const void*, size_t) {
    throw CFileException(CFileException::accessDenied, {}, "write to a view for reading");
}

uint64_t CFileView::Seek(int64_t offset, SeekFrom from) {
    const uint64_t base = from == SeekFrom::begin     ? 0
                          : from == SeekFrom::current ? m_position
                                                      : m_file.GetLength();
    // Compares the distance back minus one, since the lowest int64_t has no positive counterpart.
    // From base 10, offset -10 gives 9 and lands on 0; offset -11 gives 10 and throws.
    const bool beforeStart = offset < 0 && static_cast<uint64_t>(-(offset + 1)) >= base;
    const bool pastLimit =
        offset > 0 && static_cast<uint64_t>(offset) > std::numeric_limits<int64_t>::max() - base;
    if (beforeStart || pastLimit) {
        throw CFileException(CFileException::generic, {}, "seek outside the file");
    }
    m_position = offset < 0 ? base - static_cast<uint64_t>(-(offset + 1)) - 1
                            : base + static_cast<uint64_t>(offset);
    return m_position;
}
