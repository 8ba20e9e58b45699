// The cross sections: the CrossSects block and the section records, byte for byte, and the failures.
#include "model/cross_sections.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "export/cross_section_writer.h"
#include "export/landxml_writer.h"
#include "platform/platform.h"
#include "test_support.h"

namespace velkor {
namespace {

using test::CrLf;
using test::ReadBytes;
using test::ScratchDir;
using test::SplitLines;
using test::WriteBytes;

// The header line SectionGsi writes before any record; it is expected even for an empty file.
const char* kGsiHeader = "*41....+000000000SECTION 42....+00000000TEMPLATE";

// "4<CrossSect ...>" stands for four tabs and the text: the block's indentation is part of its format.
std::vector<std::string> Tabbed(const std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  // The first character must be a single digit 0–9 giving the tab count, so "6<PntList2D>" becomes
  // six tabs followed by <PntList2D>.
  for (const auto& row : rows) lines.push_back(std::string(row[0] - '0', '\t') + row.substr(1));
  return lines;
}

// The two outputs of one conversion: the CrossSects block as written at indent 3, and the section
// records as bytes.
struct Converted {
  std::string xml, gsi;
};

// Writes the input to a file under dir (YOL.kse unless named), reads it back through
// ReadCrossSections, then writes the block and takes SectionGsi's bytes. A reading Error
// propagates to the test.
Converted Convert(const ScratchDir& dir, const std::string& input, const std::string& name = "YOL.kse") {
  WriteBytes(dir / name, input);
  const CrossSections sections = ReadCrossSections(dir / name);
  Converted out;
  LandXmlWriter xml(out.xml, 3);
  WriteCrossSects(sections, xml);
  // Finish runs before out.xml is compared, so the block is complete.
  xml.Finish();
  out.gsi = SectionGsi(sections).Bytes();
  return out;
}

// A minus anywhere on the line turns A and a into O; without one, O and o turn into A. Other
// letters and bytes stay, and an empty line stays empty.
TEST(RewriteSectionSide, MinusTurnsAIntoOAndNoMinusTurnsOIntoA) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"0 -3.5 101.2 KAPLAMA", "0 -3.5 101.2 KOPLOMO"},
      {"0 3.5 101.2 BORDUR", "0 3.5 101.2 BARDUR"},
      {"0 -3.5 101.2 kaplama", "0 -3.5 101.2 kOplOmO"},  // the replacement is always a capital
      {"0 3.5 101.2 bordur", "0 3.5 101.2 bArdur"},
      {"0 -3.5 101.2 BORDUR", "0 -3.5 101.2 BORDUR"},  // O stays on the minus side
      {"0 3.5 101.2 KAPLAMA", "0 3.5 101.2 KAPLAMA"},
      {"0 -3.5 101.2 \xDE"
       "EV\xD6",
       "0 -3.5 101.2 \xDE"
       "EV\xD6"},  // Turkish letters are not A or O
      {"", ""},
  };
  // Each case is passed as a whole line, so the minus in the offset field decides the side for the
  // name.
  for (const auto& c : cases) EXPECT_EQ(RewriteSectionSide(c.in), c.out) << c.in;
}

// Sections at 100 and 120 share only K2, so the second gets the single pair K2,K2 and the first
// gets no connections.
TEST(CrossSections, WritesTheBlockAndRecordsOfTwoConnectedSections) {
  ScratchDir dir;
  std::vector<std::string> input = {
      "    1      1  100.000 EKS", "0 -3.5 101.2 K2", "0 3.5 101.0 K4", "    1      2  120.000 EKS",
      "0 -3.5 101.2 K1",           "0 0 101.3 K2",    "0 3.5 101.1 K3",
  };
  // CrLf joins the lines with CRLF ends, as the reader takes them and the writer produces them.
  auto out = Convert(dir, CrLf(input));
  // The Connections feature opens at seven tabs and holds the Interpolate feature at the same
  // depth. Its end tag sits at six tabs.
  EXPECT_EQ(out.xml, CrLf(Tabbed({
                         "3<CrossSects>",
                         "4<CrossSect sta=\"100.000\">",
                         "5<CrossSectSurf name=\"Cst\">",
                         "6<PntList2D>-3.500000 101.200000 3.500000 101.000000</PntList2D>",
                         "6<Feature code=\"RR Vertex Name\">K2,K4</Feature>",
                         "5</CrossSectSurf>",
                         "4</CrossSect>",
                         "4<CrossSect sta=\"120.000\">",
                         "5<CrossSectSurf name=\"Cst\">",
                         "6<PntList2D>-3.500000 101.200000 0.000000 101.300000 3.500000 101.100000</PntList2D>",
                         "6<Feature code=\"RR Vertex Name\">K1,K2,K3</Feature>",
                         "7<Feature code=\"RR Vertex Connections\">",
                         "7<Feature code=\"RR Vertex Interpolate\">K2,K2</Feature>",
                         "6</Feature>",
                         "5</CrossSectSurf>",
                         "4</CrossSect>",
                         "3</CrossSects>",
                     })));
  // One record per vertex in file order. The station 100.000 appears as 100000, the offset -3.5 as
  // 3500 with a minus sign, and the elevation 101.2 as 101200, i.e. three decimals with the point
  // dropped and zero-padded.
  EXPECT_EQ(out.gsi, CrLf({
                         kGsiHeader,
                         "*11....+0000000000100000 35..10-0000000000003500 36..10+0000000000101200",
                         "*11....+0000000000100000 35..10+0000000000003500 36..10+0000000000101000",
                         "*11....+0000000000120000 35..10-0000000000003500 36..10+0000000000101200",
                         "*11....+0000000000120000 35..10+0000000000000000 36..10+0000000000101300",
                         "*11....+0000000000120000 35..10+0000000000003500 36..10+0000000000101100",
                     }));
}

// One scenario for the parameterised block test. scenario also names the test instance.
struct BlockCase {
  const char* scenario;
  std::string input;
  std::vector<std::string> block;    // the lines between <CrossSects> and </CrossSects>, tabs as digits
  std::vector<std::string> records;  // crs.gsi after its header
};

class CrossSectsBlock : public ::testing::TestWithParam<BlockCase> {};

// Compares the whole block line by line, including the outer CrossSects tags added here. The GSI
// bytes are compared with their header and CRLF ends.
TEST_P(CrossSectsBlock, Matches) {
  const auto& c = GetParam();
  ScratchDir dir;
  auto out = Convert(dir, c.input);
  // The outer tags are the same in every case, so each case lists only what lies between them.
  std::vector<std::string> rows = {"3<CrossSects>"};
  rows.insert(rows.end(), c.block.begin(), c.block.end());
  rows.push_back("3</CrossSects>");
  EXPECT_EQ(SplitLines(out.xml), Tabbed(rows));
  std::vector<std::string> gsi = {kGsiHeader};
  gsi.insert(gsi.end(), c.records.begin(), c.records.end());
  EXPECT_EQ(out.gsi, CrLf(gsi));
}

// Rows shared by most cases, tab counts written as digits: the section at station 10 and its
// surface wrapper.
const std::string kOpen10 = "4<CrossSect sta=\"10\">", kSurf = "5<CrossSectSurf name=\"Cst\">",
                  kCloseSurf = "5</CrossSectSurf>", kClose = "4</CrossSect>";

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossSectsBlock,
    ::testing::Values(
        BlockCase{"EmptyFile", "", {}, {}},
        BlockCase{"StationKeptAsTextButReadInGsi",
                  "1 1 120.00 EKS\r\n0 -3.5 101.2 K1\r\n",
                  {"4<CrossSect sta=\"120.00\">", kSurf, "6<PntList2D>-3.500000 101.200000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K1</Feature>", kCloseSurf, kClose},
                  {"*11....+0000000000120000 35..10-0000000000003500 36..10+0000000000101200"}},
        BlockCase{"ClosingStationMidFileOpensNothingAndBreaksTheConnections",
                  "1 1 10 EKS\r\n0 1 2 K\r\n1 2 500000.999 EKS\r\n1 3 30 EKS\r\n0 1 2 K\r\n",
                  {kOpen10, kSurf, "6<PntList2D>1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K</Feature>", kCloseSurf, kClose, "4<CrossSect sta=\"30\">",
                   kSurf, "6<PntList2D>1.000000 2.000000</PntList2D>", "6<Feature code=\"RR Vertex Name\">K</Feature>",
                   kCloseSurf, kClose},
                  {"*11....+0000000000010000 35..10+0000000000001000 36..10+0000000000002000",
                   "*11....+0000000000030000 35..10+0000000000001000 36..10+0000000000002000"}},
        BlockCase{"FileEndingInItsOwnClosingStationLeavesNoStrayEndTags",
                  "1 1 10 EKS\r\n0 1 2 K\r\n    1      1  500000.999 EKS\r\n",
                  {kOpen10, kSurf, "6<PntList2D>1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K</Feature>", kCloseSurf, kClose},
                  {"*11....+0000000000010000 35..10+0000000000001000 36..10+0000000000002000"}},
        BlockCase{"KindsTwoAndMinusOneSkipped",
                  "2 9 9 X\r\n1 1 10 EKS\r\n2 9 9 X\r\n0 1 2 K\r\n-1 5 5 Y\r\n",
                  {kOpen10, kSurf, "6<PntList2D>1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K</Feature>", kCloseSurf, kClose},
                  {"*11....+0000000000010000 35..10+0000000000001000 36..10+0000000000002000"}},
        BlockCase{"NameTwiceHereOnceBeforeGivesTwoPairs",
                  "1 1 10 EKS\r\n0 0 1 K1\r\n1 2 20 EKS\r\n0 -1 1 K1\r\n0 0 1 K2\r\n0 1 1 K1\r\n",
                  {kOpen10, kSurf, "6<PntList2D>0.000000 1.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K1</Feature>", kCloseSurf, kClose, "4<CrossSect sta=\"20\">",
                   kSurf, "6<PntList2D>-1.000000 1.000000 0.000000 1.000000 1.000000 1.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K1,K2,K1</Feature>", "7<Feature code=\"RR Vertex Connections\">",
                   "7<Feature code=\"RR Vertex Interpolate\">K1,K1,K1,K1</Feature>", "6</Feature>", kCloseSurf, kClose},
                  {"*11....+0000000000010000 35..10+0000000000000000 36..10+0000000000001000",
                   "*11....+0000000000020000 35..10-0000000000001000 36..10+0000000000001000",
                   "*11....+0000000000020000 35..10+0000000000000000 36..10+0000000000001000",
                   "*11....+0000000000020000 35..10+0000000000001000 36..10+0000000000001000"}},
        BlockCase{"SectionWithoutVerticesIsEmptyAndTheNextHasNoConnections",
                  "1 1 10 EKS\r\n1 2 20 EKS\r\n0 1 2 K\r\n",
                  {kOpen10, kSurf, "6<PntList2D></PntList2D>", "6<Feature code=\"RR Vertex Name\"></Feature>",
                   kCloseSurf, kClose, "4<CrossSect sta=\"20\">", kSurf, "6<PntList2D>1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K</Feature>", kCloseSurf, kClose},
                  {"*11....+0000000000020000 35..10+0000000000001000 36..10+0000000000002000"}},
        BlockCase{"NoNameMatchesStillWritesTheConnections",
                  "1 1 10 EKS\r\n0 1 2 K1\r\n1 2 20 EKS\r\n0 1 2 k1\r\n",
                  {kOpen10, kSurf, "6<PntList2D>1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K1</Feature>", kCloseSurf, kClose, "4<CrossSect sta=\"20\">",
                   kSurf, "6<PntList2D>1.000000 2.000000</PntList2D>", "6<Feature code=\"RR Vertex Name\">k1</Feature>",
                   "7<Feature code=\"RR Vertex Connections\">", "7<Feature code=\"RR Vertex Interpolate\"></Feature>",
                   "6</Feature>", kCloseSurf, kClose},
                  {"*11....+0000000000010000 35..10+0000000000001000 36..10+0000000000002000",
                   "*11....+0000000000020000 35..10+0000000000001000 36..10+0000000000002000"}},
        BlockCase{
            "SideRewriteDecidesWhichNamesConnect",
            "1 1 10 EKS\r\n0 -3.5 1 KAPLAMA\r\n0 3.5 1 KAPLAMA\r\n1 2 20 EKS\r\n0 3.5 1 KOPLOMO\r\n",
            {kOpen10, kSurf, "6<PntList2D>-3.500000 1.000000 3.500000 1.000000</PntList2D>",
             "6<Feature code=\"RR Vertex Name\">KOPLOMO,KAPLAMA</Feature>", kCloseSurf, kClose,
             "4<CrossSect sta=\"20\">", kSurf, "6<PntList2D>3.500000 1.000000</PntList2D>",
             "6<Feature code=\"RR Vertex Name\">KAPLAMA</Feature>", "7<Feature code=\"RR Vertex Connections\">",
             "7<Feature code=\"RR Vertex Interpolate\">KAPLAMA,KAPLAMA</Feature>", "6</Feature>", kCloseSurf, kClose},
            {"*11....+0000000000010000 35..10-0000000000003500 36..10+0000000000001000",
             "*11....+0000000000010000 35..10+0000000000003500 36..10+0000000000001000",
             "*11....+0000000000020000 35..10+0000000000003500 36..10+0000000000001000"}},
        BlockCase{"SeparatorsAndExtraFieldsAsTheFieldReaderSeesThem",
                  "1,7;10\tEKS extra\r\n0\t\"1.5\"..2.25;K1 ignored more\r\n",
                  {kOpen10, kSurf, "6<PntList2D>1.500000 2.250000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K1</Feature>", kCloseSurf, kClose},
                  {"*11....+0000000000010000 35..10+0000000000001500 36..10+0000000000002250"}},
        BlockCase{"NamesAreEscaped",
                  "1 1 5 EKS\r\n1 2 10 EKS\r\n0 1 2 K&1\r\n0 1 2 <K'2>\x01\r\n1 3 20 EKS\r\n0 1 2 K&1\r\n",
                  {"4<CrossSect sta=\"5\">",
                   kSurf,
                   "6<PntList2D></PntList2D>",
                   "6<Feature code=\"RR Vertex Name\"></Feature>",
                   kCloseSurf,
                   kClose,
                   kOpen10,
                   kSurf,
                   "6<PntList2D>1.000000 2.000000 1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K&amp;1,&lt;K'2&gt;?</Feature>",
                   kCloseSurf,
                   kClose,
                   "4<CrossSect sta=\"20\">",
                   kSurf,
                   "6<PntList2D>1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K&amp;1</Feature>",
                   "7<Feature code=\"RR Vertex Connections\">",
                   "7<Feature code=\"RR Vertex Interpolate\">K&amp;1,K&amp;1</Feature>",
                   "6</Feature>",
                   kCloseSurf,
                   kClose},
                  {"*11....+0000000000010000 35..10+0000000000001000 36..10+0000000000002000",
                   "*11....+0000000000010000 35..10+0000000000001000 36..10+0000000000002000",
                   "*11....+0000000000020000 35..10+0000000000001000 36..10+0000000000002000"}},
        BlockCase{"UnnamedVerticesKeepTheirPlaceButConnectNothing",
                  "1 1 10 EKS\r\n0 1 2\r\n0 1 2 K\r\n1 2 20 EKS\r\n0 1 2 K\r\n0 1 2\r\n",
                  {kOpen10, kSurf, "6<PntList2D>1.000000 2.000000 1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">,K</Feature>", kCloseSurf, kClose, "4<CrossSect sta=\"20\">",
                   kSurf, "6<PntList2D>1.000000 2.000000 1.000000 2.000000</PntList2D>",
                   "6<Feature code=\"RR Vertex Name\">K,</Feature>", "7<Feature code=\"RR Vertex Connections\">",
                   "7<Feature code=\"RR Vertex Interpolate\">K,K</Feature>", "6</Feature>", kCloseSurf, kClose},
                  {"*11....+0000000000010000 35..10+0000000000001000 36..10+0000000000002000",
                   "*11....+0000000000010000 35..10+0000000000001000 36..10+0000000000002000",
                   "*11....+0000000000020000 35..10+0000000000001000 36..10+0000000000002000",
                   "*11....+0000000000020000 35..10+0000000000001000 36..10+0000000000002000"}}),
    [](const auto& info) { return std::string(info.param.scenario); });

// One input that ReadCrossSections must refuse, with the message and the 1-based line number the
// Error must carry.
struct FailureCase {
  const char* scenario;
  std::string input;
  std::string message;
  long line;
};

class CrossSectionFailure : public ::testing::TestWithParam<FailureCase> {};

// The file uses the .ksp extension and is still read. The Error must name its UTF-8 path and the
// failing line separately.
TEST_P(CrossSectionFailure, NamesMessageFileAndLine) {
  const auto& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir / "KOT.ksp", c.input);
  try {
    ReadCrossSections(dir / "KOT.ksp");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), c.message);
    EXPECT_EQ(e.file(), PathToUtf8(dir / "KOT.ksp"));
    EXPECT_EQ(e.line(), c.line);
  }
}

// Expected for a vertex (kind 0) line with no station line before it, even when only skipped kinds
// come first.
const std::string kBefore =
    "Vertex line before the first station line: a cross-section file must begin with a station line (kind 1)";
// Expected for a vertex line after the 500000.999 station, which closes the sections and opens
// none.
const std::string kAfter =
    "Vertex line after a station 500000.999, which closes the cross sections: it belongs to no cross section";

// Blank or blanks-only lines fail as an empty integer kind on their own line, and a kind must be a
// whole number, so 0.0 fails. A station is checked on its own line even with no vertex after it. A
// missing elevation fails on its vertex line. Line numbers count every line, skipped kinds
// included.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossSectionFailure,
    ::testing::Values(
        FailureCase{"BlankLine", "1 1 10 EKS\r\n\r\n0 1 2 K\r\n", "'' is not a valid integer value", 2},
        FailureCase{"BlanksOnly", "1 1 10 EKS\r\n0 1 2 K\r\n \t \r\n", "'' is not a valid integer value", 3},
        FailureCase{"WordAsKind", "EKS 1 10\r\n", "'EKS' is not a valid integer value", 1},
        FailureCase{"DecimalKind", "1 1 10 EKS\r\n0.0 1 2 K\r\n", "'0.0' is not a valid integer value", 2},
        FailureCase{"OffsetNotANumber", "1 1 10 EKS\r\n0 x1 2 K\r\n", "'x1' is not a valid floating point value", 2},
        FailureCase{"ElevationMissing", "1 1 10 EKS\r\n0 1\r\n", "'' is not a valid floating point value", 2},
        // A station is written as it stands, so it is refused on its own line, with or without vertices.
        FailureCase{"StationNotANumberWithAVertex", "1 1 km10 EKS\r\n0 1 2 K\r\n",
                    "'km10' is not a valid floating point value", 1},
        FailureCase{"StationNotANumberWithoutVertices", "1 1 10 EKS\r\n1 2 1<2&3 EKS\r\n1 3 20 EKS\r\n",
                    "'1<2&3' is not a valid floating point value", 2},
        FailureCase{"StationMissing", "1 1\r\n1 2 20 EKS\r\n", "'' is not a valid floating point value", 1},
        FailureCase{"VertexBeforeAnyStation", "0 1 2 K\r\n1 1 10 EKS\r\n", kBefore, 1},
        FailureCase{"VertexBeforeAnyStationAfterSkippedKinds", "2 1 1 X\r\n0 1 2 K\r\n", kBefore, 2},
        FailureCase{"VertexAfterClosingStation", "1 1 10 EKS\r\n1 2 500000.999 EKS\r\n0 1 2 K\r\n", kAfter, 3}),
    [](const auto& info) { return std::string(info.param.scenario); });

// A missing path and a path naming a folder give the same message. Only its first line is
// compared; anything after it is left unchecked.
TEST(CrossSections, MissingFileOrFolderCannotBeOpened) {
  ScratchDir dir;
  // A folder carries the usual input file name, so opening it must fail as well.
  std::filesystem::create_directory(dir / "ENKESIT.kse");
  for (const char* name : {"YOK.kse", "ENKESIT.kse"}) {
    try {
      ReadCrossSections(dir / name);
      ADD_FAILURE() << name << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(test::FirstLine(e.message()), "Cannot open file " + (dir / name).string());
    }
  }
}

// An empty file is no error: it yields the bare CrossSects tags and a GSI text holding only its
// header.
TEST(CrossSections, EmptyFileGivesAnEmptyBlockAndTheHeaderOnly) {
  ScratchDir dir;
  auto out = Convert(dir, "");
  EXPECT_EQ(out.xml, CrLf({"\t\t\t<CrossSects>", "\t\t\t</CrossSects>"}));
  EXPECT_EQ(out.gsi, CrLf({kGsiHeader}));
}

}  // namespace
}  // namespace velkor
