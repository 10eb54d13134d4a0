// Limits shared by the model: the value that stands for "longer than anything drawn".
#pragma once

// The largest single-precision float, held as a double: the length of a solid dash and
// the "largest value" default of extents searches.
constexpr double kFloatMax = 3.4028234663852886e38;
