// A linetype: a named dash pattern, and the dash walk that strokers use to follow it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One dash of a walk: where it starts along the stroked path and how long it is, both
// in drawing units at the walk's scale.
struct CDash {
    double offset;
    double length;
};

class CLinetype {
public:
    CLinetype() = default;
    // Elements are read from patternText: commas count as blanks, numbers are separated
    // by runs of blanks, and reading stops at the first text that is not a number.
    CLinetype(std::u16string name, std::u16string description, std::u16string_view patternText,
              bool shared);
    // A copy is never shared; the file index is not copied.
    CLinetype(const CLinetype& other);
    // Rebuilding in place keeps the address that documents and entities point at.
    CLinetype& operator=(CLinetype&& other) = default;

    // Positive elements are dashes, negative ones gaps, in drawing units at scale 1.
    const std::vector<double>& elements() const { return m_elements; }
    void AddElement(double value);
    // The greatest absolute value among the gaps (the elements at odd positions).
    double largestGap() const { return m_largestGap; }
    // The sum of the absolute values of all elements.
    double PatternLength() const;

    int32_t fileIndex = 0;  // position in the file being read or written
    std::u16string name;
    std::u16string description;
    bool shared = false;  // process-wide: never deleted by a table, never written to a file

private:
    std::vector<double> m_elements;
    double m_largestGap = 0.0;
};

// Beyond this many whole periods a double no longer counts a walk's periods one by one: a walk
// that gets there ends, so that its offsets always grow.
constexpr double kMaxExactDashPeriods = 4503599627370496.0;  // 2^52

// The dash walk along a linetype's pattern at one scale. The walk's position lives here, in
// the stroke that walks, so that any number of strokes (on any threads) walk one linetype at
// once. Start begins at the first dash; Next gives the following one, repeating the pattern
// without end. With fewer than two elements, scale 0 or a pattern of no length the walk is
// one dash longer than anything drawn, then an end offset no path reaches.
//
// Each offset is (whole periods * pattern length + the sum of the elements before the dash
// within its period) * scale, never a running total, so that a walk that seeks to a later
// period meets there exactly the offsets of a walk from the start.
class CDashCursor {
public:
    // The linetype must outlive the cursor and keep its pattern while it walks.
    CDashCursor(const CLinetype& linetype, double scale);

    bool IsSolid() const { return m_solid; }
    // One repeat of the pattern at the walk's scale (0 for a solid walk).
    double PeriodLength() const { return m_solid ? 0.0 : m_patternLength * m_scale; }
    // The dashes in one repeat of the pattern (1 for a solid walk).
    size_t DashesPerPeriod() const;

    CDash Start();
    CDash Next();
    // The first dash of the walk from the start that ends at or after offset (or the end
    // marker), found by whole periods; Next goes on from it.
    CDash SeekTo(double offset);

private:
    const std::vector<double>* m_elements;
    double m_scale;
    double m_patternLength = 0.0;
    bool m_solid = true;
    double m_period = 0.0;  // whole periods before the next dash
    size_t m_position = 0;  // element of the next dash
    double m_prefix = 0.0;  // unscaled offset of the next dash within its period
};
