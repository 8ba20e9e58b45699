// The map grids from PROJ's database: the names the user may give, the latitude and longitude of a
// point as PROJ's own cs2cs gives them, and the area each grid may be used in.
#include "model/grid.h"

#include <gtest/gtest.h>

#include "base/number_text.h"
#include "base/text_encoding.h"
#include "model/slope_alignments.h"
#include "test_paths.h"

namespace velkor {
namespace {

TEST(GridNames, NamesTheUserMayGive) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"EPSG:5256", 5256},         {"epsg:5253", 5253},          {"5259", 5259},         {"TUREF-TM36", 5256},
      {"turef-tm27", 5253},        {"ED50-TM45", 2325},          {"ED50-UTM35N", 23035}, {"WGS84-UTM38N", 32638},
      {"EPSG:4326", std::nullopt}, {"TUREF-TM37", std::nullopt}, {"", std::nullopt},     {"EPSG:", std::nullopt},
  };
  for (const auto& [text, epsg] : cases) EXPECT_EQ(GridNamed(text), epsg) << text;
  for (const char* none : {"", "none", "NONE", "None"}) EXPECT_TRUE(NamesNoGrid(none)) << none;
  for (const char* some : {"nonenone", "no", "TUREF-TM36"}) EXPECT_FALSE(NamesNoGrid(some)) << some;
  EXPECT_EQ(GridChoices().size(), 22u);
}

#if VELKOR_MAP_GRIDS

// The programs find PROJ's database beside themselves where they ship one (the Windows build puts
// it beside the programs it builds, the tests among them); elsewhere PROJ finds the system's.
class Grid : public ::testing::Test {
 protected:
  void SetUp() override { UseGridDataBeside(PathFromUtf8(test::kBinaryDir)); }
};

// The expected values are cs2cs's: "echo N E | cs2cs -f %.9f EPSG:<grid> EPSG:4326" for the Turkish
// 3-degree grids (northing first), "E N" for UTM; latitude first out.
TEST_F(Grid, LatitudeAndLongitudeAsCs2csGivesThem) {
  struct Case {
    int epsg;
    PlanePoint point;
    const char* lat;
    const char* lon;
  } cases[] = {
      {5256, {500000, 4500000}, "40.634640679", "36.000000000"},
      {5256, {420000, 4400000}, "39.730298975", "35.066833026"},
      {2322, {500000, 4500000}, "40.632989260", "35.999740820"},
      {23036, {500000, 4500000}, "40.649193887", "32.999662134"},
  };
  for (const Case& c : cases) {
    const MapGrid grid(c.epsg);
    const std::optional<GeoPoint> at = grid.ToWgs84(c.point);
    ASSERT_TRUE(at) << c.epsg;
    EXPECT_EQ(FormatFixed(at->lat, 9), c.lat) << c.epsg;
    EXPECT_EQ(FormatFixed(at->lon, 9), c.lon) << c.epsg;
  }
  const MapGrid tm36(5256);
  EXPECT_EQ(tm36.name(), "TUREF / TM36");
  EXPECT_EQ(tm36.datum(), "TUREF");
  EXPECT_EQ(MapGrid(23036).name(), "ED50 / UTM zone 36N");
}

// A road drawn in TM33 but read as TM36 lies 300 km east of the zone's meridian: outside its band.
TEST_F(Grid, AreaOfUseTellsAWrongZone) {
  const MapGrid tm36(5256);
  EXPECT_TRUE(tm36.InArea({500000, 4500000}));
  EXPECT_TRUE(tm36.InArea({620000, 4100000}));
  EXPECT_FALSE(tm36.InArea({800000, 4500000}));
  EXPECT_FALSE(tm36.InArea({500000, 9000000}));

  RoadModel model;
  model.alignment.start = {500000, 4500000};
  model.alignment.end = {800000, 4500000};
  model.slopeAlignments.push_back(MakeSlopeAlignment("Ax", {{500000, 4500000, 0}, {500010, 4500000, 0}}));
  TerrainModel terrain;
  terrain.coordinates = {{500000, 4500000, 0}, {800000, 4500000, 0}, {800001, 4500000, 0}};
  const GridFacts facts = MeasureGrid(tm36, model, &terrain);
  EXPECT_EQ(facts.alignment.count, 1u);
  EXPECT_EQ(facts.alignment.first.e, 800000);
  EXPECT_EQ(facts.surface.count, 2u);
  EXPECT_EQ(facts.slopePlan.count, 0u);
  ASSERT_TRUE(facts.start && facts.end);
  EXPECT_EQ(FormatFixed(facts.start->lat, 9), "40.634640679");
}

#endif  // VELKOR_MAP_GRIDS

}  // namespace
}  // namespace velkor
