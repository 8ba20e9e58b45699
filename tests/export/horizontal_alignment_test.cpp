// The alignment writer on small hand-made route sections: worked values, the document lines byte
// for byte, the alignment's GSI records, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/number_text.h"
#include "base/plane_geometry.h"
#include "base/text_fields.h"
#include "export/document_parts.h"
#include "export/landxml_writer.h"
#include "import/route_file.h"
#include "test_support.h"

namespace velkor {
namespace {

using test::ScratchDir;

// Builds one route point line through test::PointLine. A non-empty a (the value the spiral records
// carry in their 72 word) is right-aligned in 15 columns and followed by " ORTA", so "70.711" gets
// nine leading blanks.
std::string P(const std::string& code, const std::string& chainage, const std::string& e, const std::string& n,
              const std::string& value, const std::string& a = "") {
  std::string line = test::PointLine(code, chainage, e, n, value);
  if (!a.empty()) line += std::string(15 - a.size(), ' ') + a + " ORTA";
  return line;
}

// The written document split into lines, and the GSI output split into records with the header
// first.
struct Exported {
  std::vector<std::string> document;
  std::vector<std::string> gsi;
};

// Wraps the body in a header line and braces, so body line k is line k + 2 of tmp.gec, which is
// the number failures report. The alignment part is written at depth 2, the writer is finished,
// and the document must end in CRLF. A parse or write error propagates as the thrown Error.
Exported Export(const std::vector<std::string>& body) {
  std::vector<std::string> route = {"// Horizontal  //", "{"};
  route.insert(route.end(), body.begin(), body.end());
  route.push_back("}");
  std::ostringstream doc, gsi;
  LandXmlWriter xml(doc, 2);
  test::WriteAlignmentPart(ParseRouteFile(LineList(route), "tmp.gec").points, xml, gsi);
  xml.Finish();
  std::string text = doc.str();
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  return {test::SplitLines(text), test::SplitLines(gsi.str())};
}

// Returns the Error that Export throws. If none is thrown it records a test failure and returns an
// Error with an empty message, so the callers' message checks fail as well.
Error ExportFails(const std::vector<std::string>& body) {
  try {
    Export(body);
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << "export succeeded";
  return Error("");
}

// The alignment header every export begins with; it is the same text GsiAlignmentHeader returns.
const std::string kHeader = "*41....+0000000000000ALN 42....+00000000HZALIGNM 43....+00000000STACOORD ";

// The curve begins the route, so it starts from its chord's direction turned back by half the curve:
// the worked case's direction 0 to within what the millimetres of its end point allow.
TEST(HorizontalAlignment, ClockwiseCurveWorkedCase) {
  // Worked numbers: the chord from (1000, 2000) to (1050, 2086.603) is 100, equal to the radius,
  // so the arc turns 60 degrees over 100·π/3 = 104.720. Its tangent is 100·tan 30° = 57.735.
  // Turning clockwise, the centre lies 100 east of the start and the PI lies 57.735 north of it.
  // Points are written northing first: given coordinates as they stand in the route file, computed
  // ones to three decimals.
  Exported x = Export({P("TC", "0+000.000", "1000", "2000", "100"), P("CT", "0+104.720", "1050", "2086.603", "0.000"),
                       P("PE", "0+204.720", "1100", "2173.206", "0.000")});
  const std::vector<std::string> expected = {
      "\t\t<Alignment name=\"1\" length=\"204.72000000 \" staStart=\"0000.000 \">",
      "\t\t\t<CoordGeom>",
      "\t\t\t\t<Curve rot=\"cw\" chord=\"100 \" delta=\"60 \" dirEnd=\"59.9998683286474 \" "
      "dirStart=\"-0.00013167135260872 \" "
      "length=\"104.72000000 \" radius=\"100 \" staStart=\"0000.000 \" tangent=\"57.7350269189626\" crvType=\"arc\">",
      "\t\t\t\t\t<Start>2000 1000 </Start>",
      "\t\t\t\t\t<Center>2000.000 1100.000 </Center>",
      "\t\t\t\t\t<End>2086.603 1050 </End>",
      "\t\t\t\t\t<PI>2057.735 1000.000 </PI>",
      "\t\t\t\t</Curve>",
      "\t\t\t\t<Line dir=\"29.9998683286474 \" length=\"100.00000000 \" staStart=\"0104.720 \">",
      "\t\t\t\t\t<Start>2086.603 1050 </Start>",
      "\t\t\t\t\t<End>2173.206 1100 </End>",
      "\t\t\t\t</Line>",
      "\t\t\t</CoordGeom>",
      "\t\t</Alignment>",
  };
  EXPECT_EQ(x.document, expected);
  // One GSI record follows the header for each route point. The curve's 72 word carries its radius
  // from the point value, the straight's carries NON, and the last point becomes EOP.
  const std::vector<std::string> gsi = {
      kHeader,
      "*11....+0000000000000000 71....+00000000000CURVE 72....+0000000000100000 73....+0000000000000000 "
      "81..10+0000000001000000 82..10+0000000002000000 ",
      "*11....+0000000000104720 71....+00000000STRAIGHT 72....+0000000000000NON 73....+0000000000000000 "
      "81..10+0000000001050000 82..10+0000000002086603 ",
      "*11....+0000000000204720 71....+0000000000000EOP 72....+0000000000000NON 73....+0000000000000000 "
      "81..10+0000000001100000 82..10+0000000002173206 ",
  };
  EXPECT_EQ(x.gsi, gsi);
}

// The text of an attribute as written, blanks included ("60 ").
std::string Attr(const std::string& line, const std::string& name) {
  // The leading blank keeps a name from matching the tail of a longer one, as Start would inside
  // staStart. A missing attribute comes back as "<missing>" so that a failed comparison shows it.
  std::string key = " " + name + "=\"";
  auto at = line.find(key);
  if (at == std::string::npos) return "<missing>";
  at += key.size();
  return line.substr(at, line.find('"', at) - at);
}

double Num(const std::string& line, const std::string& name) { return ParseFloat(Attr(line, name)); }

// The lines of the document that open an element (Line, Curve, Spiral), in order.
std::vector<std::string> Elements(const Exported& x) {
  std::vector<std::string> out;
  for (const auto& l : x.document) {
    // Element openers sit after exactly four tabs (Alignment at two, CoordGeom at three). Start,
    // End and the other five-tab lines fail the prefix test, and closing tags are excluded.
    if (l.rfind("\t\t\t\t<", 0) == 0 && l.rfind("\t\t\t\t</", 0) != 0) out.push_back(l);
  }
  return out;
}

// A straight due north hands the curve the direction 0.
TEST(HorizontalAlignment, CounterClockwiseMirror) {
  // A 100 m straight due north hands its direction to a counter-clockwise curve of radius 100
  // ending at (950, 2086.603), the mirror of the worked case.
  Exported x = Export({P("TF", "0-100.000", "1000", "1900", "0.000"), P("TC", "0+000.000", "1000", "2000", "-100"),
                       P("PE", "0+104.720", "950", "2086.603", "0.000")});
  // Fourteen lines: Alignment, CoordGeom, and the Line with Start, End and its close. Then come
  // the Curve at index 6, its Start, Center, End and PI at 7 to 10, and three closing tags.
  ASSERT_EQ(x.document.size(), 14u);
  const std::string& curve = x.document[6];
  EXPECT_EQ(Attr(curve, "rot"), "ccw");
  EXPECT_EQ(Attr(curve, "delta"), "60 ");
  EXPECT_EQ(Attr(curve, "dirStart"), "0 ");
  EXPECT_EQ(Attr(curve, "dirEnd"), "-60 ");
  EXPECT_EQ(Attr(curve, "radius"), "100 ");
  // Turning counter-clockwise puts the centre 100 west of the start, at easting 900.
  EXPECT_EQ(x.document[8], "\t\t\t\t\t<Center>2000.000 900.000 </Center>");
  EXPECT_EQ(x.document[10], "\t\t\t\t\t<PI>2057.735 1000.000 </PI>");
  // gsi[2] is the curve's record. Offset 49 is its 72 word, whose radius keeps the point's minus
  // sign.
  EXPECT_EQ(x.gsi[2].substr(49, 23), "72....-0000000000100000");
}

TEST(HorizontalAlignment, EntrySpiralWorkedCase) {
  // A spiral of length 50 into radius 100, with parameter 70.711 = √(100·50). Its deflection is 50
  // / (2·100) = 0.25 rad = 14.3239°.
  Exported x = Export(
      {P("TF", "0-050.000", "1000", "1950", "0.000"), P("TS", "0+000.000", "1000", "2000", "50", "70.711"),
       P("SC", "0+050.000", "1008.286", "2049.655", "100"), P("PE", "0+060.000", "1013.000", "2058.000", "0.000")});
  // Nineteen lines: the Line at 2 to 5, then the Spiral at 6 with Start, PI and End (no Center) at
  // 7 to 9, then the Curve from 11.
  ASSERT_EQ(x.document.size(), 19u);
  const std::string& spiral = x.document[6];
  // The opening tag's attributes come in a fixed order, with radiusStart INF for a spiral leaving
  // a straight.
  EXPECT_EQ(spiral.substr(0, 95),
            "\t\t\t\t<Spiral length=\"50 \" radiusEnd=\"100 \" radiusStart=\"INF\" rot=\"cw\" spiType=\"clothoid\" "
            "chord=\"");
  EXPECT_EQ(Attr(spiral, "theta"), "14.3239448782706 ");
  EXPECT_EQ(Attr(spiral, "dirEnd"), "14.3239448782706 ");
  EXPECT_EQ(Attr(spiral, "dirStart"), "0 ");
  EXPECT_NEAR(Num(spiral, "chord"), 49.86035, 5e-6);
  EXPECT_EQ(Attr(spiral, "staStart"), "0000.000 ");
  EXPECT_EQ(x.document[7], "\t\t\t\t\t<Start>2000 1000 </Start>");
  EXPECT_EQ(x.document[8], "\t\t\t\t\t<PI>2033.442 1000.000 </PI>");
  EXPECT_EQ(x.document[9], "\t\t\t\t\t<End>2049.655 1008.286 </End>");
  EXPECT_EQ(x.document[10], "\t\t\t\t</Spiral>");
  // The entry spiral's record is SPIRIN, and its 72 word carries the value given after the point
  // value.
  EXPECT_EQ(x.gsi[2].substr(25, 47), "71....+0000000000SPIRIN 72....+0000000000070711");
  // The curve after the spiral starts from the spiral's end direction.
  EXPECT_EQ(Attr(x.document[11], "dirStart"), "14.3239448782706 ");
}

TEST(HorizontalAlignment, ExitSpiralTakesThePrecedingCurveRadiusAndWritesANegativeTheta) {
  // A counter-clockwise curve of radius 250 runs into an exit spiral of length 50 and parameter
  // 111.803 = √(250·50). Its deflection is 50 / (2·250) = 0.1 rad = 5.72958°, written negative for
  // the left turn.
  Exported x =
      Export({P("TC", "0+000.000", "0.000", "0.000", "-250.000"),
              P("CS", "0+050.000", "-4.994", "49.917", "50.000", "111.803"),
              P("ST", "0+100.000", "-19.800", "97.663", "0.000"), P("PE", "0+200.000", "-55.000", "191.254", "0.000")});
  std::vector<std::string> el = Elements(x);
  // The elements are the curve, the spiral and the final line, so el[1] is the spiral.
  ASSERT_EQ(el.size(), 3u);
  EXPECT_EQ(Attr(el[1], "radiusStart"), "250 ");
  EXPECT_EQ(Attr(el[1], "radiusEnd"), "INF");
  EXPECT_EQ(Attr(el[1], "rot"), "ccw");
  EXPECT_EQ(Attr(el[1], "theta"), "-5.72957795130823 ");
  // dirEnd is dirStart turned by the signed theta.
  EXPECT_NEAR(Num(el[1], "dirEnd"), Num(el[1], "dirStart") - 5.72957795130823, 1e-12);
  EXPECT_EQ(x.gsi[2].substr(25, 47), "71....+000000000SPIROUT 72....+0000000000111803");
}

// Directions compared whatever whole turns lie between them, in degrees.
double AngleGap(double a, double b) {
  // Example: 359 and 1 give fmod 358, and the smaller way round is 2.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

// "<PI>N E </PI>" -> {E, N}.
std::pair<double, double> Coordinates(const std::string& line) {
  // Skips the opening tag and takes the first two fields in turn, then swaps them to easting,
  // northing.
  std::string text = line.substr(line.find('>') + 1);
  std::string n = NextField(text), e = NextField(text);
  return {ParseFloat(e), ParseFloat(n)};
}

// A route that begins in a curve or an entry spiral has no direction to carry: it starts from its
// chord's, turned back by half the curve or by the clothoid's chord deflection. Each case heads due
// north at its start, with its end point where the true element ends (to the millimetre).
TEST(HorizontalAlignment, FirstElementStartsFromItsChord) {
  struct Case {
    const char* scenario;
    std::vector<std::string> body;
    double dirEnd;
    double piE, piN;
  };
  // Each case ends where the true element ends. The PI lies due north of the start, at the curve's
  // tangent 57.735 or at 33.442 for the spiral.
  const Case cases[] = {
      {"clockwise curve",
       {P("TO", "0+000.000", "1000", "2000", "100"), P("PE", "0+104.720", "1050", "2086.603", "0.000")},
       60,
       1000,
       2057.735},
      {"counter-clockwise curve",
       {P("TC", "0+000.000", "1000", "2000", "-100"), P("PE", "0+104.720", "950", "2086.603", "0.000")},
       -60,
       1000,
       2057.735},
      {"clockwise entry spiral",
       {P("TS", "0+000.000", "1000", "2000", "50", "70.711"), P("SC", "0+050.000", "1004.148", "2049.688", "100"),
        P("PE", "0+060.000", "1005.900", "2059.500", "0.000")},
       14.3239448782706,
       1000,
       2033.442},
      {"counter-clockwise entry spiral",
       {P("TS", "0+000.000", "1000", "2000", "50", "70.711"), P("SC", "0+050.000", "995.852", "2049.688", "-100"),
        P("PE", "0+060.000", "994.100", "2059.500", "0.000")},
       -14.3239448782706,
       1000,
       2033.442},
  };
  for (const Case& k : cases) {
    Exported x = Export(k.body);
    const std::string& head = x.document[2];
    EXPECT_LT(AngleGap(Num(head, "dirStart"), 0), 0.002) << k.scenario << ": " << head;
    EXPECT_LT(AngleGap(Num(head, "dirEnd"), k.dirEnd), 0.002) << k.scenario << ": " << head;
    // The first PI in the document belongs to the first element, which is the curve or spiral
    // under test.
    auto pi = std::find_if(x.document.begin(), x.document.end(),
                           [](const std::string& l) { return l.find("<PI>") != std::string::npos; });
    ASSERT_NE(pi, x.document.end()) << k.scenario;
    auto [e, n] = Coordinates(*pi);
    EXPECT_NEAR(e, k.piE, 0.002) << k.scenario;
    EXPECT_NEAR(n, k.piN, 0.002) << k.scenario;
  }
}

// An exit spiral ending where a curve or another spiral begins keeps the radius it leaves and turns
// its own way to its end: the end point's value (that element's radius or length) and the point after
// it (on that element) say nothing about it. So every such code gives the same spiral, whose PI lies
// back along its own end direction.
TEST(HorizontalAlignment, ExitSpiralIntoACurveOrSpiral) {
  std::vector<std::string> spirals;
  // The code of the spiral's end point varies. Spiral codes take a length and parameter as their
  // value; the others take a radius of -300.
  for (const std::string code : {"TO", "TC", "SC", "CC", "TS", "SS", "CS"}) {
    const bool spiral = code == "TS" || code == "SS" || code == "CS";
    Exported x = Export(
        {P("TF", "0-100.000", "0", "-100", "0.000"), P("TC", "0+000.000", "0", "0", "-250.000"),
         P("CS", "0+050.000", "-4.967", "49.667", "50.000", "111.803"),
         P(code, "0+100.000", "-16.530", "98.310", spiral ? "60.000" : "-300.000", spiral ? "134.164" : ""),
         P("SC", "0+150.000", "-33.000", "146.000", "-300.000"), P("PE", "0+200.000", "-52.000", "192.000", "0.000")});
    ASSERT_GE(x.document.size(), 21u) << code;
    const std::string& head = x.document[12];
    EXPECT_EQ(Attr(head, "radiusStart"), "250 ") << code;
    EXPECT_EQ(Attr(head, "theta"), "-5.72957795130823 ") << code;
    EXPECT_NEAR(Num(head, "dirEnd"), Num(head, "dirStart") - 5.72957795130823, 1e-9) << code;
    auto [piE, piN] = Coordinates(x.document[14]);
    auto [endE, endN] = std::pair<double, double>{-16.530, 98.310};
    // The azimuth from the spiral's end point back to its PI, scaled by 9/10, is compared with
    // dirEnd + 180.
    double back = Azimuth(endE, endN, piE, piN) * 9 / 10;
    EXPECT_LT(AngleGap(back, Num(head, "dirEnd") + 180), 0.01) << code;
    // The next element goes on from the spiral's end direction.
    EXPECT_EQ(Attr(x.document[17], "dirStart"), Attr(head, "dirEnd")) << code;
    // The header and PI lines are joined, so the last loop can demand that every code produced the
    // same spiral.
    spirals.push_back(head + x.document[14]);
  }
  for (const auto& s : spirals) EXPECT_EQ(s, spirals.front());
}

TEST(HorizontalAlignment, ElementKindsFromPointCodes) {
  struct Case {
    const char* scenario;
    std::vector<std::string> body;
    std::vector<std::string> tags;  // element tags in the document
    std::vector<std::string> gsiTypes;
  };
  // Each case lists the element tags in document order and one GSI type per route point, with EOP
  // last.
  const Case cases[] = {
      {"line, curve, line",
       {P("TF", "0+000.000", "0", "0", "0.000"), P("TC", "0+100.000", "0", "100", "200"),
        P("CT", "0+150.000", "6.218", "149.481", "0.000"), P("PE", "0+250.000", "30", "246", "0.000")},
       {"Line", "Curve", "Line"},
       {"STRAIGHT", "CURVE", "STRAIGHT", "EOP"}},
      {"an unknown code after a curve continues the curve",
       {P("TC", "0+000.000", "0", "0", "200"), P("XX", "0+050.000", "6.218", "49.481", "300"),
        P("PE", "0+100.000", "20", "97", "0.000")},
       {"Curve", "Curve"},
       {"CURVE", "CURVE", "EOP"}},
      {"an unknown first code is a line",
       {P("QQ", "0+000.000", "0", "0", "0.000"), P("PE", "0+010.000", "0", "10", "0.000")},
       {"Line"},
       {"STRAIGHT", "EOP"}},
      {"codes are case-sensitive: 'tc' continues the previous line",
       {P("TF", "0+000.000", "0", "0", "0.000"), P("tc", "0+010.000", "0", "10", "100"),
        P("PE", "0+020.000", "0", "20", "0.000")},
       {"Line", "Line"},
       {"STRAIGHT", "STRAIGHT", "EOP"}},
      {"a single point line: empty geometry, header and end of path",
       {P("PE", "0+000.000", "5", "6", "0.000")},
       {},
       {"EOP"}},
  };
  for (const Case& k : cases) {
    Exported x = Export(k.body);
    std::vector<std::string> tags;
    // The tag starts after four tabs and '<', at index 5, and ends before the first blank.
    for (const auto& l : Elements(x)) tags.push_back(l.substr(5, l.find(' ') - 5));
    EXPECT_EQ(tags, k.tags) << k.scenario;
    // There is one record per route point plus the header, even for a single point that yields no
    // element.
    ASSERT_EQ(x.gsi.size(), k.gsiTypes.size() + 1) << k.scenario;
    EXPECT_EQ(x.gsi[0], kHeader);
    for (size_t i = 0; i < k.gsiTypes.size(); ++i) {
      // Offset 32 skips the first word and "71....+", leaving the 16-character type word. Leading
      // zeros are stripped before comparing.
      std::string data = x.gsi[i + 1].substr(32, 16);
      EXPECT_EQ(data.substr(data.find_first_not_of('0')), k.gsiTypes[i]) << k.scenario << " record " << i + 1;
    }
  }
}

TEST(HorizontalAlignment, NegativeChainageMovesItsMinusToTheFront) {
  // A straight from chainage -50 running due north over 100 m.
  Exported x = Export({P("TF", "0-050.000", "0", "0", "0.000"), P("PE", "0+050.000", "0", "100", "0.000")});
  // The minus goes before the zero-padded chainage, and the GSI chainage word carries -50000
  // thousandths.
  EXPECT_EQ(x.document[0], "\t\t<Alignment name=\"1\" length=\"100.00000000 \" staStart=\"-0050.000 \">");
  EXPECT_EQ(Attr(x.document[2], "staStart"), "-0050.000 ");
  EXPECT_EQ(Attr(x.document[2], "dir"), "0 ");
  EXPECT_EQ(x.gsi[1].substr(0, 24), "*11....-0000000000050000");
}

TEST(HorizontalAlignment, FailuresNameTheRouteLine) {
  struct Case {
    const char* scenario;
    std::vector<std::string> body;
    std::string message;
    long line;
  };
  const Case cases[] = {
      {"easting not a number",
       {P("TF", "0+000.000", "0", "0", "0.000"), P("TC", "0+010.000", "1O.5", "10", "100"),
        P("PE", "0+020.000", "0", "20", "0.000")},
       "'1O.5' is not a valid floating point value",
       4},
      {"curve of radius 0",
       {P("TC", "0+000.000", "0", "0", "0"), P("PE", "0+010.000", "0", "10", "0.000")},
       "Invalid floating point operation",
       3},
      {"chord longer than the diameter",
       {P("TC", "0+000.000", "0", "0", "4"), P("PE", "0+010.000", "0", "10", "0.000")},
       "Invalid floating point operation",
       3},
      {"exit spiral after no curve with a 0.000 end value",
       {P("CS", "0+000.000", "0", "0", "50", "0.000"), P("ST", "0+050.000", "0", "50", "0.000"),
        P("PE", "0+060.000", "0", "60", "0.000")},
       "Invalid floating point operation",
       3},
      {"spiral parameter not a number",
       {P("TS", "0+000.000", "0", "0", "50", "x"), P("SC", "0+050.000", "0", "50", "100"),
        P("PE", "0+060.000", "0", "60", "0.000")},
       "'x' is not a valid floating point value",
       3},
  };
  for (const Case& k : cases) {
    Error e = ExportFails(k.body);
    EXPECT_EQ(e.message(), k.message) << k.scenario;
    // where() names the route file and the line, as in "tmp.gec:4".
    EXPECT_EQ(e.where(), "tmp.gec:" + std::to_string(k.line)) << k.scenario;
  }
}

}  // namespace
}  // namespace velkor
