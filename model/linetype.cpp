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
      m_largestGap(other.m_largestGap) {}

void CLinetype::AddElement(double value) {
    m_elements.push_back(value);
    if (m_elements.size() % 2 == 0) m_largestGap = std::max(m_largestGap, std::fabs(value));
}

double CLinetype::PatternLength() const {
    double length = 0.0;
    for (double element : m_elements) length += std::fabs(element);
    return length;
}

CDashCursor::CDashCursor(const CLinetype& linetype, double scale)
    : m_elements(&linetype.elements()), m_scale(scale) {
    m_patternLength = linetype.PatternLength();
    // A pattern of no length would give every dash the offset 0 and never end.
    m_solid = m_elements->size() < 2 || scale == 0.0 || m_patternLength == 0.0;
}

size_t CDashCursor::DashesPerPeriod() const {
    return m_solid ? 1 : (m_elements->size() + 1) / 2;
}

CDash CDashCursor::Start() {
    m_period = 0.0;
    m_position = 0;
    m_prefix = 0.0;
    if (m_solid) return {0.0, kFloatMax};
    return Next();
}

CDash CDashCursor::Next() {
    if (m_solid) return {kFloatMax, 0.0};
    const std::vector<double>& elements = *m_elements;
    if (m_position >= elements.size()) {
        m_period += 1.0;
        m_position = 0;
        m_prefix = 0.0;
    }
    if (m_period > kMaxExactDashPeriods) return {kFloatMax, 0.0};
    // The first period has no base: a pattern too long for a double would make 0 * inf.
    const double base = m_period == 0.0 ? 0.0 : m_period * m_patternLength;
    const double offset = base + m_prefix;
    const double length = std::fabs(elements[m_position++]);
    // A pattern of odd length has no gap after its last dash: the walk closes it with a
    // gap of 0, so that dash runs straight into the first one. The elements stay as
    // written, so files and DXF output keep the pattern unchanged.
    const double gap = m_position < elements.size() ? std::fabs(elements[m_position]) : 0.0;
    ++m_position;
    m_prefix += length + gap;
    return {offset * m_scale, length * m_scale};
}

CDash CDashCursor::SeekTo(double offset) {
    CDash dash = Start();
    if (m_solid || !(offset > 0.0)) return dash;
    // One period early, so that rounding in the division cannot skip a dash that ends just
    // after offset; the loop below walks at most about two periods.
    const double periods = std::floor(offset / m_scale / m_patternLength) - 1.0;
    if (periods > 0.0) {
        m_period = std::min(periods, kMaxExactDashPeriods + 1.0);
        m_position = 0;
        m_prefix = 0.0;
        dash = Next();
    }
    while (dash.offset + dash.length < offset && dash.offset < kFloatMax) dash = Next();
    return dash;
}
