// Element type codes: what GetType answers, what the factory and drawing files use.
#pragma once

constexpr int kElementLine = 1;
constexpr int kElementCircle = 2;
constexpr int kElementArc = 3;
constexpr int kElementText = 4;
constexpr int kElementSolid = 5;  // traces report it as well
constexpr int kElementInsert = 7;
constexpr int kElementEllipse = 8;
constexpr int kElementPolyline = 9;
constexpr int kElementLineSegment = 10;
constexpr int kElementArcSegment = 11;
constexpr int kElementDrawOrderPlaceholder = 255;
