// The binary archive of drawing files: little-endian primitives and the archive
// string form over a CFile. Every short read raises CArchiveException(endOfFile),
// so readers never see partial values.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/file.h"

// What a file format keeps about the file while its records go through an archive (the
// index arrays of a drawing file), so that records reached through the archive alone find
// it. The archive only points at it.
class CArchiveContext {
public:
    virtual ~CArchiveContext() = default;
};

class CArchive {
public:
    enum class Mode { store, load };

    CArchive(CFile& file, Mode mode);
    // Hands a storing archive's buffer to the file (without syncing it) and gives a
    // loading archive's read-ahead back to the file; failures surface through
    // Flush, never here.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == Mode::store; }
    bool IsLoading() const { return m_mode == Mode::load; }
    // While the archive lives the file's position runs ahead of (loading) or
    // behind (storing) the archive's by the buffered bytes.
    CFile& GetFile() { return m_file; }

    void WriteByte(uint8_t value) { WriteBytes(&value, 1); }
    void WriteWord(uint16_t value) { WriteLittleEndian(value); }
    void WriteShort(int16_t value) { WriteWord(static_cast<uint16_t>(value)); }
    void WriteDword(uint32_t value) { WriteLittleEndian(value); }
    void WriteInt(int32_t value) { WriteDword(static_cast<uint32_t>(value)); }
    void WriteDouble(double value) { WriteLittleEndian(std::bit_cast<uint64_t>(value)); }
    void WriteBytes(const void* data, size_t count) {
        // Most writes are a few bytes into a buffer with room; the rest take the long way.
        if (m_mode == Mode::store && count <= kBufferSize - m_used) {
            std::memcpy(m_buffer.get() + m_used, data, count);
            m_used += count;
            return;
        }
        WriteBytesThroughFile(data, count);
    }
    // Always the UTF-16 form: FF, FE FF, the length, then UTF-16LE code units.
    void WriteString(const std::u16string& text);
    // Hands buffered bytes to the file and flushes it; nothing for a loading archive.
    void Flush();

    uint8_t ReadByte() { return ReadLittleEndian<uint8_t>(); }
    uint16_t ReadWord() { return ReadLittleEndian<uint16_t>(); }
    int16_t ReadShort() { return static_cast<int16_t>(ReadWord()); }
    uint32_t ReadDword() { return ReadLittleEndian<uint32_t>(); }
    int32_t ReadInt() { return static_cast<int32_t>(ReadDword()); }
    double ReadDouble() { return std::bit_cast<double>(ReadLittleEndian<uint64_t>()); }
    void ReadBytes(void* data, size_t count) {
        if (m_mode == Mode::load && count <= m_used - m_readPosition) {
            std::memcpy(data, m_buffer.get() + m_readPosition, count);
            m_readPosition += count;
            return;
        }
        ReadBytesThroughFile(data, count);
    }
    // Accepts the UTF-16 form and the single-byte (code page 1252) forms.
    std::u16string ReadString();
    // Passes over count bytes unread (end of file when fewer remain), for a scan that only
    // locates records.
    void Skip(uint64_t count) {
        if (m_mode == Mode::load && count <= m_used - m_readPosition) {
            m_readPosition += static_cast<size_t>(count);
            return;
        }
        SkipThroughFile(count);
    }
    // Loading: the offset in the file of the next byte read.
    uint64_t ReadPosition() const { return m_filePosition - (m_used - m_readPosition); }

    CArchiveContext* GetContext() const { return m_context; }
    // Returns the context set before.
    CArchiveContext* SetContext(CArchiveContext* context) {
        CArchiveContext* previous = m_context;
        m_context = context;
        return previous;
    }

    // Bytes between the read position and the end of the file; readers check
    // counts against it before they allocate. 0 for a storing archive.
    uint64_t RemainingBytes() const;

private:
    // Bytes gathered before one write to the file, and read ahead in one read: large
    // enough that system calls cost little beside the records themselves.
    static constexpr size_t kBufferSize = 64 * 1024;

    // The file's byte order is little-endian whatever the machine's.
    template <class T>
    static T SwappedForFile(T value) {
        if constexpr (std::endian::native == std::endian::big) {
            T swapped = 0;
            for (size_t i = 0; i < sizeof value; ++i)
                swapped = (swapped << 8) | ((value >> (8 * i)) & 0xFF);
            return swapped;
        }
        return value;
    }
    template <class T>
    void WriteLittleEndian(T value) {
        value = SwappedForFile(value);
        WriteBytes(&value, sizeof value);
    }
    template <class T>
    T ReadLittleEndian() {
        T value;
        ReadBytes(&value, sizeof value);
        return SwappedForFile(value);
    }
    void WriteBytesThroughFile(const void* data, size_t count);
    void ReadBytesThroughFile(void* data, size_t count);
    void SkipThroughFile(uint64_t count);
    void HandOverBuffer();
    void RefillBuffer();
    uint32_t ReadUtf16Length();
    std::u16string ReadSingleByteText(uint32_t length);
    std::u16string ReadUtf16Text(uint32_t length);

    CFile& m_file;
    Mode m_mode;
    // Storing: the first m_used bytes are not yet handed to the file. Loading: m_used
    // bytes were read ahead, of which those from m_readPosition on are not yet consumed.
    std::unique_ptr<uint8_t[]> m_buffer;
    size_t m_used = 0;
    size_t m_readPosition = 0;
    // Loading: the file's length and where its next read starts, kept so that
    // RemainingBytes asks the file nothing.
    uint64_t m_fileLength = 0;
    uint64_t m_filePosition = 0;
    CArchiveContext* m_context = nullptr;
};
