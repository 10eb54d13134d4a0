// A fixed pseudo-random sequence, so that every run of a benchmark works on the same drawing.
#pragma once

#include <cstdint>

class CFixedSequence {
public:
    // Uniform in [low, high).
    double Next(double low, double high) {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return low + (high - low) * static_cast<double>(m_state >> 11) * 0x1.0p-53;
    }

private:
    uint64_t m_state = 0x853C49E6748FEA9Bull;
};
