// The slope-plan reader: which points and polylines are taken by layer name, label and flags, the
// entry lines they become, and how the lists behave around a file choice.
#include "ncz/slope_plan_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/error.h"
#include "export/landxml_writer.h"
#include "export/slope_plan_alignments.h"
#include "lib/ncz_writer.h"
#include "lib/slope_drawing.h"
#include "model/slope_alignments.h"
#include "test_support.h"

namespace velkor {
namespace {

using samples::NczVertex;
using samples::NczWriter;
using Lines = std::vector<std::string>;

// Saves the writer's drawing under a scratch directory and reads it back with ReadSlopePlan into a
// fresh plan, so every case starts from empty lists; an Error from the reader is not caught here
// and fails the calling test.
SlopePlan Read(const NczWriter& writer) {
  test::ScratchDir dir;
  writer.Save(dir / "plan.ncz");
  SlopePlan plan;
  ReadSlopePlan(dir / "plan.ncz", plan);
  return plan;
}

// kA to kB moves 10 along the first coordinate and kB to kC moves 10 along the second, so a path
// kA, kB, kC is 20 long; the elevations 100, 101 and 102 tell the three apart in the entry lines.
const NczVertex kA{1000, 2000, 100};
const NczVertex kB{1010, 2000, 101};
const NczVertex kC{1010, 2010, 102};

// Each coordinate gets exactly three decimals, the three are joined by single blanks and a comma
// closes them; large values keep all their digits, with no exponent form.
TEST(CoordinateText, ThreeDecimalsWithoutBlanks) {
  struct Case {
    TGeometryPoint point;
    const char* text;
  } cases[] = {
      {{1000, 2000, 100}, "1000.000 2000.000 100.000,"},
      {{0, 0, 0}, "0.000 0.000 0.000,"},
      {{-12.3456, 0.0625, -0.0625}, "-12.346 0.063 -0.063,"},  // halves away from zero
      {{500000.0004, 4500216.506350946, 850.25}, "500000.000 4500216.506 850.250,"},
      {{123456789012.5, -98765432109.25, 12345678.125}, "123456789012.500 -98765432109.250 12345678.125,"},
  };
  // Worked numbers: -12.3456 rounds to -12.346, and 0.0625 rounds to 0.063 (not 0.062), so a half
  // goes away from zero on both signs.
  for (const auto& c : cases) EXPECT_EQ(CoordinateText(c.point), c.text);
}

// Blanks and control characters, NUL among them, are cut from both ends only: an inner blank
// stays, a label of blanks only becomes empty, and a byte above 0x7F is kept as part of the label.
TEST(TrimLabel, DropsBlanksAndControlCharactersAtBothEnds) {
  struct Case {
    std::string label;
    const char* trimmed;
  } cases[] = {
      {"A12", "A12"},
      {" S1\t", "S1"},
      {"\r\n\x01 NOKTA \x1F", "NOKTA"},
      {"A B", "A B"},
      {"   ", ""},
      {"", ""},
      {std::string("\0X\0", 3), "X"},
      {"\xDE"
       "EV ",
       "\xDE"
       "EV"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimLabel(c.label), c.trimmed) << c.label;
}

// Only a layer name that starts with "K_EKS", compared case-sensitively, gives axis points; the
// prefix found later in the name, a shorter "K_EK" or a slope layer such as "K_1" gives none.
TEST(SlopePlanReader, AxisPointsOnlyFromLayersStartingWithTheAxisPrefix) {
  struct Case {
    const char* layer;
    bool taken;
  } cases[] = {
      {"K_EKS", true},  {"K_EKS_2", true}, {"K_EKSEN", true}, {"AKS_K_EKS", false}, {"k_eks", false},
      {"K_Eks", false}, {"K_EK", false},   {"K_1", false},    {"K_", false},        {"", false},
  };
  for (const auto& c : cases) {
    NczWriter writer;
    writer.SetLayerName(3, c.layer);
    writer.AddPoint(kA, 3);
    SlopePlan plan = Read(writer);
    Lines expected;
    // An axis point's entry line is the layer name, the fixed word NOKTA and its coordinate text.
    if (c.taken) expected.push_back(std::string(c.layer) + ",NOKTA,1000.000 2000.000 100.000,");
    EXPECT_EQ(EntryLines(plan.axisPoints), expected) << c.layer;
    EXPECT_EQ(EntryLines(plan.polylines), Lines{}) << c.layer;
  }
}

// A polyline is taken when its layer starts with "K_", "K_EKS" appears nowhere in the name, it has
// at least two vertices and bit 0 of its flags is clear (0xFE is taken, 1 and 0xFF are not). A
// trimmed label of exactly "NOKTA" turns it into an axis point at its first vertex instead, for
// example kB from {kB, kA, kC}, unless the layer is an axis layer, where nothing is taken.
TEST(SlopePlanReader, PolylinesByLayerLabelFlagsAndVertices) {
  struct Case {
    const char* scenario;
    const char* layer;
    std::string label;
    std::uint8_t flags;
    std::vector<NczVertex> vertices;
    Lines axis;
    Lines polylines;
  } cases[] = {
      {"slope layer", "K_1", "A12", 0, {kA, kB}, {}, {"K_1,A12,1000.000 2000.000 100.000,1010.000 2000.000 101.000,"}},
      {"bare prefix", "K_", "P", 0, {kA, kB}, {}, {"K_,P,1000.000 2000.000 100.000,1010.000 2000.000 101.000,"}},
      {"axis layer", "K_EKS", "A12", 0, {kA, kB}, {}, {}},
      {"axis prefix further in", "K_AKS_K_EKS", "A12", 0, {kA, kB}, {}, {}},
      {"axis prefix at the end", "K_1K_EKS", "A12", 0, {kA, kB}, {}, {}},
      {"slope prefix further in", "XK_1", "A12", 0, {kA, kB}, {}, {}},
      {"lower case", "k_1", "A12", 0, {kA, kB}, {}, {}},
      {"lower-case axis prefix is no axis",
       "K_k_eks",
       "A",
       0,
       {kA, kB},
       {},
       {"K_k_eks,A,1000.000 2000.000 100.000,1010.000 2000.000 101.000,"}},
      {"one vertex", "K_1", "A12", 0, {kA}, {}, {}},
      {"no vertex", "K_1", "A12", 0, {}, {}, {}},
      {"flags bit 0", "K_1", "A12", 1, {kA, kB}, {}, {}},
      {"flags all set", "K_1", "A12", 0xFF, {kA, kB}, {}, {}},
      {"flags without bit 0",
       "K_1",
       "A12",
       0xFE,
       {kA, kB},
       {},
       {"K_1,A12,1000.000 2000.000 100.000,1010.000 2000.000 101.000,"}},
      {"empty label", "K_1", "", 0, {kA, kB}, {}, {"K_1,,1000.000 2000.000 100.000,1010.000 2000.000 101.000,"}},
      {"padded label",
       "K_1",
       "\t S1 \r",
       0,
       {kA, kB},
       {},
       {"K_1,S1,1000.000 2000.000 100.000,1010.000 2000.000 101.000,"}},
      {"labelled NOKTA", "K_SEV", "NOKTA", 0, {kB, kA, kC}, {"K_SEV,NOKTA,1010.000 2000.000 101.000,"}, {}},
      {"padded NOKTA", "K_1", " NOKTA\t", 0, {kC, kA}, {"K_1,NOKTA,1010.000 2010.000 102.000,"}, {}},
      {"lower-case nokta",
       "K_1",
       "nokta",
       0,
       {kA, kB},
       {},
       {"K_1,nokta,1000.000 2000.000 100.000,1010.000 2000.000 101.000,"}},
      {"NOKTA on the axis layer", "K_EKS", "NOKTA", 0, {kA, kB}, {}, {}},
      {"three vertices",
       "K_1",
       "T",
       0,
       {kA, kB, kC},
       {},
       {"K_1,T,1000.000 2000.000 100.000,1010.000 2000.000 101.000,1010.000 2010.000 102.000,"}},
  };
  for (const auto& c : cases) {
    NczWriter writer;
    writer.SetLayerName(200, c.layer);
    // Layer 200 carries the case's name, so the layer number plays no part in what is taken.
    writer.AddPolyline(c.vertices, c.label, c.flags, 200);
    SlopePlan plan = Read(writer);
    EXPECT_EQ(EntryLines(plan.axisPoints), c.axis) << c.scenario;
    EXPECT_EQ(EntryLines(plan.polylines), c.polylines) << c.scenario;
  }
}

// The polyline's vertices are stored second coordinate first, so (2000, 1000, 100) must come back
// as 1000 2000 100.
TEST(SlopePlanReader, PolylineVertexStoredSecondCoordinateFirst) {
  // Assembled by hand so that the stored order does not depend on the fixture writer.
  std::string body(81, '\0');
  body[1] = 7;  // polyline
  body[2] = 1;  // layer
  std::string label =
      "\x03"
      "A12";
  label.resize(15, '\0');
  body += label;
  body += std::string(12, '\0');  // flags and the rest of the polyline part
  for (double v : {2000.0, 1000.0, 100.0, 2010.0, 1000.0, 101.0}) samples::AppendFloat64(body, v);
  NczWriter writer;
  writer.SetLayerName(1, "K_1");
  // Written as a code 21 record, the same code the low-level read test decodes.
  writer.AddRecord(21, body);
  SlopePlan plan = Read(writer);
  EXPECT_EQ(EntryLines(plan.polylines), Lines{"K_1,A12,1000.000 2000.000 100.000,1000.000 2010.000 101.000,"});
}

// Commas inside a layer name or label are kept whole in the entry's own fields, so the alignments
// built from the plan still get the right names and lengths.
TEST(SlopePlanReader, CommasInNamesDoNotShiftTheAlignments) {
  NczWriter writer;
  writer.SetLayerName(1, "K_EKS,SA\xD0");
  writer.SetLayerName(2, "K_SEV,1");
  writer.AddPoint(kA, 1);
  writer.AddPoint(kB, 1);
  writer.AddPolyline({kA, kB, kC},
                     "\xDE"
                     "EV 1,5",
                     0, 2);
  SlopePlan plan = Read(writer);
  ASSERT_EQ(plan.polylines.size(), 1u);
  EXPECT_EQ(plan.polylines[0].layer, "K_SEV,1");
  // Both axis points come from layer 1, whose name starts with "K_EKS" even with the comma after
  // it.
  EXPECT_EQ(plan.axisPoints.size(), 2u);

  std::ostringstream out;
  LandXmlWriter xml(out, 2);
  WriteSlopeAlignments(SlopeAlignments(plan), xml);
  xml.Finish();
  Lines names;
  for (const auto& line : test::SplitLines(out.str())) {
    // Only the alignment headers are compared: the axis from kA to kB is named "Ax" and 10 long,
    // the polyline through kA, kB and kC keeps its comma-bearing label and is 20 long.
    if (line.find("<Alignment ") != std::string::npos) names.push_back(line);
  }
  EXPECT_EQ(names, (Lines{"\t\t<Alignment name=\"Ax\" length=\"10.000000\" staStart=\"0.000000\">",
                          "\t\t<Alignment name=\"\xDE"
                          "EV 1,5\" length=\"20.000000\" staStart=\"0.000000\">"}));
}

// Triangles and the other entity kinds give nothing even on axis and slope layers; the long-form
// point on the axis layer is still taken.
TEST(SlopePlanReader, TrianglesAndOtherKindsYieldNothing) {
  NczWriter writer;
  writer.SetLayerName(1, "K_EKS");
  writer.SetLayerName(2, "K_1");
  writer.AddTriangle(kA, kB, kC, 1);
  writer.AddTriangle(kA, kB, kC, 2);
  writer.AddEntity(2, kA, 40, 1);
  writer.AddEntity(9, kA, 0, 2);
  writer.AddPoint(kC, 1, true);
  SlopePlan plan = Read(writer);
  EXPECT_EQ(EntryLines(plan.axisPoints), Lines{"K_EKS,NOKTA,1010.000 2010.000 102.000,"});
  EXPECT_EQ(EntryLines(plan.polylines), Lines{});
}

// Axis points from points and from NOKTA polylines share one list in file order, whatever layer
// each came from; polylines keep file order the same way.
TEST(SlopePlanReader, EntriesKeepFileOrderAcrossLayers) {
  NczWriter writer;
  writer.SetLayerName(1, "K_EKS");
  writer.SetLayerName(2, "K_EKS_2");
  writer.SetLayerName(3, "K_SEV");
  writer.AddPoint(kA, 2);
  writer.AddPolyline({kB, kA}, "P2", 0, 3);
  writer.AddPolyline({kC, kA}, "NOKTA", 0, 3);
  writer.AddPoint(kB, 1);
  writer.AddPolyline({kA, kB}, "P1", 0, 3);
  SlopePlan plan = Read(writer);
  EXPECT_EQ(EntryLines(plan.axisPoints),
            (Lines{"K_EKS_2,NOKTA,1000.000 2000.000 100.000,", "K_SEV,NOKTA,1010.000 2010.000 102.000,",
                   "K_EKS,NOKTA,1010.000 2000.000 101.000,"}));
  EXPECT_EQ(EntryLines(plan.polylines), (Lines{"K_SEV,P2,1010.000 2000.000 101.000,1000.000 2000.000 100.000,",
                                               "K_SEV,P1,1000.000 2000.000 100.000,1010.000 2000.000 101.000,"}));
}

// Without a layer table every layer name is empty, so no prefix matches and both lists stay empty.
TEST(SlopePlanReader, DrawingWithoutLayerTableGivesNothing) {
  NczWriter writer;
  writer.SetLayerTable(false);
  writer.AddPoint(kA, 1);
  writer.AddPolyline({kA, kB}, "A12", 0, 1);
  SlopePlan plan = Read(writer);
  EXPECT_EQ(EntryLines(plan.axisPoints), Lines{});
  EXPECT_EQ(EntryLines(plan.polylines), Lines{});
}

// One entry in each list, so a test can see whether a read cleared them or left them alone.
SlopePlan Filled() {
  SlopePlan plan;
  plan.axisPoints = {{"K_EKS", "NOKTA", {{1, 2, 3}}}};
  plan.polylines = {{"K_1", "OLD", {{1, 2, 3}, {4, 5, 6}}}};
  return plan;
}

// A cancelled choice leaves the lists as they were; a missing file, an empty path or an empty file
// clears them without throwing; a readable file replaces the old entries with its own.
TEST(SlopePlanReader, FileChoiceAndListLifetime) {
  test::ScratchDir dir;
  test::WriteBytes(dir / "empty.ncz", "");
  NczWriter writer;
  writer.SetLayerName(1, "K_EKS");
  writer.AddPoint(kA, 1);
  writer.Save(dir / "plan.ncz");

  SlopePlan plan = Filled();
  ReadSlopePlanChoice(std::nullopt, plan);  // cancelled: the lists stay
  EXPECT_EQ(EntryLines(plan.axisPoints), EntryLines(Filled().axisPoints));
  EXPECT_EQ(EntryLines(plan.polylines), EntryLines(Filled().polylines));

  const std::filesystem::path emptied[] = {dir / "missing.ncz", std::filesystem::path(), dir / "empty.ncz"};
  for (const auto& file : emptied) {
    plan = Filled();
    ReadSlopePlanChoice(file, plan);
    EXPECT_EQ(EntryLines(plan.axisPoints), Lines{}) << file;
    EXPECT_EQ(EntryLines(plan.polylines), Lines{}) << file;
  }

  plan = Filled();
  ReadSlopePlanChoice(dir / "plan.ncz", plan);
  EXPECT_EQ(EntryLines(plan.axisPoints), Lines{"K_EKS,NOKTA,1000.000 2000.000 100.000,"});
  EXPECT_EQ(EntryLines(plan.polylines), Lines{});
}

// Whether the folder fails to open or reads like an empty file, the old entries must be gone.
TEST(SlopePlanReader, UnopenableFileIsReportedWithListsEmptied) {
  test::ScratchDir dir;
  std::filesystem::create_directory(dir / "folder.ncz");
  SlopePlan plan = Filled();
  try {
    ReadSlopePlan(dir / "folder.ncz", plan);
    // A folder that opens like an empty file is harmless too, as long as nothing is read.
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Cannot open file " + (dir / "folder.ncz").string());
  }
  EXPECT_EQ(EntryLines(plan.axisPoints), Lines{});
  EXPECT_EQ(EntryLines(plan.polylines), Lines{});
}

TEST(SlopePlanReader, GeneratedDrawingGivesExactlyItsSlopePlan) {
  // Run without and with the extra entities the layout adds; only the run with extras has refused
  // labels.
  for (bool extras : {false, true}) {
    samples::SlopeLayout layout;
    layout.extras = extras;
    NczWriter writer;
    samples::SlopeContent content = samples::BuildSlopeDrawing(writer, layout);
    SlopePlan plan = Read(writer);

    ASSERT_EQ(plan.axisPoints.size(), content.axis.size());
    for (size_t i = 0; i < content.axis.size(); ++i) {
      const auto& p = content.axis[i];
      const std::string line = EntryLine(plan.axisPoints[i]);
      // Adding 7 skips ",NOKTA," and leaves only the coordinate text to compare.
      EXPECT_EQ(line.substr(line.find(",NOKTA,") + 7), CoordinateText({p.x, p.y, p.z})) << i;
    }
    ASSERT_EQ(plan.polylines.size(), content.polylines.size());
    for (size_t i = 0; i < content.polylines.size(); ++i) {
      std::string expected = "," + content.polylines[i].label + ",";
      for (const auto& v : content.polylines[i].vertices) expected += CoordinateText({v.x, v.y, v.z});
      const std::string line = EntryLine(plan.polylines[i]);
      // Compared from the first comma on, so the layer name is left out and the label and vertices
      // are checked.
      EXPECT_EQ(line.substr(line.find(',')), expected) << i;
    }
    for (const auto& label : content.refused) {
      for (const auto& entry : plan.polylines) EXPECT_NE(entry.tag, label);
    }
    EXPECT_EQ(content.refused.empty(), !extras);
  }
}

}  // namespace
}  // namespace velkor
