/*
 * Turns the vertical section's text records into numbers once, then works only on the vertices.
 * ReadProfile's nodes feed ProfileVertices, and GradePercent, CurveK and ProfileElevation all
 * index that vertex list by position, so they rely on it keeping the records' chainage order.
 * Grades come from neighbouring vertices, K values from the grade change at a parabola, and the
 * design elevation from the grade lines bent by the parabolas.
 */
#include "model/profile_line.h"

#include <cmath>

#include "base/number_text.h"
#include "base/text_fields.h"

namespace velkor {

namespace {

// Gives nothing for text TryParseFloat rejects, so a blank or malformed field leaves the node's
// number empty rather than zero.
std::optional<double> NumberIn(const std::string& text) {
  double value = 0;
  if (!TryParseFloat(text, value)) return std::nullopt;
  return value;
}

}  // namespace

std::vector<ProfileNode> ReadProfile(const std::vector<ProfileRecord>& records) {
  std::vector<ProfileNode> nodes;
  nodes.reserve(records.size());
  for (const ProfileRecord& r : records) {
    ProfileNode& node = nodes.emplace_back();
    node.tag = r.tag;
    // Every "+" is stripped before parsing, so "+12.5" is read as 12.5.
    node.chainage = NormalizeChainage(ReplaceAll(r.chainage, "+", ""));
    node.elevation = ReplaceAll(r.elevation, "+", "");
    node.curveLength = ReplaceAll(r.curveLength, "+", "");
    node.curveFigure = ReplaceAll(r.curveFigure, "+", "");
    node.station = NumberIn(node.chainage);
    node.height = NumberIn(node.elevation);
    node.length = NumberIn(node.curveLength);
    node.origin = r.origin;
  }
  return nodes;
}

std::vector<ProfileVertex> ProfileVertices(const std::vector<ProfileNode>& profile) {
  std::vector<ProfileVertex> vertices;
  for (const ProfileNode& node : profile) {
    // Curve entry and exit lines, and lines missing a station or height, are skipped; a missing
    // curve length becomes 0, meaning no parabola.
    if (node.tag != ProfileTag::Point || !node.station || !node.height) continue;
    vertices.push_back({*node.station, *node.height, node.length.value_or(0), node.origin});
  }
  return vertices;
}

std::optional<double> GradePercent(const std::vector<ProfileVertex>& v, std::size_t i) {
  if (i + 1 >= v.size()) return std::nullopt;
  const double run = v[i + 1].station - v[i].station;
  // The negated test also returns nothing when the run is NaN, not just when two vertices share a
  // chainage.
  if (!(std::fabs(run) > 1e-9)) return std::nullopt;
  return (v[i + 1].elevation - v[i].elevation) / run * 100;
}

std::optional<double> CurveK(const std::vector<ProfileVertex>& v, std::size_t i) {
  // Vertex 0 has no incoming grade, and a curve length that is zero, negative or NaN means no
  // parabola.
  if (i == 0 || i >= v.size() || !(v[i].curveLength > 0)) return std::nullopt;
  const auto g1 = GradePercent(v, i - 1), g2 = GradePercent(v, i);
  if (!g1 || !g2 || !(std::fabs(*g2 - *g1) > 1e-9)) return std::nullopt;
  // Example: a 120 m curve from +2 % to -1 % changes grade by 3, so K = 120 / 3 = 40.
  return v[i].curveLength / std::fabs(*g2 - *g1);
}

std::optional<double> ProfileElevation(const std::vector<ProfileVertex>& v, double station) {
  if (v.empty() || station < v.front().station || station > v.back().station) return std::nullopt;
  // Inside a parabola: from its start on the incoming grade, bending to the outgoing one.
  for (std::size_t k = 1; k + 1 < v.size(); ++k) {
    const double half = v[k].curveLength / 2;
    // A parabola covers chainages within half its length of its vertex; the first vertex whose
    // parabola covers the chainage wins.
    if (!(half > 0) || std::fabs(station - v[k].station) > half) continue;
    auto g1 = GradePercent(v, k - 1), g2 = GradePercent(v, k);
    if (!g1 || !g2) continue;
    const double x0 = v[k].station - half;
    const double z0 = v[k].elevation - *g1 / 100 * half;
    const double x = station - x0;
    // Example: vertex at 500 m, elevation 100, L = 120, grades +2 % then -1 %. This gives x0 = 440
    // and z0 = 98.8, and at 500 x = 60, so 98.8 + 1.2 - 0.45 = 99.55.
    return z0 + *g1 / 100 * x + (*g2 - *g1) / 100 / (2 * v[k].curveLength) * x * x;
  }
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    if (station < v[i].station || station > v[i + 1].station) continue;
    auto g = GradePercent(v, i);
    // When the two vertices share a chainage there is no grade, so the earlier vertex's elevation
    // is used.
    return g ? v[i].elevation + *g / 100 * (station - v[i].station) : v[i].elevation;
  }
  // Reached only when no pair of neighbours brackets the chainage.
  return v.back().elevation;
}

}  // namespace velkor
