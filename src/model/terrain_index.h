// The terrain model's triangles in a uniform grid of buckets, so that the ground under any point of
// the plane is found by looking at a handful of triangles instead of all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/plane_geometry.h"
#include "ncz/terrain_model.h"

namespace velkor {

class TerrainIndex {
 public:
  // Reads the model's points and faces; the model must outlive the index. Faces with a corner on no
  // point, a repeated corner or no area are left out.
  explicit TerrainIndex(const TerrainModel& model);

  // The elevation of the plane of the triangle that holds `p` (its edges and corners included);
  // nothing when `p` lies on no triangle.
  std::optional<double> GroundElevation(PlanePoint p) const;

  // Calls `visit(face)` with the 0-based number of every indexed face whose box may meet the box
  // [low, high]; a face may come more than once.
  template <class Visit>
  void ForEachFaceNear(PlanePoint low, PlanePoint high, Visit&& visit) const {
    if (faces_.empty() || high.e < low_.e || high.n < low_.n || low.e > high_.e || low.n > high_.n) return;
    const std::size_t c0 = Column(low.e), c1 = Column(high.e), r0 = Row(low.n), r1 = Row(high.n);
    for (std::size_t r = r0; r <= r1; ++r) {
      for (std::size_t c = c0; c <= c1; ++c) {
        const std::size_t cell = r * cols_ + c;
        for (std::uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) visit(faces_[i]);
      }
    }
  }

  // The three corners of a face as (easting, northing, elevation).
  const TGeometryPoint& Corner(std::uint32_t face, int corner) const {
    return model_->coordinates[model_->faces[face][corner] - 1];
  }

  // The side of a bucket in metres; 0 for an index without triangles.
  double cellSize() const { return cellSize_; }
  std::size_t indexedFaces() const { return indexedFaces_; }
  // What the buckets take beside the model.
  std::size_t memoryBytes() const { return (starts_.capacity() + faces_.capacity()) * sizeof(std::uint32_t); }

 private:
  std::size_t Column(double e) const;
  std::size_t Row(double n) const;

  const TerrainModel* model_;
  PlanePoint low_, high_;  // the indexed triangles' extent
  double cellSize_ = 0;
  std::size_t cols_ = 0, rows_ = 0;
  std::size_t indexedFaces_ = 0;
  // Bucket k holds faces_[starts_[k]] up to faces_[starts_[k + 1]], buckets row by row from low_.
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> faces_;
};

}  // namespace velkor
