#include "model/terrain_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velkor {
namespace {

// Triangles per bucket the grid is sized for. A triangle of a regular model overlaps two or three
// buckets, so a lookup tests about twenty triangles and the buckets hold about two and a half
// numbers per triangle.
constexpr double kFacesPerCell = 8;
// A model whose triangles' boxes would fill more bucket entries than this many per triangle (long
// slivers, a drawing's damage) gets coarser buckets instead.
constexpr double kMaxEntriesPerFace = 16;

struct Box {
  double e0, n0, e1, n1;
};

// The face's box, or nothing for a face the index leaves out: a corner on no point or beyond the
// points, two corners on one point, a number that is none, no area.
std::optional<Box> FaceBox(const TerrainModel& model, const Face& f) {
  const std::size_t count = model.coordinates.size();
  if (f[0] == 0 || f[1] == 0 || f[2] == 0 || f[0] > count || f[1] > count || f[2] > count) return std::nullopt;
  if (f[0] == f[1] || f[1] == f[2] || f[0] == f[2]) return std::nullopt;
  const TGeometryPoint &a = model.coordinates[f[0] - 1], &b = model.coordinates[f[1] - 1],
                       &c = model.coordinates[f[2] - 1];
  const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (!(std::isfinite(area) && area != 0) || !std::isfinite(a.z + b.z + c.z)) return std::nullopt;
  return Box{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
             std::max({a.y, b.y, c.y})};
}

std::size_t CellOf(double v, double low, double size, std::size_t count) {
  const double k = std::floor((v - low) / size);
  if (!(k > 0)) return 0;  // NaN too
  return k >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::size_t>(k);
}

}  // namespace

TerrainIndex::TerrainIndex(const TerrainModel& model) : model_(&model) {
  const std::size_t faceCount = std::min<std::size_t>(model.faces.size(), std::numeric_limits<std::uint32_t>::max());
  // The faces left out, so that the passes below need not judge them again.
  std::vector<bool> skipped(faceCount, false);
  // Sums over the faces' boxes, from which the number of bucket entries follows for any bucket size.
  double areas = 0, sides = 0;
  bool any = false;
  for (std::size_t i = 0; i < faceCount; ++i) {
    const std::optional<Box> box = FaceBox(model, model.faces[i]);
    if (!box) {
      skipped[i] = true;
      continue;
    }
    ++indexedFaces_;
    areas += (box->e1 - box->e0) * (box->n1 - box->n0);
    sides += (box->e1 - box->e0) + (box->n1 - box->n0);
    if (!any) {
      low_ = {box->e0, box->n0};
      high_ = {box->e1, box->n1};
      any = true;
      continue;
    }
    low_ = {std::min(low_.e, box->e0), std::min(low_.n, box->n0)};
    high_ = {std::max(high_.e, box->e1), std::max(high_.n, box->n1)};
  }
  if (!any) return;

  // Square buckets, as many as the faces fill at kFacesPerCell each over the extent; coarser when the
  // boxes would fill too many entries. A box w by h meets at most (w / side + 2) (h / side + 2) buckets.
  const double width = high_.e - low_.e, height = high_.n - low_.n;
  const double faces = static_cast<double>(indexedFaces_);
  const double cells = std::max(1.0, faces / kFacesPerCell);
  cellSize_ = std::max({std::sqrt(width * height / cells), std::max(width, height) / 65536, 1e-6});
  const double limit = std::min(kMaxEntriesPerFace * faces, 0.5 * std::numeric_limits<std::uint32_t>::max());
  while (areas / (cellSize_ * cellSize_) + 2 * sides / cellSize_ + 4 * faces > limit) cellSize_ *= 2;
  cols_ = static_cast<std::size_t>(width / cellSize_) + 1;
  rows_ = static_cast<std::size_t>(height / cellSize_) + 1;

  // Counted first and filled second, so the buckets take one array and no more than they hold.
  auto eachCell = [&](auto&& visit) {
    for (std::size_t i = 0; i < faceCount; ++i) {
      if (skipped[i]) continue;
      const Face& f = model.faces[i];
      const TGeometryPoint &a = model.coordinates[f[0] - 1], &b = model.coordinates[f[1] - 1],
                           &c = model.coordinates[f[2] - 1];
      const std::size_t c0 = Column(std::min({a.x, b.x, c.x})), c1 = Column(std::max({a.x, b.x, c.x}));
      const std::size_t r0 = Row(std::min({a.y, b.y, c.y})), r1 = Row(std::max({a.y, b.y, c.y}));
      for (std::size_t r = r0; r <= r1; ++r) {
        for (std::size_t col = c0; col <= c1; ++col) visit(r * cols_ + col, static_cast<std::uint32_t>(i));
      }
    }
  };
  starts_.assign(cols_ * rows_ + 1, 0);
  eachCell([&](std::size_t cell, std::uint32_t) { ++starts_[cell + 1]; });
  for (std::size_t k = 1; k < starts_.size(); ++k) starts_[k] += starts_[k - 1];
  faces_.resize(starts_.back());
  std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
  eachCell([&](std::size_t cell, std::uint32_t face) { faces_[next[cell]++] = face; });
}

std::size_t TerrainIndex::Column(double e) const { return CellOf(e, low_.e, cellSize_, cols_); }
std::size_t TerrainIndex::Row(double n) const { return CellOf(n, low_.n, cellSize_, rows_); }

std::optional<double> TerrainIndex::GroundElevation(PlanePoint p) const {
  if (faces_.empty() || !(p.e >= low_.e && p.e <= high_.e && p.n >= low_.n && p.n <= high_.n)) return std::nullopt;
  const std::size_t cell = Row(p.n) * cols_ + Column(p.e);
  for (std::uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) {
    const TGeometryPoint &a = Corner(faces_[i], 0), &b = Corner(faces_[i], 1), &c = Corner(faces_[i], 2);
    // Twice the areas of the triangles p makes with each edge, taken from p so that large
    // coordinates lose nothing; each is the weight of the corner across from that edge.
    const double ae = a.x - p.e, an = a.y - p.n, be = b.x - p.e, bn = b.y - p.n, ce = c.x - p.e, cn = c.y - p.n;
    double wa = be * cn - bn * ce, wb = ce * an - cn * ae, wc = ae * bn - an * be;
    double area = wa + wb + wc;
    if (area < 0) {
      wa = -wa;
      wb = -wb;
      wc = -wc;
      area = -area;
    }
    // On an edge one weight is zero but for rounding; a point there is on both of its triangles.
    const double slack = -1e-12 * area;
    if (wa < slack || wb < slack || wc < slack) continue;
    return (wa * a.z + wb * b.z + wc * c.z) / area;
  }
  return std::nullopt;
}

}  // namespace velkor
