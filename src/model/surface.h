// The terrain model as the conversion reports it: its counts, its faces that lost a corner or repeat
// one, and the extent of its points.
#pragma once

#include "model/road_model.h"
#include "ncz/terrain_model.h"

namespace velkor {

SurfaceFacts MeasureSurface(const TerrainModel& model);

}  // namespace velkor
