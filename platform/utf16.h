// Text helpers for the drawing's UTF-16 strings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// Upper case of one code unit; covers Latin-1, Latin Extended-A, Greek and Cyrillic.
char16_t ToUpper(char16_t c);
std::u16string ToUpper(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);

// Blanks are space, tab, carriage return, line feed, vertical tab and form feed.
std::u16string TrimLeft(std::u16string_view text);
std::u16string TrimRight(std::u16string_view text);
std::u16string Trim(std::u16string_view text);

// Invalid sequences become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// The single-byte system code page (Windows-1252) of older files.
std::u16string FromCodePage1252(std::string_view bytes);

// One argument of FormatString: an integer, a floating point value or a text.
using FormatArg = std::variant<long long, double, std::u16string>;

// printf-style formatting with the conversions of the string table: %d %i %u %x %X
// %c %s %e %f %g (with flags, width, precision and the l/h length letters) and %%.
// A conversion whose argument is missing or of the wrong kind is written as it stands.
std::u16string FormatString(std::u16string_view format, std::initializer_list<FormatArg> args);
// Positional insertion of the platform's messages: %1 to %9 take the arguments in order.
std::u16string FormatPositional(std::u16string_view format,
                                std::initializer_list<std::u16string> args);
