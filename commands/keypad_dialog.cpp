// The keypad dialog's buttons, their layouts by orientation, and its soft-key commands.
#include "commands/keypad_dialog.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace {

// Defines the keypad's keys, places them for a given dialog size, answers the dialog's commands
// and converts between typed text and numbers. The key ids tie the parts together: the grids name
// keys by id, and Place finds a key's layout slot by its distance from IDC_KEYPAD_FIRST. The
// layout depends on nothing but its arguments. The parsers take the whole text or give nullopt, so
// a caller never gets half a number.
constexpr std::array<CKeypadKey, kKeypadKeyCount> kKeys = {{
    {1900, u'1', 0, u"1"},
    {1901, u'2', 0, u"2"},
    {1902, u'3', 0, u"3"},
    {1903, u'4', 0, u"4"},
    {1904, u'5', 0, u"5"},
    {1905, u'6', 0, u"6"},
    {1906, u'7', 0, u"7"},
    {1907, u'8', 0, u"8"},
    {1908, u'9', 0, u"9"},
    {1909, u'0', 0, u"0"},
    {1910, 0, kVirtualKeyLeft, u"<"},
    {1911, 0, kVirtualKeyRight, u">"},
    {1912, kKeypadBackspace, 0, u"\u2190"},
    {1913, u'.', 0, u"."},
    {1914, u'-', 0, u"-"},
}};

// No key has the id 0, so it can mark a gap.
constexpr unsigned kNone = 0;

// The portrait rows, left to right; kNone is the empty cell.
constexpr unsigned kPortrait[2][8] = {
    {1914, 1900, 1901, 1902, 1903, 1904, kNone, 1912},
    {1905, 1906, 1907, 1908, 1909, 1913, 1910, 1911},
};
// The landscape rows of three columns, top to bottom.
constexpr unsigned kLandscape[5][3] = {
    {1910, 1911, 1912}, {1900, 1901, 1902}, {1903, 1904, 1905},
    {1906, 1907, 1908}, {1913, 1909, 1914},
};

template <size_t Rows, size_t Columns>
void Place(CKeypadLayout& layout, const unsigned (&grid)[Rows][Columns], int left, int top,
           int side) {
    for (size_t row = 0; row < Rows; ++row) {
        for (size_t column = 0; column < Columns; ++column) {
            const unsigned id = grid[row][column];
            // A gap still uses up its column, which keeps 1912 at the right end, above 1911.
            if (id == kNone) continue;
            const int x = left + static_cast<int>(column) * side;
            const int y = top + static_cast<int>(row) * side;
            layout[id - IDC_KEYPAD_FIRST] = {id, {x, y, x + side, y + side}, true};
        }
    }
}

}  // namespace

CKeypadDialog::CKeypadDialog(unsigned menuBarId, std::string_view helpTopic)
    : m_menuBarId(menuBarId), m_helpTopic(helpTopic) {}

const std::array<CKeypadKey, kKeypadKeyCount>& CKeypadDialog::Keys() {
    return kKeys;
}

CKeypadLayout CKeypadDialog::LayOutKeypad(int width, int height, bool highResolution) {
    const int side = highResolution ? 56 : 28;
    CKeypadLayout layout;
    // Each slot starts with its id and an empty rectangle. When width equals height neither grid
    // is placed, and the slots stay like this.
    for (unsigned i = 0; i < kKeypadKeyCount; ++i) layout[i] = {IDC_KEYPAD_FIRST + i, {}, false};
    // At 240 by 320 with side 28, the portrait block starts at x = (240 - 224) / 2 = 8 and y = 320
    // - 56 = 264. At 320 by 240 the landscape block starts at x = 236, y = 50.
    if (width < height) {
        Place(layout, kPortrait, (width - 8 * side) / 2, height - 2 * side, side);
    } else if (width > height) {
        Place(layout, kLandscape, width - 3 * side, (height - 5 * side) / 2, side);
    }
    return layout;
}

bool CKeypadDialog::OnCommand(unsigned commandId) {
    // A refusal belongs to the command that made it: the face shows what this one says.
    m_message.clear();
    switch (commandId) {
        case ID_OK:
            OnOK();
            return true;
        case ID_CANCEL:
            OnCancel();
            return true;
        case ID_HELP_THIS_IS:
            if (m_help) m_help(m_helpTopic);
            return true;
        default:
            // The message is cleared even for an id that is not taken here.
            return false;
    }
}

std::optional<double> CKeypadDialog::ParseNumber(std::u16string_view text) {
    const std::u16string trimmed = Trim(text);
    std::string ascii;
    ascii.reserve(trimmed.size());
    for (const char16_t c : trimmed) {
        // Refused before the cast, which would cut U+0131 down to the digit 1.
        if (c > 0x7F) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    // from_chars takes a minus but no plus sign.
    std::string_view digits = ascii;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        // Without this test "+-3" would pass as -3.
        if (digits.starts_with('-')) return std::nullopt;
    }
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] =
        std::from_chars(digits.data(), end, value, std::chars_format::general);
    // The number must reach the end of the text, so "5mm" is refused, as is empty text. from_chars
    // also reads "inf" and "nan", which the finite test turns away.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<uint32_t> CKeypadDialog::ParseUnsigned(std::u16string_view text) {
    const std::u16string trimmed = Trim(text);
    if (trimmed.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char16_t c : trimmed) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // Testing after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit sum cannot overflow however long the text is. 4294967295 passes and
        // 4294967296 does not.
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

std::u16string CKeypadDialog::FormatNumber(double value) {
    // Fifteen significant digits show 0.1 as 0.1, without the binary rounding tail; a value that
    // needs more digits does not come back exactly through ParseNumber.
    return FormatString(u"%.15g", {value});
}
