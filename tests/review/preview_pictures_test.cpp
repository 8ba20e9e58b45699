#include "review/preview_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ncz/terrain_model.h"
#include "test_support.h"

namespace velkor {
namespace {

// A straight road due east from (0, 0) to (300, 0) over a surface that reaches 50 m beyond it on
// every side.
RoadModel EastboundRoad() {
  RoadModel facts;
  AlignmentElement e;
  e.kind = ElementKind::Line;
  e.start = {0, 0};
  e.end = {300, 0};
  e.staStart = 0;
  e.staEnd = 300;
  e.dirStart = e.dirEnd = 90;
  facts.alignment.elements = {e};
  return facts;
}

TerrainModel SurfaceAround() {
  TerrainModel model;
  model.coordinates = {{-50, -50, 0}, {350, -50, 0}, {350, 50, 0}, {-50, 50, 0}};
  model.faces = {{1, 2, 3}, {1, 3, 4}};
  return model;
}

const Label* LabelNamed(const Picture& picture, const std::string& text) {
  const auto found = std::find_if(picture.labels.begin(), picture.labels.end(),
                                  [&](const Label& label) { return label.text == text; });
  return found == picture.labels.end() ? nullptr : &*found;
}

// The plan is framed to everything drawn in it, the surface too; each chainage label lies beside
// its tick, on the road's right, never across the line.
TEST(PreviewPictures, PlanFramesEverythingAndLabelsTheTicksBeside) {
  const TerrainModel model = SurfaceAround();
  const Picture plan = PlanPicture(EastboundRoad(), &model);
  EXPECT_DOUBLE_EQ(plan.low.e, -50);
  EXPECT_DOUBLE_EQ(plan.low.n, -50);
  EXPECT_DOUBLE_EQ(plan.high.e, 350);
  EXPECT_DOUBLE_EQ(plan.high.n, 50);
  const Label* tick = LabelNamed(plan, "0+100");
  ASSERT_NE(tick, nullptr);
  EXPECT_NEAR(tick->at.e, 100, 1e-9);
  EXPECT_LT(tick->at.n, 0);  // the tick's end on the right, which is south for a road running east
  EXPECT_NEAR(tick->away.e, 0, 1e-9);
  EXPECT_NEAR(tick->away.n, -1, 1e-9);
  // The box is under the anchor, clear of it, in pixels with y down.
  const PixelBox box = LabelBox(*tick, 100, 100, 40, 12);
  EXPECT_GT(box.top, 100);
  EXPECT_DOUBLE_EQ(box.left + box.width / 2, 100);

  // The SVG has its scale bar and its north arrow.
  const std::string svg = PictureSvg(plan, "Plan");
  EXPECT_NE(svg.find(">50 m</text>"), std::string::npos);
  EXPECT_NE(svg.find(">K</text>"), std::string::npos);
}

// Labels keep their size in pixels: the frame shrinks the drawing until they fit whole.
TEST(PreviewPictures, FrameHoldsEveryLabelWhole) {
  Picture picture;
  picture.empty = false;
  picture.low = {0, 0};
  picture.high = {100, 100};
  const TextMeasure measure = [](const std::string& text) { return std::pair{8.0 * text.size(), 14.0}; };
  const struct {
    const char* name;
    Label label;
  } cases[] = {
      {"right of the right edge", {{100, 50}, "a long label here", {1, 0}}},
      {"left of the left edge", {{0, 50}, "856.000", {-1, 0}}},
      {"above the top, centred", {{50, 100}, "K=50.000", {0, 1}}},
      {"under the bottom corner", {{100, 0}, "0+100", {0.7, -0.7}}},
  };
  for (const auto& c : cases) {
    picture.labels = {c.label};
    const double width = 400, height = 300, pad = 10;
    const PictureFrame frame = FitFrame(picture, width, height, pad, measure);
    auto x = [&](double e) { return width / 2 + (e - frame.centre.e) * frame.scale; };
    auto y = [&](double n) { return height / 2 - (n - frame.centre.n) * frame.scale; };
    const auto [w, h] = measure(c.label.text);
    const PixelBox box = LabelBox(c.label, x(c.label.at.e), y(c.label.at.n), w, h);
    const double slack = 0.5;  // pixels
    EXPECT_GE(std::min(box.left, x(0)), pad - slack) << c.name;
    EXPECT_LE(std::max(box.left + box.width, x(100)), width - pad + slack) << c.name;
    EXPECT_GE(std::min(box.top, y(100)), pad - slack) << c.name;
    EXPECT_LE(std::max(box.top + box.height, y(0)), height - pad + slack) << c.name;
    // And no smaller than it must be: one side or the other touches the room.
    const double used = std::max(frame.width / (width - 2 * pad), frame.height / (height - 2 * pad));
    EXPECT_NEAR(used, 1, 0.01) << c.name;
  }
}

// The profile of the report's kind: up 2 % to a crest, down 2 %, up again through a sag. Each
// tangent has its grade, each parabola its K, over a grid of round elevations.
TEST(PreviewPictures, ProfileHasGradesKAndAnElevationGrid) {
  std::vector<ProfileNode> profile = {test::DesignVertex(0, 850), test::DesignVertex(300, 856),
                                      test::DesignVertex(700, 848), test::DesignVertex(950.5, 852)};
  profile[1].length = 200;
  profile[2].length = 160;
  const Picture picture = ProfilePicture(profile);
  EXPECT_EQ(picture.kind, PictureKind::Profile);
  for (const char* text : {"%2.000", "%-2.000", "%1.597", "K=50.000", "K=44.484", "856.000", "0+900"}) {
    EXPECT_NE(LabelNamed(picture, text), nullptr) << text;
  }
  // K inside its curve: under the crest, above the sag.
  EXPECT_LT(LabelNamed(picture, "K=50.000")->away.n, 0);
  EXPECT_GT(LabelNamed(picture, "K=44.484")->away.n, 0);
  // Elevations every 2 m with room above and below, on the left of the first chainage.
  for (const char* text : {"846", "848", "850", "852", "854", "856", "858"}) {
    const Label* label = LabelNamed(picture, text);
    ASSERT_NE(label, nullptr) << text;
    EXPECT_DOUBLE_EQ(label->at.e, 0);
    EXPECT_LT(label->away.e, 0);
  }
  EXPECT_EQ(LabelNamed(picture, "844"), nullptr);
  EXPECT_EQ(LabelNamed(picture, "860"), nullptr);
}

TEST(PreviewPictures, ScaleBarsAndPointerTexts) {
  const struct {
    double scale, maxPixels, metres;
    const char* text;
  } bars[] = {{1, 240, 200, "200 m"},
              {2.4, 240, 100, "100 m"},
              {0.1, 240, 2000, "2 km"},
              {50, 240, 2, "2 m"},
              {400, 240, 0.5, "0.5 m"}};
  for (const auto& b : bars) {
    const ScaleBar bar = ScaleBarFor(b.scale, b.maxPixels);
    EXPECT_DOUBLE_EQ(bar.metres, b.metres) << b.text;
    EXPECT_DOUBLE_EQ(bar.pixels, b.metres * b.scale) << b.text;
    EXPECT_EQ(bar.text, b.text);
  }
  EXPECT_EQ(PointerText(PictureKind::Plan, {512345.6784, 4501234.5}), "Y 512345.678  X 4501234.500");
  EXPECT_EQ(PointerText(PictureKind::Profile, {1234.5, 854.3216}), "Km 1+234.500  Kot 854.322");
}

}  // namespace
}  // namespace velkor
