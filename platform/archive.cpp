// CArchive: buffered little-endian primitives and the archive string form.
#include "platform/archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/utf16.h"

namespace {

// Markers of the string form: FF introduces a longer length, FF FE FF the UTF-16 form.
constexpr uint8_t kLongLengthByte = 0xFF;
// Stored low byte first, so it appears in the file as FE FF after the leading FF byte.
constexpr uint16_t kUtf16Marker = 0xFFFE;
constexpr uint16_t kLongLengthWord = 0xFFFF;

// Converts code units between host order and the file's little-endian order (in place).
void SwapForFileOrder(char16_t* units, size_t count) {
    // The test is settled at compile time, so a little-endian host does no work here. On a
    // big-endian host 0x1234 gives 0x12 | 0x123400, and the cast keeps the low 16 bits, 0x3412.
    // Swapping twice restores the unit, so one function could serve either direction.
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < count; ++i) {
            units[i] = static_cast<char16_t>((units[i] >> 8) | (units[i] << 8));
        }
    }
}

}  // namespace

CArchive::CArchive(CFile& file, Mode mode)
    : m_file(file), m_mode(mode), m_buffer(new uint8_t[kBufferSize]) {
    // Both values are taken once, so a loading archive may start in the middle of a file, but
    // nothing else may move the file while the archive reads.
    if (IsLoading()) {
        m_fileLength = m_file.GetLength();
        m_filePosition = m_file.GetPosition();
    }
}

CArchive::~CArchive() {
    try {
        if (IsStoring()) {
            HandOverBuffer();
        } else if (m_readPosition < m_used) {
            // Steps back over what was read ahead but not consumed: with 100 bytes buffered and 30
            // taken, the file moves back 70 and stands where the archive stopped.
            m_file.Seek(-static_cast<int64_t>(m_used - m_readPosition), CFile::SeekFrom::current);
        }
    } catch (...) {
        // A destructor cannot report; callers that must know call Flush first.
    }
}

void CArchive::HandOverBuffer() {
    if (m_used == 0) return;
    const size_t count = m_used;
    // Dropped even when the write fails: bytes that failed once are not offered again.
    m_used = 0;
    m_file.Write(m_buffer.get(), count);
}

void CArchive::Flush() {
    if (!IsStoring()) return;
    // The buffer must go first, since the file can only flush bytes it has been given.
    HandOverBuffer();
    m_file.Flush();
}

void CArchive::WriteBytesThroughFile(const void* data, size_t count) {
    if (!IsStoring()) throw CArchiveException(CArchiveException::generic, "write while loading");
    // Earlier bytes have to reach the file before these, or the records would change order.
    HandOverBuffer();
    if (count >= kBufferSize) {
        m_file.Write(data, count);
        return;
    }
    // The buffer is empty at this point and count is below its size, so the block fits at the
    // start and m_used is set, not increased.
    std::memcpy(m_buffer.get(), data, count);
    m_used = count;
}

void CArchive::WriteString(const std::u16string& text) {
    const size_t length = text.size();
    if (length > UINT32_MAX) {
        throw CArchiveException(CArchiveException::generic, "string too long for the archive");
    }
    WriteByte(kLongLengthByte);
    WriteWord(kUtf16Marker);
    // The length counts code units and takes the shortest form: one byte up to 254, FF and a word
    // up to 65533, otherwise FF, FF FF and a dword. A text of 300 units therefore starts FF FE FF
    // FF 2C 01.
    if (length < kLongLengthByte) {
        WriteByte(static_cast<uint8_t>(length));
    } else {
        WriteByte(kLongLengthByte);
        if (length < kUtf16Marker) {
            WriteWord(static_cast<uint16_t>(length));
        } else {
            WriteWord(kLongLengthWord);
            WriteDword(static_cast<uint32_t>(length));
        }
    }
    if constexpr (std::endian::native == std::endian::little) {
        WriteBytes(text.data(), length * sizeof(char16_t));
    } else {
        // The caller's text is const, so it is swapped in copies of at most 1024 units.
        char16_t chunk[1024];
        for (size_t done = 0; done < length;) {
            const size_t count = std::min(length - done, std::size(chunk));
            std::copy_n(text.data() + done, count, chunk);
            SwapForFileOrder(chunk, count);
            WriteBytes(chunk, count * sizeof(char16_t));
            done += count;
        }
    }
}

void CArchive::RefillBuffer() {
    m_readPosition = 0;
    // Emptied before the read, so that if the read throws, the archive does not offer old bytes
    // again.
    m_used = 0;
    m_used = m_file.Read(m_buffer.get(), kBufferSize);
    m_filePosition += m_used;
}

void CArchive::ReadBytesThroughFile(void* data, size_t count) {
    if (!IsLoading()) throw CArchiveException(CArchiveException::generic, "read while storing");
    auto* bytes = static_cast<uint8_t*>(data);
    while (count > 0) {
        // What is buffered is used up before the file is asked for more. With 10 bytes unread and
        // 100 wanted, the first round copies 10, the next refills the buffer and copies 90.
        if (m_readPosition == m_used) {
            if (count >= kBufferSize) {
                // Large blocks go straight into the caller's memory.
                const size_t got = m_file.Read(bytes, count);
                m_filePosition += got;
                if (got != count) throw CArchiveException(CArchiveException::endOfFile);
                return;
            }
            RefillBuffer();
            if (m_used == 0) throw CArchiveException(CArchiveException::endOfFile);
        }
        const size_t taken = std::min(count, m_used - m_readPosition);
        std::memcpy(bytes, m_buffer.get() + m_readPosition, taken);
        m_readPosition += taken;
        bytes += taken;
        count -= taken;
    }
}

void CArchive::SkipThroughFile(uint64_t count) {
    if (!IsLoading()) throw CArchiveException(CArchiveException::generic, "skip while storing");
    if (count > RemainingBytes()) throw CArchiveException(CArchiveException::endOfFile);
    // Worked out while the buffer counts still hold. With 65536 bytes read ahead from offset 0 and
    // 65000 consumed, skipping 1000 gives 66000, although the file itself stands at 65536.
    const uint64_t target = ReadPosition() + count;
    m_file.Seek(static_cast<int64_t>(target), CFile::SeekFrom::begin);
    m_filePosition = target;
    m_used = m_readPosition = 0;
}

uint64_t CArchive::RemainingBytes() const {
    if (!IsLoading()) return 0;
    const uint64_t unread = m_used - m_readPosition;
    // The comparison keeps the unsigned subtraction from wrapping when the file's position lies
    // beyond the recorded length.
    return unread + (m_fileLength > m_filePosition ? m_fileLength - m_filePosition : 0);
}

std::u16string CArchive::ReadString() {
    const uint8_t first = ReadByte();
    // A first byte below FF is itself the length of a single-byte text. After FF, a word of FFFE
    // announces UTF-16, FFFF a dword length, and any other value is the length.
    if (first < kLongLengthByte) return ReadSingleByteText(first);
    const uint16_t word = ReadWord();
    if (word == kUtf16Marker) return ReadUtf16Text(ReadUtf16Length());
    return ReadSingleByteText(word < kLongLengthWord ? word : ReadDword());
}

uint32_t CArchive::ReadUtf16Length() {
    const uint8_t byte = ReadByte();
    if (byte < kLongLengthByte) return byte;
    const uint16_t word = ReadWord();
    // 65534 is accepted as a word here, though WriteString puts that length in a dword.
    if (word < kLongLengthWord) return word;
    return ReadDword();
}

std::u16string CArchive::ReadSingleByteText(uint32_t length) {
    // Checked before allocating, so a damaged length ends as an end-of-file error instead of a
    // huge allocation.
    if (length > RemainingBytes()) throw CArchiveException(CArchiveException::endOfFile);
    std::string bytes(length, '\0');
    ReadBytes(bytes.data(), length);
    return FromCodePage1252(bytes);
}

std::u16string CArchive::ReadUtf16Text(uint32_t length) {
    // Widened to 64 bits first, because 0x80000000 units times 2 would wrap to 0 in 32 bits and
    // pass the check.
    if (uint64_t{length} * sizeof(char16_t) > RemainingBytes()) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
    std::u16string text(length, u'\0');
    ReadBytes(text.data(), text.size() * sizeof(char16_t));
    SwapForFileOrder(text.data(), text.size());
    return text;
}
