// The ground under the route's centreline, read from the terrain model: its profile along the
// alignment, and how far the design profile runs above or below it.
#pragma once

#include <vector>

#include "model/road_model.h"
#include "model/terrain_index.h"

namespace velkor {

// The ground at every point where the centreline crosses a triangle's edge, its ends included when
// they lie on the model: one run for each stretch on the model, none where it runs off. Lines and
// arcs are followed exactly, clothoids in steps of at most a metre.
std::vector<GroundRun> GroundLine(const TerrainIndex& index, const Alignment& alignment);

// The runs with the largest cut and fill of the design profile against them, measured at the
// ground's points and at the profile's vertices; no cut or fill without a profile.
GroundFacts MeasureGround(std::vector<GroundRun> runs, const std::vector<ProfileNode>& profile);

}  // namespace velkor
