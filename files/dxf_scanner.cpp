// Reading DXF lines through a buffer or from bytes in memory, with the checks every pair passes.
#include "files/dxf_scanner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "platform/file.h"

namespace {

constexpr size_t kBufferBytes = 1 << 16;
constexpr char kBinaryDxfSentinel[] = "AutoCAD Binary DXF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal integer and nothing else (blanks around it allowed; a leading "+" too).
bool ParseInteger(std::string_view text, long long& value) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A finite decimal number in C form, a decimal comma read as a point (some writers use their
// locale's); hexadecimal, "nan" and "inf" are no numbers here. normal gets the form read.
bool ParseReal(std::string_view text, std::string& normal, double& value) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Nearly every value is in C form already: read in place. from_chars takes only digits,
    // points, signs and exponents for a finite number, as the check below does.
    {
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(text.data(), last, value);
        if (error == std::errc() && end == last && std::isfinite(value)) {
            normal.assign(text);
            return true;
        }
    }
    normal.assign(text);
    for (char& c : normal) {
        if (c >= '0' && c <= '9') continue;
        if (c == ',') c = '.';
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    }
    const char* first = normal.data();
    const char* last = first + normal.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range && end == last) {
        // Underflow to zero or a subnormal is a number; overflow to infinity is none.
        value = std::strtod(normal.c_str(), nullptr);
        return std::isfinite(value);
    }
    return error == std::errc() && end == last && std::isfinite(value);
}

}  // namespace

std::string CDxfReadError::Cause() const {
    return m_line == 0 ? std::string(what()) : "line " + std::to_string(m_line) + ": " + what();
}

DxfValueKind ValueKindOf(int code) {
    const auto in = [code](int low, int high) { return code >= low && code <= high; };
    if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059))
        return DxfValueKind::real;
    if (in(60, 99) || in(160, 179) || in(270, 289) || in(370, 389) || in(400, 409) ||
        in(420, 429) || in(440, 459) || in(1060, 1071))
        return DxfValueKind::integer;
    return DxfValueKind::text;
}

bool IsDxfCodeZeroLine(std::string_view line) {
    long long code = -1;
    return ParseInteger(line, code) && code == 0;
}

bool IsNoDxfCodeLine(std::string_view line) {
    long long code = 0;
    return !Trimmed(line).empty() && (!ParseInteger(line, code) || code < 0 || code > 1071);
}

CDxfScanner::CDxfScanner(CFile& file) : m_file(&file), m_buffer(kBufferBytes) {
    m_data = m_buffer.data();
    Fill();
    RefuseOtherKinds();
}

CDxfScanner::CDxfScanner(std::string_view bytes, Part part, uint64_t linesBefore)
    : m_data(bytes.data()), m_end(bytes.size()), m_atEnd(true), m_line(linesBefore) {
    if (part == Part::wholeFile) RefuseOtherKinds();
}

void CDxfScanner::RefuseOtherKinds() {
    const std::string_view head(m_data, m_end);
    if (head.starts_with(kBinaryDxfSentinel))
        throw CDxfReadError(0, "a binary DXF file, which this program cannot read (save it as "
                               "ASCII DXF)");
    // DWG files begin with their version, "AC1015" and the like, and go on in binary.
    if (head.size() >= 6 && head.starts_with("AC") && head[2] >= '0' && head[2] <= '9' &&
        head[5] >= '0' && head[5] <= '9')
        throw CDxfReadError(0, "a DWG drawing, not a DXF file (save it as ASCII DXF)");
    if (head.starts_with("\xEF\xBB\xBF")) m_position = 3;  // a byte-order mark
}

void CDxfScanner::MoveTo(size_t offset, uint64_t linesBefore) {
    m_position = std::min(offset, m_end);
    m_line = linesBefore;
}

bool CDxfScanner::Fill() {
    if (m_atEnd) return false;
    if (m_position > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_position, m_end - m_position);
        m_end -= m_position;
        m_position = 0;
    }
    if (m_end == m_buffer.size()) m_buffer.resize(m_buffer.size() * 2);
    m_data = m_buffer.data();
    const size_t got = m_file->Read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got == 0) m_atEnd = true;
    m_end += got;
    return got > 0;
}

bool CDxfScanner::ReadLine(std::string_view& line) {
    size_t scanned = m_position;
    while (true) {
        // No line is looked at past its limit, however much the buffer holds after it.
        const size_t reach = std::min(m_end - scanned, m_position + kMaxDxfLineBytes + 1 - scanned);
        // An empty file in memory may have no bytes at all to point to.
        const void* found = reach == 0 ? nullptr : std::memchr(m_data + scanned, '\n', reach);
        if (found != nullptr) {
            const size_t newline = static_cast<const char*>(found) - m_data;
            line = std::string_view(m_data + m_position, newline - m_position);
            m_position = newline + 1;
            ++m_line;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return true;
        }
        if (m_end - m_position > kMaxDxfLineBytes) break;
        scanned = m_end - m_position;  // what is kept moves to the front
        if (!Fill()) {
            if (m_position == m_end) return false;
            // The last line without its line feed.
            line = std::string_view(m_data + m_position, m_end - m_position);
            m_position = m_end;
            ++m_line;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return true;
        }
    }
    throw CDxfReadError(m_line + 1, "a line longer than " + std::to_string(kMaxDxfLineBytes) +
                                        " bytes");
}

bool CDxfScanner::Next(CDxfGroup& group) {
    // Blank lines between groups are what some writers leave at the end of a file. The line
    // is a view into the buffer: it is used before the next line is read.
    std::string_view line;
    do {
        m_groupOffset = m_position;
        if (!ReadLine(line)) return false;
    } while (Trimmed(line).empty());
    group.line = m_line;
    long long code = 0;
    if (!ParseInteger(line, code) || code < 0 || code > 1071)
        throw CDxfReadError(m_line, "group code expected");
    group.code = static_cast<int>(code);
    if (!ReadLine(line)) throw CDxfReadError(m_line, "the file ends after a group code");
    switch (ValueKindOf(group.code)) {
        case DxfValueKind::text:
            group.value.assign(line);
            group.number = 0.0;
            break;
        case DxfValueKind::real: {
            if (!ParseReal(line, m_normal, group.number))
                throw CDxfReadError(m_line, "number expected");
            group.value.swap(m_normal);
            break;
        }
        case DxfValueKind::integer: {
            long long value = 0;
            // Some writers give integers with decimals ("1.0"); the whole part is meant.
            if (!ParseInteger(line, value)) {
                double real = 0.0;
                if (!ParseReal(line, m_normal, real) || !(std::fabs(real) < 9.0e18))
                    throw CDxfReadError(m_line, "integer expected");
                value = static_cast<long long>(real);
            }
            group.number = static_cast<double>(value);
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, value);
            group.value.assign(digits, written.ptr);
            break;
        }
    }
    return true;
}
