// The ground under the road as the review shows it: the summary's line and JSON, and the profile
// picture's ground line with the cut and fill shaded between it and the design.
#include <gtest/gtest.h>

#include <algorithm>

#include "review/conversion_summary.h"
#include "review/preview_pictures.h"
#include "test_support.h"

namespace velkor {
namespace {

std::string LineWith(const std::string& text, const std::string& start) {
  const std::size_t at = text.find(start);
  return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

TEST(GroundReview, SummaryLineAndJson) {
  RoadModel model;
  model.modelStep = StepOutcome::Done;
  model.surface = SurfaceFacts{};
  model.ground = GroundFacts{
      {{{10, 850}, {130, 851}}, {{150, 852}, {160, 851}, {170, 850}}}, GroundGap{120, -2.5}, GroundGap{160, 1.25}};
  ConversionSummary summary = BuildSummary(model, {});
  EXPECT_EQ(LineWith(SummaryText(summary, {}), "Arazi çizgisi"),
            "Arazi çizgisi: 0+010.000 – 0+130.000, 0+150.000 – 0+170.000, en derin yarma 2.500 m (0+120.000), "
            "en yüksek dolgu 1.250 m (0+160.000)");
  EXPECT_NE(SummaryJson(summary, {})
                .find(", \"ground\": {\"runs\": [[10, 130], [150, 170]], \"largestCut\": "
                      "{\"station\": 120, \"difference\": -2.5}, \"largestFill\": "
                      "{\"station\": 160, \"difference\": 1.25}}},\n"),
            std::string::npos)
      << SummaryJson(summary, {});

  model.ground = GroundFacts{};
  summary = BuildSummary(model, {});
  EXPECT_EQ(LineWith(SummaryText(summary, {}), "Arazi çizgisi"),
            "Arazi çizgisi: güzergah arazi modelinin üzerinden geçmiyor");
  EXPECT_NE(SummaryJson(summary, {}).find("\"ground\": {\"runs\": [], \"largestCut\": null, \"largestFill\": null}"),
            std::string::npos);
}

// A level design at 100 from 0 to 200 over ground rising from 99 to 101: fill up to 100, cut after,
// each area between the two lines closing where they cross.
TEST(GroundReview, ProfilePictureShadesCutAndFillUnderTheDesign) {
  const std::vector<ProfileNode> profile = {test::DesignVertex(0, 100), test::DesignVertex(200, 100)};
  GroundFacts ground;
  ground.runs = {{{-20, 98.8}, {0, 99}, {60, 99.6}, {140, 100.4}, {200, 101}, {220, 101.2}}};
  const Picture picture = ProfilePicture(profile, &ground);
  std::vector<const Polyline*> areas;
  const Polyline* groundLine = nullptr;
  std::size_t design = 0, groundAt = 0;
  for (std::size_t i = 0; i < picture.lines.size(); ++i) {
    const Polyline& line = picture.lines[i];
    if (IsArea(line.stroke)) areas.push_back(&line);
    if (line.stroke == Stroke::Ground) groundLine = &line, groundAt = i;
    if (line.stroke == Stroke::Design) design = i;
  }
  ASSERT_NE(groundLine, nullptr);
  EXPECT_LT(groundAt, design);
  // Within the profile's chainages only.
  EXPECT_DOUBLE_EQ(groundLine->points.front().e, 0);
  EXPECT_DOUBLE_EQ(groundLine->points.back().e, 200);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0]->stroke, Stroke::Fill);
  EXPECT_EQ(areas[1]->stroke, Stroke::Cut);
  auto stations = [](const Polyline& area) {
    const auto [low, high] = std::minmax_element(area.points.begin(), area.points.end(),
                                                 [](PlanePoint a, PlanePoint b) { return a.e < b.e; });
    return std::pair{low->e, high->e};
  };
  EXPECT_DOUBLE_EQ(stations(*areas[0]).first, 0);
  EXPECT_NEAR(stations(*areas[0]).second, 100, 1e-9);
  EXPECT_NEAR(stations(*areas[1]).first, 100, 1e-9);
  EXPECT_DOUBLE_EQ(stations(*areas[1]).second, 200);
  const std::string svg = PictureSvg(picture, "Boykesit");
  EXPECT_NE(svg.find("<polygon class=\"fill\""), std::string::npos);
  EXPECT_NE(svg.find("<polyline class=\"ground\""), std::string::npos);
  // Without the ground the picture is the one it always was.
  EXPECT_EQ(PictureSvg(ProfilePicture(profile), "Boykesit").find("ground"), std::string::npos);
}

}  // namespace
}  // namespace velkor
