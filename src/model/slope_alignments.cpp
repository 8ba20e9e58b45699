/*
 * Builds the slope plan's alignments from its drawing points. Each point is rounded to the
 * millimetre, stored both as fixed text and as a number, and then the length and direction from
 * each vertex to the next are filled in. SlopeAlignments makes the axis alignment from the first
 * point of every axis entry, then one alignment per polyline. Any Error raised along the way gets
 * the drawing's name attached before being rethrown.
 */
#include "model/slope_alignments.h"

#include "base/error.h"
#include "base/number_text.h"
#include "base/plane_geometry.h"

namespace velkor {
namespace {

SlopeVertex VertexOf(const TGeometryPoint& p) {
  SlopeVertex v;
  // Text and number both come from the same three-decimal rounding, so the written coordinates and
  // the measured lengths agree.
  v.eastingText = FormatFixed(p.x, 3);
  v.northingText = FormatFixed(p.y, 3);
  v.at = {FixedValue(p.x, 3), FixedValue(p.y, 3)};
  v.z = FixedValue(p.z, 3);
  return v;
}

}  // namespace

SlopeAlignment MakeSlopeAlignment(std::string name, const TGeometry& points) {
  SlopeAlignment alignment;
  alignment.name = std::move(name);
  alignment.vertices.reserve(points.size());
  for (const TGeometryPoint& p : points) alignment.vertices.push_back(VertexOf(p));
  const auto& v = alignment.vertices;
  // Index 0 stays 0 for the first vertex; an alignment with fewer than two points keeps a total
  // length of 0.
  alignment.lengths.assign(v.size(), 0.0);
  alignment.directions.assign(v.size(), 0.0);
  for (std::size_t j = 1; j < v.size(); ++j) {
    alignment.lengths[j] = PointDistance(v[j - 1].at.e, v[j - 1].at.n, v[j].at.e, v[j].at.n);
    // The azimuth is passed through GradToDeg, so stored directions are in degrees.
    alignment.directions[j] = GradToDeg(Azimuth(v[j - 1].at.e, v[j - 1].at.n, v[j].at.e, v[j].at.n));
    alignment.totalLength += alignment.lengths[j];
  }
  return alignment;
}

std::vector<SlopeAlignment> SlopeAlignments(const SlopePlan& plan) {
  std::vector<SlopeAlignment> alignments;
  try {
    if (!plan.axisPoints.empty()) {
      TGeometry axis;
      axis.reserve(plan.axisPoints.size());
      for (const SlopeEntry& entry : plan.axisPoints) {
        // An axis point entry without its point has no coordinates to read.
        if (entry.points.empty()) throw Error(NotAFloat(""));
        axis.push_back(entry.points.front());
      }
      alignments.push_back(MakeSlopeAlignment("Ax", axis));
    }
    for (const SlopeEntry& entry : plan.polylines) alignments.push_back(MakeSlopeAlignment(entry.tag, entry.points));
  } catch (Error& e) {
    // The drawing is named only when the plan has one; the plain throw rethrows the same error
    // object, now carrying the place.
    if (!plan.drawing.empty()) e.at(plan.drawing);
    throw;
  }
  return alignments;
}

}  // namespace velkor
