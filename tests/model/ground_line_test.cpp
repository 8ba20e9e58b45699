// The ground under the centreline: elevations from the terrain model's triangles, the ground line
// with its gaps where the road leaves the model, and the largest cut and fill against the profile.
#include "model/ground_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/alignment_path.h"
#include "test_support.h"

namespace velkor {
namespace {

// Every point of these models lies on this plane, with numbers that are exact in binary.
double Plane(double e, double n) { return 100 + 0.5 * (e - 1000) - 0.25 * (n - 2000); }

// Squares of 10 m split in two along a diagonal, columns `fromColumn` to `toColumn` - 1 and two rows,
// from (1000, 2000).
void AddSquares(TerrainModel& model, int fromColumn, int toColumn) {
  const auto first = static_cast<std::uint32_t>(model.coordinates.size() + 1);
  const int columns = toColumn - fromColumn + 1;
  for (int j = 0; j <= 2; ++j) {
    for (int i = fromColumn; i <= toColumn; ++i) {
      const double e = 1000 + 10.0 * i, n = 2000 + 10.0 * j;
      model.coordinates.push_back({e, n, Plane(e, n)});
    }
  }
  auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(j * columns + i); };
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i + 1 < columns; ++i) {
      model.faces.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      model.faces.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
}

// Two patches of the plane, e 1000-1020 and 1040-1060, n 2000-2020, and faces the index leaves out:
// one with a corner on no point reaching far east, one with a repeated corner.
TerrainModel TwoPatches() {
  TerrainModel model;
  AddSquares(model, 0, 2);
  AddSquares(model, 4, 6);
  model.coordinates.push_back({1100, 2000, 999});
  const auto far = static_cast<std::uint32_t>(model.coordinates.size());
  model.faces.push_back({3, far, 0});
  model.faces.push_back({1, 1, 2});
  return model;
}

TEST(TerrainIndex, GroundElevationOnThePlaneOrNothing) {
  const TerrainModel model = TwoPatches();
  const TerrainIndex index(model);
  EXPECT_EQ(index.indexedFaces(), 16u);
  const std::pair<PlanePoint, bool> cases[] = {
      {{1003, 2001}, true},                              // inside a triangle
      {{1010, 2005}, true},      {{1005, 2005}, true},   // on an edge between squares, on a diagonal
      {{1020, 2020}, true},      {{1000, 2015}, true},   // a corner, the model's edge
      {{1047.25, 2013.5}, true},                         // the second patch
      {{999.999, 2005}, false},  {{1030, 2010}, false},  // beside the model, in the gap
      {{1080, 2001}, false},                             // under the face with a lost corner
      {{1010, 2020.001}, false}, {{NAN, 2005}, false},
  };
  for (const auto& [p, on] : cases) {
    const std::optional<double> z = index.GroundElevation(p);
    ASSERT_EQ(z.has_value(), on) << p.e << " " << p.n;
    if (on) {
      EXPECT_NEAR(*z, Plane(p.e, p.n), 1e-9) << p.e << " " << p.n;
    }
  }
  EXPECT_FALSE(TerrainIndex(TerrainModel{}).GroundElevation({1000, 2000}));
}

Alignment Road(std::vector<AlignmentElement> elements) {
  Alignment a;
  a.elements = std::move(elements);
  a.start = a.elements.front().start;
  a.end = a.elements.back().end;
  a.staStart = a.elements.front().staStart;
  a.staEnd = a.elements.back().staEnd;
  return a;
}

AlignmentElement Straight(PlanePoint from, PlanePoint to, double staStart) {
  AlignmentElement e;
  e.start = from;
  e.end = to;
  e.staStart = staStart;
  e.staEnd = staStart + std::hypot(to.e - from.e, to.n - from.n);
  e.dirStart = e.dirEnd = std::atan2(to.e - from.e, to.n - from.n) * 180 / std::numbers::pi;
  return e;
}

// Every ground point lies on the centreline at its chainage and on the plane there.
void ExpectOnCentreline(const Alignment& road, const std::vector<GroundRun>& runs) {
  for (const GroundRun& run : runs) {
    for (const GroundPoint& p : run) {
      const auto pose = PoseAtStation(road.elements, p.station);
      ASSERT_TRUE(pose) << p.station;
      EXPECT_NEAR(p.elevation, Plane(pose->at.e, pose->at.n), 1e-6) << p.station;
    }
  }
}

TEST(GroundLine, RunsWhereTheRoadIsOnTheModelAndGapsWhereItIsNot) {
  const TerrainModel model = TwoPatches();
  const TerrainIndex index(model);
  struct Case {
    const char* name;
    PlanePoint from, to;
    std::vector<std::pair<double, double>> runs;  // first and last chainage of each
  };
  const Case cases[] = {
      {"across both patches", {990, 2005}, {1070, 2005}, {{110, 130}, {150, 170}}},
      {"from inside into the gap", {1005, 2005}, {1030, 2005}, {{100, 115}}},
      {"along the model's edge and off", {1000, 2020}, {1035, 2020}, {{100, 120}}},
      {"beside the model", {990, 2030}, {1070, 2030}, {}},
  };
  for (const Case& c : cases) {
    const Alignment road = Road({Straight(c.from, c.to, 100)});
    const std::vector<GroundRun> runs = GroundLine(index, road);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_NEAR(runs[i].front().station, c.runs[i].first, 1e-9) << c.name;
      EXPECT_NEAR(runs[i].back().station, c.runs[i].second, 1e-9) << c.name;
    }
    ExpectOnCentreline(road, runs);
  }
  // Across the first patch along n = 2005: the grid lines at e 1000, 1010, 1020 and the diagonals
  // at 1005 and 1015.
  const std::vector<GroundRun> runs = GroundLine(index, Road({Straight({990, 2005}, {1070, 2005}, 100)}));
  ASSERT_EQ(runs[0].size(), 5u);
  EXPECT_NEAR(runs[0][1].station, 115, 1e-9);
}

// A half circle of radius 20 around (1010, 1990), clockwise from (990, 1990): it comes onto the
// first patch through its west edge 60 degrees along, touches the corner (1010, 2010) where a
// diagonal also ends, crosses the next square's diagonal and leaves through the east edge at 120.
TEST(GroundLine, FollowsAnArcExactly) {
  AlignmentElement arc;
  arc.kind = ElementKind::Curve;
  arc.start = {990, 1990};
  arc.end = {1030, 1990};
  arc.centre = {1010, 1990};
  arc.radius = 20;
  arc.staStart = 500;
  arc.staEnd = 500 + 20 * std::numbers::pi;
  arc.dirEnd = 180;
  const Alignment road = Road({arc});
  const TerrainModel model = TwoPatches();
  const std::vector<GroundRun> runs = GroundLine(TerrainIndex(model), road);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].front().station, 500 + 20 * std::numbers::pi / 3, 1e-9);
  EXPECT_NEAR(runs[0].back().station, 500 + 40 * std::numbers::pi / 3, 1e-9);
  EXPECT_EQ(runs[0].size(), 4u);
  ExpectOnCentreline(road, runs);
}

// Design 100 at 0 up to 112 at 60 and down to 104 at 100, over flat ground at 101: the deepest cut at
// the start, the highest fill at the vertex between two ground points.
TEST(GroundLine, LargestCutAndFillAgainstTheProfile) {
  const std::vector<ProfileNode> profile = {test::DesignVertex(0, 100), test::DesignVertex(60, 112),
                                            test::DesignVertex(100, 104)};
  const GroundFacts facts = MeasureGround({{{0, 101}, {100, 101}}, {{150, 90}}}, profile);
  ASSERT_TRUE(facts.largestCut && facts.largestFill);
  EXPECT_DOUBLE_EQ(facts.largestCut->station, 0);
  EXPECT_DOUBLE_EQ(facts.largestCut->difference, -1);
  EXPECT_DOUBLE_EQ(facts.largestFill->station, 60);
  EXPECT_DOUBLE_EQ(facts.largestFill->difference, 11);
  EXPECT_EQ(facts.runs.size(), 2u);
  const GroundFacts withoutProfile = MeasureGround({{{0, 101}, {100, 101}}}, {});
  EXPECT_FALSE(withoutProfile.largestCut || withoutProfile.largestFill);
}

}  // namespace
}  // namespace velkor
