// CMemFile: a growable byte vector with a file position.
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/exceptions.h"
#include "platform/file.h"

// Keeps the file's content in a byte vector with one position that Read, Write and Seek share;
// ReadAt leaves it alone. Seek may go past the end, where Read gets nothing and the next Write
// grows the vector to reach it.
size_t CMemFile::Read(void* buffer, size_t count) {
    if (m_position >= m_bytes.size()) return 0;
    const size_t available = static_cast<size_t>(m_bytes.size() - m_position);
    const size_t taken = std::min(count, available);
    if (taken > 0) std::memcpy(buffer, m_bytes.data() + m_position, taken);
    m_position += taken;
    return taken;
}

bool CMemFile::ReadAt(uint64_t offset, void* buffer, size_t count, size_t& got) const {
    got = offset >= m_bytes.size() ? 0 : std::min<size_t>(count, m_bytes.size() - offset);
    if (got > 0) std::memcpy(buffer, m_bytes.data() + offset, got);
    return true;
}

void CMemFile::Write(const void* buffer, size_t count) {
    // Returning here keeps an empty write after a seek past the end from growing the file.
    if (count == 0) return;
    // Tested by subtraction because position plus count could wrap around; the first condition
    // keeps the subtraction itself from doing so.
    if (count > m_bytes.max_size() || m_position > m_bytes.max_size() - count) {
        throw CFileException(CFileException::diskFull, {}, "memory file too large");
    }
    const size_t end = static_cast<size_t>(m_position) + count;
    // Writing after a seek past the end fills the gap with zeros, as a disk file does.
    if (end > m_bytes.size()) m_bytes.resize(end);
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = end;
}

uint64_t CMemFile::Seek(int64_t offset, SeekFrom from) {
    const uint64_t base = from == SeekFrom::begin     ? 0
                          : from == SeekFrom::current ? m_position
                                                      : m_bytes.size();
    const bool beforeStart = offset < 0 && static_cast<uint64_t>(-(offset + 1)) >= base;
    const bool pastLimit =
        offset > 0 && static_cast<uint64_t>(offset) > std::numeric_limits<int64_t>::max() - base;
    if (beforeStart || pastLimit) {
        throw CFileException(CFileException::generic, {}, "seek outside the memory file");
    }
    // Undoes the minus one of the test above: from base 10, offset -4 gives 10 - 3 - 1 = 6.
    m_position = offset < 0 ? base - static_cast<uint64_t>(-(offset + 1)) - 1
                            : base + static_cast<uint64_t>(offset);
    return m_position;
}
