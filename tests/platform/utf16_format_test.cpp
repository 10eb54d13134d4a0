// printf-style and positional formatting of UTF-16 text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf16.h"

namespace {

// Rows of format, arguments and expected text drive the printf-style tests: ExpectFormats passes
// each row to Format, which calls FormatString with that row's arguments, and compares the
// results. The literal in a row sets the argument's kind, such as 42LL, 12.5 or a UTF-16 string,
// and the conversion must match it. FormatPositional takes only strings, so its test has its own
// table and switch.
struct FormatCase {
    std::u16string format;
    std::vector<FormatArg> args;
    std::u16string expected;
};

// FormatString takes an initializer list; the table holds vectors of up to three.
std::u16string Format(const FormatCase& c) {
    // An initializer list's length is fixed where it is written, so each argument count needs its
    // own call, and a longer row needs a new case.
    switch (c.args.size()) {
        case 0:
            return FormatString(c.format, {});
        case 1:
            return FormatString(c.format, {c.args[0]});
        case 2:
            return FormatString(c.format, {c.args[0], c.args[1]});
        case 3:
            return FormatString(c.format, {c.args[0], c.args[1], c.args[2]});
    }
    ADD_FAILURE() << "too many arguments in the table";
    return {};
}

void ExpectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) EXPECT_EQ(Format(c), c.expected) << ToUtf8(c.format);
}

// Width is a minimum: 12.50 is padded to six characters, while 1234.50 keeps its seven. %g keeps
// six significant digits and turns to an exponent below 0.0001 or from 1000000 up.
TEST(FormatString, FloatingPointConversions) {
    ExpectFormats({
        {u"%6.2lf, %6.2lf", {12.5, -3.25}, u" 12.50,  -3.25"},
        {u"%6.2lf", {1234.5}, u"1234.50"},
        {u"%6.2lf", {0.004}, u"  0.00"},
        {u"End? <%g,%g to close>", {10.0, 20.5}, u"End? <10,20.5 to close>"},
        {u"%g", {0.0001}, u"0.0001"},
        {u"%g", {0.00001}, u"1e-05"},
        {u"%g", {100000.0}, u"100000"},
        {u"%g", {1000000.0}, u"1e+06"},
        {u"%g", {123456789.0}, u"1.23457e+08"},
        {u"%g", {-0.5}, u"-0.5"},
        {u"%.3f|%-8.1e|%+g", {2.0, 1500.0, 3.0}, u"2.000|1.5e+03 |+3"},
    });
}

// Arguments arrive as 64-bit values and the conversion narrows them: %d, %u, %x and %ld to 32
// bits, %hd to 16, while %lld keeps all 64. So 4294967301 under %ld leaves its low 32 bits, 5.
TEST(FormatString, IntegerConversionsHaveTheOriginalSizes) {
    ExpectFormats({
        {u"%d", {42LL}, u"42"},
        {u"%i", {-7LL}, u"-7"},
        {u"%5d|%-5d|%05d", {3LL, 4LL, -42LL}, u"    3|4    |-0042"},
        {u"%x %X", {255LL, -1LL}, u"ff FFFFFFFF"},
        {u"%u", {-1LL}, u"4294967295"},
        {u"%ld", {4294967296LL + 5}, u"5"},  // long is 32 bits
        {u"%hd", {70000LL}, u"4464"},        // 70000 - 65536
        {u"%lld", {1099511627776LL}, u"1099511627776"},
        {u"%c%c", {65LL, 0x20ACLL}, u"A\u20AC"},
    });
}

// U+00E9 is two bytes in UTF-8 but one UTF-16 unit, so %3s puts two spaces before it.
TEST(FormatString, TextConversionsCountCodeUnits) {
    ExpectFormats({
        {u"%s%d", {std::u16string(u"Layer"), 3LL}, u"Layer3"},
        {u"%5s|%-5s|%.2s",
         {std::u16string(u"abc"), std::u16string(u"abc"), std::u16string(u"abc")},
         u"  abc|abc  |ab"},
        {u"%3s", {std::u16string(u"\u00E9")}, u"  \u00E9"},
        {u"%s", {std::u16string(u"\U0001F600")}, u"\U0001F600"},
    });
}

// An unknown conversion such as %q uses up no argument, so the %d after it still gets the 1. In
// the last row the integer 2 is not converted for %6.2lf, which stays as written.
TEST(FormatString, PercentSignsAndUnusableConversionsStayAsWritten) {
    ExpectFormats({
        {u"100%%", {}, u"100%"},
        {u"50%", {}, u"50%"},
        {u"%q %d", {1LL}, u"%q 1"},
        // Missing arguments.
        {u"%g", {}, u"%g"},
        {u"%d and %d", {5LL}, u"5 and %d"},
        // An argument of the wrong kind is used up, so the next conversion meets its own.
        {u"%d %s", {std::u16string(u"x"), std::u16string(u"y")}, u"%d y"},
        {u"%s|%6.2lf", {1.5, 2LL}, u"%s|%6.2lf"},
    });
}

// Arguments may repeat and come in any order. In %10 the position is 1 and the 0 is plain text,
// giving a0.
TEST(FormatPositional, InsertsArgumentsByNumber) {
    struct Case {
        std::u16string format;
        std::vector<std::u16string> args;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"%1 has a bad format.", {u"a.NorvoDWG"}, u"a.NorvoDWG has a bad format."},
        {u"%2-%1-%2", {u"x", u"y"}, u"y-x-y"},
        {u"%9", {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"}, u"9"},
        // Only one digit is a position; numbers without an argument stay.
        {u"%10", {u"a"}, u"a0"},
        {u"%3 %0 %a 100%", {u"a", u"b"}, u"%3 %0 %a 100%"},
        // An inserted argument is not scanned again.
        {u"%1", {u"%1%2"}, u"%1%2"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        // The table has rows of one, two and nine arguments; a row of another length needs its own
        // case here.
        switch (c.args.size()) {
            case 1:
                out = FormatPositional(c.format, {c.args[0]});
                break;
            case 2:
                out = FormatPositional(c.format, {c.args[0], c.args[1]});
                break;
            case 9:
                out = FormatPositional(
                    c.format, {c.args[0], c.args[1], c.args[2], c.args[3], c.args[4], c.args[5],
                               c.args[6], c.args[7], c.args[8]});
                break;
            default:
                ADD_FAILURE() << "no call for " << c.args.size() << " arguments";
        }
        EXPECT_EQ(out, c.expected) << ToUtf8(c.format);
    }
}

}  // namespace
