// Every input at once, converted by velkor-convert and checked against the LandXML 1.0 and 1.2 schemas with a
// validator that looks inside every element (Xerces-C's SAXCount): nothing may be reported but the
// vertex names (and, for 1.2, the shared pairs) that the field software reads as text inside their Feature.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/line_list.h"
#include "base/text_fields.h"
#include "convert_runner.h"
#include "test_paths.h"
#include "test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

using test::Quote;

constexpr const char* kPublishedSchema = "http://www.landxml.org/schema/LandXML-1.0/LandXML-1.0.xsd";
constexpr const char* kPublishedSchema12 = "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd";
constexpr const char* kTextInFeature = "no character data is allowed by content model";
// The vertex names and, in 1.2, the pairs of names a section shares with the one before.
constexpr const char* kVertexNames = "<Feature code=\"RR Vertex ";

fs::path SchemaFile(const char* version = "1.0") {
  return fs::path(test::kSharedDir) / "landxml" / ("LandXML-" + std::string(version) + ".xsd");
}

struct Validation {
  int errors = 0;                       // every error SAXCount reported
  std::vector<std::string> unintended;  // those that are not vertex names inside a Feature
};

// Validates a copy of the document whose schema location points at the schema beside this checkout.
Validation Validate(const fs::path& document, const test::ScratchDir& scratch) {
  const fs::path copy = scratch / "validated.xml";
  test::WriteBytes(copy, ReplaceAll(ReplaceAll(test::ReadBytes(document), kPublishedSchema, SchemaFile().string()),
                                    kPublishedSchema12, SchemaFile("1.2").string()));
  const fs::path report = scratch / "saxcount.txt";
  const std::string command = "SAXCount -v=always -n -s -f " + Quote(copy) + " >" + Quote(report) + " 2>&1";
  (void)std::system(command.c_str());

  const std::vector<std::string> documentLines = SplitTextLines(test::ReadBytes(copy));
  const std::vector<std::string> lines = SplitTextLines(test::ReadBytes(report));
  Validation result;
  bool counted = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find(" ms (") != std::string::npos) counted = true;  // "S.xml: 12 ms (3 elems, ...)"
    const bool error = line.starts_with("Error at file") || line.starts_with("Fatal Error");
    if (!error) continue;
    ++result.errors;
    const std::string message = i + 1 < lines.size() ? lines[i + 1] : std::string();
    const std::size_t at = line.find(", line ");
    const long number = at == std::string::npos ? 0 : std::atol(line.c_str() + at + 7);
    const bool inFeature = number > 0 && static_cast<std::size_t>(number) <= documentLines.size() &&
                           documentLines[static_cast<std::size_t>(number - 1)].find(kVertexNames) != std::string::npos;
    if (!(line.starts_with("Error at file") && message.find(kTextInFeature) != std::string::npos && inFeature))
      result.unintended.push_back(line + " " + message);
  }
  if (!counted && result.errors == 0)
    result.unintended.push_back("SAXCount gave no result: " + test::ReadBytes(report));
  return result;
}

Validation ConvertAndValidate(const std::string& inputs, std::string* text = nullptr) {
  test::ScratchDir scratch;
  const fs::path document = scratch / "ROUTE.xml";
  test::ConvertOutcome o =
      test::RunConvert(scratch, "--work-dir " + Quote(scratch / "work") + " -o " + Quote(document) + " " + inputs);
  EXPECT_EQ(o.code, 0) << o.err;
  if (text != nullptr) *text = test::ReadBytes(document);
  return Validate(document, scratch);
}

std::string In(const fs::path& folder, const std::string& name) { return Quote(folder / name); }

bool CanValidate() { return fs::exists(SchemaFile()); }

struct Documents {
  const char* inputs;   // "samples" or "examples"
  const char* options;  // how the document is written
};

class Schema : public ::testing::TestWithParam<Documents> {};

TEST_P(Schema, OnlyVertexNamesInsideFeatureAreReported) {
  if (!CanValidate()) GTEST_SKIP() << "no ../shared schema beside this checkout";
  ASSERT_EQ(std::system("command -v SAXCount >/dev/null"), 0)
      << "SAXCount (libxerces-c-samples) is missing: scripts/install-deps installs it";
  const bool samples = std::string(GetParam().inputs) == "samples";
  const fs::path folder = samples ? test::SharedSamplesDir() : fs::path(test::kSourceDir) / "examples";
  if (folder.empty()) GTEST_SKIP() << "no ../shared samples beside this checkout";
  const std::string table = samples ? "ELEMAN.cks" : "GUZERGAH.cks";
  std::string document;
  Validation v = ConvertAndValidate(In(folder, table) + " " + In(folder, "DUSEY.cks") + " --cross-sections " +
                                        In(folder, "ENKESIT.kse") + " --model " + In(folder, "MODEL.ncz") +
                                        " --slope-plan " + In(folder, "SEVLI.ncz") + " " + GetParam().options,
                                    &document);
  EXPECT_TRUE(v.unintended.empty()) << v.unintended.size() << " unintended, first: " << v.unintended.front();
  // The vertex names are there, so the validator did look inside the cross sections.
  EXPECT_GT(v.errors, 0);
  if (std::string(GetParam().options).find("--stakeout") != std::string::npos) {
    EXPECT_NE(document.find("\t<CgPoints name=\"Aplikasyon\">\r\n\t\t<CgPoint name=\""), std::string::npos);
  }
  if (std::string(GetParam().options).find("--grid") != std::string::npos) {
    EXPECT_NE(document.find("\t<CoordinateSystem name=\"TUREF / TM36\" epsgCode=\"5256\" horizontalDatum=\"TUREF\">"
                            "</CoordinateSystem>\r\n\t<Project name=\"ROUTE\">"),
              std::string::npos);
  }
  // The ground goes into the profile only when asked, ahead of the design.
  const bool ground = std::string(GetParam().options).find("--ground-line") != std::string::npos;
  EXPECT_EQ(document.find("<ProfSurf name=\"Arazi\">\r\n\t\t\t\t\t<PntList2D>") != std::string::npos, ground);
  if (ground) {
    EXPECT_LT(document.find("<ProfSurf"), document.find("<ProfAlign"));
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, Schema,
                         ::testing::Values(Documents{"samples", ""}, Documents{"examples", ""},
                                           Documents{"samples", "--stakeout 20 --offsets=-5,5"},
                                           Documents{"samples", "--landxml 1.2 --grid TUREF-TM36 --stakeout 25"},
                                           Documents{"examples", "--ground-line"},
                                           Documents{"samples", "--landxml 1.2 --ground-line"}),
                         [](const auto& info) {
                           const std::string options = info.param.options;
                           return std::string(info.param.inputs) +
                                  (options.find("1.2") != std::string::npos ? "_v12" : "") +
                                  (options.find("--grid") != std::string::npos ? "_grid" : "") +
                                  (options.find("--ground-line") != std::string::npos ? "_ground" : "") +
                                  (options.find("--stakeout") != std::string::npos ? "_stakeout" : "");
                         });

// The validator is only worth its silence if it speaks: the surface as we write it passes, a face with an
// attribute or a surface inside the alignment does not.
TEST(SchemaCheck, ReportsWhatLandXmlDoesNotAllow) {
  if (!CanValidate()) GTEST_SKIP() << "no ../shared schema beside this checkout";
  test::ScratchDir scratch;
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.0\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.0 " +
      std::string(kPublishedSchema) + "\" date=\"2014-09-10\" time=\"09:04:48\" version=\"1.0\">\r\n";
  auto surface = [](const std::string& face) {
    return "<Surfaces><Surface name=\"1\"><Definition surfType=\"TIN\"><Pnts><P id=\"1\">1 2 3</P><P id=\"2\">1 3 "
           "3</P><P id=\"3\">2 2 3</P></Pnts><Faces>" +
           face + "</Faces></Definition></Surface></Surfaces>\r\n";
  };
  const std::string alignment = "<Alignments><Alignment name=\"1\" length=\"1\" staStart=\"0\"><CoordGeom></CoordGeom>";
  struct Case {
    const char* what;
    std::string body;
    bool passes;
  };
  const Case cases[] = {
      {"surface under the root", alignment + "</Alignment></Alignments>" + surface("<F>1 2 3</F>"), true},
      {"face with an attribute", surface("<F n=\"1\">1 2 3</F>"), false},
      {"surface inside the alignment", alignment + surface("<F>1 2 3</F>") + "</Alignment></Alignments>", false},
  };
  for (const Case& c : cases) {
    test::WriteBytes(scratch / "case.xml", head + c.body + "</LandXML>\r\n");
    EXPECT_EQ(Validate(scratch / "case.xml", scratch).unintended.empty(), c.passes) << c.what;
  }
}

}  // namespace
}  // namespace velkor

#endif
