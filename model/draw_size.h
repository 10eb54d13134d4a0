// A width and height in drawing units: view windows and source drawing sizes.
#pragma once

struct CDrawSize {
    double width = 0.0;
    double height = 0.0;

    bool operator==(const CDrawSize&) const = default;
};
