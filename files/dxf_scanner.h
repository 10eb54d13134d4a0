// The lines of an ASCII DXF file as group code and value pairs, read through a buffer so that
// no line of any length is ever held whole: every check that keeps the rest of the reader safe
// (binary files refused, codes that are numbers, numbers that are finite, lines of bounded
// length) is made here, before anything else sees the pair.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CFile;

// A file the reader cannot go on with: the line where it stopped (0 for the file as a whole)
// and what it found there, short and lower case ("group code expected").
class CDxfReadError : public std::runtime_error {
public:
    CDxfReadError(uint64_t line, const std::string& what)
        : std::runtime_error(what), m_line(line) {}
    uint64_t line() const { return m_line; }
    // "line 1234: group code expected", or the cause alone for the file as a whole.
    std::string Cause() const;

private:
    uint64_t m_line;
};

// One group: its code, its value (numbers already checked and in C form: a decimal comma is a
// point), the value as a number for real and integer codes, and the line of its code.
struct CDxfGroup {
    int code = 0;
    std::string value;
    uint64_t line = 0;
    double number = 0.0;
};

// The longest line read; DXF limits strings to a few thousand bytes, so a longer line is damage.
inline constexpr size_t kMaxDxfLineBytes = 65536;

enum class DxfValueKind { text, real, integer };
// What kind of value the DXF reference gives the group code.
DxfValueKind ValueKindOf(int code);

class CDxfScanner {
public:
    // Refuses binary DXF and DWG files at once, from their first bytes.
    explicit CDxfScanner(CFile& file);
    // The lines of bytes held in memory, which outlive the scanner: a whole file (refused as
    // above when binary), or a part of one that begins at a line start with linesBefore lines
    // of the file before it, so that every line keeps its number in the file.
    enum class Part { wholeFile, piece };
    CDxfScanner(std::string_view bytes, Part part, uint64_t linesBefore = 0);

    // The next group; false at the end of the file. A file that ends after a code and before
    // its value is damaged.
    bool Next(CDxfGroup& group);
    uint64_t Line() const { return m_line; }

    // Bytes in memory only: where the line of the last group's code begins, and going on
    // from a line start with the lines before it counted.
    size_t GroupOffset() const { return m_groupOffset; }
    void MoveTo(size_t offset, uint64_t linesBefore);

private:
    // The next line without its line end, a view into the bytes valid until the next read;
    // false at the end of the file.
    bool ReadLine(std::string_view& line);
    bool Fill();
    void RefuseOtherKinds();

    CFile* m_file = nullptr;
    std::vector<char> m_buffer;
    // The buffer's bytes, or those in memory.
    const char* m_data = nullptr;
    size_t m_position = 0;
    size_t m_end = 0;
    bool m_atEnd = false;
    uint64_t m_line = 0;
    size_t m_groupOffset = 0;
    std::string m_normal;
};

// Whether the line (without its line end) is one the scanner reads as the group code 0, and
// whether it is one no group code can be: together, a line "0" followed by such a line is
// the start of a record wherever a file is read from, since lines go code, value, code.
bool IsDxfCodeZeroLine(std::string_view line);
bool IsNoDxfCodeLine(std::string_view line);
