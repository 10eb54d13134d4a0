// A list of world points: vertices and intersection results.
#pragma once

#include <vector>

#include "model/draw_point.h"

using CPointList = std::vector<CDrawPoint>;
