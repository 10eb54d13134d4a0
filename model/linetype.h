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
    // Empties the pattern; the linetype then draws solid.
    void ClearElements();
    // The greatest absolute value among the gaps (the elements at odd positions).
    double largestGap() const { return m_largestGap; }
    // The sum of the absolute values of all elements.
    double PatternLength() const;

    // The dash walk. The linetype holds the walk's state, so one linetype is walked by one
    // stroke at a time. Start begins at the first dash; Next gives the following one,
    // repeating the pattern without end. With fewer than two elements or scale 0 the walk
    // is one dash longer than anything drawn, then an end offset no path reaches.
    CDash Start(double scale);
    CDash Next(double scale);

    std::u16string name;
    std::u16string description;
    bool shared = false;  // process-wide: never deleted by a table, never written to a file

private:
    std::vector<double> m_elements;
    double m_largestGap = 0.0;
    int32_t m_position = 0;
    double m_offset = 0.0;
};
