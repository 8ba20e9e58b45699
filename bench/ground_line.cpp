// The ground under a 30 km road on the full-size terrain model (1,000,000 points, 2,000,000
// triangles): building the triangle index and following the road across it, against a floor measured
// in the same run, reading and matching the model as every conversion with a model does.
//
//   bench_ground_line [benchmark flags]
#include "model/ground_line.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>

#include "lib/ncz_writer.h"
#include "model/alignment_path.h"
#include "model/terrain_index.h"
#include "ncz/model_reader.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using velkor::AlignmentElement;
using velkor::ElementKind;
using velkor::PlanePoint;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr double kDeg = 57.29577951308232;

velkor::samples::TerrainGrid Grid() {
  velkor::samples::TerrainGrid grid;
  grid.cols = 1000;
  grid.rows = 1000;
  grid.triangles = 2'000'000;
  grid.spacing = 2.5;
  return grid;
}

struct Fixture {
  velkor::TerrainModel model;
  double floor = 0;  // seconds to read and match it
};

const Fixture& Model() {
  static Fixture fixture = [] {
    Fixture f;
    const fs::path drawing =
        fs::temp_directory_path() / ("velkor-bench-ground-" + std::to_string(std::random_device{}()) + ".ncz");
    {
      std::ofstream out(drawing, std::ios::binary | std::ios::trunc);
      velkor::samples::WriteTerrain(out, Grid());
    }
    const auto start = Clock::now();
    velkor::ReadModelDrawing(drawing, f.model);
    velkor::MatchTriangles(f.model);
    f.floor = Seconds(start);
    fs::remove(drawing);
    return f;
  }();
  return fixture;
}

// A road winding to and fro across the model: straights of 2.18 km joined by half turns of a clothoid,
// an arc and a clothoid, turning left and right in turn, about 30 km in all.
class Serpentine {
 public:
  velkor::Alignment Build(PlanePoint start) {
    at_ = start;
    dir_ = 90;
    for (int row = 0; row < 12; ++row) {
      Line(2180);
      if (row < 11) Turn(row % 2 == 0);
    }
    alignment_.start = alignment_.elements.front().start;
    alignment_.end = alignment_.elements.back().end;
    alignment_.staStart = 0;
    alignment_.staEnd = sta_;
    return alignment_;
  }

 private:
  AlignmentElement Next(ElementKind kind, double length) {
    AlignmentElement e;
    e.kind = kind;
    e.staStart = sta_;
    e.staEnd = sta_ += length;
    e.start = at_;
    e.dirStart = dir_;
    return e;
  }
  void Finish(AlignmentElement e, velkor::CentrelinePose end) {
    e.end = at_ = end.at;
    e.dirEnd = dir_ = end.dirDeg;
    alignment_.elements.push_back(e);
  }
  void Line(double length) {
    AlignmentElement e = Next(ElementKind::Line, length);
    const double a = dir_ / kDeg;
    Finish(e, {{at_.e + length * std::sin(a), at_.n + length * std::cos(a)}, dir_});
  }
  void Spiral(bool entry, bool ccw) {
    AlignmentElement e = Next(entry ? ElementKind::SpiralIn : ElementKind::SpiralOut, kSpiral);
    e.radius = kRadius;
    e.spiralLength = kSpiral;
    e.ccw = ccw;
    Finish(e, velkor::LayClothoid(at_, dir_, kSpiral, kRadius, ccw, entry, kSpiral));
  }
  void Turn(bool ccw) {
    Spiral(true, ccw);
    const double sweep = std::numbers::pi - kSpiral / kRadius;  // the two clothoids turn the rest of the half turn
    AlignmentElement e = Next(ElementKind::Curve, sweep * kRadius);
    e.radius = kRadius;
    e.ccw = ccw;
    const double turn = ccw ? -1 : 1, a = dir_ / kDeg;
    // The centre lies to the right of a clockwise arc, to the left of a counter-clockwise one.
    e.centre = {at_.e + turn * kRadius * std::cos(a), at_.n - turn * kRadius * std::sin(a)};
    const double from = std::atan2(at_.e - e.centre.e, at_.n - e.centre.n), to = from + turn * sweep;
    Finish(e, {{e.centre.e + kRadius * std::sin(to), e.centre.n + kRadius * std::cos(to)}, dir_ + turn * sweep * kDeg});
    Spiral(false, ccw);
  }

  static constexpr double kRadius = 80, kSpiral = 50;
  velkor::Alignment alignment_;
  PlanePoint at_;
  double dir_ = 90, sta_ = 0;
};

void BM_GroundLine(benchmark::State& state) {
  const Fixture& f = Model();
  const velkor::samples::TerrainGrid grid = Grid();
  const velkor::Alignment road = Serpentine().Build({grid.originX + 140, grid.originY + 100});
  double build = 0, line = 0, bytes = 0, points = 0, runs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const velkor::TerrainIndex index(f.model);
    build = Seconds(start);
    const auto lineStart = Clock::now();
    const std::vector<velkor::GroundRun> ground = velkor::GroundLine(index, road);
    line = Seconds(lineStart);
    state.SetIterationTime(Seconds(start));
    bytes = static_cast<double>(index.memoryBytes());
    runs = static_cast<double>(ground.size());
    points = 0;
    for (const velkor::GroundRun& run : ground) points += static_cast<double>(run.size());
  }
  const double modelBytes = static_cast<double>(f.model.coordinates.capacity() * sizeof(velkor::TGeometryPoint) +
                                                f.model.corners.capacity() * sizeof(velkor::TGeometryPoint) +
                                                f.model.faces.capacity() * sizeof(velkor::Face));
  state.counters["road_km"] = road.staEnd / 1000;
  state.counters["build_s"] = build;
  state.counters["line_s"] = line;
  state.counters["floor_s"] = f.floor;
  state.counters["ratio"] = (build + line) / f.floor;
  state.counters["index_MB"] = bytes / 1e6;
  state.counters["model_MB"] = modelBytes / 1e6;
  state.counters["points"] = points;
  state.counters["runs"] = runs;
}
BENCHMARK(BM_GroundLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
