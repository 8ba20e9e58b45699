// The slope plan inside the whole document: its alignments follow the route's own alignment, its
// labels arrive as UTF-8, and a cancelled reader leaves no trace.
#include <gtest/gtest.h>

#include <algorithm>

#include "export/conversion_driver.h"
#include "import/route_file.h"
#include "ncz/slope_plan.h"
#include "ncz/terrain_model.h"
#include "test_support.h"

namespace velkor {
namespace {

// Answers the conversion's questions: there is no cross-section file and no terrain model. The
// given plan is returned, and a null plan stands for a cancelled reader. asked counts how many
// times the plan was requested.
class SlopePlanAnswer : public ConversionQuestions {
 public:
  explicit SlopePlanAnswer(const SlopePlan* plan) : plan_(plan) {}
  std::optional<std::filesystem::path> ChooseCrossSectionFile() override { return std::nullopt; }
  const TerrainModel* ReadTerrainModel() override { return nullptr; }
  const SlopePlan* ReadSlopePlan() override {
    ++asked;
    return plan_;
  }
  int asked = 0;

 private:
  const SlopePlan* plan_;
};

// Writes a minimal route file: a horizontal section whose TF and PE points lie 100 apart. It then
// runs G2X with the slope-plan option set as given, copies out how often the plan was asked for,
// and returns the document's lines.
std::vector<std::string> Convert(const test::ScratchDir& work, const SlopePlan* plan, bool option, int& asked) {
  test::WriteBytes(
      work / "tmp.gec",
      test::CrLf({kHorizontalMarker, "{", test::PointLine("TF", "0+000.000", "500000.000", "4500000.000", "0.000"),
                  test::PointLine("PE", "0+100.000", "500100.000", "4500000.000", "0.000"), "}"}));
  ConversionOptions options;
  options.slopePlan = option;
  options.suggestedOutputName = "ROUTE.gec";
  SlopePlanAnswer answer(plan);
  ConversionResult result = G2X(work.workDir(), test::RouteIn(work.path()), options, answer);
  asked = answer.asked;
  return test::SplitLines(result.document);
}

// Returns the lines after the first exact match of marker, or nothing if the marker is absent. The
// route's own alignment closes first, so the tail starts at the slope alignments.
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& marker) {
  auto at = std::find(lines.begin(), lines.end(), marker);
  return at == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(at + 1, lines.end());
}

// The "Ax" alignment comes first and takes 9 lines, as in the single-point case. The two-vertex
// polyline takes 14, since its one Line adds 5. Two closing tags follow. The label's single byte
// arrives as the two bytes \xC5\x9E, and & is escaped.
TEST(SlopePlanDocument, AlignmentsFollowTheRouteAlignmentAsUtf8) {
  test::ScratchDir work;
  SlopePlan plan;
  plan.polylines = {{"K_SEV",
                     "\xDE"
                     "EV&1",
                     {{0, 0, 1}, {0, 5, 2}}}};
  plan.axisPoints = {{"K_EKS", "NOKTA", {{0, 0, 3}}}};
  int asked = 0;
  auto tail = After(Convert(work, &plan, true, asked), "\t\t</Alignment>");
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(tail.size(), 9u + 14u + 2u);
  EXPECT_EQ(tail[0], "\t\t<Alignment name=\"Ax\" length=\"0.000000\" staStart=\"0.000000\">");
  EXPECT_EQ(tail[9],
            "\t\t<Alignment name=\"\xC5\x9E"
            "EV&amp;1\" length=\"5.000000\" staStart=\"0.000000\">");
  EXPECT_EQ(tail[8], "\t\t</Alignment>");
  EXPECT_EQ(tail[22], "\t\t</Alignment>");
  EXPECT_EQ(tail[23], "\t</Alignments>");
  EXPECT_EQ(tail[24], "</LandXML>");
}

// A cancelled reader is asked once and adds nothing. With the option off, the plan is never asked
// for. In both cases only the closing tags follow the route's alignment.
TEST(SlopePlanDocument, CancelledReaderOrOptionOffAddsNothing) {
  SlopePlan plan;
  plan.axisPoints = {{"K_EKS", "NOKTA", {{0, 0, 3}}}};
  struct Case {
    const char* scenario;
    const SlopePlan* plan;
    bool option;
    int asked;
  } cases[] = {{"reader cancelled", nullptr, true, 1}, {"option off", &plan, false, 0}};
  for (const auto& c : cases) {
    test::ScratchDir work;
    int asked = 0;
    auto tail = After(Convert(work, c.plan, c.option, asked), "\t\t</Alignment>");
    EXPECT_EQ(asked, c.asked) << c.scenario;
    EXPECT_EQ(tail, (std::vector<std::string>{"\t</Alignments>", "</LandXML>"})) << c.scenario;
  }
}

}  // namespace
}  // namespace velkor
