// Byte streams under an archive: a file on disk and a file in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

class CFile {
public:
    enum class SeekFrom { begin, current, end };

    virtual ~CFile() = default;
    // Reads up to count bytes and returns how many were read (fewer only at the end).
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Writes every byte or throws CFileException.
    virtual void Write(const void* buffer, size_t count) = 0;
    // Moves the position; a position before the start throws CFileException.
    virtual uint64_t Seek(int64_t offset, SeekFrom from) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual uint64_t GetLength() const = 0;
    virtual void Flush() = 0;
    // Reads up to count bytes at offset without moving the position, into got (fewer only at
    // the end); safe from several threads at once, so that a reader can go through parts of
    // one file in parallel. False for a file without such reads, which then reads nothing.
    virtual bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t& got) const {
        (void)offset, (void)buffer, (void)count, (void)got;
        return false;
    }
};

// A regular file on disk. Opening failures throw CFileException with the path; a folder,
// FIFO, device or socket is refused (access denied) without waiting on it.
class CDiskFile : public CFile {
public:
    enum class Mode { read, write, readWrite };

    // write creates or truncates; read and readWrite need an existing file.
    CDiskFile(const std::filesystem::path& path, Mode mode);
    // Takes over fd, an open descriptor of the regular file at path.
    CDiskFile(int fd, const std::filesystem::path& path);
    ~CDiskFile() override;
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t Seek(int64_t offset, SeekFrom from) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t& got) const override;
    // Flushes to the operating system and to the storage device; once flushed, a file not
    // written since has nothing to flush (an archive's flush and its save's both ask).
    void Flush() override;
    // Closes explicitly so that a failing close is reported; the destructor closes silently.
    void Close();
    const std::filesystem::path& path() const { return m_path; }

private:
    // Closes the descriptor of a failed open and throws for errno.
    [[noreturn]] void FailOpen(const char* operation);

    std::filesystem::path m_path;
    int m_fd = -1;
    // Something the storage device may not hold yet: a write since the last flush, and at
    // first whatever came before this object (a new file, its mode).
    bool m_unsynced = true;
};

// A file held in memory: tests, fuzzing and previews read and write through it.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t Seek(int64_t offset, SeekFrom from) override;
    uint64_t GetPosition() const override { return m_position; }
    uint64_t GetLength() const override { return m_bytes.size(); }
    void Flush() override {}
    bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t& got) const override;
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;
};

// One reader's own position over a file that answers ReadAt: each thread reading a part of
// the file has a view, and no view moves another's position or the file's. Read only; the
// length is the whole file's.
class CFileView : public CFile {
public:
    // file must answer ReadAt and outlive the view.
    CFileView(const CFile& file, uint64_t position) : m_file(file), m_position(position) {}

    size_t Read(void* buffer, size_t count) override;
    // Throws CFileException: a view is read only.
    void Write(const void* buffer, size_t count) override;
    uint64_t Seek(int64_t offset, SeekFrom from) override;
    uint64_t GetPosition() const override { return m_position; }
    uint64_t GetLength() const override { return m_file.GetLength(); }
    void Flush() override {}
    bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t& got) const override {
        return m_file.ReadAt(offset, buffer, count, got);
    }

private:
    const CFile& m_file;
    uint64_t m_position;
};
