// Code pages through the C library's iconv, which every Linux system carries, and the escapes
// and codes of DXF texts.
#include "files/dxf_text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace {

// A code page's name as iconv knows it, from its DXF name; empty when there is none.
std::string IconvName(std::string_view dxfName) {
    std::string name;
    // Only ASCII letters change case, whatever the locale, so "ansi_1251" and "ANSI_1251" both end
    // as "CP1251".
    for (char c : dxfName) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    const auto number = [&name](size_t from) { return name.substr(from); };
    // The part after the prefix goes on unchecked. A number iconv does not know fails later in
    // Convert, and SetCodePage then returns false.
    if (name.starts_with("ANSI_")) return "CP" + number(5);
    if (name.starts_with("DOS")) return "CP" + number(3);
    if (name.starts_with("ISO8859-")) return "ISO-8859-" + number(8);
    if (name == "MACINTOSH") return "MACINTOSH";
    if (name == "BIG5") return "BIG5";
    if (name == "GB2312") return "GB2312";
    if (name == "KSC5601") return "CP949";
    if (name == "JOHAB") return "JOHAB";
    return {};
}

// bytes in charset as UTF-16; a byte that the code page does not hold is taken as its own
// code, so nothing of the value is lost. False when iconv does not know the charset.
bool Convert(const std::string& charset, std::string_view bytes, std::u16string& out) {
    // Naming the byte order keeps iconv from putting a byte order mark in front, and fits the
    // low-byte-first assembly below.
    iconv_t cd = iconv_open("UTF-16LE", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // iconv wants a pointer to writable input and moves it along, hence the copy.
    std::string input(bytes);
    char* in = input.data();
    size_t inLeft = input.size();
    std::array<char, 1024> buffer;
    while (inLeft > 0) {
        char* outPointer = buffer.data();
        size_t outLeft = buffer.size();
        const size_t result = iconv(cd, &in, &inLeft, &outPointer, &outLeft);
        const size_t made = buffer.size() - outLeft;
        // What was made is taken before the error is looked at, since iconv may have converted a
        // good part before it stopped. The buffer holds 512 code units; when it is full (E2BIG)
        // the next round goes on from where in now points.
        for (size_t i = 0; i + 1 < made; i += 2)
            out += static_cast<char16_t>(static_cast<uint8_t>(buffer[i]) |
                                         (static_cast<uint8_t>(buffer[i + 1]) << 8));
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or incomplete sequence: its first byte stands for itself.
            out += static_cast<char16_t>(static_cast<uint8_t>(*in));
            // Only one byte is stepped over, so a good character right behind a bad byte is still
            // read. It also makes the loop end, since iconv itself does not move past the bad
            // sequence.
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The four hexadecimal digits at text[at], or -1.
int Hex4(std::string_view text, size_t at) {
    // Digits cut off by the end of the value count as no escape. A result of -1 cannot be mistaken
    // for a code, as four digits give 0 to 65535: "00D8" gives 216.
    if (at + 4 > text.size()) return -1;
    int value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int digit = HexDigit(text[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The code pages of \M+N escapes, by N.
const char* MultiByteCharset(char n) {
    switch (n) {
        case '1': return "CP932";
        case '2': return "CP950";
        case '3': return "CP949";
        case '4': return "JOHAB";
        case '5': return "CP936";
        default: return nullptr;
    }
}

}  // namespace

// The code page in force. FromCodePage reads table only while singleByte is set, and charset only
// while it is not.
struct CDxfTextDecoder::CTables {
    std::string charset = "CP1252";
    bool singleByte = true;
    std::array<char16_t, 256> table{};
};

// Fills the table for the default page, so that a decoder works without any call of SetCodePage. A
// byte for which the conversion gives nothing stands for its own code.
CDxfTextDecoder::CDxfTextDecoder() : m_tables(std::make_unique<CTables>()) {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const std::u16string one = FromCodePage1252(std::string_view(&byte, 1));
        m_tables->table[b] = one.empty() ? static_cast<char16_t>(b) : one[0];
    }
}

// Defined here because the unique_ptr can delete CTables only where the struct is complete.
CDxfTextDecoder::~CDxfTextDecoder() = default;

bool CDxfTextDecoder::SetCodePage(std::string_view dxfName) {
    const std::string charset = IconvName(dxfName);
    if (charset.empty()) return false;
    // A single-byte page is a table made once; the others convert value by value.
    std::array<char16_t, 256> table{};
    bool singleByte = true;
    for (int b = 0; b < 256 && singleByte; ++b) {
        const char byte = static_cast<char>(b);
        std::u16string one;
        // Nothing in m_tables has changed up to here, so a refused name leaves the page set before
        // in force.
        if (!Convert(charset, std::string_view(&byte, 1), one)) return false;
        if (one.size() != 1) singleByte = false;
        else table[b] = one[0];
    }
    // Lead bytes of a multi-byte page fail alone and come back as themselves: test a pair.
    std::u16string pair;
    Convert(charset, "\x82\xA0", pair);
    if (pair.size() == 1) singleByte = false;
    m_tables->charset = charset;
    m_tables->singleByte = singleByte;
    if (singleByte) m_tables->table = table;
    return true;
}

// Copies the tables' contents, not the pointer, so each decoder keeps its own. The count of
// invalid values stays behind; CountInvalidUtf8 adds it up separately.
void CDxfTextDecoder::TakeSettingsOf(const CDxfTextDecoder& other) {
    *m_tables = *other.m_tables;
    m_utf8 = other.m_utf8;
}

std::u16string CDxfTextDecoder::FromCodePage(std::string_view bytes) const {
    std::u16string out;
    if (m_tables->singleByte) {
        out.reserve(bytes.size());
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be a negative
        // index.
        for (char c : bytes) out += m_tables->table[static_cast<uint8_t>(c)];
    } else {
        Convert(m_tables->charset, bytes, out);
    }
    return out;
}

std::u16string CDxfTextDecoder::Decode(std::string_view bytes) {
    // Most values are plain ASCII: nothing to convert.
    bool plain = true;
    // A backslash ends the short way too, as it may begin an escape.
    for (char c : bytes) plain = plain && static_cast<uint8_t>(c) < 0x80 && c != '\\';
    if (plain) return std::u16string(bytes.begin(), bytes.end());

    // The value is judged as a whole: one bad byte sends all its runs through the code page, and
    // it is counted once however many bad bytes it has.
    const bool utf8 = m_utf8 && IsValidUtf8(bytes);
    if (m_utf8 && !utf8) ++m_invalidUtf8;
    std::u16string out;
    // Start of the bytes not yet converted. They are converted in one run up to the next escape,
    // so that a character of several bytes is not split.
    size_t runStart = 0;
    const auto flush = [&](size_t end) {
        const std::string_view run = bytes.substr(runStart, end - runStart);
        out += utf8 ? FromUtf8(run) : FromCodePage(run);
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\\' || i + 2 >= bytes.size() || bytes[i + 2] != '+') continue;
        const char kind = bytes[i + 1];
        if (kind == 'U' || kind == 'u') {
            const int code = Hex4(bytes, i + 3);
            // runStart has not moved, so a malformed escape stays in the text as it is written.
            if (code < 0) continue;
            flush(i);
            // One escape gives one UTF-16 unit; a character above U+FFFF comes out right from two
            // escapes holding its surrogates.
            out += static_cast<char16_t>(code);
            // \U+00D8 is seven bytes: six here and one from the loop.
            i += 6;
            runStart = i + 1;
        } else if ((kind == 'M' || kind == 'm') && i + 3 < bytes.size()) {
            const char* charset = MultiByteCharset(bytes[i + 3]);
            const int code = Hex4(bytes, i + 4);
            if (charset == nullptr || code < 0) continue;
            flush(i);
            // In \M+182A0 the 1 selects CP932 and the code 0x82A0 splits into the bytes 0x82 and
            // 0xA0, which convert to U+3042. The whole escape is eight bytes.
            const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
            if (!Convert(charset, std::string_view(pair, 2), out)) out += u'?';
            i += 7;
            runStart = i + 1;
        }
    }
    flush(bytes.size());
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[i++]);
        if (lead < 0x80) continue;
        int trailing;
        // The range of the first trailing byte, narrowed below for some leads: E0 and F0 would
        // otherwise allow overlong forms, ED surrogates, and F4 codes above U+10FFFF. So ED A0 80
        // is refused, since A0 is above 9F.
        uint8_t low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        for (int k = 0; k < trailing; ++k, ++i) {
            if (i >= bytes.size()) return false;
            const auto b = static_cast<uint8_t>(bytes[i]);
            if (b < low || b > high) return false;
            // The narrowed range holds for the first trailing byte only.
            low = 0x80;
            high = 0xBF;
        }
    }
    return true;
}

std::u16string ExpandPercentCodes(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Without a character behind it, a "%%" at the end of the text stays as it is.
        if (text[i] != u'%' || i + 2 >= text.size() || text[i + 1] != u'%') {
            out += text[i];
            continue;
        }
        const char16_t code = text[i + 2];
        switch (code) {
            case u'c': case u'C': out += u'\u00D8'; break;  // the diameter sign as fonts have it
            case u'd': case u'D': out += u'\u00B0'; break;  // degree
            case u'p': case u'P': out += u'\u00B1'; break;  // plus-minus
            case u'%': out += u'%'; break;
            case u'u': case u'U': case u'o': case u'O': case u'k': case u'K': break;
            default:
                if (code >= u'0' && code <= u'9') {
                    // At most three digits are taken: "%%1234" gives character 123 and then "4". i
                    // moves by digits - 1 here, by 2 below and by 1 in the loop, which is five
                    // characters in all.
                    int value = 0;
                    size_t digits = 0;
                    while (digits < 3 && i + 2 + digits < text.size() &&
                           text[i + 2 + digits] >= u'0' && text[i + 2 + digits] <= u'9')
                        value = value * 10 + (text[i + 2 + digits++] - u'0');
                    out += static_cast<char16_t>(value);
                    i += digits - 1;
                } else {
                    // An unknown code is kept in full, percent signs included.
                    out += u"%%";
                    out += code;
                }
        }
        i += 2;
    }
    return out;
}

std::u16string PlainMText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    // Stops on the end character itself, which the loop's ++i then passes. If it never comes, the
    // rest of the text is dropped.
    const auto skipPast = [&text](size_t& i, char16_t end) {
        while (i < text.size() && text[i] != end) ++i;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Escaped braces do not get here, because the backslash before them takes the next
        // character along.
        if (c == u'{' || c == u'}') continue;
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char16_t code = text[++i];
        switch (code) {
            case u'P': case u'N': out += u'\n'; break;
            case u'~': out += u' '; break;
            case u'\\': case u'{': case u'}': out += code; break;
            case u'S': {
                // A stack: a fraction with / or # between its parts, or with ^ one part over
                // the other without a line (tolerances, indices), which reads as the parts
                // side by side; an empty part (an index alone) leaves no gap.
                const size_t end = std::min(text.find(u';', i + 1), text.size());
                const std::u16string_view stack = text.substr(i + 1, end - i - 1);
                i = end;
                const size_t split = stack.find_first_of(u"/#^");
                // The first separator decides: "\S1#2;" gives "1/2", while "\S+0.1^-0.2;" gives
                // "+0.1 -0.2".
                if (split == std::u16string_view::npos || stack[split] != u'^') {
                    for (const char16_t part : stack) out += part == u'#' ? u'/' : part;
                    break;
                }
                const auto trimmed = [](std::u16string_view part) {
                    while (!part.empty() && part.front() == u' ') part.remove_prefix(1);
                    while (!part.empty() && part.back() == u' ') part.remove_suffix(1);
                    return part;
                };
                const std::u16string_view upper = trimmed(stack.substr(0, split));
                const std::u16string_view lower = trimmed(stack.substr(split + 1));
                out += upper;
                if (!upper.empty() && !lower.empty()) out += u' ';
                out += lower;
                break;
            }
            // Switches without an argument: only the letter goes, and the text behind it stays.
            case u'L': case u'l': case u'O': case u'o': case u'K': case u'k': case u'X': break;
            case u'f': case u'F': case u'H': case u'h': case u'W': case u'w': case u'Q':
            case u'q': case u'T': case u't': case u'A': case u'a': case u'C': case u'c':
            case u'p':
                skipPast(i, u';');
                break;
            default:
                // An unknown code loses its backslash and keeps its character.
                out += code;
        }
    }
    return out;
}
