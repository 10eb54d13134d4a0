// The angle constants of the model; angles are radians, counter-clockwise from +x.
#pragma once

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kHalfPi = kPi / 2;
