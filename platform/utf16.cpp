// Upper-casing, trimming and conversions of UTF-16 text, independent of any locale.
#include "platform/utf16.h"

#include <array>

namespace {

// A run of lower-case letters whose upper case lies at a fixed distance: every
// step-th code unit from first to last (step 2 for the alternating pairs of the
// Latin, Greek and Cyrillic extensions). The runs are sorted by first.
struct CaseRange {
    char16_t first;
    char16_t last;
    int step;
    int delta;
};

// Letters without a single upper-case code unit (ß, ŉ, ΐ), and µ, ĸ, ı and ſ, whose
// upper cases belong to other letters, are left as they are.
constexpr CaseRange kCaseRanges[] = {
    {0x0061, 0x007A, 1, -0x20},  // a-z
    {0x00E0, 0x00F6, 1, -0x20},  // à-ö
    {0x00F8, 0x00FE, 1, -0x20},  // ø-þ
    {0x00FF, 0x00FF, 1, 0x79},   // ÿ -> Ÿ U+0178
    {0x0101, 0x012F, 2, -1},     // Ā ā ... Į į
    {0x0133, 0x0137, 2, -1},     // Ĳ ĳ ... Ķ ķ
    {0x013A, 0x0148, 2, -1},     // Ĺ ĺ ... Ň ň
    {0x014B, 0x0177, 2, -1},     // Ŋ ŋ ... Ŷ ŷ
    {0x017A, 0x017E, 2, -1},     // Ź ź ... Ž ž
    {0x03AC, 0x03AC, 1, -0x26},  // ά -> Ά
    {0x03AD, 0x03AF, 1, -0x25},  // έ ή ί
    {0x03B1, 0x03C1, 1, -0x20},  // α-ρ
    {0x03C2, 0x03C2, 1, -0x1F},  // final ς -> Σ
    {0x03C3, 0x03CB, 1, -0x20},  // σ-ϋ
    {0x03CC, 0x03CC, 1, -0x40},  // ό -> Ό
    {0x03CD, 0x03CE, 1, -0x3F},  // ύ ώ
    {0x03D9, 0x03EF, 2, -1},     // Ϙ ϙ ... Ϯ ϯ
    {0x0430, 0x044F, 1, -0x20},  // а-я
    {0x0450, 0x045F, 1, -0x50},  // ѐ-џ
    {0x0461, 0x0481, 2, -1},     // Ѡ ѡ ... Ҁ ҁ
    {0x048B, 0x04BF, 2, -1},     // Ҋ ҋ ... Ҿ ҿ
    {0x04C2, 0x04CE, 2, -1},     // Ӂ ӂ ... Ӎ ӎ
    {0x04CF, 0x04CF, 1, -0x0F},  // ӏ -> Ӏ
    {0x04D1, 0x04FF, 2, -1},     // Ӑ ӑ ... Ӿ ӿ
};

// Windows-1252 bytes 0x80-0x9F; the five bytes the code page leaves undefined map
// to the code point of the same value.
constexpr std::array<char16_t, 32> kCp1252High{{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
}};

constexpr char16_t kReplacement = 0xFFFD;

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

char16_t ToUpper(char16_t c) {
    if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
    for (const CaseRange& range : kCaseRanges) {
        if (c < range.first) break;
        if (c <= range.last && (c - range.first) % range.step == 0) {
            return static_cast<char16_t>(c + range.delta);
        }
    }
    return c;
}

std::u16string ToUpper(std::u16string_view text) {
    std::u16string upper(text);
    for (char16_t& c : upper) c = ToUpper(c);
    return upper;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToUpper(a[i]) != ToUpper(b[i])) return false;
    }
    return true;
}

std::u16string TrimLeft(std::u16string_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return std::u16string(text.substr(start));
}

std::u16string TrimRight(std::u16string_view text) {
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return std::u16string(text.substr(0, end));
}

std::u16string Trim(std::u16string_view text) {
    return TrimLeft(TrimRight(text));
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

// Each maximal ill-formed subsequence becomes one U+FFFD, the usual practice of
// UTF-8 decoders, so a stray byte never swallows the valid text after it.
std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            continue;
        }
        int trailing;
        char32_t c;
        uint8_t low = 0x80;  // the valid range of the first trailing byte
        uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            c = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            c = lead & 0x07;
            if (lead == 0xF0) low = 0x90;   // no overlong forms
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            out += kReplacement;
            continue;
        }
        bool complete = true;
        for (int k = 0; k < trailing; ++k) {
            const auto next = i < text.size() ? static_cast<uint8_t>(text[i]) : uint8_t{0};
            if (i >= text.size() || next < low || next > high) {
                complete = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
            ++i;
            low = 0x80;
            high = 0xBF;
        }
        if (complete) {
            AppendUtf16(out, c);
        } else {
            out += kReplacement;
        }
    }
    return out;
}

std::u16string FromCodePage1252(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<uint8_t>(byte);
        out += value >= 0x80 && value <= 0x9F ? kCp1252High[value - 0x80]
                                              : static_cast<char16_t>(value);
    }
    return out;
}
