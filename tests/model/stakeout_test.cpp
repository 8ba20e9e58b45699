// The stake-out list: its points against the exact geometry of the shared sample, its ids, and the
// ground and cut or fill it carries.
#include "model/stakeout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "export/conversion_session.h"
#include "lib/json_lite.h"
#include "lib/route_model.h"
#include "test_support.h"

namespace velkor {
namespace {

// Answers each question the conversion may put with nothing: no cross-section file, no terrain
// model and no slope plan. The road is then built from the two reports alone.
class NoQuestions : public ConversionQuestions {
 public:
  std::optional<std::filesystem::path> ChooseCrossSectionFile() override { return std::nullopt; }
  const TerrainModel* ReadTerrainModel() override { return nullptr; }
  const SlopePlan* ReadSlopePlan() override { return nullptr; }
};

// The sample's road from truth.json, laid exactly element by element.
samples::RouteModel TrueRoad(const samples::JsonValue& route) {
  // The first route entry gives the start's easting, northing, azimuth and chainage. Each entry
  // but the last then adds the element that begins there, chosen by its kind. The last entry only
  // marks the end, and an entry of any other kind adds nothing.
  const samples::JsonValue& first = route[0];
  samples::RouteModel road(first["e"].number, first["n"].number, first["az_deg"].number, first["sta"].number);
  for (std::size_t i = 0; i + 1 < route.items.size(); ++i) {
    const samples::JsonValue& p = route[i];
    const std::string kind = p["kind"].text;
    const double length = p["L"].number;
    if (kind == "line") road.AddLine(length);
    if (kind == "arc") road.AddArc(p["R"].number, length, static_cast<int>(p["side"].number));
    if (kind == "spin") road.AddSpiralIn(length, p["R"].number, static_cast<int>(p["side"].number));
    if (kind == "spout") road.AddSpiralOut(length, p["R"].number, static_cast<int>(p["side"].number));
  }
  return road;
}

// Every point of the sample's list, axis and offsets alike, lies within a millimetre of the exact
// road, clothoids included; the main points and every 20 m are there, each once, with unique ids.
TEST(Stakeout, SharedSampleWithinAMillimetreOfItsTruth) {
  const std::filesystem::path samples = test::SharedSamplesDir();
  if (samples.empty()) GTEST_SKIP() << "no shared samples beside this checkout";
  const samples::JsonValue truth = samples::ParseJson(test::ReadBytes(samples / "truth.json"));
  const samples::RouteModel road = TrueRoad(truth["route"]);
  // Before the exact road is used as the yardstick, it must itself pass within a micrometre of
  // every listed route point.
  for (const samples::JsonValue& p : truth["route"].items) {
    const samples::RoutePose at = road.At(p["sta"].number);
    ASSERT_LT(std::hypot(at.e - p["e"].number, at.n - p["n"].number), 1e-6) << "the exact road itself";
  }

  test::ScratchDir work;
  ConversionSession session(work.path());
  session.AcceptReports(samples / "ELEMAN.cks", samples / "DUSEY.cks");
  NoQuestions none;
  const RoadModel& model = session.Convert({}, none).model;
  // Points are taken every 20 m at offsets -7.5, -3.5 and 3.5 m beside the axis, with an empty
  // ground function, so no point can carry ground (checked below).
  const std::vector<StakePoint> list = StakeoutList(model, {20, {-7.5, -3.5, 3.5}}, {});

  std::set<std::string> ids;
  std::set<long> stations;
  double worst = 0;
  for (const StakePoint& p : list) {
    EXPECT_TRUE(ids.insert(p.id).second) << p.id;
    EXPECT_LE(p.id.size(), 16u);
    EXPECT_NE(p.id.front(), '0');
    EXPECT_EQ(p.id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos) << p.id;
    // Stations are keyed in whole millimetres so that the axis and its offsets at one chainage
    // count once; for example, 20.0004 m becomes 20000.
    stations.insert(std::lround(p.station * 1000));
    const samples::RoutePose at = road.At(p.station);
    const double d = at.dirDeg * std::numbers::pi / 180;
    // The azimuth is taken from north, so (cos d, -sin d) points to the right of travel and
    // negative offsets lie to the left. Heading north (d = 0), offset 3.5 moves the point 3.5 m
    // east.
    const double e = at.e + p.offset * std::cos(d), n = at.n - p.offset * std::sin(d);
    worst = std::max(worst, std::hypot(p.at.e - e, p.at.n - n));
    ASSERT_TRUE(p.design) << p.id;
    EXPECT_FALSE(p.ground);
  }
  EXPECT_LT(worst, 0.001);
  RecordProperty("worst_mm", std::to_string(worst * 1000));
  // Each station holds exactly four points: the axis and the three offsets.
  EXPECT_EQ(list.size(), 4 * stations.size());
  for (const samples::JsonValue& p : truth["route"].items) {
    EXPECT_TRUE(stations.count(std::lround(p["sta"].number * 1000))) << p["sta"].number;
  }
  // Every 20 m from 0 to 950 m, in millimetres.
  for (long sta = 0; sta <= 950000; sta += 20000) EXPECT_TRUE(stations.count(sta)) << sta;
  // At a station the list runs from the farthest left point through the axis to the right. Left
  // points are ranked outward, so -7.5 m is L2 and -3.5 m is L1.
  EXPECT_EQ(list.front().id, "L2K0P000");
  EXPECT_EQ(list[1].id, "L1K0P000");
  EXPECT_EQ(list[2].id, "AK0P000");
  EXPECT_EQ(list[3].id, "RK0P000");
}

TEST(Stakeout, IdsSayStationAndSide) {
  // Side -1, 0 and 1 give L, A and R, and a non-zero rank follows the letter. The chainage splits
  // into K kilometres, P metres padded to three digits and D decimals as they stand. For example,
  // 1234.567 becomes K1P234D567, 20.05 becomes K0P020D05, and a negative chainage puts N after K.
  const std::tuple<double, int, int, const char*> cases[] = {
      {250, 0, 0, "AK0P250"},      {1234.5, -1, 0, "LK1P234D5"}, {1234.567, 1, 2, "R2K1P234D567"},
      {20.05, 0, 0, "AK0P020D05"}, {-100, 0, 0, "AKN0P100"},     {999999.999, -1, 9, "L9K999P999D999"},
  };
  for (const auto& [station, side, rank, id] : cases) EXPECT_EQ(StakeId(station, side, rank), id) << id;
}

// On a plane z = 100 + 0.01 e, the ground and the cut or fill of every point are known exactly.
TEST(Stakeout, GroundAndCutOrFillFromTheTerrain) {
  RoadModel model;
  AlignmentElement line;
  line.kind = ElementKind::Line;
  line.staStart = 0;
  line.staEnd = 40;
  line.start = {0, 0};
  line.end = {0, 40};
  model.alignment.elements = {line};
  model.alignment.staEnd = 40;
  model.alignment.end = {0, 40};
  model.hasProfile = true;
  ProfileNode a, b;
  a.station = 0, a.height = 101, a.length = 0;
  b.station = 40, b.height = 101, b.length = 0;
  model.profile = {a, b};
  // Ground ends at e = -4, so the left points at e = -5 have neither ground nor cut or fill.
  const GroundAt plane = [](PlanePoint p) -> std::optional<double> {
    if (p.e < -4) return std::nullopt;  // the model ends left of the road
    return 100 + 0.01 * p.e;
  };
  // A straight line due north from 0 to 40 m gives stations 0, 20 and 40, each with left, axis and
  // right: 9 points.
  const std::vector<StakePoint> list = StakeoutList(model, {20, {-5, 5}}, plane);
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[0].id, "LK0P000");
  EXPECT_FALSE(list[0].ground);
  EXPECT_FALSE(list[0].cutFill);
  // The axis stands on ground 100 at e = 0, yet its elevation is the design's 101.
  EXPECT_EQ(list[1].Elevation(), 101.0);
  EXPECT_DOUBLE_EQ(*list[2].ground, 100.05);
  // At the right point of station 0, e = 5 gives ground 100 + 0.05 = 100.05, and design minus
  // ground is 101 - 100.05 = 0.95.
  EXPECT_NEAR(*list[2].cutFill, 0.95, 1e-9);
  EXPECT_DOUBLE_EQ(list[2].at.e, 5);
}

}  // namespace
}  // namespace velkor
