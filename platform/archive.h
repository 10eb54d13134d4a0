// The binary archive of drawing files: little-endian primitives and the archive
// string form over a CFile. Every short read raises CArchiveException(endOfFile),
// so readers never see partial values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    void WriteByte(uint8_t value);
    void WriteWord(uint16_t value);
    void WriteShort(int16_t value) { WriteWord(static_cast<uint16_t>(value)); }
    void WriteDword(uint32_t value);
    void WriteInt(int32_t value) { WriteDword(static_cast<uint32_t>(value)); }
    void WriteDouble(double value);
    void WriteBytes(const void* data, size_t count);
    // Always the UTF-16 form: FF, FE FF, the length, then UTF-16LE code units.
    void WriteString(const std::u16string& text);
    // Hands buffered bytes to the file and flushes it; nothing for a loading archive.
    void Flush();

    uint8_t ReadByte();
    uint16_t ReadWord();
    int16_t ReadShort() { return static_cast<int16_t>(ReadWord()); }
    uint32_t ReadDword();
    int32_t ReadInt() { return static_cast<int32_t>(ReadDword()); }
    double ReadDouble();
    void ReadBytes(void* data, size_t count);
    // Accepts the UTF-16 form and the single-byte (code page 1252) forms.
    std::u16string ReadString();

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
    void HandOverBuffer();
    void RefillBuffer();
    void ReadExactly(void* data, size_t count);
    uint32_t ReadUtf16Length();
    std::u16string ReadSingleByteText(uint32_t length);
    std::u16string ReadUtf16Text(uint32_t length);

    CFile& m_file;
    Mode m_mode;
    // Storing: bytes not yet handed to the file. Loading: bytes read ahead, of which
    // those from m_readPosition on are not yet consumed.
    std::vector<uint8_t> m_buffer;
    size_t m_readPosition = 0;
    CArchiveContext* m_context = nullptr;
};
