// What a script's checks compare and report: an entity's values in the order a script writes
// them, a polyline's segments, numbers as a failed check prints them.
#pragma once

#include <span>
#include <string>
#include <vector>

class CDrawEntity;
class CPolylineEntity;

// Values an entity check compares within this: the printed decimals of a script.
inline constexpr double kCheckTolerance = 1e-6;

std::string Number(double value);
// Whether found begins with the expected values, each within the check's tolerance.
bool StartsAs(std::span<const double> found, std::span<const double> expected);
// " v1 v2 ...", as a failed check reports what it found.
std::string Numbers(std::span<const double> values);
double Degrees(double radians);
// The polyline's line and arc segments in the order the path runs.
std::vector<const CDrawEntity*> PolylineSegments(const CPolylineEntity& polyline);
// The values "check segment" compares: the ends in the direction of travel, the widths and
// the bulge (tan of a quarter of the sweep, negative when the path turns clockwise); empty when
// the segment is not of that kind ("line" or "arc").
std::vector<double> SegmentValues(const CDrawEntity& segment, const std::string& kind);
// The values "check entity" compares, in the order a script writes them; empty when the
// entity is not of that type.
std::vector<double> EntityValues(const CDrawEntity& entity, const std::string& type);
// The type's name as scripts write it.
std::string EntityTypeName(const CDrawEntity& entity);
