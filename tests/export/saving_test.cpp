// Save: document, route copy, GSI pieces beside the chosen name, as one delivery.
#include "export/saving.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "base/error.h"
#include "base/message_catalogue.h"
#include "export/conversion_driver.h"
#include "platform/platform.h"
#include "test_paths.h"
#include "test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using test::CrLf;
using test::ReadBytes;
using test::ScratchDir;
using test::SplitLines;
using test::WriteBytes;

const std::string kHeader = "*410001+0000000000000001 ";

std::vector<std::string> Gsi(int records, const std::string& tag = "R") {
  std::vector<std::string> lines{kHeader};
  for (int i = 1; i <= records; ++i) lines.push_back(tag + std::to_string(i));
  return lines;
}

struct PieceCase {
  const char* name;
  int records;
  std::vector<size_t> recordsPerPiece;
};

class GsiPiecesTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(GsiPiecesTest, HeaderOnEveryPieceAtMost91Records) {
  const PieceCase& c = GetParam();
  std::vector<LineList> pieces = SplitGsiPieces(LineList(Gsi(c.records)));
  ASSERT_EQ(pieces.size(), c.recordsPerPiece.size());
  int next = 1;
  for (size_t p = 0; p < pieces.size(); ++p) {
    const auto& lines = pieces[p].lines();
    ASSERT_EQ(lines.size(), c.recordsPerPiece[p] + 1) << "piece " << p + 1;
    EXPECT_EQ(lines[0], kHeader);
    for (size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k], "R" + std::to_string(next++));
  }
  EXPECT_EQ(next, c.records + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GsiPiecesTest,
                         ::testing::Values(PieceCase{"TwoHundred", 200, {91, 91, 18}},
                                           PieceCase{"Exactly91", 91, {91, 0}}, PieceCase{"Ninety", 90, {90}},
                                           PieceCase{"HeaderOnly", 0, {0}}, PieceCase{"Ninety2", 92, {91, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GsiPieces, EmptyFileGivesNoPiece) { EXPECT_TRUE(SplitGsiPieces(LineList()).empty()); }

TEST(RouteCopy, ExampleRouteIsReducedByteForByte) {
  const fs::path data = test::kDataDir;
  LineList route;
  route = platform::ReadLines(data / "route_example.gec");
  ScratchDir dir;
  ReduceRouteCopy(route).Save(dir / "copy.gec");
  EXPECT_EQ(ReadBytes(dir / "copy.gec"), ReadBytes(data / "route_example_saved.gec"));
}

TEST(RouteCopy, LastMatchingWordDecides) {
  LineList route(std::vector<std::string>{
      "  TS      0+250.000        350.000        200.000         50.000        111.803 ORTA MENE",
      "0+200.000        854.000          0.000          0.000 G\xDDR\xDD\xDE MENE",
      "ORTA \xC7IKI\xDE",
      "G\xDDR\xDD",  // the first four letters are enough
      "Gİ",
  });
  EXPECT_EQ(ReduceRouteCopy(route).lines(),
            (std::vector<std::string>{"  TS      0+250.000        350.000      ",
                                      "0+200.000        854.000          0.000 ", "Gİ"}));
}

struct NamesCase {
  const char* name;
  const char* chosen;
  const char* document;
  const char* routeCopy;
  const char* secondAlignmentPiece;
};

class OutputNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(OutputNamesTest, DerivedFromChosenName) {
  const NamesCase& c = GetParam();
  fs::path document = DocumentPath(c.chosen);
  // Generic form: on Windows the name joined to the folder follows a backslash.
  EXPECT_EQ(document.generic_string(), c.document);
  EXPECT_EQ(RouteCopyPath(document).generic_string(), c.routeCopy);
  EXPECT_EQ(GsiPiecePath(document, "aln_", 2).generic_string(), c.secondAlignmentPiece);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputNamesTest,
    ::testing::Values(
        NamesCase{"UpperCase", "/proj/ROUTE.XML", "/proj/ROUTE.XML", "/proj/ROUTE.gec", "/proj/aln_2ROUTE.gsi"},
        NamesCase{"OtherFolder", "/data/x/yol.xml", "/data/x/yol.xml", "/data/x/yol.gec", "/data/x/aln_2yol.gsi"},
        NamesCase{"NoFolder", "yol.xml", "yol.xml", "yol.gec", "aln_2yol.gsi"},
        NamesCase{"NoXml", "/p/yol", "/p/yol.xml", "/p/yol.gec", "/p/aln_2yol.gsi"},
        NamesCase{"OtherExtension", "/p/yol.txt", "/p/yol.txt.xml", "/p/yol.txt.gec", "/p/aln_2yol.txt.gsi"},
        NamesCase{"XmlTwice", "/p/a.xml.XML", "/p/a.xml.XML", "/p/a.gec.gec", "/p/aln_2a.gsi.gsi"},
        NamesCase{"FolderHoldsXml", "/p.xml/yol.xml", "/p.xml/yol.xml", "/p.xml/yol.gec", "/p.xml/aln_2yol.gsi"}),
    [](const auto& info) { return std::string(info.param.name); });

class SaveOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(work / "w");
    fs::create_directory(work / "out");
    workDir = work / "w";
    result = {};
    result.document = document;
    result.routeLines = platform::ReadLines(fs::path(test::kDataDir) / "route_example.gec");
    result.alignmentGsi = LineList(Gsi(200, "A"));
    result.sectionGsi = LineList(Gsi(5, "C"));
    result.profileGsi = LineList(Gsi(3, "P"));
  }
  // Save of the conversion `result` under `chosen`: the files written.
  std::vector<fs::path> Save(const fs::path& chosen, const std::vector<fs::path>& inputs = {}) {
    std::vector<fs::path> written;
    for (const DeliveredFile& file : SaveOutputs(PlanDelivery(result, chosen), workDir, inputs)) {
      written.push_back(file.path);
    }
    return written;
  }
  ScratchDir work;
  fs::path workDir;
  const std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LandXML>\xC5\x9E</LandXML>\r\n";
  ConversionResult result;
};

TEST_F(SaveOutputsTest, WritesEverythingBesideTheChosenName) {
  const fs::path out = work / "out";
  std::vector<fs::path> written = Save(out / "ROUTE.XML");
  const std::vector<fs::path> expected = {out / "ROUTE.XML",      out / "ROUTE.gec",      out / "aln_1ROUTE.gsi",
                                          out / "aln_2ROUTE.gsi", out / "aln_3ROUTE.gsi", out / "crs_1ROUTE.gsi",
                                          out / "prf_1ROUTE.gsi"};
  EXPECT_EQ(written, expected);
  EXPECT_EQ(ReadBytes(out / "ROUTE.XML"), document);
  EXPECT_EQ(ReadBytes(out / "ROUTE.gec"), ReadBytes(fs::path(test::kDataDir) / "route_example_saved.gec"));
  std::vector<std::string> third = SplitLines(ReadBytes(out / "aln_3ROUTE.gsi"));
  ASSERT_EQ(third.size(), 19u);
  EXPECT_EQ(third.front(), kHeader);
  EXPECT_EQ(third.back(), "A200");
  EXPECT_EQ(ReadBytes(out / "crs_1ROUTE.gsi"), CrLf(Gsi(5, "C")));
  EXPECT_EQ(ReadBytes(out / "prf_1ROUTE.gsi"), CrLf(Gsi(3, "P")));
}

// What Save says it wrote is what the folder holds: every file, its kind, and its records (GSI
// records after the header; lines for the document and the route copy), as the plan offered them.
TEST_F(SaveOutputsTest, ReturnedListIsWhatTheFolderHolds) {
  const fs::path out = work / "out";
  const DeliveryPlan plan = PlanDelivery(result, out / "YOL.xml");
  const std::vector<DeliveredFile> written = SaveOutputs(plan, workDir, {});
  std::set<fs::path> listed, present;
  for (const auto& entry : fs::directory_iterator(out)) present.insert(entry.path());
  const std::map<DeliveryKind, std::string> prefix = {{DeliveryKind::Document, "YOL.xml"},
                                                      {DeliveryKind::RouteCopy, "YOL.gec"},
                                                      {DeliveryKind::AlignmentGsi, "aln_"},
                                                      {DeliveryKind::SectionGsi, "crs_"},
                                                      {DeliveryKind::ProfileGsi, "prf_"}};
  ASSERT_EQ(written.size(), plan.files.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    const DeliveredFile& file = written[i];
    listed.insert(file.path);
    EXPECT_EQ(file.path, plan.files[i].path);
    EXPECT_TRUE(PathToUtf8(file.path.filename()).starts_with(prefix.at(file.kind))) << file.path;
    const long lines = static_cast<long>(SplitLines(ReadBytes(file.path)).size());
    const bool gsi = file.kind != DeliveryKind::Document && file.kind != DeliveryKind::RouteCopy;
    EXPECT_EQ(file.records, gsi ? lines - 1 : lines) << file.path;
  }
  EXPECT_EQ(listed, present);
}

TEST_F(SaveOutputsTest, DocumentLinesEndInCrLfWhateverTheyCameWith) {
  const std::pair<std::string, std::string> cases[] = {
      {"<a>\r\n</a>\r\n", "<a>\r\n</a>\r\n"},
      {"<a>\n</a>", "<a>\r\n</a>\r\n"},
      {"<a>\r</a>\r\n", "<a>\r\n</a>\r\n"},
      {"<a>\r\n\r\n</a>\n", "<a>\r\n\r\n</a>\r\n"},
  };
  for (const auto& [text, saved] : cases) {
    result.document = text;
    Save(work / "out" / "d.xml");
    EXPECT_EQ(ReadBytes(work / "out" / "d.xml"), saved) << text;
  }
}

TEST_F(SaveOutputsTest, FilesTheConversionHasNothingForAreLeftOut) {
  result.routeLines = {};
  result.alignmentGsi = {};
  result.sectionGsi = {};
  const fs::path out = work / "out";
  EXPECT_EQ(Save(out / "yol"), (std::vector<fs::path>{out / "yol.xml", out / "prf_1yol.gsi"}));
}

TEST_F(SaveOutputsTest, UnwritableRouteCopyStopsWithNothingReplaced) {
  const fs::path out = work / "out";
  fs::create_directory(out / "yol.gec");  // nothing can be created under this name
  try {
    Save(out / "yol.xml");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Cannot create file " + (out / "yol.gec").string());
    EXPECT_EQ(e.reason(), "Is a directory");
  }
  // The document was written in full but never put in place, and no temporary file is left.
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<fs::path>{out / "yol.gec"});
}

TEST_F(SaveOutputsTest, UnwritableDocumentWritesNothing) {
  const fs::path target = work / "missing" / "yol.xml";
  try {
    Save(target);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Cannot create file " + target.string());
    EXPECT_EQ(e.reason(), "No such file or directory");
  }
  EXPECT_TRUE(fs::is_empty(work / "out"));
}

TEST(GsiPieceNames, OnlyPrefixDigitsAndTheDocumentsOwnName) {
  const fs::path document = fs::path("/p") / "YOL.xml";
  const std::pair<const char*, bool> cases[] = {
      {"aln_1YOL.gsi", true},      {"crs_12YOL.gsi", true},  {"prf_007YOL.gsi", true}, {"aln_YOL.gsi", false},
      {"aln_1YOL.gsi.bak", false}, {"xcrs_1YOL.gsi", false}, {"aln_1xYOL.gsi", false}, {"aln_1yol.gsi", false},
      {"aln_1ESKIYOL.gsi", false}, {"ALN_1YOL.gsi", false},  {"aln_-1YOL.gsi", false}, {"YOL.gsi", false},
      {"aln_1 YOL.gsi", false},    {"srf_1YOL.gsi", false},
  };
  for (const auto& [name, piece] : cases) EXPECT_EQ(IsGsiPieceOf(name, document), piece) << name;
}

TEST_F(SaveOutputsTest, SecondSaveUnderTheSameNameLeavesOnlyItsOwnFiles) {
  const fs::path out = work / "out";
  Save(out / "YOL.xml");
  WriteBytes(out / "crs_1YOL.gsi.bak", "keep");
  WriteBytes(out / "xcrs_1YOL.gsi", "keep");
  WriteBytes(out / "aln_1BASKA.gsi", "keep");
  // The second conversion had the element table only and a shorter route: one alignment piece.
  result.alignmentGsi = LineList(Gsi(4, "B"));
  result.sectionGsi = {};
  result.profileGsi = {};
  const std::vector<fs::path> second = Save(out / "YOL.xml");
  std::set<fs::path> expected(second.begin(), second.end());
  for (const char* kept : {"crs_1YOL.gsi.bak", "xcrs_1YOL.gsi", "aln_1BASKA.gsi"}) expected.insert(out / kept);
  std::set<fs::path> present;
  for (const auto& entry : fs::directory_iterator(out)) present.insert(entry.path());
  EXPECT_EQ(present, expected);
  EXPECT_EQ(second, (std::vector<fs::path>{out / "YOL.xml", out / "YOL.gec", out / "aln_1YOL.gsi"}));
  EXPECT_EQ(ReadBytes(out / "crs_1YOL.gsi.bak"), "keep");
}

// A name without a folder: the pieces found beside it are the ones being written, not stale ones.
TEST_F(SaveOutputsTest, SecondSaveUnderANameWithoutFolderKeepsItsPieces) {
  struct InFolder {
    fs::path before = fs::current_path();
    ~InFolder() { fs::current_path(before); }
  } restore;
  fs::current_path(work / "out");
  Save("YOL.xml");
  SetUp();
  const std::vector<fs::path> second = Save("YOL.xml");
  for (const auto& file : second) EXPECT_TRUE(fs::exists(work / "out" / file)) << file;
  EXPECT_EQ(second.size(), 7u);
}

TEST_F(SaveOutputsTest, PieceThatWillNotGoStopsTheSaveBeforeAnythingIsWritten) {
  const fs::path out = work / "out";
  fs::create_directories(out / "prf_2YOL.gsi" / "inside");  // a folder full of things is not removed
  try {
    Save(out / "YOL.xml");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Cannot create file " + (out / "prf_2YOL.gsi").string());
    EXPECT_FALSE(e.reason().empty());
  }
  EXPECT_FALSE(fs::exists(out / "YOL.xml"));
}

// A piece name is a prefix, a number and the document's name: where the number ends cannot be told,
// so a save that would write or remove a piece another document beside it could own is refused
// before anything is touched.
TEST_F(SaveOutputsTest, PieceAnotherDocumentMayOwnIsRefusedWithNothingTouched) {
  const fs::path out = work / "out";
  struct Case {
    const char* scenario;
    std::vector<std::string> beside;  // files in the folder before the save
    const char* document;
    const char* clash;  // the piece and the other document named, or "" when the save goes ahead
  };
  const Case cases[] = {
      {"shorter name beside a longer one's pieces", {"11.xml", "crs_111.gsi"}, "1.xml", "crs_111.gsi|11.xml"},
      {"longer name beside a shorter one", {"1.xml"}, "11.xml", "aln_111.gsi|1.xml"},
      {"a name with digits before another", {"1YOL.xml", "aln_11YOL.gsi"}, "YOL.xml", "aln_11YOL.gsi|1YOL.xml"},
      {"pieces that cannot reach the other's numbers", {"11.xml"}, "1.xml", ""},
      {"unrelated documents", {"BASKA.xml", "aln_1BASKA.gsi", "YOL2.xml"}, "YOL.xml", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const auto& entry : fs::directory_iterator(out)) fs::remove_all(entry.path());
    for (const auto& name : c.beside) WriteBytes(out / name, "theirs\r\n");
    std::map<fs::path, std::string> before;
    for (const auto& entry : fs::directory_iterator(out)) before[entry.path()] = ReadBytes(entry.path());
    std::string message;
    try {
      Save(out / c.document);
    } catch (const Error& e) {
      message = e.message();
    }
    const std::string clash = c.clash;
    if (clash.empty()) {
      EXPECT_EQ(message, "") << c.scenario;
      EXPECT_TRUE(fs::exists(out / c.document)) << c.scenario;
      continue;
    }
    const std::string piece = clash.substr(0, clash.find('|')), other = clash.substr(clash.find('|') + 1);
    EXPECT_EQ(message.substr(0, message.find(", whose")),
              "Cannot save " + (out / c.document).string() + ": the GSI piece " + piece +
                  " could also be read as a piece of " + other + " in the same folder")
        << c.scenario;
    EXPECT_NE(message.find("Choose another name, such as "), std::string::npos) << c.scenario;
    std::map<fs::path, std::string> after;
    for (const auto& entry : fs::directory_iterator(out)) after[entry.path()] = ReadBytes(entry.path());
    EXPECT_EQ(after, before) << c.scenario;
  }
}

// The name suggested instead is itself free of every clash.
TEST_F(SaveOutputsTest, SuggestedNameSavesBesideTheOtherDocument) {
  const fs::path out = work / "out";
  WriteBytes(out / "11.xml", "theirs");
  const std::string message = Render(PieceClash(out / "1.xml", {out / "aln_111.gsi"}));
  const std::string suggested =
      message.substr(message.find("such as ") + 8, message.find(", or") - message.find("such as ") - 8);
  EXPECT_EQ(suggested, "1-2.xml");
  EXPECT_NO_THROW(Save(out / suggested));
}

// A document may take every byte a file name can have; the pieces, a few bytes longer, are refused
// before anything is written, and the temporary files never make a legal name too long.
TEST_F(SaveOutputsTest, NamesLongerThanTheSystemAllowsAreRefusedBeforeWriting) {
  const fs::path out = work / "out";
  const std::string longest(251, 'y');
  try {
    Save(out / (longest + ".xml"));
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Cannot create file " + (out / ("aln_1" + longest + ".gsi")).string());
    EXPECT_EQ(e.reason(), "File name too long");
  }
  EXPECT_TRUE(fs::is_empty(out));
#ifndef _WIN32  // a path this long passes what Windows takes without the long-path prefix
  result.alignmentGsi = {};
  result.sectionGsi = {};
  result.profileGsi = {};
  EXPECT_EQ(Save(out / (longest + ".xml")),
            (std::vector<fs::path>{out / (longest + ".xml"), out / (longest + ".gec")}));
#endif
}

// An output that is one of the conversion's inputs, under whatever name, stops Save before the
// first file is written: the input and every earlier output stay as they were.
TEST_F(SaveOutputsTest, OutputThatIsAnInputIsRefusedWithNothingWritten) {
  const fs::path out = work / "out";
  const fs::path inputs = work / "in";
  fs::create_directory(inputs);
  struct Case {
    const char* scenario;
    fs::path input;   // written before Save, as the user's file
    fs::path target;  // the output it would be
  };
  const Case cases[] = {
      {"document", out / "yol.xml", out / "yol.xml"},
      {"route copy", out / "yol.gec", out / "yol.gec"},
      {"last alignment piece", out / "aln_3yol.gsi", out / "aln_3yol.gsi"},
      {"cross-section piece", out / "crs_1yol.gsi", out / "crs_1yol.gsi"},
      {"another spelling", out / "yol.gec", out / "." / "yol.gec"},
      {"a link", inputs / "ROUTE.cks", out / "yol.gec"},
      {"a second name", inputs / "DUSEY.cks", out / "prf_1yol.gsi"},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const auto& entry : fs::directory_iterator(out)) fs::remove(entry.path());
    WriteBytes(c.input, "the user's own file\r\n");
    if (c.input.parent_path() == inputs) {
      std::error_code ec;
      if (std::string(c.scenario) == "a link") fs::create_symlink(c.input, c.target, ec);
      if (std::string(c.scenario) == "a second name") fs::create_hard_link(c.input, c.target, ec);
      if (ec) continue;  // a system that makes no links here has nothing to check
    }
    try {
      Save(out / "yol.xml", {work / "other.cks", c.input});
      ADD_FAILURE() << c.scenario << ": no error";
    } catch (const Error& e) {
      EXPECT_NE(e.message().find("it is the input file " + c.input.string() + "; nothing was written"),
                std::string::npos)
          << c.scenario << ": " << e.message();
    }
    EXPECT_EQ(ReadBytes(c.input), "the user's own file\r\n") << c.scenario;
    if (c.input != out / "yol.xml") {
      EXPECT_FALSE(fs::exists(out / "yol.xml")) << c.scenario;
    }
    fs::remove(c.input);
  }
}

#ifndef _WIN32
// A write that fails part-way, as on a disk that fills up (here a limit on the size of files this
// process may write), leaves the previous document as it was, names the file and leaves no
// half-written file beside it.
TEST_F(SaveOutputsTest, FailedWriteKeepsThePreviousDocument) {
  const fs::path out = work / "out";
  Save(out / "yol.xml");
  SetUp();
  std::map<fs::path, std::string> before;
  for (const auto& entry : fs::directory_iterator(out)) before[entry.path()] = ReadBytes(entry.path());

  std::string large = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
  while (large.size() < 256 * 1024) large += "<P>1.000 2.000 3.000</P>\r\n";
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message = "no error";
  try {
    result.document = large;
    Save(out / "yol.xml");
  } catch (const Error& e) {
    message = e.message();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(test::FirstLine(message), "Cannot create file " + (out / "yol.xml").string());
  std::map<fs::path, std::string> after;
  for (const auto& entry : fs::directory_iterator(out)) after[entry.path()] = ReadBytes(entry.path());
  EXPECT_EQ(after, before);
}
#endif

TEST_F(SaveOutputsTest, RemoveGsiFilesLeavesOtherWorkFiles) {
  for (const char* name : {"tmp.gec", "aln.gsi", "crs.gsi", "prf.gsi"}) WriteBytes(workDir / name, "x\r\n");
  RemoveGsiFiles(workDir);
  RemoveGsiFiles(workDir);  // nothing left to remove is no error
  for (const char* gsi : {"aln.gsi", "crs.gsi", "prf.gsi"}) EXPECT_FALSE(fs::exists(workDir / gsi)) << gsi;
  EXPECT_TRUE(fs::exists(workDir / "tmp.gec"));
}

}  // namespace
}  // namespace velkor
