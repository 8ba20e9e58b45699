// The slope plan's alignments: worked values of the chains of lines and their profiles, the order
// of the alignments, names, and the failures among the numbers.
#include "export/slope_plan_alignments.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/error.h"
#include "export/landxml_writer.h"
#include "model/slope_alignments.h"
#include "ncz/slope_plan.h"
#include "test_support.h"

namespace velkor {
namespace {

// The slope plan's alignments stand beside the route's own, under Alignments.
constexpr int kDepth = 2;

// Writes every alignment of the plan at depth 2, which is two tabs. Finish is called before the
// text is read, because the writer buffers and the last lines would otherwise be missing.
std::vector<std::string> Alignments(const SlopePlan& plan) {
  std::ostringstream out;
  LandXmlWriter xml(out, kDepth);
  WriteSlopeAlignments(SlopeAlignments(plan), xml);
  xml.Finish();
  return test::SplitLines(out.str());
}

// Builds one alignment straight from a name and its vertices. This skips the plan's grouping and
// ordering, so the chain's own arithmetic can be checked alone.
std::vector<std::string> Alignment(const std::string& name, const TGeometry& vertices) {
  std::ostringstream out;
  LandXmlWriter xml(out, kDepth);
  WriteSlopeAlignment(MakeSlopeAlignment(name, vertices), xml);
  xml.Finish();
  return test::SplitLines(out.str());
}

// An axis point is a one-vertex entry labelled "NOKTA". Its layer defaults to "K_EKS", but
// AxisFromEveryLayerComesFirst shows that the layer does not decide membership in the axis.
SlopeEntry Axis(double x, double y, double z, const char* layer = "K_EKS") { return {layer, "NOKTA", {{x, y, z}}}; }
// A polyline entry keeps its label, which becomes the alignment's name, and its vertices. The
// layer defaults to "K_1".
SlopeEntry Polyline(const char* label, const TGeometry& points, const char* layer = "K_1") {
  return {layer, label, points};
}

// The lines of the alignments whose text contains `what`, e.g. every Line start tag.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& what) {
  // Keeps the order of the output, so the expected vectors also check the order in which
  // alignments and lines are written.
  std::vector<std::string> found;
  for (const auto& line : lines) {
    if (line.find(what) != std::string::npos) found.push_back(line);
  }
  return found;
}

// One axis point gives a zero-length alignment with an empty CoordGeom and a single PVI. That PVI
// sits at station 0 and carries the point's elevation.
TEST(SlopeAlignment, SingleAxisPointHasNoLinesAndOnePvi) {
  SlopePlan plan;
  plan.axisPoints = {Axis(1000, 2000, 100)};
  EXPECT_EQ(Alignments(plan), (std::vector<std::string>{
                                  "\t\t<Alignment name=\"Ax\" length=\"0.000000\" staStart=\"0.000000\">",
                                  "\t\t\t<CoordGeom>",
                                  "\t\t\t</CoordGeom>",
                                  "\t\t\t<Profile name=\"Ax\">",
                                  "\t\t\t\t<ProfAlign name=\"Ax\">",
                                  "\t\t\t\t\t<PVI>0.000 100.000</PVI>",
                                  "\t\t\t\t</ProfAlign>",
                                  "\t\t\t</Profile>",
                                  "\t\t</Alignment>",
                              }));
}

// The whole text is compared, CRLF endings included. Points are given x, y but written northing
// first, so (0,10) appears as "10.000 0.000". Going north gives dir 0 and going east gives dir 90.
// The stations accumulate 0 then 10 to a total of 20, and each vertex's z becomes a PVI at its
// running station.
TEST(SlopeAlignment, ThreePointsTurningEast) {
  SlopePlan plan;
  plan.axisPoints = {Axis(0, 0, 100), Axis(0, 10, 101), Axis(10, 10, 102)};
  std::ostringstream out;
  LandXmlWriter xml(out, kDepth);
  WriteSlopeAlignments(SlopeAlignments(plan), xml);
  xml.Finish();
  EXPECT_EQ(out.str(), test::CrLf({
                           "\t\t<Alignment name=\"Ax\" length=\"20.000000\" staStart=\"0.000000\">",
                           "\t\t\t<CoordGeom>",
                           "\t\t\t\t<Line dir=\"0.000000\" length=\"10.000\" staStart=\"0.000\">",
                           "\t\t\t\t\t<Start>0.000 0.000 </Start>",
                           "\t\t\t\t\t<End>10.000 0.000 </End>",
                           "\t\t\t\t</Line>",
                           "\t\t\t\t<Line dir=\"90.000000\" length=\"10.000\" staStart=\"10.000\">",
                           "\t\t\t\t\t<Start>10.000 0.000 </Start>",
                           "\t\t\t\t\t<End>10.000 10.000 </End>",
                           "\t\t\t\t</Line>",
                           "\t\t\t</CoordGeom>",
                           "\t\t\t<Profile name=\"Ax\">",
                           "\t\t\t\t<ProfAlign name=\"Ax\">",
                           "\t\t\t\t\t<PVI>0.000 100.000</PVI>",
                           "\t\t\t\t\t<PVI>10.000 101.000</PVI>",
                           "\t\t\t\t\t<PVI>20.000 102.000</PVI>",
                           "\t\t\t\t</ProfAlign>",
                           "\t\t\t</Profile>",
                           "\t\t</Alignment>",
                       }));
}

// Four points 10 apart along x give three Lines, each due east (dir 90), starting at stations 0,
// 10 and 20. They give four PVIs up to 30. The alignment length has six decimals; Line lengths and
// stations have three.
TEST(SlopeAlignment, StationsRunAlongFourPointsInARow) {
  auto lines = Alignment("R", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  EXPECT_EQ(Matching(lines, "<Line "),
            (std::vector<std::string>{"\t\t\t\t<Line dir=\"90.000000\" length=\"10.000\" staStart=\"0.000\">",
                                      "\t\t\t\t<Line dir=\"90.000000\" length=\"10.000\" staStart=\"10.000\">",
                                      "\t\t\t\t<Line dir=\"90.000000\" length=\"10.000\" staStart=\"20.000\">"}));
  EXPECT_EQ(Matching(lines, "<PVI>"),
            (std::vector<std::string>{"\t\t\t\t\t<PVI>0.000 0.000</PVI>", "\t\t\t\t\t<PVI>10.000 0.000</PVI>",
                                      "\t\t\t\t\t<PVI>20.000 0.000</PVI>", "\t\t\t\t\t<PVI>30.000 0.000</PVI>"}));
  EXPECT_EQ(lines.front(), "\t\t<Alignment name=\"R\" length=\"30.000000\" staStart=\"0.000000\">");
}

// One two-vertex chain and the single Line start tag it must produce.
struct LineCase {
  const char* scenario;
  TGeometry vertices;
  const char* line;  // the first Line start tag
};

// The direction is an azimuth in degrees, clockwise from north. For 3-4-5, dx=3 and dy=4 give
// atan(3/4)=36.869898 and length 5. In the grid case, dx=125 and dy=216.506 give about 249.9997,
// printed 250.000. The dir is 30.000040 rather than 30 because 216.506 falls just short of 125·√3.
// The length 0.1875 prints as 0.188, a tie going to the even digit. Equal vertices give dir 0 and
// length 0.
TEST(SlopeAlignment, DirectionsAndLengths) {
  const LineCase cases[] = {
      {"equal vertices", {{5, 5, 1}, {5, 5, 2}}, "<Line dir=\"0.000000\" length=\"0.000\" staStart=\"0.000\">"},
      {"due south", {{0, 10, 0}, {0, 0, 0}}, "<Line dir=\"180.000000\" length=\"10.000\" staStart=\"0.000\">"},
      {"due west", {{10, 0, 0}, {0, 0, 0}}, "<Line dir=\"270.000000\" length=\"10.000\" staStart=\"0.000\">"},
      {"north-east", {{0, 0, 0}, {1, 1, 0}}, "<Line dir=\"45.000000\" length=\"1.414\" staStart=\"0.000\">"},
      {"3-4-5", {{0, 0, 0}, {3, 4, 0}}, "<Line dir=\"36.869898\" length=\"5.000\" staStart=\"0.000\">"},
      {"millimetre tie to even",
       {{0, 0, 0}, {0.1875, 0, 0}},
       "<Line dir=\"90.000000\" length=\"0.188\" staStart=\"0.000\">"},
      {"grid coordinates",
       {{500000, 4500000, 850}, {500125, 4500216.506, 851}},
       "<Line dir=\"30.000040\" length=\"250.000\" staStart=\"0.000\">"},
  };
  for (const auto& c : cases) {
    auto lines = Matching(Alignment("T", c.vertices), "<Line ");
    // Two vertices always make exactly one Line, even when both vertices are the same point.
    ASSERT_EQ(lines.size(), 1u) << c.scenario;
    EXPECT_EQ(lines[0], std::string("\t\t\t\t") + c.line) << c.scenario;
  }
}

// The drawing's coordinates are carried at the millimetre: written with three decimals, northing
// first, and measured as written.
TEST(SlopeAlignment, CoordinatesAtTheMillimetreNorthingFirst) {
  // Start and End carry no elevation, and a space follows the easting. The end's northing
  // 4500221.506350946 is written 4500221.506. The last PVI's elevation 850.0004 is written 850.000
  // at station 250.000.
  auto lines = Alignment("T", {{500010, 4500005, 849}, {500135.0, 4500221.506350946, 850.0004}});
  EXPECT_EQ(Matching(lines, "<Start>"), std::vector<std::string>{"\t\t\t\t\t<Start>4500005.000 500010.000 </Start>"});
  EXPECT_EQ(Matching(lines, "<End>"), std::vector<std::string>{"\t\t\t\t\t<End>4500221.506 500135.000 </End>"});
  EXPECT_EQ(Matching(lines, "<PVI>").back(), "\t\t\t\t\t<PVI>250.000 850.000</PVI>");
}

// Polylines keep their given order whatever their layer, including "K_1,5". An empty label gives
// an empty name. &, <, > and " are escaped in all three name attributes. The non-ASCII byte is
// written as it came; the document test shows the re-encoding happen in the full document.
TEST(SlopeAlignment, NamesAreEscapedAndMayBeEmpty) {
  SlopePlan plan;
  plan.polylines = {Polyline("", {{0, 0, 1}, {0, 1, 1}}), Polyline("A&B<\"C\">", {{0, 0, 0}, {0, 1, 0}}),
                    Polyline("\xDE"
                             "EV",
                             {{0, 0, 0}, {0, 1, 0}}),
                    Polyline("1,5", {{0, 0, 0}, {0, 1, 0}}, "K_1,5")};
  // With no axis points there is no "Ax" alignment, so the first line belongs to the empty-named
  // polyline.
  auto lines = Alignments(plan);
  EXPECT_EQ(Matching(lines, "name="),
            (std::vector<std::string>{
                "\t\t<Alignment name=\"\" length=\"1.000000\" staStart=\"0.000000\">",
                "\t\t\t<Profile name=\"\">",
                "\t\t\t\t<ProfAlign name=\"\">",
                "\t\t<Alignment name=\"A&amp;B&lt;&quot;C&quot;&gt;\" length=\"1.000000\" staStart=\"0.000000\">",
                "\t\t\t<Profile name=\"A&amp;B&lt;&quot;C&quot;&gt;\">",
                "\t\t\t\t<ProfAlign name=\"A&amp;B&lt;&quot;C&quot;&gt;\">",
                "\t\t<Alignment name=\"\xDE"
                "EV\" length=\"1.000000\" staStart=\"0.000000\">",
                "\t\t\t<Profile name=\"\xDE"
                "EV\">",
                "\t\t\t\t<ProfAlign name=\"\xDE"
                "EV\">",
                "\t\t<Alignment name=\"1,5\" length=\"1.000000\" staStart=\"0.000000\">",
                "\t\t\t<Profile name=\"1,5\">",
                "\t\t\t\t<ProfAlign name=\"1,5\">",
            }));
}

// Axis points from K_EKS, K_EKS_2 and K_1 all join the one "Ax" chain, which comes before the
// polylines. The chain runs (0,0)→(0,3), length 3, then (0,3)→(4,3), length 4, for a total of 7.
// Its second Line starts at station 3, heading east. There are 3 axis PVIs plus 2 for each
// polyline.
TEST(SlopeAlignment, AxisFromEveryLayerComesFirst) {
  SlopePlan plan;
  plan.polylines = {Polyline("P1", {{0, 0, 0}, {0, 1, 0}}), Polyline("P2", {{0, 0, 0}, {0, 2, 0}}, "K_SEV")};
  plan.axisPoints = {Axis(0, 0, 1), Axis(0, 3, 2, "K_EKS_2"), Axis(4, 3, 3, "K_1")};
  auto lines = Alignments(plan);
  EXPECT_EQ(Matching(lines, "<Alignment "),
            (std::vector<std::string>{"\t\t<Alignment name=\"Ax\" length=\"7.000000\" staStart=\"0.000000\">",
                                      "\t\t<Alignment name=\"P1\" length=\"1.000000\" staStart=\"0.000000\">",
                                      "\t\t<Alignment name=\"P2\" length=\"2.000000\" staStart=\"0.000000\">"}));
  EXPECT_EQ(Matching(lines, "<PVI>").size(), 3u + 2u + 2u);
  EXPECT_EQ(Matching(lines, "<Line ")[1], "\t\t\t\t<Line dir=\"90.000000\" length=\"4.000\" staStart=\"3.000\">");
}

// The plan's third field, "SEVLI.ncz", is expected as the error's where(). The failure must come
// from SlopeAlignments itself, before anything is written.
TEST(SlopeAlignment, FailureAmongTheNumbersNamesTheDrawing) {
  struct Case {
    const char* scenario;
    SlopePlan plan;
    const char* message;
  } cases[] = {
      {"axis point without its point",
       {{{"K_EKS", "NOKTA", {}}}, {}, "SEVLI.ncz"},
       "'' is not a valid floating point value"},
      {"coordinate too large to measure",
       {{}, {Polyline("A", {{0, 0, 1}, {1e20, 0, 1}})}, "SEVLI.ncz"},
       "Invalid floating point operation"},
  };
  // Reaching ADD_FAILURE means SlopeAlignments returned without throwing.
  for (const auto& c : cases) {
    try {
      SlopeAlignments(c.plan);
      ADD_FAILURE() << c.scenario << ": no error";
    } catch (const Error& e) {
      // where() and message() are joined with ": " to form the text that is compared.
      EXPECT_EQ(e.where() + ": " + e.message(), std::string("SEVLI.ncz: ") + c.message) << c.scenario;
    }
  }
}

// An empty plan yields no alignments at all, not even an empty "Ax".
TEST(SlopeAlignment, EmptyPlanGivesNoAlignment) { EXPECT_TRUE(SlopeAlignments(SlopePlan{}).empty()); }

}  // namespace
}  // namespace velkor
