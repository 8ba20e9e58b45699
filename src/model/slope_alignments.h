// The slope plan as alignments: one "Ax" through the axis points, then one per labelled polyline,
// each a chain of lines through its vertices with their elevations.
#pragma once

#include <vector>

#include "model/road_model.h"
#include "ncz/slope_plan.h"

namespace velkor {

// "Ax" first when there are axis points, then the polylines in order. The drawing's coordinates are
// carried at the millimetre. A failure among the numbers (a coordinate too large to measure a
// distance with) throws Error naming the drawing.
std::vector<SlopeAlignment> SlopeAlignments(const SlopePlan& plan);

// One alignment through `points`, in order.
SlopeAlignment MakeSlopeAlignment(std::string name, const TGeometry& points);

}  // namespace velkor
