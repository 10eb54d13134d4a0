// The texts of a DXF file as the drawing's UTF-16 strings: the code page of older files, UTF-8
// of newer ones, the \U+XXXX and \M+NXXXX escapes, the %% codes of single-line texts and the
// formatting codes of multi-line texts.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Turns the bytes of one value into text. Files before AC1021 hold their $DWGCODEPAGE (a
// single-byte code page, ANSI_1252 unless they say otherwise); later ones hold UTF-8, and a
// value that is no valid UTF-8 is read in the code page instead and counted.
class CDxfTextDecoder {
public:
    CDxfTextDecoder();
    ~CDxfTextDecoder();
    CDxfTextDecoder(const CDxfTextDecoder&) = delete;
    CDxfTextDecoder& operator=(const CDxfTextDecoder&) = delete;

    // "ANSI_1251", "DOS850", "ISO8859-2" and the like; a name it does not know keeps ANSI_1252.
    // False for such a name.
    bool SetCodePage(std::string_view dxfName);
    void SetUtf8(bool utf8) { m_utf8 = utf8; }
    // The code page and form of other, for a part of the same file read beside it.
    void TakeSettingsOf(const CDxfTextDecoder& other);

    // The value as text, escapes replaced.
    std::u16string Decode(std::string_view bytes);
    // Values of a UTF-8 file that were no UTF-8.
    int InvalidUtf8Values() const { return m_invalidUtf8; }
    // Those of a part of the file read by another decoder.
    void CountInvalidUtf8(int values) { m_invalidUtf8 += values; }

private:
    std::u16string FromCodePage(std::string_view bytes) const;

    struct CTables;
    std::unique_ptr<CTables> m_tables;
    bool m_utf8 = false;
    int m_invalidUtf8 = 0;
};

bool IsValidUtf8(std::string_view bytes);

// The %% codes of a TEXT value: %%c, %%d and %%p as the diameter (Ø), degree and plus-minus signs,
// %%% as "%", %%nnn as the character nnn; %%u, %%o and %%k (underline, overline, strike-through
// switches) dropped.
std::u16string ExpandPercentCodes(std::u16string_view text);

// An MTEXT value without its formatting: \P as a line break, \~ as a blank, \\ \{ \} as the
// characters, stacked fractions \S1^2; as "1/2", groups' braces and every other code with its
// argument dropped.
std::u16string PlainMText(std::u16string_view text);
