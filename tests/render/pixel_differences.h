// Two pictures compared pixel by pixel, for the tests that hold a render to another one.
#pragma once

#include <string>

#include "platform/surface.h"

// How many stored pixel values differ and where the first is; empty when none does.
inline std::string PixelDifferences(const CSurface& actual, const CSurface& expected) {
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (actual.GetPixelValue(x, y) == expected.GetPixelValue(x, y)) continue;
            if (count++ == 0) first = " first at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}
