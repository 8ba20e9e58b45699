// The route's design profile as values: its lines read once, its vertices (start, PVIs, end) with
// their parabolas, and the elevation anywhere along it.
#pragma once

#include <optional>
#include <vector>

#include "import/route_file.h"
#include "model/road_model.h"

namespace velkor {

// The vertical section's lines with the numbers their texts hold.
std::vector<ProfileNode> ReadProfile(const std::vector<ProfileRecord>& records);

struct ProfileVertex {
  double station = 0;
  double elevation = 0;
  double curveLength = 0;  // 0: no parabola at this vertex
  SourcePlace origin;
};

// The profile's vertex lines (not the curve entries and exits), in order; a line whose chainage or
// elevation is no number is left out.
std::vector<ProfileVertex> ProfileVertices(const std::vector<ProfileNode>& profile);

// Grade from vertex i to vertex i + 1 in percent; nothing when they share a chainage.
std::optional<double> GradePercent(const std::vector<ProfileVertex>& vertices, std::size_t i);

// The parabola's K at vertex i, metres of curve per percent of grade change; nothing at a vertex
// without a parabola or where the grades do not change.
std::optional<double> CurveK(const std::vector<ProfileVertex>& vertices, std::size_t i);

// The design elevation at a chainage: the grade lines, rounded by the parabolas; nothing outside
// the profile.
std::optional<double> ProfileElevation(const std::vector<ProfileVertex>& vertices, double station);

}  // namespace velkor
