// velkor-convert as a user runs it: arguments, exit codes, what it prints and writes.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "convert_runner.h"
#include "test_paths.h"
#include "test_support.h"
#include "velkor_version.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

using Outcome = test::ConvertOutcome;
using test::Quote;

// Runs the program once in the scratch folder and returns its exit code, stdout and stderr as the
// Outcome fields code, out and err.
Outcome Convert(const ScratchDir& scratch, const std::string& arguments) {
  return test::RunConvert(scratch, arguments);
}

// Each usage error must exit with 2, name the problem on stderr and print nothing on stdout. The
// message is searched for rather than compared, so stderr may carry more text around it.
TEST(Convert, BadUsageExitsWithTwo) {
  ScratchDir scratch;
  const std::string report = Quote((scratch / "a.cks").string());
  // With three reports, the message names the third one, the first argument past the two report
  // slots.
  const std::pair<std::string, std::string> cases[] = {
      {"", "ELEMAN.cks is required"},
      {report + " " + report + " " + report,
       "The following argument was not expected: " + (scratch / "a.cks").string()},
      {report + " --no-such-option", "The following argument was not expected: --no-such-option"},
      {report + " --output", "--output: 1 required DOC.xml missing"},
  };
  for (const auto& [arguments, message] : cases) {
    Outcome o = Convert(scratch, arguments);
    EXPECT_EQ(o.code, 2) << arguments;
    EXPECT_NE(o.err.find(message), std::string::npos) << arguments << "\n" << o.err;
    EXPECT_EQ(o.out, "") << arguments;
  }
}

// Help must show the usage line and every option named below, and must not contain "(1x)". Version
// prints the program name and kVersion on stdout alone.
TEST(Convert, HelpAndVersionExitWithZero) {
  ScratchDir scratch;
  Outcome help = Convert(scratch, "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Usage: velkor-convert [OPTIONS] ELEMAN.cks [DUSEY.cks]\n"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("(1x)"), std::string::npos) << help.out;
  for (const char* option : {"--cross-sections", "--model", "--slope-plan", "--output", "--work-dir", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;

  Outcome version = Convert(scratch, "--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("velkor-convert ") + kVersion + "\n");
  EXPECT_EQ(version.err, "");
}

// A file whose lines hold no table heading is neither report. It exits with 1 and one stderr line:
// the path, then a fixed message. No document appears beside it.
TEST(Convert, FileThatIsNeitherReportIsRefused) {
  ScratchDir scratch;
  const fs::path report = scratch / "notes.cks";
  WriteBytes(report, "first\r\nsecond\r\nthird line, no table heading\r\n");
  Outcome o = Convert(scratch, Quote(report.string()) + " --work-dir " + Quote((scratch / "work").string()));
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err,
            report.string() +
                ": Sadece Eleman Tablosu ve D\xC3\xBC\xC5\x9F"
                "ey tan\xC4\xB1m kabul edilir. NetCAD, raporlar\xC4\xB1n\xC4\xB1 Windows 1254 (T\xC3\xBCrk\xC3\xA7"
                "e) kod sayfas\xC4\xB1yla yazar; raporu NetCAD'den yeniden al\xC4\xB1n.\n");
  EXPECT_EQ(o.out, "");
  EXPECT_FALSE(fs::exists(scratch / "notes.xml"));
}

// Reports an editor has saved again in UTF-8 (as Notepad does), and a cross-section file given a
// byte-order mark, convert as the originals: the same files, byte for byte.
TEST(Convert, ReportsSavedAgainInUtf8GiveTheSameFiles) {
  ScratchDir scratch;
  const fs::path examples = fs::path(test::kSourceDir) / "examples";
  const std::string table = ReadBytes(examples / "GUZERGAH.cks"), profile = ReadBytes(examples / "DUSEY.cks"),
                    sections = ReadBytes(examples / "ENKESIT.kse");
  // The second run recodes the table and profile from code page 1254 to UTF-8. It gives a
  // byte-order mark to the table and the cross-section file only, so one run covers a mark with
  // recoding, recoding alone, and a mark alone.
  const std::pair<const char*, std::vector<std::string>> runs[] = {
      {"as written", {table, profile, sections}},
      {"saved again", {"\xEF\xBB\xBF" + Cp1254ToUtf8(table), Cp1254ToUtf8(profile), "\xEF\xBB\xBF" + sections}},
  };
  std::vector<std::vector<std::pair<std::string, std::string>>> delivered;
  for (const auto& [name, files] : runs) {
    const fs::path in = scratch / name, out = scratch / (std::string(name) + " out");
    fs::create_directories(in);
    fs::create_directories(out);
    WriteBytes(in / "YOL.cks", files[0]);
    WriteBytes(in / "DUSEY.cks", files[1]);
    WriteBytes(in / "ENKESIT.kse", files[2]);
    Outcome o = Convert(scratch, Quote(in / "YOL.cks") + " " + Quote(in / "DUSEY.cks") + " --cross-sections " +
                                     Quote(in / "ENKESIT.kse") + " -o " + Quote(out / "YOL.xml") + " --work-dir " +
                                     Quote(scratch / "work") + " --strict");
    EXPECT_EQ(o.code, 0) << name << "\n" << o.err;
    delivered.emplace_back();
    for (const auto& file : fs::directory_iterator(out)) {
      delivered.back().emplace_back(file.path().filename().string(), ReadBytes(file.path()));
    }
    // Sorting by file name keeps the comparison independent of the order the directory listing
    // returns.
    std::sort(delivered.back().begin(), delivered.back().end());
  }
  // More than three files must come out, so the equality below cannot pass on two empty or
  // near-empty deliveries.
  EXPECT_GT(delivered[0].size(), 3u);
  EXPECT_TRUE(delivered[0] == delivered[1]);
}

TEST(Convert, UnreadableReportNamesTheFile) {
  ScratchDir scratch;
  const fs::path report = scratch / "missing.cks";
  Outcome o = Convert(scratch, Quote(report.string()));
  EXPECT_EQ(o.code, 1);
  // rfind with start 0 is a prefix test: stderr must begin with the report's path and ": ".
  EXPECT_EQ(o.err.rfind(report.string() + ": ", 0), 0u) << o.err;
}

// A drawing named on the command line that does not exist is refused, naming the file.
TEST(Convert, MissingDrawingIsRefused) {
  ScratchDir scratch;
  const fs::path table = fs::path(test::kSourceDir) / "examples" / "GUZERGAH.cks";
  // The same refusal is checked for both drawing options. Each must exit with 1 and must not
  // create the document.
  for (const std::string option : {"--model", "--slope-plan"}) {
    const fs::path drawing = scratch / "missing.ncz";
    Outcome o = Convert(scratch, Quote(table.string()) + " " + option + " " + Quote(drawing.string()) + " -o " +
                                     Quote((scratch / "out.xml").string()) + " --work-dir " +
                                     Quote((scratch / "work").string()));
    EXPECT_EQ(o.code, 1) << option;
    EXPECT_NE(o.err.find("Cannot open file " + drawing.string()), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(scratch / "out.xml")) << option;
  }
}

// A missing folder is made (see review_cli_test); one where a file stands cannot be.
TEST(Convert, DocumentThatCannotBeCreatedSaysWhy) {
  ScratchDir scratch;
  WriteBytes(scratch / "dosya", "x");
  const fs::path document = scratch / "dosya" / "YOL.xml";
  Outcome o = Convert(scratch, Quote((fs::path(test::kSourceDir) / "examples" / "GUZERGAH.cks").string()) + " -o " +
                                   Quote(document.string()) + " --work-dir " + Quote((scratch / "work").string()));
  EXPECT_EQ(o.code, 1);
  // The reason names the file that stands in the way, not the document, followed by the system's
  // text for the failure.
  EXPECT_EQ(o.err, "velkor-convert: Cannot create file " + (scratch / "dosya").string() + ": Not a directory\n");
  EXPECT_EQ(o.out, "");
}

TEST(Convert, ModelDrawingBecomesTheSurface) {
  const fs::path examples = fs::path(test::kSourceDir) / "examples";
  ScratchDir scratch;
  const fs::path document = scratch / "YOL.xml";
  Outcome o = Convert(scratch, Quote((examples / "GUZERGAH.cks").string()) + " --model " +
                                   Quote((examples / "MODEL.ncz").string()) + " -o " + Quote(document.string()) +
                                   " --work-dir " + Quote((scratch / "work").string()));
  ASSERT_EQ(o.code, 0) << o.err;
  const std::string xml = ReadBytes(document);
  // The surface stands under the root, after the alignments.
  EXPECT_NE(xml.find("\t</Alignments>\r\n\t<Surfaces>\r\n\t\t<Surface name=\"1\" desc=\"Dud32\">\r\n"),
            std::string::npos);
  EXPECT_NE(xml.find("\t\t\t\t\t<P id=\"400\">"), std::string::npos);
  // Point ids reach 400 and stop there, and 722 faces are counted by scanning for each "<F>" tag.
  EXPECT_EQ(xml.find("<P id=\"401\">"), std::string::npos);
  std::size_t faces = 0;
  for (std::size_t at = xml.find("<F>"); at != std::string::npos; at = xml.find("<F>", at + 1)) ++faces;
  EXPECT_EQ(faces, 722u);
  EXPECT_NE(xml.find("\t\t\t\t\t<F>"), std::string::npos);
  EXPECT_TRUE(xml.ends_with("\t</Surfaces>\r\n</LandXML>\r\n"));
  // The surface's intermediate file must not be left in the work folder.
  EXPECT_FALSE(fs::exists(scratch / "work" / "tmpc.xml"));

  // A model drawing that is not there is refused before anything is written.
  const fs::path missing = scratch / "yok.ncz";
  // A missing model drawing exits with 1, names the file, and leaves no document.
  Outcome refused =
      Convert(scratch, Quote((examples / "GUZERGAH.cks").string()) + " --model " + Quote(missing.string()) + " -o " +
                           Quote((scratch / "B.xml").string()) + " --work-dir " + Quote((scratch / "work").string()));
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("Cannot open file " + missing.string() + "\n"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(scratch / "B.xml"));
}

// The whole way from the independently written reports to the saved files.
TEST(Convert, SampleReportsEndToEnd) {
  const fs::path samples = test::SharedSamplesDir();
  // These tests need sample reports from a folder beside the checkout; without it they are
  // skipped, not failed.
  if (samples.empty()) GTEST_SKIP() << "no ../shared/samples beside this checkout";
  ScratchDir scratch;
  fs::create_directory(scratch / "out");
  const fs::path document = scratch / "out" / "YOL.xml";
  const fs::path work = scratch / "deeper" / "work";  // made with the folders above it
  // The vertical report is given first, so the table must be recognised by its content, not by its
  // position.
  Outcome o =
      Convert(scratch, Quote((samples / "DUSEY.cks").string()) + " " + Quote((samples / "ELEMAN.cks").string()) +
                           " -o " + Quote(document.string()) + " --work-dir " + Quote(work.string()));
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const std::string out = scratch.workDir() + "out/";
  // Stdout begins with the document, then YOL.gec, then the first alignment file, one path per
  // line.
  EXPECT_EQ(o.out.rfind(document.string() + "\n" + out + "YOL.gec\n" + out + "aln_1YOL.gsi\n", 0), 0u) << o.out;
  EXPECT_NE(o.out.find(out + "prf_1YOL.gsi\n"), std::string::npos) << o.out;
  EXPECT_EQ(ReadBytes(document).rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n", 0), 0u);
  // XML well-formedness is checked only where xmllint is installed.
  if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("xmllint --noout " + Quote(document.string())).c_str()), 0);
  }
  // The work folder's intermediate files are removed after the run. The work folder itself,
  // created two levels deep, must grant its owner every right and give no one else any.
  for (const char* gsi : {"aln.gsi", "crs.gsi", "prf.gsi"}) EXPECT_FALSE(fs::exists(work / gsi)) << gsi;
  EXPECT_EQ(fs::status(work).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A second conversion saved under the first one's name, with fewer inputs: the folder then holds
// exactly what the second one printed, and files that only look like pieces stay as they were.
TEST(Convert, SecondSaveUnderOneNameLeavesOnlyItsOwnFiles) {
  const fs::path samples = test::SharedSamplesDir();
  if (samples.empty()) GTEST_SKIP() << "no ../shared/samples beside this checkout";
  ScratchDir scratch;
  fs::create_directory(scratch / "out");
  const fs::path document = scratch / "out" / "YOL.xml";
  auto in = [&](const char* name) { return Quote((samples / name).string()); };
  const std::string tail = " -o " + Quote(document.string()) + " --work-dir " + Quote((scratch / "work").string());
  Outcome first = Convert(scratch, in("ELEMAN.cks") + " " + in("DUSEY.cks") + " --cross-sections " + in("ENKESIT.kse") +
                                       " --model " + in("MODEL.ncz") + " --slope-plan " + in("SEVLI.ncz") + tail);
  ASSERT_EQ(first.code, 0) << first.err;
  ASSERT_NE(first.out.find("crs_2YOL.gsi\n"), std::string::npos) << first.out;
  ASSERT_NE(first.out.find("prf_1YOL.gsi\n"), std::string::npos) << first.out;
  // Each lookalike name is near one of the delivered names but differs: an added suffix, an added
  // prefix, an extra character, or a missing number.
  const char* lookalikes[] = {"crs_1YOL.gsi.bak", "xcrs_1YOL.gsi", "aln_1YOL2.gsi", "prf_YOL.gsi"};
  for (const char* name : lookalikes) WriteBytes(scratch / "out" / name, name);

  Outcome second = Convert(scratch, in("ELEMAN.cks") + tail);
  ASSERT_EQ(second.code, 0) << second.err;
  std::set<std::string> expected;
  // The files written, one per line, up to the blank line before the summary.
  for (std::size_t at = 0, end; (end = second.out.find('\n', at)) != std::string::npos && end > at; at = end + 1)
    expected.insert(fs::path(second.out.substr(at, end - at)).filename().string());
  // With only the table, the second save writes three files: the document, the geometry file and
  // one alignment file.
  EXPECT_EQ(expected, (std::set<std::string>{"YOL.xml", "YOL.gec", "aln_1YOL.gsi"}));
  expected.insert(std::begin(lookalikes), std::end(lookalikes));
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(scratch / "out")) present.insert(entry.path().filename().string());
  // The folder holds exactly those three files plus the lookalikes. The first run's cross-section
  // and profile files are gone, and each lookalike still holds its own name as content.
  EXPECT_EQ(present, expected);
  for (const char* name : lookalikes) EXPECT_EQ(ReadBytes(scratch / "out" / name), name);
  EXPECT_EQ(ReadBytes(document).find("<Surfaces>"), std::string::npos);
}

// Two reports of one kind, or no horizontal element table, is a usage error: exit with 2 and
// exactly one stderr line naming the problem and, where there is one, the repeated file.
TEST(Convert, OneReportOfEachKindAtMost) {
  const fs::path samples = test::SharedSamplesDir();
  if (samples.empty()) GTEST_SKIP() << "no ../shared/samples beside this checkout";
  ScratchDir scratch;
  const std::string table = (samples / "ELEMAN.cks").string();
  const std::string vertical = (samples / "DUSEY.cks").string();
  const std::pair<std::string, std::string> cases[] = {
      {Quote(table) + " " + Quote(table), "velkor-convert: more than one element table: " + table + "\n"},
      {Quote(vertical) + " " + Quote(vertical),
       "velkor-convert: more than one vertical definition report: " + vertical + "\n"},
      {Quote(vertical), "velkor-convert: no horizontal element table among the reports\n"},
  };
  for (const auto& [arguments, message] : cases) {
    Outcome o = Convert(scratch, arguments + " --work-dir " + Quote((scratch / "work").string()));
    EXPECT_EQ(o.code, 2) << arguments;
    EXPECT_EQ(o.err, message);
  }
}

}  // namespace
}  // namespace velkor

#endif  // _WIN32
