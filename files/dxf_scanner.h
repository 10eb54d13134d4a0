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

    // The next group; false at the end of the file. A file that ends after a code and before
    // its value is damaged.
    bool Next(CDxfGroup& group);
    uint64_t Line() const { return m_line; }

private:
    // The next line without its line end, a view into the buffer valid until the next read;
    // false at the end of the file.
    bool ReadLine(std::string_view& line);
    bool Fill();

    CFile& m_file;
    std::vector<char> m_buffer;
    size_t m_position = 0;
    size_t m_end = 0;
    bool m_atEnd = false;
    uint64_t m_line = 0;
    std::string m_normal;
};
