// Exact integer division for the surface's line and polygon set-up, where coordinate
// differences of the full int32 range multiply beyond 64 bits.
#pragma once

#include <cstdint>
#include <limits>

using WideInt = __int128;

struct CFloorQuotient {
    int64_t quotient;   // floor(numerator / denominator)
    int64_t remainder;  // 0 <= remainder < denominator
};

// The denominator is positive and the quotient fits in 64 bits. Numerators of everyday
// coordinates fit in 64 bits and take the cheap division.
inline CFloorQuotient FloorDivide(WideInt numerator, int64_t denominator) {
    if (numerator >= std::numeric_limits<int64_t>::min() &&
        numerator <= std::numeric_limits<int64_t>::max()) {
        const int64_t n = static_cast<int64_t>(numerator);
        CFloorQuotient result{n / denominator, n % denominator};
        if (result.remainder < 0) {
            result.remainder += denominator;
            --result.quotient;
        }
        return result;
    }
    WideInt quotient = numerator / denominator;
    WideInt remainder = numerator % denominator;
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    return {static_cast<int64_t>(quotient), static_cast<int64_t>(remainder)};
}
