// How the document is written, chosen on the command line: the LandXML version, the map grid the
// reports were drawn in, the route's name, and what the summary says of the grid.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <string>

#include "convert_runner.h"
#include "test_paths.h"
#include "test_support.h"
#include "velkor_version.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using test::Quote;

std::string Examples(const char* name) { return Quote(fs::path(test::kSourceDir) / "examples" / name); }

// A version, grid, stake-out interval or offset list that is none, or an option without the one it
// needs, is bad usage: exit 2, a clear message, nothing written.
TEST(DocumentChoices, ValuesThatAreNoneOfTheChoicesAreBadUsage) {
  test::ScratchDir scratch;
  const std::pair<std::string, std::string> cases[] = {
      {"--grid EPSG:4326",
       "velkor-convert: --grid EPSG:4326: not a map grid this program knows; one of: "
       "TUREF-TM27 (EPSG:5253), "},
      {"--grid TUREF-TM37", "WGS84-UTM38N (EPSG:32638)\n"},
      {"--landxml 1.1", "velkor-convert: --landxml 1.1: the LandXML version is 1.0 or 1.2\n"},
      {"--ground-line", "velkor-convert: --ground-line needs --model: the ground is read from the terrain model\n"},
      {"--stakeout 0", "velkor-convert: Stake-out interval '0': the interval is a number of metres greater than 0"},
      {"--stakeout -20", "Stake-out interval '-20': the interval"},
      {"--stakeout yirmi", "Stake-out interval 'yirmi': the interval"},
      {"--stakeout 20 --offsets=-1,-2,-3,-4,-5,-6,-7,-8,-9,-10", "at most 9 on each side of the axis"},
      {"--stakeout 20 '--offsets=-5;5'", "Stake-out offsets '-5;5': the offsets are numbers of metres separated"},
      {"--stakeout 20 --offsets=5,", "Stake-out offsets '5,': the offsets"},
      {"--offsets=5", "--offsets needs --stakeout"},
  };
  for (const auto& [options, message] : cases) {
    const auto o =
        test::RunConvert(scratch, Examples("GUZERGAH.cks") + " -o " + Quote(scratch / "Y.xml") + " " + options);
    EXPECT_EQ(o.code, 2) << options;
    EXPECT_NE(o.err.find(message), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(scratch / "Y.xml")) << options;
  }
  const auto help = test::RunConvert(scratch, "--help");
  for (const char* text : {"--landxml", "--grid", "--name", "TUREF-TM36 (EPSG:5256)", "ED50-UTM35N (EPSG:23035)"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

// A 1.2 document names the route, the moment (fixed here) and the grid; the summary gives the route's
// ends in WGS 84, and the example, drawn in its zone, gives no warning of the grid.
TEST(DocumentChoices, LandXml12WithGridAndName) {
  test::ScratchDir scratch;
  const auto o = test::RunConvert(
      scratch,
      Examples("GUZERGAH.cks") + " " + Examples("DUSEY.cks") + " -o " + Quote(scratch / "YOL.xml") +
          " --landxml 1.2 --grid TUREF-TM36 --name 'D-100 Ş' " + "--summary-json " + Quote(scratch / "s.json"),
      "SOURCE_DATE_EPOCH=1765634400 ");
  ASSERT_EQ(o.code, 0) << o.err;
  const std::string document = test::ReadBytes(scratch / "YOL.xml");
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
      "xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.2 "
      "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\"\r\n"
      "date=\"2025-12-13\" time=\"14:00:00\" version=\"1.2\">\r\n";
  EXPECT_EQ(document.substr(0, head.size()), head);
  for (const std::string& line :
       {"\t<CoordinateSystem name=\"TUREF / TM36\" epsgCode=\"5256\" horizontalDatum=\"TUREF\"></CoordinateSystem>\r\n"
        "\t<Project name=\"D-100 Ş\"></Project>\r\n"
        "\t<Application name=\"Velkor\" version=\"" +
            std::string(kVersion) +
            "\"></Application>\r\n\t<Alignments name=\"D-100 Ş\">\r\n"
            "\t\t<Alignment name=\"D-100 Ş\" ",
        std::string("\t\t\t<Profile name=\"D-100 Ş\">\r\n\t\t\t\t<ProfAlign name=\"D-100 Ş\">\r\n")}) {
    EXPECT_NE(document.find(line), std::string::npos) << line;
  }
  EXPECT_NE(o.out.find("Koordinat sistemi: TUREF / TM36 (EPSG:5256)\n"
                       "Başlangıç (WGS 84): enlem 40.634640679, boylam 36.000000000\n"
                       "Bitiş (WGS 84): enlem "),
            std::string::npos)
      << o.out;
  const std::string json = test::ReadBytes(scratch / "s.json");
  EXPECT_NE(json.find("  \"grid\": {\"epsg\": 5256, \"name\": \"TUREF / TM36\", \"datum\": \"TUREF\", \"start\": "
                      "{\"lat\": 40.634640679, \"lon\": 36.000000000}, \"end\": {\"lat\": "),
            std::string::npos)
      << json;
  EXPECT_EQ(json.find("grid-outside"), std::string::npos) << json;
}

// The route is named as its document by default: -o's name.
TEST(DocumentChoices, RouteNamedAsItsDocumentByDefault) {
  test::ScratchDir scratch;
  const auto o =
      test::RunConvert(scratch, Examples("GUZERGAH.cks") + " -o " + Quote(scratch / "KUZEY.xml") + " --landxml 1.2");
  ASSERT_EQ(o.code, 0) << o.err;
  const std::string document = test::ReadBytes(scratch / "KUZEY.xml");
  EXPECT_NE(document.find("\t<Project name=\"KUZEY\"></Project>\r\n\t<Application"), std::string::npos);
  EXPECT_EQ(document.find("CoordinateSystem"), std::string::npos);
}

// The stake-out list travels with the delivery: its pieces and its table are written, listed, and go
// again when a later save of the same name has none.
TEST(DocumentChoices, StakeoutFilesAreDeliveredAndReplacedWithTheDocument) {
  test::ScratchDir scratch;
  const std::string table =
      Examples("GUZERGAH.cks") + " " + Examples("DUSEY.cks") + " -o " + Quote(scratch / "YOL.xml");
  const auto o = test::RunConvert(scratch, table + " --stakeout 20 --offsets=-5,5");
  ASSERT_EQ(o.code, 0) << o.err;
  for (const char* name : {"apl_1YOL.gsi", "YOL_aplikasyon.csv"}) {
    EXPECT_NE(o.out.find((scratch / name).string() + "\n"), std::string::npos) << name;
  }
  const std::vector<std::string> csv = test::SplitLines(test::ReadBytes(scratch / "YOL_aplikasyon.csv"));
  ASSERT_GE(csv.size(), 3u);
  EXPECT_EQ(csv[0],
            "Nokta,Kilometre (m),Eksenden uzaklık (m; sol -),Y (Sağa),X (Yukarı),Eksen proje kotu,Arazi kotu,"
            "Yarma/dolgu (eksen proje kotu - arazi)");
  EXPECT_EQ(csv[2], "AK0P000,0.000,0.000,500000.000,4500000.000,850.000,,");
  const std::vector<std::string> gsi = test::SplitLines(test::ReadBytes(scratch / "apl_1YOL.gsi"));
  EXPECT_EQ(gsi.size(), 91u);
  EXPECT_EQ(gsi[1], "*11....+000000000AK0P000 81..10+0000000500000000 82..10+0000004500000000 83..10+0000000000850000");

  ASSERT_EQ(test::RunConvert(scratch, table).code, 0);
  EXPECT_FALSE(fs::exists(scratch / "YOL_aplikasyon.csv"));
  EXPECT_FALSE(fs::exists(scratch / "apl_1YOL.gsi"));
}

}  // namespace
}  // namespace velkor

#endif
