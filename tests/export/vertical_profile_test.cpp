// Route vertical section -> LandXML Profile lines and prf.gsi records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/error.h"
#include "export/document_parts.h"
#include "export/landxml_writer.h"
#include "import/route_file.h"
#include "test_support.h"

namespace velkor {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::SplitLines;

// Tests append these tag words as the last word of a profile line; in
// OneCurveGivesPviParaCurvePviAndFourRecords the entry line yields the PARABOLA record at its
// chainage and the exit line yields the STRAIGHT record that follows it.
const std::string kEntry = kTagEntry;
const std::string kExit = kTagExit;
// Expected first line of every prf.gsi output; Write checks it and strips it, so Output::gsi holds
// only the records.
const std::string kHeader = "*41....+0000000000000ALN 42....+000000000VALIGNM 43....+00000000STACOORD ";
constexpr long kFirstProfileLine = 8;  // 1-based line of the first profile line in RouteLines()

// Wraps the given profile lines in a complete route file with a fixed two-point horizontal
// section, so each test varies only the vertical section.
std::vector<std::string> RouteLines(const std::vector<std::string>& profile) {
  std::vector<std::string> lines = {"// Horizontal  //",
                                    "{",
                                    "  TF      0+000.000        100.000        200.000          0.000",
                                    "  PE      1+000.000        992.450        571.830          0.000",
                                    "}",
                                    "// Vertical //",
                                    "{"};
  lines.insert(lines.end(), profile.begin(), profile.end());
  lines.push_back("}");
  return lines;
}

// Builds one expected gsi record from already-padded field texts, each field followed by one
// blank. Chainage and elevation are signed 16-digit fields with the three decimals folded in:
// 0+200.000 appears as +0000000000200000 and 854.000 as +0000000000854000.
std::string Record(const std::string& chainage, const std::string& type, const std::string& parameter,
                   const std::string& elevation) {
  return "*11...." + chainage + " 71...." + type + " 72...." + parameter + " 83..10" + elevation + " ";
}
const std::string kStraight = "+00000000STRAIGHT";
const std::string kParabola = "+00000000PARABOLA";
const std::string kEndOfPath = "+0000000000000EOP";
const std::string kNon = "+0000000000000NON";

// The written output with its fixed wrapper lines removed, so tests compare only the lines that
// vary.
struct Output {
  std::vector<std::string> document;  // between <ProfAlign> and </ProfAlign>
  std::vector<std::string> gsi;       // after the header
};

class VerticalProfile : public ::testing::Test {
 protected:
  // Parses the route text, writes the profile part at indent level 3, and finishes the document.
  // It then checks the two opening and two closing wrapper lines and the gsi header and strips
  // them. The early returns stop it from slicing a vector that is too short when an earlier
  // expectation has already failed.
  Output Write(const std::vector<std::string>& profile) {
    std::ostringstream document, gsiStream;
    LandXmlWriter xml(document, 3);
    test::WriteProfilePart(ParseRouteFile(LineList(RouteLines(profile)), "tmp.gec").profile, xml, gsiStream);
    xml.Finish();
    Output out;
    std::vector<std::string> doc = SplitLines(document.str());
    EXPECT_EQ(document.str().back(), '\n');
    EXPECT_GE(doc.size(), 4u);
    if (doc.size() < 4) return out;
    EXPECT_EQ(doc[0], "\t\t\t<Profile name=\"1\">");
    EXPECT_EQ(doc[1], "\t\t\t\t<ProfAlign name=\"1\">");
    EXPECT_EQ(doc[doc.size() - 2], "\t\t\t\t</ProfAlign>");
    EXPECT_EQ(doc.back(), "\t\t\t</Profile>");
    // Keeps only the lines between the ProfAlign tags: two wrapper lines are dropped at each end.
    out.document.assign(doc.begin() + 2, doc.end() - 2);
    std::string gsiBytes = gsiStream.str();
    // The first LF must come immediately after a CR, so the gsi stream uses CR LF line ends while
    // the document uses plain LF.
    EXPECT_EQ(gsiBytes.find('\n'), gsiBytes.find("\r\n") + 1) << "lines end in CR LF";
    std::vector<std::string> gsi = SplitLines(gsiBytes);
    EXPECT_FALSE(gsi.empty());
    if (gsi.empty()) return out;
    EXPECT_EQ(gsi[0], kHeader);
    out.gsi.assign(gsi.begin() + 1, gsi.end());
    return out;
  }

  // Expects the parse or the write to throw. Both the message and the location, given as
  // tmp.gec:line, must match; if nothing throws, the test is marked as failed.
  void ExpectFailure(const std::vector<std::string>& profile, const std::string& message, long line) {
    std::ostringstream document, gsi;
    LandXmlWriter xml(document, 3);
    try {
      test::WriteProfilePart(ParseRouteFile(LineList(RouteLines(profile)), "tmp.gec").profile, xml, gsi);
      ADD_FAILURE() << "no error for " << message;
    } catch (const Error& error) {
      EXPECT_EQ(error.message(), message);
      EXPECT_EQ(error.where(), "tmp.gec:" + std::to_string(line));
    }
  }

  ScratchDir work;
};

// Expected PVI line at five tabs: chainage and elevation texts separated by one blank.
std::string Pvi(const std::string& chainage, const std::string& elevation) {
  return "\t\t\t\t\t<PVI>" + chainage + " " + elevation + "</PVI>";
}
// Expected ParaCurve line: the length attribute and the desc attribute take the third and fourth
// columns of the profile line as written, and the element text holds chainage and elevation.
std::string Para(const std::string& length, const std::string& figure, const std::string& chainage,
                 const std::string& elevation) {
  return "\t\t\t\t\t<ParaCurve length=\"" + length + "\" desc=\"" + figure + "\">" + chainage + " " + elevation +
         "</ParaCurve>";
}

TEST_F(VerticalProfile, OneCurveGivesPviParaCurvePviAndFourRecords) {
  Output out = Write({"0+000.000        850.000          0.000          0.000 MENE",
                      "0+200.000        854.000          0.000          0.000 " + kEntry,
                      "0+300.000        856.000        200.000       -950.000 MENE",
                      "0+400.000        855.000          0.000          0.000 " + kExit,
                      "1+000.000        843.000          0.000          0.000 MENE"});
  EXPECT_EQ(out.document,
            (std::vector<std::string>{Pvi("0000.000", "850.000"), Para("200.000", "-950.000", "0300.000", "856.000"),
                                      Pvi("1000.000", "843.000")}));
  EXPECT_EQ(out.gsi,
            (std::vector<std::string>{Record("+0000000000000000", kStraight, kNon, "+0000000000850000"),
                                      Record("+0000000000200000", kParabola, "-0000000000950000", "+0000000000854000"),
                                      Record("+0000000000400000", kStraight, kNon, "+0000000000855000"),
                                      Record("+0000000001000000", kEndOfPath, kNon, "+0000000000843000")}));
}

// A single untagged line both starts the straight and ends the path, so two records carry the same
// chainage and elevation.
TEST_F(VerticalProfile, SingleLineGivesPviAndStraightWithItsWords) {
  Output out = Write({"1+234.500 105.250 0.000 0.000"});
  EXPECT_EQ(out.document, std::vector<std::string>{Pvi("1234.500", "105.250")});
  EXPECT_EQ(out.gsi, (std::vector<std::string>{Record("+0000000001234500", kStraight, kNon, "+0000000000105250"),
                                               Record("+0000000001234500", kEndOfPath, kNon, "+0000000000105250")}));
}

// Only the exact text "0.000" means no curve.
class CurveLengthText : public VerticalProfile, public ::testing::WithParamInterface<const char*> {};

// Any length text other than exactly 0.000 makes a ParaCurve, with the text copied verbatim.
// Because there are no entry or exit lines, gsi gets no PARABOLA record, only the opening STRAIGHT
// and the EOP.
TEST_P(CurveLengthText, CountsAsACurve) {
  Output out =
      Write({"0+000.000 850.000 0.000 0.000 MENE", std::string("0+300.000 856.000 ") + GetParam() + " 12.5 MENE",
             "1+000.000 843.000 0.000 0.000 MENE"});
  EXPECT_EQ(out.document,
            (std::vector<std::string>{Pvi("0000.000", "850.000"), Para(GetParam(), "12.5", "0300.000", "856.000"),
                                      Pvi("1000.000", "843.000")}));
  EXPECT_EQ(out.gsi, (std::vector<std::string>{Record("+0000000000000000", kStraight, kNon, "+0000000000850000"),
                                               Record("+0000000001000000", kEndOfPath, kNon, "+0000000000843000")}));
}

INSTANTIATE_TEST_SUITE_P(Texts, CurveLengthText, ::testing::Values("0.00", "0", "200.000", "-0.000"));

// When the first line already has a curve length, the opening STRAIGHT record is left out: gsi
// holds only the EOP at 1+000.
TEST_F(VerticalProfile, FirstLineWithCurveLengthGivesNoStraight) {
  Output out = Write({"0+000.000 850.000 100.000 -500.000 MENE", "1+000.000 843.000 0.000 0.000 MENE"});
  EXPECT_EQ(out.document,
            (std::vector<std::string>{Para("100.000", "-500.000", "0000.000", "850.000"), Pvi("1000.000", "843.000")}));
  EXPECT_EQ(out.gsi, std::vector<std::string>{Record("+0000000001000000", kEndOfPath, kNon, "+0000000000843000")});
}

// An exit tag on the only line writes no document line. It writes a STRAIGHT for the line itself,
// another STRAIGHT for the exit, and the EOP, all at 400/855.
TEST_F(VerticalProfile, FirstLineThatIsAnExitGivesTwoStraights) {
  Output out = Write({"0+400.000 855.000 0.000 0.000 " + kExit});
  EXPECT_TRUE(out.document.empty());
  EXPECT_EQ(out.gsi, (std::vector<std::string>{Record("+0000000000400000", kStraight, kNon, "+0000000000855000"),
                                               Record("+0000000000400000", kStraight, kNon, "+0000000000855000"),
                                               Record("+0000000000400000", kEndOfPath, kNon, "+0000000000855000")}));
}

// Chainage 0-050.000 becomes -0050.000 in the document and -0000000000050000 in gsi: the minus
// moves to the front and the digits are padded after it.
TEST_F(VerticalProfile, NegativeChainageKeepsItsSignInFront) {
  Output out = Write({"0-050.000 850.000 0.000 0.000 MENE"});
  EXPECT_EQ(out.document, std::vector<std::string>{Pvi("-0050.000", "850.000")});
  EXPECT_EQ(out.gsi.at(0), Record("-0000000000050000", kStraight, kNon, "+0000000000850000"));
}

// Texts copied from the report must not break the document.
TEST_F(VerticalProfile, CopiedTextsAreEscaped) {
  // The elevation 8<5&0 and the figure 1>0 pass through as text with &, < and > replaced by
  // entities, and the length 200 is kept unpadded. So profile texts are not validated as numbers
  // for the document.
  Output out = Write({"0+000.000 850.000 0.000 0.000 MENE", "0+100.000 8<5&0 0.000 0.000 MENE",
                      "0+300.000 856.000 200 1>0 MENE", "1+000.000 843.000 0.000 0.000 MENE"});
  EXPECT_EQ(out.document,
            (std::vector<std::string>{Pvi("0000.000", "850.000"), Pvi("0100.000", "8&lt;5&amp;0"),
                                      Para("200", "1&gt;0", "0300.000", "856.000"), Pvi("1000.000", "843.000")}));
}

// With no profile line there is no point to end the path at: the file keeps its header only.
TEST_F(VerticalProfile, EmptySectionGivesEmptyProfileAndHeaderOnly) {
  // No profile lines: the document part is empty, and gsi holds the header only, with no EOP.
  Output out = Write({});
  EXPECT_TRUE(out.document.empty());
  EXPECT_TRUE(out.gsi.empty());
}

TEST_F(VerticalProfile, EntryAsLastProfileLineFailsOnTheBraceAfterIt) {
  // The reported location is 8 + 1 = 9, the entry line's own number, and the offending text is
  // empty.
  ExpectFailure({"0+000.000 850.000 0.000 0.000 MENE", "0+200.000 854.000 0.000 0.000 " + kEntry},
                "'' is not a valid floating point value", kFirstProfileLine + 1);
}

TEST_F(VerticalProfile, ElevationThatIsNoNumberFailsAtItsLine) {
  ExpectFailure({"0+000.000 850.000 0.000 0.000 MENE", "0+400.000 8x5 0.000 0.000 " + kExit},
                "'8x5' is not a valid floating point value", kFirstProfileLine + 1);
}

}  // namespace
}  // namespace velkor
