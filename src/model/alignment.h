// The route's horizontal section as elements: lines, arcs and clothoids with their directions,
// centres, PIs and spiral quantities, each computed once from the table's points.
#pragma once

#include <vector>

#include "import/route_file.h"
#include "model/road_model.h"

namespace velkor {

// The elements between the route's points, in order; there must be at least one point. Throws Error
// at the element's start point when its value is no number or its geometry cannot be computed.
Alignment ComputeAlignment(const std::vector<PointRecord>& points);

}  // namespace velkor
