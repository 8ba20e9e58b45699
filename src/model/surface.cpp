/*
 * Counts the terrain model's points and faces, tallies faces with a corner on no point (0) or a
 * repeated corner, and takes the easting/northing extent of the points with finite coordinates.
 */
#include "model/surface.h"

#include <algorithm>
#include <cmath>

namespace velkor {

SurfaceFacts MeasureSurface(const TerrainModel& model) {
  SurfaceFacts facts;
  facts.points = model.coordinates.size();
  facts.faces = model.faces.size();
  for (const Face& face : model.faces) {
    // A face with a 0 corner counts only as unmatched, even when it also repeats a corner.
    if (face[0] == 0 || face[1] == 0 || face[2] == 0) {
      ++facts.facesWithUnmatchedCorner;
    } else if (face[0] == face[1] || face[1] == face[2] || face[0] == face[2]) {
      ++facts.facesWithRepeatedCorner;
    }
  }
  for (const TGeometryPoint& p : model.coordinates) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // The first finite point seeds the extent; with none, hasExtent stays false.
    if (!facts.hasExtent) {
      facts.low = facts.high = {p.x, p.y};
      facts.hasExtent = true;
    }
    facts.low = {std::min(facts.low.e, p.x), std::min(facts.low.n, p.y)};
    facts.high = {std::max(facts.high.e, p.x), std::max(facts.high.n, p.y)};
  }
  return facts;
}

}  // namespace velkor
