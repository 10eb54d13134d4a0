// The tolerances of the geometry; everything else compares exactly.
#pragma once

// Distance (units) or angle (radians) by which an intersection may miss a segment end or an
// arc end and still count, so that end points and snapped points are not lost to rounding.
constexpr double kArcIntersectionTolerance = 1e-12;

// Bisector directions this close to parallel mean the three points of an arc are collinear.
constexpr double kCollinearAngleTolerance = 1e-10;

// Below this |sin| a bisector is too nearly horizontal to derive x from it.
constexpr double kBisectorSlopeTolerance = 1e-15;

// An end point this close to the line of the tangent (|cos| of the chord's angle from the
// tangent's normal) leaves no arc to it: the centre would lie at infinity.
constexpr double kTangentArcTolerance = 1e-12;

// The axis search of a scaled ellipse stops once a step changes the distance from the centre
// by less than this (units): the major radius has settled to about this much.
constexpr double kEllipseAxisSearchTolerance = 1e-6;

// Joining wide line segments: directions this close (radians) are one straight run, or a path
// that turns back on itself, and get no mitre; the offset edges would meet far away or never.
constexpr double kMitreAngleTolerance = 1e-5;

// A mitre point may lie this far (units) behind the start of the edge it cuts and still count,
// so that rounding at a joint where the edge just touches the radial line keeps the mitre.
constexpr double kMitreOvershootTolerance = 1e-9;

// An arc whose normalised end lies this little (radians) past its start is a full turn whose
// parameters differ only by rounding: a full turn written with a start other than 0 reads back
// with the end's remainder a hair above or below the start.
constexpr double kFullTurnTolerance = 1e-12;
