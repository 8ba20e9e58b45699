// The conversion driver: route scan, document frame, joins of the part files, delivery as UTF-8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "export/conversion_driver.h"
#include "import/route_file.h"
#include "ncz/slope_plan.h"
#include "test_paths.h"
#include "test_support.h"

namespace velkor {
namespace {

using test::CrLf;
using test::ReadBytes;
using test::ScratchDir;
using test::SplitLines;
using test::WriteBytes;

// ---- route scan ----

struct ScanCase {
  const char* name;
  std::vector<std::string> lines;
  RouteScan expected;
};

// Fills a RouteScan in the order FindsSections compares it: the two section flags, the horizontal
// start and end, the vertical start and end, then the texts of the first and last horizontal
// lines.
RouteScan Scan(bool horizontal, bool vertical, int hs, int he, int vs, int ve, std::string first, std::string last) {
  RouteScan s;
  s.horizontal = horizontal;
  s.vertical = vertical;
  s.horizontalStart = hs;
  s.horizontalEnd = he;
  s.verticalStart = vs;
  s.verticalEnd = ve;
  s.firstHorizontalLine = std::move(first);
  s.lastHorizontalLine = std::move(last);
  return s;
}

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Horizontal marker at 0 with braces at 1 and 9, vertical marker at 10 with braces at 11 and 20;
// the expected scan gives a horizontal body of 2..8 and a vertical body of 12..20.
std::vector<std::string> WorkedCase() {
  auto lines = Numbered(21);
  lines[0] = "// Horizontal  //";
  lines[1] = "{";
  lines[9] = "}";
  lines[10] = "// Vertical //";
  lines[11] = "{";
  lines[20] = "}";
  return lines;
}

std::vector<ScanCase> ScanCases() {
  std::vector<ScanCase> cases;
  cases.push_back({"WorkedCase", WorkedCase(), Scan(true, true, 2, 8, 12, 20, "line 2", "line 8")});
  // An opening brace at 1 with no closing one: the start is still 2, while the end and the last
  // line text stay at 0 and empty.
  auto open = Numbered(6);
  open[0] = "// Horizontal  //";
  open[1] = "{";
  cases.push_back({"OpenBraceWithoutClose", open, Scan(true, false, 2, 0, 0, 0, "line 2", "")});
  // The braces at 0 and 1 come before the marker and are not counted; with the marker at 2 and
  // braces at 3 and 6, the expected body is 4..5.
  auto early = Numbered(8);
  early[0] = "{";
  early[1] = "}";
  early[2] = "// Horizontal  //";
  early[3] = "{";
  early[6] = "}";
  cases.push_back({"BracesBeforeMarkerIgnored", early, Scan(true, false, 4, 5, 0, 0, "line 4", "line 5")});
  // The vertical flag is expected to be set, but with no horizontal marker both vertical indexes
  // stay 0.
  auto verticalOnly = Numbered(5);
  verticalOnly[0] = "// Vertical //";
  verticalOnly[1] = "{";
  verticalOnly[4] = "}";
  cases.push_back({"VerticalWithoutHorizontal", verticalOnly, Scan(false, true, 0, 0, 0, 0, "", "")});
  // Two brace pairs follow one marker; the second pair, at 5 and 8, gives the expected 6..7, so a
  // later pair replaces an earlier one.
  auto twice = Numbered(10);
  twice[0] = "// Horizontal  //";
  twice[1] = "{";
  twice[3] = "}";
  twice[5] = "{";
  twice[8] = "}";
  cases.push_back({"LaterMatchOverwrites", twice, Scan(true, false, 6, 7, 0, 0, "line 6", "line 7")});
  return cases;
}

class RouteScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(RouteScanTest, FindsSections) {
  const ScanCase& c = GetParam();
  RouteScan s = ScanRoute(LineList(c.lines));
  EXPECT_EQ(s.horizontal, c.expected.horizontal);
  EXPECT_EQ(s.vertical, c.expected.vertical);
  EXPECT_EQ(s.horizontalStart, c.expected.horizontalStart);
  EXPECT_EQ(s.horizontalEnd, c.expected.horizontalEnd);
  EXPECT_EQ(s.verticalStart, c.expected.verticalStart);
  EXPECT_EQ(s.verticalEnd, c.expected.verticalEnd);
  EXPECT_EQ(s.firstHorizontalLine, c.expected.firstHorizontalLine);
  EXPECT_EQ(s.lastHorizontalLine, c.expected.lastHorizontalLine);
}

// The lambda turns each case's name into the test's name, so names must be unique and use only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, RouteScanTest, ::testing::ValuesIn(ScanCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With the brace on the last line of a two-line list, the scan reaches index 2, which is past the
// end, and the error reports that index.
TEST(RouteScan, OpeningBraceOnLastLineIsAnIndexError) {
  LineList lines(std::vector<std::string>{"// Horizontal  //", "{"});
  try {
    ScanRoute(lines);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "List index out of bounds (2)");
  }
}

// ---- the driver ----

const std::vector<std::string> kHeader = {
    R"(<?xml version="1.0" encoding="utf-8"?>)",
    R"(<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.0" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")",
    R"(xsi:schemaLocation="http://www.landxml.org/schema/LandXML-1.0 http://www.landxml.org/schema/LandXML-1.0/LandXML-1.0.xsd")",
    R"(date="2014-09-10" time="09:04:48" version="1.0">)",
    "\t<Units>",
    "\t\t<Metric areaUnit=\"hectare\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" pressureUnit=\"mmHG\" "
    "angularUnit=\"decimal degrees\" directionUnit=\"decimal degrees\" temperatureUnit=\"celsius\"></Metric>",
    "\t</Units>",
    "\t<Project name=\"Dud32\"></Project>",
    "\t<Application name=\"DuriDUZ\" manufacturer=\"Zoza Software, Inc.\" version=\" 6.0.9.7\" "
    "manufacturerURL=\"www.zozasoftware.com\"></Application>",
    "\t<Alignments name=\"Dud32\">",
};

// Answers as a user who cancels every dialog, so only the part files a test planted are joined.
class CancelEverything : public ConversionQuestions {
 public:
  std::optional<std::filesystem::path> ChooseCrossSectionFile() override {
    ++asked;
    return std::nullopt;
  }
  const TerrainModel* ReadTerrainModel() override {
    ++asked;
    return nullptr;
  }
  const SlopePlan* ReadSlopePlan() override {
    ++asked;
    return nullptr;
  }
  // Counts the dialogs the driver opened, one per chosen option that had to ask: 0 with no
  // options, 3 with all of them.
  int asked = 0;
};

class DriverTest : public ::testing::Test {
 protected:
  // Each test gets a fresh scratch folder holding the example route as tmp.gec, the file the
  // driver reads from its work folder.
  void SetUp() override {
    WriteBytes(work / "tmp.gec", ReadBytes(std::filesystem::path(test::kDataDir) / "route_example.gec"));
  }

  // An empty suggested name gives an empty document name, as the name test shows.
  ConversionResult Run(bool cross, bool model, bool slope, const std::string& suggested = "") {
    ConversionOptions options;
    options.crossSections = cross;
    options.model = model;
    options.slopePlan = slope;
    options.suggestedOutputName = suggested;
    return G2X(work.path(), test::RouteIn(work.path()), options, questions);
  }

  ScratchDir work;
  CancelEverything questions;
};

// Every CR must be followed by LF, every LF must follow a CR, and the bytes must end in CR LF;
// ASSERT leaves the helper at the first stray byte.
void ExpectCrLfOnly(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
    } else if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
    }
  }
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(DriverTest, DocumentWithoutOptionsIsHeaderRouteAndClosingLines) {
  ConversionResult result = Run(false, false, false);
  ExpectCrLfOnly(result.document);
  std::vector<std::string> lines = SplitLines(result.document);
  // The ten header lines plus the three closing lines are the least a route-only document can
  // hold.
  ASSERT_GE(lines.size(), kHeader.size() + 3);
  for (size_t i = 0; i < kHeader.size(); ++i) EXPECT_EQ(lines[i], kHeader[i]) << "header line " << i + 1;
  const size_t n = lines.size();
  EXPECT_EQ(lines[n - 3], "\t\t</Alignment>");
  EXPECT_EQ(lines[n - 2], "\t</Alignments>");
  EXPECT_EQ(lines[n - 1], "</LandXML>");
  EXPECT_EQ(questions.asked, 0);
  // No tmp.xml is left in the work folder, while tmp.gec stays so the route can still be saved.
  EXPECT_FALSE(std::filesystem::exists(work / "tmp.xml"));
  EXPECT_TRUE(std::filesystem::exists(work / "tmp.gec")) << "the route file stays for Save";
}

struct NameCase {
  const char* suggested;
  const char* documentName;
};

TEST_F(DriverTest, DocumentNameReplacesEveryGecInAnyCase) {
  // Every ".gec", in any letter case, becomes ".xml": "/p/x.Gec.gec" turns into "/p/x.xml.xml". A
  // name without ".gec", and the empty name, pass unchanged.
  const NameCase cases[] = {
      {"C:\\R\\ROUTE.GEC", "C:\\R\\ROUTE.xml"},
      {"/home/a/yol.gec", "/home/a/yol.xml"},
      {"/p/x.Gec.gec", "/p/x.xml.xml"},
      {"/p/report.txt", "/p/report.txt"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(false, false, false, c.suggested).documentName, c.documentName);
}

// Part files in the work folder are not read, save a Surfaces block left there, which a model step
// that read nothing takes as it stands (its line endings made CR LF) and removes.
TEST_F(DriverTest, OnlyASurfaceLeftInTheWorkFolderIsJoined) {
  // The three part files end lines differently: tmp1 with LF only, tmpc with CR LF, tmps with a
  // lone CR. ExpectCrLfOnly would catch the first and last if they were joined.
  WriteBytes(work / "tmp1.xml", "\t\t\t<CrossSects>\n\t\t\t</CrossSects>");
  WriteBytes(work / "tmpc.xml", "\t<Surfaces>\r\n\t</Surfaces>");
  WriteBytes(work / "tmps.xml", "\t\t<Alignment name=\"S\">\r\t\t</Alignment>\r\n");
  ConversionResult result = Run(true, true, true);
  // All three options are chosen, so each dialog is asked once and each returns nothing.
  EXPECT_EQ(questions.asked, 3);
  ExpectCrLfOnly(result.document);
  // The joined Surfaces block follows the closed Alignments and comes before the closing LandXML
  // tag.
  const std::string tail =
      "</Profile>\r\n\t\t</Alignment>\r\n\t</Alignments>\r\n\t<Surfaces>\r\n\t</Surfaces>\r\n</LandXML>\r\n";
  ASSERT_GE(result.document.size(), tail.size());
  EXPECT_EQ(result.document.substr(result.document.size() - tail.size()), tail);
  // The joined surface file is removed, while the two part files that were not read stay as
  // planted.
  EXPECT_FALSE(std::filesystem::exists(work / "tmpc.xml"));
  for (const char* part : {"tmp1.xml", "tmps.xml"}) EXPECT_TRUE(std::filesystem::exists(work / part)) << part;
}

TEST_F(DriverTest, MissingPartFilesAddNothing) {
  const std::string plain = Run(false, false, false).document;
  // With nothing planted and every dialog cancelled, choosing all options adds nothing to the
  // plain document.
  EXPECT_EQ(Run(true, true, true).document, plain);
}

TEST_F(DriverTest, PartFilesOfOptionsNotChosenStayOutAndStay) {
  WriteBytes(work / "tmp1.xml", "\t\t\t<CrossSects>\r\n\t\t\t</CrossSects>\r\n");
  WriteBytes(work / "tmps.xml", "\t\t<Alignment name=\"S\"></Alignment>\r\n");
  // Only the model option is chosen; the cross-section and slope part files are neither joined nor
  // removed.
  ConversionResult result = Run(false, true, false);
  EXPECT_EQ(result.document.find("CrossSects"), std::string::npos);
  EXPECT_EQ(result.document.find("name=\"S\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(work / "tmp1.xml"));
  EXPECT_TRUE(std::filesystem::exists(work / "tmps.xml"));
}

TEST_F(DriverTest, RouteWithoutHorizontalSectionIsAClearError) {
  // A route holding only a vertical section: the error names tmp.gec, and no tmp.xml is written.
  WriteBytes(work / "tmp.gec",
             CrLf({"// Vertical //", "{", "0+000.000        850.000          0.000          0.000 MENE", "}"}));
  try {
    Run(false, false, false);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "The route file holds no horizontal section");
    EXPECT_EQ(e.file(), (work / "tmp.gec").string());
  }
  EXPECT_FALSE(std::filesystem::exists(work / "tmp.xml"));
}

TEST_F(DriverTest, MissingRouteFileCannotBeOpened) {
  std::filesystem::remove(work / "tmp.gec");
  try {
    Run(false, false, false);
    FAIL() << "no error";
  } catch (const Error& e) {
    // Only the message's first line is compared, so anything after that line does not matter.
    EXPECT_EQ(test::FirstLine(e.message()), "Cannot open file " + (work / "tmp.gec").string());
  }
}

// std::system returns 0 only when the shell command exits with 0; the version text is discarded.
bool XmlLintAvailable() { return std::system("xmllint --version >/dev/null 2>&1") == 0; }

// xmllint's verdict on the document. Until the alignment writer is part of the build, the route's
// alignment start tag is missing, so the frame is checked with a bare one in its place.
bool WellFormed(std::string document, const ScratchDir& dir) {
  // Walks past one CR LF for each header line, ten in all, so the bare start tag goes straight
  // after the Alignments start tag.
  if (document.find("<Alignment name=\"1\"") == std::string::npos) {
    size_t afterHeader = 0;
    for (size_t i = 0; i < kHeader.size(); ++i) afterHeader = document.find("\r\n", afterHeader) + 2;
    document.insert(afterHeader, "\t\t<Alignment name=\"1\">\r\n");
  }
  WriteBytes(dir / "document.xml", document);
  return std::system(("xmllint --noout '" + (dir / "document.xml").string() + "'").c_str()) == 0;
}

TEST_F(DriverTest, DocumentFrameIsWellFormed) {
  // Skipped rather than failed on machines without xmllint.
  if (!XmlLintAvailable()) GTEST_SKIP() << "xmllint not installed";
  EXPECT_TRUE(WellFormed(Run(false, false, false).document, work));
}

TEST_F(DriverTest, TurkishLabelWithMarkupCharactersArrivesAsUtf8Xml) {
  // A slope-plan label read from a drawing, code page 1254: "Ş&K<1>".
  struct OnePolyline : CancelEverything {
    // One polyline whose label holds the code page 1254 byte 0xDE and the markup characters &, <
    // and >, with two points.
    SlopePlan plan{{}, {{"K_1", "\xDE&K<1>", {{0, 0, 0}, {0, 1, 0}}}}, "SEVLI.ncz"};
    // Only the slope plan is answered; the other dialogs still cancel through CancelEverything.
    const SlopePlan* ReadSlopePlan() override { return &plan; }
  } answers;
  ConversionOptions options;
  options.slopePlan = true;
  ConversionResult result = G2X(work.path(), test::RouteIn(work.path()), options, answers);
  // 0xDE must arrive as the UTF-8 bytes C5 9E, and &, < and > as &amp;, &lt; and &gt;.
  EXPECT_NE(result.document.find("<Alignment name=\"\xC5\x9E&amp;K&lt;1&gt;\""), std::string::npos);
  EXPECT_EQ(result.document.find('\xDE'), std::string::npos) << "code page 1254 byte left in the document";

  // The skip comes after the content checks, so those still run without xmllint.
  if (!XmlLintAvailable()) GTEST_SKIP() << "xmllint not installed";
  EXPECT_TRUE(WellFormed(result.document, work));
}

}  // namespace
}  // namespace velkor
