#include "model/ground_line.h"

#include <algorithm>
#include <cmath>

#include "model/alignment_path.h"
#include "model/profile_line.h"

namespace velkor {
namespace {

constexpr double kTwoPi = static_cast<double>(2 * kPi);
constexpr double kClothoidStep = 1;    // metres between the points a clothoid is followed by
constexpr double kSameStation = 1e-6;  // crossings closer than this are one (a path through a corner)
constexpr double kSlack = 1e-9;        // of a piece or an edge: a crossing at its very end still counts

double Cross(double ae, double an, double be, double bn) { return ae * bn - an * be; }

// Collects the edge crossings of one element's path, with their chainages.
class CrossingFinder {
 public:
  CrossingFinder(const TerrainIndex& index, std::vector<GroundPoint>& out) : index_(index), out_(out) {}

  // The straight piece from a to b, whose ends lie at chainages sa and sb.
  void Straight(PlanePoint a, PlanePoint b, double sa, double sb) {
    const double de = b.e - a.e, dn = b.n - a.n;
    index_.ForEachFaceNear(
        {std::min(a.e, b.e), std::min(a.n, b.n)}, {std::max(a.e, b.e), std::max(a.n, b.n)}, [&](std::uint32_t face) {
          for (int k = 0; k < 3; ++k) {
            const TGeometryPoint &v0 = index_.Corner(face, k), &v1 = index_.Corner(face, (k + 1) % 3);
            const double qe = v1.x - v0.x, qn = v1.y - v0.y;
            const double denom = Cross(de, dn, qe, qn);
            // Along an edge: the edges meeting it at its ends give those crossings.
            if (std::fabs(denom) <= 1e-12 * std::hypot(de, dn) * std::hypot(qe, qn)) continue;
            const double we = v0.x - a.e, wn = v0.y - a.n;
            const double t = Cross(we, wn, qe, qn) / denom, u = Cross(we, wn, de, dn) / denom;
            if (t < -kSlack || t > 1 + kSlack || u < -kSlack || u > 1 + kSlack) continue;
            Add(sa + std::clamp(t, 0.0, 1.0) * (sb - sa), v0, v1, u);
          }
        });
  }

  // The arc piece around `centre` from the direction `from` (radians from north, clockwise), turning
  // `sweep` radians clockwise (or counter-clockwise with `ccw`); chainages per radian `perRadian`.
  void Arc(PlanePoint centre, double radius, double from, double sweep, bool ccw, double s0, double perRadian) {
    const double turn = ccw ? -1 : 1;
    auto at = [&](double a) { return PlanePoint{centre.e + radius * std::sin(a), centre.n + radius * std::cos(a)}; };
    const PlanePoint a = at(from), b = at(from + turn * sweep);
    const double bulge = radius * (1 - std::cos(sweep / 2)) + 1e-6;
    index_.ForEachFaceNear(
        {std::min(a.e, b.e) - bulge, std::min(a.n, b.n) - bulge},
        {std::max(a.e, b.e) + bulge, std::max(a.n, b.n) + bulge}, [&](std::uint32_t face) {
          for (int k = 0; k < 3; ++k) {
            const TGeometryPoint &v0 = index_.Corner(face, k), &v1 = index_.Corner(face, (k + 1) % 3);
            const double qe = v1.x - v0.x, qn = v1.y - v0.y, fe = v0.x - centre.e, fn = v0.y - centre.n;
            // |v0 + u q - centre| = radius, a quadratic in u.
            const double qq = qe * qe + qn * qn, half = fe * qe + fn * qn, c = fe * fe + fn * fn - radius * radius;
            const double disc = half * half - qq * c;
            if (disc < 0 || qq == 0) continue;
            const double root = std::sqrt(disc);
            for (double u : {(-half - root) / qq, (-half + root) / qq}) {
              if (u < -kSlack || u > 1 + kSlack) continue;
              double along = turn * (std::atan2(fe + u * qe, fn + u * qn) - from);
              along = std::fmod(along, kTwoPi);
              if (along < 0) along += kTwoPi;
              if (along > kTwoPi - 1e-12) along -= kTwoPi;
              if (along < -1e-12 || along > sweep + 1e-12) continue;
              Add(s0 + std::clamp(along, 0.0, sweep) * perRadian, v0, v1, u);
            }
          }
        });
  }

 private:
  // The crossing `u` of the way from v0 to v1: the ground there is the edge's own elevation.
  void Add(double station, const TGeometryPoint& v0, const TGeometryPoint& v1, double u) {
    u = std::clamp(u, 0.0, 1.0);
    out_.push_back({station, v0.z + u * (v1.z - v0.z)});
  }

  const TerrainIndex& index_;
  std::vector<GroundPoint>& out_;
};

// The element's path in pieces no longer than the index's buckets (a clothoid's no longer than a
// metre), each searched for crossings.
void FindCrossings(const TerrainIndex& index, const AlignmentElement& e, std::vector<GroundPoint>& out) {
  const double length = ElementLength(e);
  const double span = e.staEnd - e.staStart;
  auto station = [&](double s) { return e.staStart + (length > 0 ? s / length * span : 0); };
  const double piece = std::max(index.cellSize(), 1e-3);
  CrossingFinder finder(index, out);
  const bool arc = e.kind == ElementKind::Curve && e.radius > 0 && length > 0;
  if (e.kind == ElementKind::Line || (e.kind == ElementKind::Curve && !arc)) {
    const double chord = std::hypot(e.end.e - e.start.e, e.end.n - e.start.n);
    const int n = std::clamp(static_cast<int>(std::ceil(chord / piece)), 1, 1 << 20);
    for (int i = 0; i < n; ++i) {
      const double t0 = static_cast<double>(i) / n, t1 = static_cast<double>(i + 1) / n;
      finder.Straight({e.start.e + t0 * (e.end.e - e.start.e), e.start.n + t0 * (e.end.n - e.start.n)},
                      {e.start.e + t1 * (e.end.e - e.start.e), e.start.n + t1 * (e.end.n - e.start.n)},
                      e.staStart + t0 * span, e.staStart + t1 * span);
    }
    return;
  }
  if (arc) {
    const double from = std::atan2(e.start.e - e.centre.e, e.start.n - e.centre.n);
    const double sweep = length / e.radius;
    // Pieces of at most a bucket and at most a tenth of a turn, so that each one's box stays small.
    const int n = std::clamp(static_cast<int>(std::ceil(std::max(length / piece, sweep / 0.6))), 1, 1 << 20);
    const double turn = e.ccw ? -1 : 1;
    for (int i = 0; i < n; ++i) {
      finder.Arc(e.centre, e.radius, from + turn * sweep * i / n, sweep / n, e.ccw, station(length * i / n),
                 span * e.radius / length);
    }
    return;
  }
  const std::vector<PlanePoint> path = ElementPath(e, kClothoidStep);
  const double count = static_cast<double>(path.size() - 1);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    finder.Straight(path[i], path[i + 1], station(length * static_cast<double>(i) / count),
                    station(length * static_cast<double>(i + 1) / count));
  }
}

}  // namespace

std::vector<GroundRun> GroundLine(const TerrainIndex& index, const Alignment& alignment) {
  std::vector<GroundRun> runs;
  const std::vector<AlignmentElement>& elements = alignment.elements;
  if (elements.empty() || index.indexedFaces() == 0) return runs;
  std::vector<GroundPoint> points;
  for (const AlignmentElement& e : elements) FindCrossings(index, e, points);
  for (const auto& [at, station] : {std::pair{elements.front().start, elements.front().staStart},
                                    std::pair{elements.back().end, elements.back().staEnd}}) {
    if (auto z = index.GroundElevation(at)) points.push_back({station, *z});
  }
  std::sort(points.begin(), points.end(),
            [](const GroundPoint& a, const GroundPoint& b) { return a.station < b.station; });
  points.erase(
      std::unique(points.begin(), points.end(),
                  [](const GroundPoint& a, const GroundPoint& b) { return b.station - a.station <= kSameStation; }),
      points.end());

  // Between two crossings the centreline is inside one triangle or off the model; its middle tells.
  GroundRun run;
  auto close = [&] {
    if (run.size() >= 2) runs.push_back(std::move(run));
    run.clear();
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      const auto middle = PoseAtStation(elements, (points[i - 1].station + points[i].station) / 2);
      if (!middle || !index.GroundElevation(middle->at)) close();
    }
    run.push_back(points[i]);
  }
  close();
  return runs;
}

GroundFacts MeasureGround(std::vector<GroundRun> runs, const std::vector<ProfileNode>& profile) {
  GroundFacts facts;
  facts.runs = std::move(runs);
  const std::vector<ProfileVertex> vertices = ProfileVertices(profile);
  if (vertices.empty()) return facts;
  auto weigh = [&](double station, double ground) {
    const std::optional<double> design = ProfileElevation(vertices, station);
    if (!design) return;
    const double difference = *design - ground;
    if (difference > 0 && (!facts.largestFill || difference > facts.largestFill->difference))
      facts.largestFill = GroundGap{station, difference};
    if (difference < 0 && (!facts.largestCut || difference < facts.largestCut->difference))
      facts.largestCut = GroundGap{station, difference};
  };
  for (const GroundRun& run : facts.runs) {
    for (const GroundPoint& p : run) weigh(p.station, p.elevation);
    // The profile breaks at its vertices, where the ground between two of its points is taken as
    // the straight line between them.
    for (const ProfileVertex& v : vertices) {
      if (v.station <= run.front().station || v.station >= run.back().station) continue;
      const auto next = std::lower_bound(run.begin(), run.end(), v.station,
                                         [](const GroundPoint& p, double s) { return p.station < s; });
      const GroundPoint& before = *(next - 1);
      const double t = (v.station - before.station) / (next->station - before.station);
      weigh(v.station, before.elevation + t * (next->elevation - before.elevation));
    }
  }
  return facts;
}

}  // namespace velkor
