// What velkor-convert says about a conversion beyond the files: the summary, the warnings with their
// places, --strict, --summary-json and the SVG previews.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "convert_runner.h"
#include "lib/json_lite.h"
#include "platform/platform.h"
#include "test_paths.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using test::Quote;

// Paths are built from the source tree's examples folder, so each test reads the same inputs
// whatever folder the runner starts in.
fs::path Example(const std::string& name) { return fs::path(test::kSourceDir) / "examples" / name; }

// The example element table with one cell of one row changed: the row whose point code is `code`,
// its cell `cell` (1 the element name, 4 the easting) passed through `change`. Returns its line.
long DamageRow(const fs::path& from, const fs::path& to, const std::string& code, int cell,
               const std::function<std::string(std::string)>& change) {
  // Only the first row that matches is changed. The return value is that row's line number counted
  // from 1, or 0 when no row matched.
  std::vector<std::string> lines = test::SplitLines(test::ReadBytes(from));
  // The spaces around the code make it match only as a whole word in the cell, so "TS" does not
  // match inside a longer code.
  const std::string needle = " " + code + " ";
  long damaged = 0;
  // The loop stops at the first damaged row because damaged is no longer 0.
  for (std::size_t i = 0; i < lines.size() && damaged == 0; ++i) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    // Each 0xB3 byte ends a cell, and the text after the last one becomes the final cell, so a
    // line with k separators gives k+1 cells.
    for (std::size_t bar; (bar = lines[i].find('\xB3', start)) != std::string::npos; start = bar + 1)
      cells.push_back(lines[i].substr(start, bar - start));
    cells.push_back(lines[i].substr(start));
    // Rows with too few cells to hold a cell 4 are skipped, as are rows whose third cell lacks the
    // code. This also keeps cells[cell] in range for the callers' cell 4.
    if (cells.size() <= 4 || cells[2].find(needle) == std::string::npos) continue;
    cells[cell] = change(cells[cell]);
    std::string joined;
    // The cells are joined again with the same separator byte, so only the changed cell differs
    // from the example.
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) joined += '\xB3';
      joined += cells[c];
    }
    lines[i] = joined;
    damaged = static_cast<long>(i + 1);
  }
  // The table is written even when no row matched; callers tell that case apart by the 0 return.
  test::WriteBytes(to, test::CrLf(lines));
  return damaged;
}

TEST(ReviewCli, DamagedTableCoordinateWarnsOrStopsAtItsLine) {
  test::ScratchDir scratch;
  // A wrong digit: still a number, but the geometry no longer holds together there.
  const long line = DamageRow(Example("GUZERGAH.cks"), scratch / "BOZUK.cks", "TS", 4, [](std::string cell) {
    // The digit just before the decimal point becomes 0, so a cell of 500689.950 turns into
    // 500680.950. It is still a valid number, but the geometry no longer fits there.
    cell[cell.find('.') - 1] = '0';
    return cell;
  });
  // Without a TS row, the line numbers expected in the messages below would mean nothing.
  ASSERT_GT(line, 0);
  const std::string args =
      Quote(scratch / "BOZUK.cks") + " -o " + Quote(scratch / "B.xml") + " --work-dir " + Quote(scratch / "work");
  test::ConvertOutcome o = test::RunConvert(scratch, args);
  // By default a geometry mismatch is only a warning: exit 0, with the file and line on stderr.
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("BOZUK.cks:" + std::to_string(line) + ": uyarı: "), std::string::npos) << o.err;
  EXPECT_NE(o.out.find(" uyarı."), std::string::npos) << o.out;
  // Strict: the same files, and exit code 3; the pictures of the damaged road are drawn all the same.
  fs::remove(scratch / "B.xml");
  o = test::RunConvert(scratch, args + " --strict --preview " + Quote(scratch / "resim"));
  EXPECT_EQ(o.code, 3) << o.err;
  EXPECT_TRUE(fs::is_regular_file(scratch / "B.xml"));
  EXPECT_TRUE(fs::is_regular_file(scratch / "resim" / "plan.svg"));

  // A decimal comma or a letter in the same place is no number: the conversion stops at the line.
  const struct {
    const char* file;
    char from, to;  // the first `from` of the cell becomes `to`
    std::string message;
  } stops[] = {
      {"VIRGUL.cks", '.', ',', "'500689,950' has a decimal comma: numbers need a decimal point, as in '500689.950'"},
      {"HARF.cks", '0', 'O', "'5O0689.950' is not a valid floating point value"},
  };
  for (const auto& stop : stops) {
    // Only the first occurrence changes. For 500689.950, the first '0' is the second character,
    // giving 5O0689.950, and the first '.' gives 500689,950.
    DamageRow(Example("GUZERGAH.cks"), scratch / stop.file, "TS", 4, [&stop](std::string cell) {
      cell[cell.find(stop.from)] = stop.to;
      return cell;
    });
    o = test::RunConvert(scratch, Quote(scratch / stop.file) + " -o " + Quote(scratch / "H.xml") + " --work-dir " +
                                      Quote(scratch / "work"));
    EXPECT_EQ(o.code, 1) << stop.file;
    // The same row was damaged, so the message names the same line as before, and stderr holds
    // exactly that one line.
    EXPECT_EQ(o.err, std::string(stop.file) + ":" + std::to_string(line) + ": " + stop.message + "\n");
  }
}

TEST(ReviewCli, WrongDrawingsAsTheModelWarn) {
  const struct {
    const char* model;
    const char* warning;
  } cases[] = {
      {"SEVLI.ncz", "köşe 0"},                       // a slope plan: triangles on no model point
      {"ENKESIT.kse", "Arazi modelinde nokta yok"},  // not a drawing with a model at all
  };
  for (const auto& c : cases) {
    // Each case gets a fresh scratch folder, so an output left by one case cannot affect the next.
    test::ScratchDir scratch;
    test::ConvertOutcome o = test::RunConvert(scratch, Quote(Example("GUZERGAH.cks")) + " --model " +
                                                           Quote(Example(c.model)) + " -o " + Quote(scratch / "M.xml") +
                                                           " --work-dir " + Quote(scratch / "work") + " --strict");
    // With --strict, a warning ends the run with exit code 3 rather than 0.
    EXPECT_EQ(o.code, 3) << c.model << "\n" << o.err;
    EXPECT_NE(o.err.find(c.warning), std::string::npos) << c.model << "\n" << o.err;
  }
}

// The polylines of the centreline in plan.svg, back in world coordinates.
std::vector<std::array<double, 2>> CentrelineVertices(const std::string& svg) {
  auto attribute = [&](const std::string& name) {
    // The offset skips the attribute name plus the '=' and the opening quote. The attribute is
    // expected to be present.
    std::size_t at = svg.find(name + "=\"") + name.size() + 2;
    return ParseFloat(svg.substr(at, svg.find('"', at) - at));
  };
  const double x0 = attribute("data-origin-x"), y0 = attribute("data-origin-y");
  std::vector<std::array<double, 2>> points;
  for (const std::string& line : test::SplitLines(svg)) {
    // Only lines that begin with a polyline of the line, arc or spiral class count as centreline.
    if (line.find("<polyline class=\"line\"") != 0 && line.find("<polyline class=\"arc\"") != 0 &&
        line.find("<polyline class=\"spiral\"") != 0)
      continue;
    std::size_t at = line.find("points=\"") + 8;
    std::string list = line.substr(at, line.find('"', at) - at);
    for (std::size_t pos = 0; pos < list.size();) {
      // Points are listed as "x,y x,y". The last pair has no trailing blank, so its end is the end
      // of the list.
      std::size_t comma = list.find(',', pos), blank = list.find(' ', comma);
      if (blank == std::string::npos) blank = list.size();
      points.push_back(
          {x0 + ParseFloat(list.substr(pos, comma - pos)), y0 - ParseFloat(list.substr(comma + 1, blank - comma - 1))});
      pos = blank + 1;
    }
  }
  return points;
}

TEST(ReviewCli, SharedSamplesSummaryAndPreviewsMatchTheTruth) {
  const fs::path samples = test::SharedSamplesDir();
  // The test runs only when the shared samples sit beside the checkout; otherwise it is skipped,
  // not failed.
  if (samples.empty()) GTEST_SKIP() << "no ../shared samples beside this checkout";
  test::ScratchDir scratch;
  test::ConvertOutcome o = test::RunConvert(
      scratch, Quote(samples / "ELEMAN.cks") + " " + Quote(samples / "DUSEY.cks") + " --cross-sections " +
                   Quote(samples / "ENKESIT.kse") + " --model " + Quote(samples / "MODEL.ncz") + " --slope-plan " +
                   Quote(samples / "SEVLI.ncz") + " -o " + Quote(scratch / "YOL.xml") + " --work-dir " +
                   Quote(scratch / "work") + " --strict --summary-json " + Quote(scratch / "ozet.json") +
                   " --preview " + Quote(scratch / "onizleme"));
  // Under --strict any warning would give exit code 3, so 0 proves the run gave none.
  ASSERT_EQ(o.code, 0) << o.err;  // strict: not one warning
  EXPECT_EQ(o.err, "");

  using samples::JsonValue;
  const JsonValue truth = samples::ParseJson(test::ReadBytes(samples / "truth.json"));
  const JsonValue summary = samples::ParseJson(test::ReadBytes(scratch / "ozet.json"));
  int lines = 0, arcs = 0, spirals = 0;
  // Each comparison adds 0 or 1, and both spin and spout elements count as spirals.
  for (const JsonValue& element : truth["route"].items) {
    const std::string& kind = element["kind"].text;
    lines += kind == "line";
    arcs += kind == "arc";
    spirals += kind == "spin" || kind == "spout";
  }
  const JsonValue& alignment = summary["alignment"];
  EXPECT_EQ(alignment["lines"].number, lines);
  EXPECT_EQ(alignment["arcs"].number, arcs);
  EXPECT_EQ(alignment["spirals"].number, spirals);
  EXPECT_EQ(summary["profile"]["parabolas"].number, static_cast<double>(truth["curves"].items.size()));
  double smallestK = std::numeric_limits<double>::max();
  // The smallest K over all truth curves must match the summary within 1e-3.
  for (const JsonValue& curve : truth["curves"].items) smallestK = std::min(smallestK, curve["K"].number);
  EXPECT_NEAR(summary["profile"]["smallestK"].number, smallestK, 1e-3);
  EXPECT_EQ(summary["surface"]["points"].number, truth["terrain"]["points"].number);
  EXPECT_EQ(summary["surface"]["faces"].number, truth["terrain"]["triangles"].number);
  EXPECT_EQ(summary["surface"]["facesWithUnmatchedCorner"].number, 0);
  EXPECT_EQ(summary["warnings"].items.size(), 0u);

  // The plan's centreline passes through every true route point.
  const std::vector<std::array<double, 2>> drawn = CentrelineVertices(test::ReadBytes(scratch / "onizleme/plan.svg"));
  ASSERT_FALSE(drawn.empty());
  // Each true route point must lie within 0.01 of some drawn vertex; only vertices are checked,
  // not the segments between them.
  for (const JsonValue& point : truth["route"].items) {
    double nearest = std::numeric_limits<double>::max();
    for (const auto& p : drawn)
      nearest = std::min(nearest, std::hypot(p[0] - point["e"].number, p[1] - point["n"].number));
    EXPECT_LT(nearest, 0.01) << "route point at " << point["sta"].number;
  }
  // Both pictures are well-formed XML.
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    for (const char* picture : {"plan.svg", "profile.svg"}) {
      EXPECT_EQ(std::system(("xmllint --noout " + Quote(scratch / "onizleme" / picture)).c_str()), 0) << picture;
    }
  }
}

// Folders named for the outputs are made before anything is delivered; one that cannot be made stops
// the run with nothing written. The JSON lists every file on its own with what it holds.
TEST(ReviewCli, OutputFoldersMadeFirstAndEveryFileListed) {
  test::ScratchDir scratch;
  // A regular file named dosya cannot hold folders, so any output path under it must fail.
  test::WriteBytes(scratch / "dosya", "not a folder");
  const struct {
    const char* name;
    std::string output, json, preview;
    int code;
  } cases[] = {
      {"missing folders are made", "teslim/YOL.xml", "rapor/ozet.json", "resim/yeni", 0},
      {"a file where the JSON's folder should be", "teslim2/YOL.xml", "dosya/ozet.json", "", 1},
      {"a file where the preview folder should be", "teslim3/YOL.xml", "", "dosya/resim", 1},
  };
  for (const auto& c : cases) {
    std::string args = Quote(Example("GUZERGAH.cks")) + " " + Quote(Example("DUSEY.cks")) + " -o " +
                       Quote(scratch / c.output) + " --work-dir " + Quote(scratch / "work");
    if (!c.json.empty()) args += " --summary-json " + Quote(scratch / c.json);
    if (!c.preview.empty()) args += " --preview " + Quote(scratch / c.preview);
    // Each case runs with the same work folder and its own output folder.
    const test::ConvertOutcome o = test::RunConvert(scratch, args);
    EXPECT_EQ(o.code, c.code) << c.name << "\n" << o.err;
    // The document appears only on success, which shows that folders are made before anything is
    // delivered.
    EXPECT_EQ(fs::exists(scratch / c.output), c.code == 0) << c.name;
    if (c.code != 0) {
      // rfind with position 0 tests whether stderr starts with this text.
      EXPECT_EQ(o.err.rfind("velkor-convert: Cannot create file ", 0), 0u) << c.name << "\n" << o.err;
    }
  }
  EXPECT_TRUE(fs::is_regular_file(scratch / "resim" / "yeni" / "plan.svg"));
  const std::string json = test::ReadBytes(scratch / "rapor" / "ozet.json");
  // The line count that the JSON gives for the document must equal the lines actually written.
  const long documentLines =
      static_cast<long>(test::SplitLines(test::ReadBytes(scratch / "teslim" / "YOL.xml")).size());
  EXPECT_NE(json.find("{\"name\": \"YOL.xml\", \"lines\": " + std::to_string(documentLines) + "}"), std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"name\": \"aln_1YOL.gsi\", \"records\": "), std::string::npos) << json;
  EXPECT_NE(json.find("{\"name\": \"prf_1YOL.gsi\", \"records\": "), std::string::npos) << json;
  // The JSON has no "pieces" key, and no entry lists a YOL.gec with zero lines.
  EXPECT_EQ(json.find("\"pieces\""), std::string::npos) << json;
  EXPECT_EQ(json.find("YOL.gec\", \"lines\": 0}"), std::string::npos) << json;
}

}  // namespace
}  // namespace velkor

#endif
