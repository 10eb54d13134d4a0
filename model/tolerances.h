// The tolerances of the geometry; everything else compares exactly.
#pragma once

// Distance (units) or angle (radians) by which an intersection may miss a segment end or an
// arc end and still count, so that end points and snapped points are not lost to rounding.
constexpr double kArcIntersectionTolerance = 1e-12;

// Bisector directions this close to parallel mean the three points of an arc are collinear.
constexpr double kCollinearAngleTolerance = 1e-10;

// Below this |sin| a bisector is too nearly horizontal to derive x from it.
constexpr double kBisectorSlopeTolerance = 1e-15;
