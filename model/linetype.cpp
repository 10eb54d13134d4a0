// Linetype patterns: parsing, bookkeeping and the dash walk.
#include "model/linetype.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "model/limits.h"

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u',';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads one decimal number (sign, digits with an optional point, optional exponent) at
// pos, independent of the locale. On success advances pos past it.
bool ReadNumber(std::u16string_view text, size_t& pos, double& value) {
    std::string token;
    size_t i = pos;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') token += '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < text.size() && IsDigit(text[i])) {
        token += static_cast<char>(text[i++]);
        anyDigit = true;
    }
    if (i < text.size() && text[i] == u'.') {
        token += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            token += static_cast<char>(text[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit) return false;
    // An exponent counts only when digits follow it ("2e" reads as 2).
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            exponent += static_cast<char>(text[j++]);
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) exponent += static_cast<char>(text[j++]);
            token += exponent;
            i = j;
        }
    }
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // A number too large for a double is no length either.
    if (error != std::errc() || end != token.data() + token.size()) return false;
    pos = i;
    return true;
}

}  // namespace

CLinetype::CLinetype(std::u16string name, std::u16string description,
                     std::u16string_view patternText, bool shared)
    : name(std::move(name)), description(std::move(description)), shared(shared) {
    size_t pos = 0;
    for (;;) {
        while (pos < patternText.size() && IsBlank(patternText[pos])) ++pos;
        double value;
        if (!ReadNumber(patternText, pos, value)) break;
        AddElement(value);
    }
}

CLinetype::CLinetype(const CLinetype& other)
    : name(other.name),
      description(other.description),
      m_elements(other.m_elements),
      m_largestGap(other.m_largestGap),
      m_position(other.m_position),
      m_offset(other.m_offset) {}

void CLinetype::AddElement(double value) {
    m_elements.push_back(value);
    if (m_elements.size() % 2 == 0) m_largestGap = std::max(m_largestGap, std::fabs(value));
}

void CLinetype::ClearElements() {
    m_elements.clear();
    m_largestGap = 0.0;
    m_position = 0;
    m_offset = 0.0;
}

double CLinetype::PatternLength() const {
    double length = 0.0;
    for (double element : m_elements) length += std::fabs(element);
    return length;
}

CDash CLinetype::Start(double scale) {
    m_position = 0;
    m_offset = 0.0;
    if (m_elements.size() < 2 || scale == 0.0) return {0.0, kFloatMax};
    return Next(scale);
}

CDash CLinetype::Next(double scale) {
    if (m_elements.size() < 2 || scale == 0.0) return {kFloatMax, 0.0};
    const int32_t count = static_cast<int32_t>(m_elements.size());
    if (m_position >= count) m_position = 0;
    const double offset = m_offset;
    const double length = std::fabs(m_elements[m_position++]);
    // A pattern of odd length has no gap after its last dash: the walk closes it with a
    // gap of 0, so that dash runs straight into the first one. The elements stay as
    // written, so files and DXF output keep the pattern unchanged.
    const double gap = m_position < count ? std::fabs(m_elements[m_position]) : 0.0;
    ++m_position;
    m_offset += length + gap;
    return {offset * scale, length * scale};
}
