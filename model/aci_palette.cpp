// The palette tables, computed at compile time from the hue and shade rule.
#include "model/aci_palette.h"

#include <array>

namespace {

constexpr int kHueCount = 24;
constexpr int kShadeCount = 10;
constexpr int kPlaneSize = kHueCount * kShadeCount;
constexpr int kFirstHueIndex = 10;
constexpr int kFirstGreyIndex = kFirstHueIndex + kPlaneSize;  // 250
constexpr int kDefaultIndex = 7;

// Indices 0..9 and 250..255 as 0xRRGGBB.
constexpr std::array<uint32_t, 16> kFixedColours = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF,
    0x808080, 0xC0C0C0, 0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF};

// Channel peaks of the five brightness steps 100, 80, 60, 50 and 30 %.
constexpr std::array<int, 5> kPeaks = {0xFF, 0xCC, 0x99, 0x7F, 0x4C};

// One channel of hue number hue (15 degree steps) at the given peak: the standard hue
// wheel, where a channel rises or falls over four hue steps between 0 and the peak.
// Each step is a quarter of the peak, rounded down (20 = FF3F00).
constexpr int HueChannel(int hue, int peak, int channel) {
    // Position of the hue measured from where this channel is at its peak.
    const int shifted = ((hue - channel * 8) % kHueCount + kHueCount) % kHueCount;
    int quarters;
    if (shifted <= 4 || shifted >= 20) {
        quarters = 4;
    } else if (shifted < 8) {
        quarters = 8 - shifted;
    } else if (shifted <= 16) {
        quarters = 0;
    } else {
        quarters = shifted - 16;
    }
    return peak * quarters / 4;
}

// channel 0 red, 1 green, 2 blue. Odd shades lie halfway between the saturated value
// and the peak, rounded down (11 = FF7F7F, 19 = 4C2626).
constexpr std::array<uint8_t, kPlaneSize> MakePlane(int channel) {
    std::array<uint8_t, kPlaneSize> plane{};
    for (int hue = 0; hue < kHueCount; ++hue) {
        for (int shade = 0; shade < kShadeCount; ++shade) {
            const int peak = kPeaks[shade / 2];
            const int saturated = HueChannel(hue, peak, channel);
            const int value = shade % 2 == 0 ? saturated : (saturated + peak) / 2;
            plane[hue * kShadeCount + shade] = static_cast<uint8_t>(value);
        }
    }
    return plane;
}

constexpr std::array<uint8_t, kPlaneSize> kRedPlane = MakePlane(0);
constexpr std::array<uint8_t, kPlaneSize> kGreenPlane = MakePlane(1);
constexpr std::array<uint8_t, kPlaneSize> kBluePlane = MakePlane(2);

}  // namespace

void AciChannels(int index, uint8_t& r, uint8_t& g, uint8_t& b) {
    if (index < 0 || index > 255) index = kDefaultIndex;
    if (index >= kFirstHueIndex && index < kFirstGreyIndex) {
        const int cell = index - kFirstHueIndex;
        r = kRedPlane[cell];
        g = kGreenPlane[cell];
        b = kBluePlane[cell];
        return;
    }
    const uint32_t rgb =
        kFixedColours[index < kFirstHueIndex ? index : index - kFirstGreyIndex + kFirstHueIndex];
    r = static_cast<uint8_t>(rgb >> 16);
    g = static_cast<uint8_t>(rgb >> 8);
    b = static_cast<uint8_t>(rgb);
}

uint32_t AciRgb(int index) {
    uint8_t r, g, b;
    AciChannels(index, r, g, b);
    return r | (g << 8) | (static_cast<uint32_t>(b) << 16);
}
