// printf-style and positional formatting of UTF-16 text.
#include <locale.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/utf16.h"

namespace {

// One parsed conversion: %[flags][width][.precision][length]conversion.
struct ConversionSpec {
    // Flags and digits stay text because the number conversions paste them unchanged into a printf
    // format; only AppendText reads the digits as numbers.
    std::string flags;
    std::string width;
    std::string precision;  // without the dot; hasPrecision tells whether it was given
    bool hasPrecision = false;
    std::string length;  // "", "h", "hh", "l" or "ll"
    char conversion = 0;
    size_t end = 0;  // index just after the conversion letter
};

bool IsIntegerConversion(char c) {
    return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X';
}
bool IsFloatConversion(char c) {
    return c == 'e' || c == 'f' || c == 'g';
}

// Parses the conversion starting at format[start] == '%'; false when it is not one
// of the supported forms.
bool ParseSpec(std::u16string_view format, size_t start, ConversionSpec& spec) {
    size_t i = start + 1;
    // Reading past the end yields a null, which matches no flag, digit or letter, so a format that
    // breaks off after "%5" ends the scans and is rejected below.
    auto at = [&](size_t k) { return k < format.size() ? format[k] : u'\0'; };
    // Zeros are taken as flags before the width is read: "%05d" gives flags "0" and width "5".
    while (at(i) == u'-' || at(i) == u'+' || at(i) == u' ' || at(i) == u'#' || at(i) == u'0') {
        spec.flags += static_cast<char>(format[i++]);
    }
    while (at(i) >= u'0' && at(i) <= u'9') spec.width += static_cast<char>(format[i++]);
    // A dot without digits still counts as a precision: printf and AppendText both take it as 0.
    if (at(i) == u'.') {
        spec.hasPrecision = true;
        ++i;
        while (at(i) >= u'0' && at(i) <= u'9') spec.precision += static_cast<char>(format[i++]);
    }
    if (at(i) == u'h' || at(i) == u'l') {
        spec.length += static_cast<char>(format[i++]);
        // Only a doubled letter is taken; in "%hld" the l is left to be read as the conversion,
        // which fails.
        if (at(i) == format[i - 1]) spec.length += static_cast<char>(format[i++]);
    }
    const char16_t conversion = at(i);
    // Tested before the narrowing, which could otherwise turn a foreign letter into a valid
    // conversion: U+0164 would become 0x64, the letter d.
    if (conversion >= 0x80) return false;
    spec.conversion = static_cast<char>(conversion);
    if (!IsIntegerConversion(spec.conversion) && !IsFloatConversion(spec.conversion) &&
        spec.conversion != 'c' && spec.conversion != 's') {
        return false;
    }
    spec.end = i + 1;
    return true;
}

// Numbers are written with a decimal point whatever locale the front end has set.
class CClassicNumericLocale {
public:
    // uselocale changes the calling thread only and returns the locale it replaces, so other
    // threads keep theirs and the destructor can restore this one.
    CClassicNumericLocale() : m_previous(uselocale(ClassicLocale())) {}
    ~CClassicNumericLocale() { uselocale(m_previous); }
    CClassicNumericLocale(const CClassicNumericLocale&) = delete;
    CClassicNumericLocale& operator=(const CClassicNumericLocale&) = delete;

private:
    static locale_t ClassicLocale() {
        static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
        return classic;
    }
    locale_t m_previous;
};

// The type of value must match the length letters in format: AppendInteger passes 64-bit integers
// with "ll", AppendFloat a double with none. Nothing is appended when it returns false.
template <typename Value>
bool AppendPrintf(std::u16string& out, const std::string& format, Value value) {
    const CClassicNumericLocale classic;
    // The first call only measures: "%5lld" with 42 gives 5. The locale scope covers both calls so
    // that they produce the same length.
    const int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size < 0) return false;
    // One char more than the text, for the terminator snprintf writes; the resize below drops it
    // again.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), value);
    text.resize(static_cast<size_t>(size));
    out += FromUtf8(text);
    return true;
}

// Integers of the format have the sizes of the original platform: int and long are
// 32 bits, h 16, hh 8, ll 64.
bool AppendInteger(std::u16string& out, const ConversionSpec& spec, long long value) {
    std::string format = "%" + spec.flags + spec.width;
    if (spec.hasPrecision) format += "." + spec.precision;
    // The length is always "ll", because the value is cut to the size asked for before printing
    // instead of relying on this platform's int and long.
    format += "ll";
    format += spec.conversion;
    const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    if (spec.length == "ll") {
        return isSigned ? AppendPrintf(out, format, value)
                        : AppendPrintf(out, format, static_cast<unsigned long long>(value));
    }
    if (isSigned) {
        // The cut wraps and keeps the sign of the narrow type: "%hd" with 70000 prints 4464.
        const long long narrowed = spec.length == "hh"  ? static_cast<int8_t>(value)
                                   : spec.length == "h" ? static_cast<int16_t>(value)
                                                        : static_cast<int32_t>(value);
        return AppendPrintf(out, format, narrowed);
    }
    // Going through the unsigned narrow type clears the upper bits, so "%x" with -1 prints
    // ffffffff and not sixteen digits.
    const unsigned long long narrowed = spec.length == "hh"  ? static_cast<uint8_t>(value)
                                        : spec.length == "h" ? static_cast<uint16_t>(value)
                                                             : static_cast<uint32_t>(value);
    return AppendPrintf(out, format, narrowed);
}

// The length letter is dropped since the argument is a double either way: "%.2lf" is printed with
// "%.2f".
bool AppendFloat(std::u16string& out, const ConversionSpec& spec, double value) {
    std::string format = "%" + spec.flags + spec.width;
    if (spec.hasPrecision) format += "." + spec.precision;
    format += spec.conversion;
    return AppendPrintf(out, format, value);
}

// %s and %c count width and precision in UTF-16 code units, as the original
// platform counts characters; a UTF-8 printf would count bytes.
bool AppendText(std::u16string& out, const ConversionSpec& spec, std::u16string_view text) {
    // Empty digits succeed and leave value at its preset. ParseSpec lets only digits through, so a
    // failure means a number too large for size_t, and the conversion is then left as written.
    auto number = [](const std::string& digits, size_t& value) {
        if (digits.empty()) return true;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc{} && end == digits.data() + digits.size();
    };
    size_t width = 0;
    size_t precision = text.size();
    if (!number(spec.width, width)) return false;
    // A precision given with %c is ignored; with %s it can only shorten the text.
    if (spec.hasPrecision && spec.conversion == 's') {
        size_t limit = 0;
        if (!number(spec.precision, limit)) return false;
        precision = std::min(precision, limit);
    }
    const std::u16string_view shown = text.substr(0, precision);
    // The comparison keeps the unsigned subtraction from wrapping. "%-5.2s" with "abcd" shows "ab"
    // followed by 3 spaces.
    const size_t padding = width > shown.size() ? width - shown.size() : 0;
    const bool leftAligned = spec.flags.find('-') != std::string::npos;
    if (!leftAligned) out.append(padding, u' ');
    out += shown;
    if (leftAligned) out.append(padding, u' ');
    return true;
}

// The argument must hold exactly the kind the conversion needs, with no change between integer and
// floating point: %f with an integer returns false.
bool AppendConversion(std::u16string& out, const ConversionSpec& spec, const FormatArg& arg) {
    if (IsIntegerConversion(spec.conversion)) {
        const auto* value = std::get_if<long long>(&arg);
        return value && AppendInteger(out, spec, *value);
    }
    if (IsFloatConversion(spec.conversion)) {
        const auto* value = std::get_if<double>(&arg);
        return value && AppendFloat(out, spec, *value);
    }
    if (spec.conversion == 'c') {
        const auto* value = std::get_if<long long>(&arg);
        if (!value) return false;
        // %c takes its code unit as an integer, of which the low 16 bits count.
        const char16_t unit = static_cast<char16_t>(*value);
        return AppendText(out, spec, std::u16string_view(&unit, 1));
    }
    const auto* text = std::get_if<std::u16string>(&arg);
    return text && AppendText(out, spec, *text);
}

}  // namespace

// Each conversion takes the next argument, also when it cannot use it, so the
// conversions after a mismatch still meet their own arguments.
std::u16string FormatString(std::u16string_view format, std::initializer_list<FormatArg> args) {
    std::u16string out;
    auto next = args.begin();
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] != u'%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            i += 2;
            continue;
        }
        // A fresh spec for each conversion, because ParseSpec appends to its fields and may leave
        // them half filled when it fails.
        ConversionSpec spec;
        if (!ParseSpec(format, i, spec)) {
            // Only the percent sign is copied and no argument is used up; the rest follows as
            // plain text, so "%q %d" with 7 gives "%q 7".
            out += format[i++];
            continue;
        }
        // A failed AppendConversion has added nothing to out, so the conversion's own text can
        // simply be written in its place.
        const bool written = next != args.end() && AppendConversion(out, spec, *next);
        if (next != args.end()) ++next;
        if (!written) out += format.substr(i, spec.end - i);
        i = spec.end;
    }
    return out;
}

std::u16string FormatPositional(std::u16string_view format,
                                std::initializer_list<std::u16string> args) {
    std::u16string out;
    size_t i = 0;
    while (i < format.size()) {
        // Only one digit is read, so "%12" is the first argument followed by "2". With two
        // arguments "%3" is copied as it stands, as are "%0" and "%%".
        const bool positional = format[i] == u'%' && i + 1 < format.size() &&
                                format[i + 1] >= u'1' && format[i + 1] <= u'9' &&
                                static_cast<size_t>(format[i + 1] - u'1') < args.size();
        if (positional) {
            // Inserted text is not scanned again, so a "%2" inside an argument stays as it is; the
            // same argument may be inserted more than once.
            out += *(args.begin() + (format[i + 1] - u'1'));
            i += 2;
        } else {
            out += format[i++];
        }
    }
    return out;
}
