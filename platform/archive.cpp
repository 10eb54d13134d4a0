// CArchive: buffered little-endian primitives and the archive string form.
#include "platform/archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/utf16.h"

namespace {

// Bytes gathered before one write to the file, and read ahead in one read.
constexpr size_t kBufferSize = 4096;

// Markers of the string form: FF introduces a longer length, FF FE FF the UTF-16 form.
constexpr uint8_t kLongLengthByte = 0xFF;
constexpr uint16_t kUtf16Marker = 0xFFFE;
constexpr uint16_t kLongLengthWord = 0xFFFF;

// Converts code units between host order and the file's little-endian order (in place).
void SwapForFileOrder(char16_t* units, size_t count) {
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < count; ++i) {
            units[i] = static_cast<char16_t>((units[i] >> 8) | (units[i] << 8));
        }
    }
}

}  // namespace

CArchive::CArchive(CFile& file, Mode mode) : m_file(file), m_mode(mode) {
    m_buffer.reserve(kBufferSize);
}

CArchive::~CArchive() {
    try {
        if (IsStoring()) {
            HandOverBuffer();
        } else if (m_readPosition < m_buffer.size()) {
            m_file.Seek(-static_cast<int64_t>(m_buffer.size() - m_readPosition),
                        CFile::SeekFrom::current);
        }
    } catch (...) {
        // A destructor cannot report; callers that must know call Flush first.
    }
}

void CArchive::HandOverBuffer() {
    if (m_buffer.empty()) return;
    try {
        m_file.Write(m_buffer.data(), m_buffer.size());
    } catch (...) {
        // Dropped: bytes that failed once are not offered to the file again.
        m_buffer.clear();
        throw;
    }
    m_buffer.clear();
}

void CArchive::Flush() {
    if (!IsStoring()) return;
    HandOverBuffer();
    m_file.Flush();
}

void CArchive::WriteBytes(const void* data, size_t count) {
    if (!IsStoring()) throw CArchiveException(CArchiveException::generic, "write while loading");
    if (m_buffer.size() + count > kBufferSize) HandOverBuffer();
    if (count >= kBufferSize) {
        m_file.Write(data, count);
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
}

void CArchive::WriteByte(uint8_t value) {
    WriteBytes(&value, 1);
}

void CArchive::WriteWord(uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    WriteBytes(bytes, sizeof bytes);
}

void CArchive::WriteDword(uint32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    WriteBytes(bytes, sizeof bytes);
}

void CArchive::WriteDouble(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    WriteBytes(bytes, sizeof bytes);
}

void CArchive::WriteString(const std::u16string& text) {
    const size_t length = text.size();
    if (length > UINT32_MAX) {
        throw CArchiveException(CArchiveException::generic, "string too long for the archive");
    }
    WriteByte(kLongLengthByte);
    WriteWord(kUtf16Marker);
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
        char16_t chunk[kBufferSize / sizeof(char16_t)];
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
    m_buffer.resize(kBufferSize);
    m_buffer.resize(m_file.Read(m_buffer.data(), kBufferSize));
    m_readPosition = 0;
}

void CArchive::ReadExactly(void* data, size_t count) {
    auto* bytes = static_cast<uint8_t*>(data);
    while (count > 0) {
        if (m_readPosition == m_buffer.size()) {
            if (count >= kBufferSize) {
                // Large blocks go straight into the caller's memory.
                if (m_file.Read(bytes, count) != count) {
                    throw CArchiveException(CArchiveException::endOfFile);
                }
                return;
            }
            RefillBuffer();
            if (m_buffer.empty()) throw CArchiveException(CArchiveException::endOfFile);
        }
        const size_t taken = std::min(count, m_buffer.size() - m_readPosition);
        std::memcpy(bytes, m_buffer.data() + m_readPosition, taken);
        m_readPosition += taken;
        bytes += taken;
        count -= taken;
    }
}

void CArchive::ReadBytes(void* data, size_t count) {
    if (!IsLoading()) throw CArchiveException(CArchiveException::generic, "read while storing");
    ReadExactly(data, count);
}

uint8_t CArchive::ReadByte() {
    uint8_t value;
    ReadBytes(&value, 1);
    return value;
}

uint16_t CArchive::ReadWord() {
    uint8_t bytes[2];
    ReadBytes(bytes, sizeof bytes);
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t CArchive::ReadDword() {
    uint8_t bytes[4];
    ReadBytes(bytes, sizeof bytes);
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

double CArchive::ReadDouble() {
    uint8_t bytes[8];
    ReadBytes(bytes, sizeof bytes);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
    return std::bit_cast<double>(bits);
}

uint64_t CArchive::RemainingBytes() const {
    if (!IsLoading()) return 0;
    const uint64_t length = m_file.GetLength();
    const uint64_t position = m_file.GetPosition();
    const uint64_t unread = m_buffer.size() - m_readPosition;
    return unread + (length > position ? length - position : 0);
}

std::u16string CArchive::ReadString() {
    const uint8_t first = ReadByte();
    if (first < kLongLengthByte) return ReadSingleByteText(first);
    const uint16_t word = ReadWord();
    if (word == kUtf16Marker) return ReadUtf16Text(ReadUtf16Length());
    return ReadSingleByteText(word < kLongLengthWord ? word : ReadDword());
}

uint32_t CArchive::ReadUtf16Length() {
    const uint8_t byte = ReadByte();
    if (byte < kLongLengthByte) return byte;
    const uint16_t word = ReadWord();
    if (word < kLongLengthWord) return word;
    return ReadDword();
}

std::u16string CArchive::ReadSingleByteText(uint32_t length) {
    if (length > RemainingBytes()) throw CArchiveException(CArchiveException::endOfFile);
    std::string bytes(length, '\0');
    ReadBytes(bytes.data(), length);
    return FromCodePage1252(bytes);
}

std::u16string CArchive::ReadUtf16Text(uint32_t length) {
    if (uint64_t{length} * sizeof(char16_t) > RemainingBytes()) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
    std::u16string text(length, u'\0');
    ReadBytes(text.data(), text.size() * sizeof(char16_t));
    SwapForFileOrder(text.data(), text.size());
    return text;
}
