// Builds expected drawing-file bytes by hand, field by field, in the file's little-endian
// encoding; tests compare the writer's output with it and feed it to the reader.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CByteWriter {
public:
    CByteWriter& Byte(uint8_t value) {
        m_bytes.push_back(value);
        return *this;
    }
    CByteWriter& Word(uint16_t value) { return Little(value, 2); }
    CByteWriter& Dword(uint32_t value) { return Little(value, 4); }
    CByteWriter& Int(int32_t value) { return Dword(static_cast<uint32_t>(value)); }
    CByteWriter& Double(double value) { return Little(std::bit_cast<uint64_t>(value), 8); }
    CByteWriter& Point(double x, double y) { return Double(x).Double(y); }
    CByteWriter& Ascii(std::string_view text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A value and its bitwise complement.
    CByteWriter& Counted(int32_t value) { return Int(value).Int(~value); }
    // The archive's UTF-16 form for texts shorter than 255 code units: FF, FE FF, the length.
    CByteWriter& String(std::u16string_view text) {
        Byte(0xFF).Word(0xFFFE).Byte(static_cast<uint8_t>(text.size()));
        for (char16_t unit : text) Word(unit);
        return *this;
    }
    CByteWriter& CountedString(std::u16string_view text) {
        return Counted(static_cast<int32_t>(text.size())).String(text);
    }

    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    CByteWriter& Little(uint64_t value, int count) {
        for (int i = 0; i < count; ++i) m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }

    std::vector<uint8_t> m_bytes;
};
