// UTF-16 text helpers: upper case, comparison, trimming and the conversions.
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tables pair each input with its exact expected output, for the case, trimming and UTF-8 helpers
// alike. Well-formed text must survive the trip to UTF-8 and back, while malformed input in either
// direction gives replacement characters in place of the bad units and keeps the good text around
// them. Code page 1252 is tested in one direction, from bytes to UTF-16.
TEST(Utf16, UpperCase) {
    struct Case {
        std::u16string text, upper;
    };
    // The distance to the upper case varies: U+0430 drops by 32, U+0450 by 80, and U+00FF rises to
    // U+0178. Both sigmas, U+03C2 and U+03C3, map to U+03A3, and the division sign U+00F7 stays
    // although it sits among letters.
    const Case cases[] = {
        {u"layer 0-a_z{}", u"LAYER 0-A_Z{}"},
        {u"\u00E0\u00F6\u00F7\u00F8\u00FE\u00FF", u"\u00C0\u00D6\u00F7\u00D8\u00DE\u0178"},
        // Letters whose upper case is not one code unit, or belongs to another letter, stay.
        {u"\u00DF\u00B5\u0131\u0138\u0149\u017F", u"\u00DF\u00B5\u0131\u0138\u0149\u017F"},
        // Latin Extended-A pairs: lower case at the odd or the even unit of each block.
        {u"\u0101\u0100\u0133\u013A\u0142\u014B\u0177\u017A\u017E",
         u"\u0100\u0100\u0132\u0139\u0141\u014A\u0176\u0179\u017D"},
        {u"\u03AC\u03AD\u03AF\u03B1\u03C1\u03C2\u03C3\u03CB\u03CC\u03CE\u03B0",
         u"\u0386\u0388\u038A\u0391\u03A1\u03A3\u03A3\u03AB\u038C\u038F\u03B0"},
        {u"\u0430\u044F\u0450\u045F\u0461\u048B\u04C2\u04CF\u04FF",
         u"\u0410\u042F\u0400\u040F\u0460\u048A\u04C1\u04C0\u04FE"},
        {u"\u20AC\U0001F600", u"\u20AC\U0001F600"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToUpper(c.text), c.upper) << ToUtf8(c.text);
}

TEST(Utf16, EqualsNoCase) {
    EXPECT_TRUE(EqualsNoCase(u"Standard", u"STANDARD"));
    EXPECT_TRUE(EqualsNoCase(u"\u0161\u00E9", u"\u0160\u00C9"));
    EXPECT_TRUE(EqualsNoCase(u"", u""));
    EXPECT_FALSE(EqualsNoCase(u"Layer1", u"Layer"));
    EXPECT_FALSE(EqualsNoCase(u"a", u"b"));
}

TEST(Utf16, Trim) {
    struct Case {
        std::u16string text, left, right, both;
    };
    // Blanks inside the text stay, and text of blanks alone becomes empty from either side.
    const Case cases[] = {
        {u"  a b \t", u"a b \t", u"  a b", u"a b"},
        {u"\r\n\v\fx\f\v\n\r", u"x\f\v\n\r", u"\r\n\v\fx", u"x"},
        {u" \t ", u"", u"", u""},
        {u"", u"", u"", u""},
        // No-break space is text, not a blank.
        {u"\u00A0x", u"\u00A0x", u"\u00A0x", u"\u00A0x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimLeft(c.text), c.left) << ToUtf8(c.text);
        EXPECT_EQ(TrimRight(c.text), c.right) << ToUtf8(c.text);
        EXPECT_EQ(Trim(c.text), c.both) << ToUtf8(c.text);
    }
}

TEST(Utf16, Utf8BothWays) {
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    // The rows sit on the length limits: U+07FF is the last two-byte character, U+0800 the first
    // of three bytes, and U+10000 the first that needs a surrogate pair.
    const Case cases[] = {
        {u"", ""},
        {u"A", "A"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"\U00010000", "\xF0\x90\x80\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUtf8(c.text), c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8), c.text) << c.utf8;
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    // A high surrogate before a letter, a low one with no high before it, and a high one at the
    // end. They are given as numbers because a literal cannot name a lone surrogate.
    const std::u16string lonely = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00),
                                   char16_t(0xDBFF)};
    // The expected literal is split because b is a hex digit and would be read into the escape
    // before it.
    EXPECT_EQ(ToUtf8(lonely),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string text;
    };
    // Bytes that can begin no valid sequence are replaced one by one: after E0 the next byte must
    // be at least A0, so E0 80 AF gives three replacements. E2 82 is a valid beginning, so it
    // gives one.
    const Case cases[] = {
        {"stray trailing byte", "a\x80z", u"a\uFFFDz"},
        {"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xF5\xFFx", u"\uFFFD\uFFFDx"},
        // A cut sequence is one replacement, and the byte after it is read again.
        {"cut three-byte", "\xE2\x82z", u"\uFFFDz"},
        {"cut at the end", "ok\xF0\x9F\x98", u"ok\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(FromUtf8(c.utf8), c.text) << c.name;
}

TEST(Utf16, CodePage1252) {
    // 81 and 8D have no character in the code page and become the control codes of the same value.
    const std::string bytes = "A\x80\x81\x8A\x8D\x9C\x9F\xA0\xE9\xFF";
    EXPECT_EQ(FromCodePage1252(bytes), u"A\u20AC\u0081\u0160\u008D\u0153\u0178\u00A0\u00E9\u00FF");
    // The explicit length keeps the text after the zero, where a plain literal would end.
    EXPECT_EQ(FromCodePage1252(std::string("\0x", 2)), std::u16string(u"\0x", 2));
}

}  // namespace
