// Damaged inputs as a class: the shared samples, mutated at random a few hundred times, either stop the
// conversion with a message or give a document in which every number is a number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/number_text.h"
#include "export/conversion_driver.h"
#include "export/cross_section_writer.h"
#include "export/landxml_writer.h"
#include "import/report_import.h"
#include "import/route_import.h"
#include "model/cross_sections.h"
#include "ncz/model_reader.h"
#include "ncz/slope_plan.h"
#include "ncz/slope_plan_reader.h"
#include "test_paths.h"
#include "test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kNumericElements = {"Start",     "End", "Center", "PI",       "PVI",
                                                "ParaCurve", "P",   "F",      "PntList2D"};
// "desc" only on a parabola, where it carries the curve's figure.
const std::set<std::string> kNumericAttributes = {"length", "staStart", "dir",    "chord",     "delta",
                                                  "dirEnd", "dirStart", "radius", "tangent",   "theta",
                                                  "desc",   "sta",      "id",     "radiusEnd", "radiusStart"};

bool IsNumber(const std::string& text, const std::string& name) {
  double ignored;
  if ((name == "radiusEnd" || name == "radiusStart") && text == "INF") return true;
  return TryParseFloat(text, ignored);
}

// The first text of the document that stands where a number belongs but is none; empty when all are numbers.
std::string FirstNonNumber(const std::string& xml) {
  for (std::size_t open = xml.find('<'); open != std::string::npos; open = xml.find('<', open + 1)) {
    if (xml[open + 1] == '/' || xml[open + 1] == '?') continue;
    const std::size_t close = xml.find('>', open);
    if (close == std::string::npos) return "unclosed tag";
    const std::string tag = xml.substr(open + 1, close - open - 1);
    const std::string name = tag.substr(0, tag.find(' '));
    if (name == "LandXML") continue;  // its attributes are namespaces, date and version
    for (std::size_t eq = tag.find("=\""); eq != std::string::npos; eq = tag.find("=\"", eq + 2)) {
      const std::size_t nameStart = tag.rfind(' ', eq) + 1, valueEnd = tag.find('"', eq + 2);
      const std::string attribute = tag.substr(nameStart, eq - nameStart);
      const std::string value = tag.substr(eq + 2, valueEnd - eq - 2);
      const bool numeric = attribute == "desc" ? name == "ParaCurve" : kNumericAttributes.count(attribute) > 0;
      if (numeric && !IsNumber(value, attribute)) return name + " " + attribute + "=\"" + value + "\"";
    }
    if (!kNumericElements.count(name)) continue;
    const std::size_t end = xml.find("</" + name + ">", close);
    std::string text = xml.substr(close + 1, end - close - 1);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t start = text.find_first_not_of(' ', at);
      if (start == std::string::npos) break;
      const std::size_t stop = std::min(text.find(' ', start), text.size());
      if (!IsNumber(text.substr(start, stop - start), name)) return name + ": " + text;
      at = stop;
    }
  }
  return {};
}

// Answers the driver with the files beside the reports, as velkor-convert does.
class FolderAnswers : public ConversionQuestions {
 public:
  explicit FolderAnswers(const fs::path& folder) : folder_(folder) {}
  std::optional<fs::path> ChooseCrossSectionFile() override { return folder_ / "ENKESIT.kse"; }
  const TerrainModel* ReadTerrainModel() override {
    ReadModel(folder_ / "MODEL.ncz", model_);
    return &model_;
  }
  const SlopePlan* ReadSlopePlan() override {
    velkor::ReadSlopePlan(folder_ / "SEVLI.ncz", plan_);
    return &plan_;
  }

 private:
  fs::path folder_;
  TerrainModel model_;
  SlopePlan plan_;
};

// One damage in a text report: a digit replaced by a look-alike or stray byte, dropped, or doubled
// separators; in a drawing, a byte changed anywhere.
std::string Damage(std::string bytes, bool binary, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> anywhere(0, bytes.size() - 1);
  if (binary) {
    for (int i = 0; i < 4; ++i) bytes[anywhere(random)] = static_cast<char>(random() & 0xFF);
    return bytes;
  }
  std::size_t at = anywhere(random);
  for (int tries = 0; tries < 200 && !(bytes[at] >= '0' && bytes[at] <= '9'); ++tries) at = anywhere(random);
  static const std::string kStrays[] = {"l", "O", ",", "x", "\xD0", "\x01", " ", "-", ".", "e", "+", "", "..", "R="};
  bytes.replace(at, 1, kStrays[random() % std::size(kStrays)]);
  return bytes;
}

// The example route's three text files, one of them changed: the first `find` replaced by `put`, or
// the file cut after the first `find`.
struct Damaged {
  const char* scenario;
  const char* file;  // GUZERGAH.cks, DUSEY.cks or ENKESIT.kse
  std::string find, put;
  std::string message;  // empty: converts
  bool atLine;          // the error names the line of `find`, not only the file
};

// The 1-based line of `at` in `bytes`.
long LineOf(const std::string& bytes, std::size_t at) {
  return 1 + static_cast<long>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
}

// Converts the example's reports, and its cross sections when those are the damaged file. Returns the
// CrossSects block, and expects the case's error, if any, at its place.
std::string ExpectConversion(const Damaged& d, bool cut) {
  test::ScratchDir dir;
  const fs::path examples = fs::path(test::kSourceDir) / "examples";
  std::string where;
  for (const char* name : {"GUZERGAH.cks", "DUSEY.cks", "ENKESIT.kse"}) {
    std::string bytes = test::ReadBytes(examples / name);
    if (d.file == std::string(name)) {
      const std::size_t at = bytes.find(d.find);
      EXPECT_NE(at, std::string::npos) << d.scenario;
      // Cross-section messages name the file as it was chosen, reports by their names.
      where = d.file == std::string("ENKESIT.kse") ? (dir / name).string() : name;
      // A cut file ends in the line of the last byte kept.
      if (d.atLine) where += ":" + std::to_string(LineOf(bytes, cut ? at + d.find.size() - 1 : at));
      bytes = cut ? bytes.substr(0, at + d.find.size()) : bytes.replace(at, d.find.size(), d.put);
    }
    test::WriteBytes(dir / name, bytes);
  }
  const fs::path work = dir / "work";
  fs::create_directories(work);
  std::string block;
  try {
    AcceptReports(dir / "GUZERGAH.cks", dir / "DUSEY.cks", work);
    if (d.file == std::string("ENKESIT.kse")) {
      LandXmlWriter xml(block, 3);
      WriteCrossSects(ReadCrossSections(dir / "ENKESIT.kse"), xml);
      xml.Finish();
    }
    EXPECT_EQ(d.message, "") << d.scenario;
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), d.message) << d.scenario;
    EXPECT_EQ(e.where(), where) << d.scenario;
  }
  return block;
}

// A comma between two digits is a decimal comma, refused where a field routine would split the number
// in two: anywhere in a report's rows, and in a cross-section line separated by anything but commas.
TEST(DamagedInputs, DecimalCommaIsRefusedAtItsLine) {
  auto says = [](const std::string& comma, const std::string& point) {
    return "'" + comma + "' has a decimal comma: numbers need a decimal point, as in '" + point + "'";
  };
  const std::string vertex = "    0    -5.000    849.852 BANKET";
  const Damaged cases[] = {
      {"element table chainage", "GUZERGAH.cks", "0+741.000", "0+741,000", says("0+741,000", "0+741.000"), true},
      {"arc middle point, the row's third line", "GUZERGAH.cks", "500396.282", "500396,282",
       says("500396,282", "500396.282"), true},
      {"vertex elevation", "DUSEY.cks", "864.560", "864,560", says("864,560", "864.560"), true},
      {"semicolons, as a Turkish spreadsheet writes", "ENKESIT.kse", vertex, "0;-5,000;849,852;BANKET",
       says("-5,000", "-5.000"), true},
      {"tabs, the station", "ENKESIT.kse", "    1      1  0.000 EKS", "1\t1\t0,000\tEKS", says("0,000", "0.000"), true},
      {"blanks, the elevation after a point-decimal offset", "ENKESIT.kse", vertex, "    0    -5.000    849,852 BANKET",
       says("849,852", "849.852"), true},
      {"a comma between digits in a vertex name is the name's", "ENKESIT.kse", vertex,
       "    0    -5.000    849.852 B1,2", "", false},
  };
  for (const Damaged& d : cases) ExpectConversion(d, false);
  // Fields separated by commas, decimal points in the numbers: read as the blank-separated line.
  const Damaged commas = {"commas between the fields", "ENKESIT.kse", vertex, "0,-5.000,849.852,BANKET", "", false};
  EXPECT_EQ(ExpectConversion(commas, false),
            ExpectConversion({"as printed", "ENKESIT.kse", vertex, vertex, "", false}, false));
}

// A file cut short is refused where it ends, unless what is left is whole; a table without a single
// element is refused as a whole.
TEST(DamagedInputs, CutFileIsRefusedWhereItEnds) {
  const std::string tableCut = "The element table ends inside a row: the file is cut off";
  const std::string reportCut = "The vertical definition report ends inside a row: the file is cut off";
  const std::string sectionCut = "The cross-section file ends inside a line: the file is cut off";
  const Damaged cases[] = {
      {"inside a row's line", "GUZERGAH.cks", "\xB3 0+350.000   \xB3 500347", "", tableCut, true},
      {"after an arc's first line", "GUZERGAH.cks", "R=300.000   \xB3\r\n", "", tableCut, true},
      {"inside the rule before a row", "GUZERGAH.cks", "L=350.000   \xB3\r\n\xC3", "", tableCut, true},
      {"inside the end row", "GUZERGAH.cks", "\xB3PS\xB3 2+288.000   \xB3 502186.169 ", "", tableCut, true},
      {"after the heading: no element", "GUZERGAH.cks",
       "DE\xD0"
       "ER       \xB3\r\n",
       "", "The element table has no element row: there is no route to convert", false},
      {"inside a vertex row", "DUSEY.cks", "\xB3 0+488.000   \xB3 86", "", reportCut, true},
      {"between a curve's lines", "DUSEY.cks", "864.560   \xB3            \xB3\r\n", "",
       "The vertical definition report ends inside a curve, before its \xC5\x9EK \xC3\x87IKI\xC5\x9E line: the "
       "file is cut off",
       true},
      {"inside a vertex row's elevation", "ENKESIT.kse", "    0    -5.000    84", "", sectionCut, true},
      {"before a vertex row's name", "ENKESIT.kse", "    0    -5.000    849.852 ", "", sectionCut, true},
      {"inside a station row's station", "ENKESIT.kse", "    1      2  ", "", sectionCut, true},
      {"a whole last line without its line end", "ENKESIT.kse", "    0    -5.000    849.852 BANKET", "", "", false},
  };
  for (const Damaged& d : cases) ExpectConversion(d, true);
}

TEST(DamagedInputs, RefusedWithAMessageOrConvertedToNumbersOnly) {
  const fs::path samples = test::SharedSamplesDir();
  if (samples.empty()) GTEST_SKIP() << "no ../shared samples beside this checkout";
  const char* names[] = {"ELEMAN.cks", "DUSEY.cks", "ENKESIT.kse", "MODEL.ncz", "SEVLI.ncz"};
  std::mt19937 random(20261210);
  int converted = 0, refused = 0;
  for (int run = 0; run < 300; ++run) {
    test::ScratchDir dir;
    const std::size_t damaged = run % std::size(names);
    for (std::size_t i = 0; i < std::size(names); ++i) {
      std::string bytes = test::ReadBytes(samples / names[i]);
      if (i == damaged) bytes = Damage(bytes, fs::path(names[i]).extension() == ".ncz", random);
      test::WriteBytes(dir / names[i], bytes);
    }
    const fs::path work = dir / "work";
    fs::create_directory(work);
    try {
      // A table no longer recognised is refused by the import dialog before anything is converted.
      if (RecognizeReport(dir / "ELEMAN.cks") != ReportKind::ElementTable ||
          RecognizeReport(dir / "DUSEY.cks") != ReportKind::VerticalReport) {
        ++refused;
        continue;
      }
      const AcceptedReports accepted = AcceptReports(dir / "ELEMAN.cks", dir / "DUSEY.cks", work);
      ConversionOptions options;
      options.crossSections = options.model = options.slopePlan = true;
      options.suggestedOutputName = accepted.suggestedOutputName;
      FolderAnswers answers(dir.path());
      const std::string document = G2X(work, accepted.route, options, answers).document;
      ++converted;
      const std::string bad = FirstNonNumber(document);
      EXPECT_TRUE(bad.empty()) << names[damaged] << " damaged (run " << run << ") gave " << bad;
    } catch (const Error& e) {
      ++refused;
      EXPECT_FALSE(e.message().empty());
    }
  }
  // Both outcomes occur, so the damage reaches the numbers and the check has something to look at.
  EXPECT_GT(converted, 30);
  EXPECT_GT(refused, 30);
}

}  // namespace
}  // namespace velkor
