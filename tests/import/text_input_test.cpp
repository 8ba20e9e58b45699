// Reading reports and cross-section files line by line: the same lines and endings as a whole-file
// split, whatever the chunk boundaries, and the limits beyond which a file is no report.
#include "import/text_input.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/error.h"
#include "base/line_list.h"
#include "base/text_encoding.h"
#include "test_support.h"

namespace velkor {
namespace {

using test::ScratchDir;
using test::WriteBytes;

// Random text of letters and line endings (CR LF, LF, lone CR), long enough to cross the reader's
// chunks many times, so that a CR LF split between two chunks is met too.
TEST(TextInput, SameLinesAndEndingsAsTheWholeFile) {
  ScratchDir dir;
  std::mt19937 random(19);
  for (int round = 0; round < 20; ++round) {
    std::string bytes;
    const size_t size = random() % 300000;
    while (bytes.size() < size) {
      const unsigned pick = random() % 40;
      bytes += pick == 0 ? "\r\n" : pick == 1 ? "\n" : pick == 2 ? "\r" : std::string(1, static_cast<char>('a' + pick));
    }
    WriteBytes(dir / "r.cks", bytes);
    TextInput input(dir / "r.cks");
    std::vector<std::string> lines;
    std::string copy, line;
    while (input.ReadLine(line)) {
      lines.push_back(line);
      copy += line + input.ending();
      EXPECT_EQ(input.lineNumber(), static_cast<long>(lines.size()));
    }
    ASSERT_EQ(lines, SplitTextLines(bytes)) << "round " << round;
    ASSERT_EQ(copy, bytes) << "round " << round;
  }
}

TEST(TextInput, LooksAheadWithoutTakingLines) {
  ScratchDir dir;
  WriteBytes(dir / "r.cks", "one\r\ntwo\nthree");
  TextInput input(dir / "r.cks");
  ASSERT_NE(input.PeekLine(2), nullptr);
  EXPECT_EQ(*input.PeekLine(2), "three");
  EXPECT_EQ(input.PeekLine(3), nullptr);
  std::string line;
  ASSERT_TRUE(input.ReadLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_EQ(input.ending(), "\r\n");
  EXPECT_EQ(*input.PeekLine(0), "two");
  ASSERT_TRUE(input.ReadLine(line) && input.ReadLine(line));
  EXPECT_EQ(line, "three");
  EXPECT_EQ(input.ending(), "");
  EXPECT_FALSE(input.ReadLine(line));
}

// UTF-16 of UTF-8 text, its byte-order mark first.
std::string Utf16(const std::string& utf8, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  auto unit = [&](unsigned u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += little ? std::string{low, high} : std::string{high, low};
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
    i += length;
  }
  return out;
}

// A report saved again by an editor reads as the code page 1254 text it was, over many of the reader's
// pieces, so that characters cut in two by a piece's end are met in every encoding.
TEST(TextInput, ReportSavedInAnotherEncodingReadsAsTheOriginal) {
  std::string report;  // code page 1254, rules and Turkish letters on every line
  for (int row = 0; report.size() < 200000; ++row) {
    report += "\xB3 \xDEK G\xDDR\xDD\xDE \xB3 0+" + std::to_string(row) + ".000 \xB3 \xE7\xF0\xFD\xFE\xB3\r\n";
  }
  const std::string utf8 = Cp1254ToUtf8(report);
  // ASCII up to far past the first piece: the first character beyond it decides.
  const std::string asciiFirst = std::string(100000, 'a') + "\r\n" + report;
  // Characters the code page lacks: one outside the basic plane (a surrogate pair in UTF-16), a box rule.
  const std::string foreign = "\xF0\x9F\x98\x80 \xE2\x94\x82\r\n";
  const struct {
    const char* scenario;
    std::string file;
    std::string read;  // the code page 1254 text read
  } cases[] = {
      {"code page 1254, as written", report, report},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, report},
      {"UTF-8 without a mark", utf8, report},
      {"UTF-8 without a mark, ASCII for the first piece", Cp1254ToUtf8(asciiFirst), asciiFirst},
      {"UTF-16 little-endian", Utf16(utf8 + foreign, true), report + "? ?\r\n"},
      {"UTF-16 big-endian", Utf16(utf8 + foreign, false), report + "? ?\r\n"},
      // UTF-8 only as far as the first pieces go: the whole file is not, so it is read as it is.
      {"UTF-8 up to a code page byte far on", utf8 + report, utf8 + report},
      // Cut inside its last character: UTF-8 all the same, the broken character read as '?'.
      {"UTF-8 cut inside a character", utf8 + "\xC4", report + "?"},
      // A mark before code page 1254 text (a letter of the code page that begins no UTF-8 character):
      // skipped, the text read as it is.
      {"a mark before code page 1254",
       "\xEF\xBB\xBF    0   -11.000    845.852 \xDE"
       "EV\r\n",
       "    0   -11.000    845.852 \xDE"
       "EV\r\n"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    WriteBytes(dir / "r.cks", c.file);
    TextInput input(dir / "r.cks");
    std::string read, line;
    while (input.ReadLine(line)) read += line + input.ending();
    EXPECT_EQ(read.size(), c.read.size()) << c.scenario;
    EXPECT_TRUE(read == c.read) << c.scenario;
  }
}

TEST(TextInput, RefusesWhatNoReportIs) {
  ScratchDir dir;
  WriteBytes(dir / "long.cks", "a\r\nb\r\n" + std::string(kMaxLineBytes + 1, 'x') + "\r\n");
  WriteBytes(dir / "fits.cks", std::string(kMaxLineBytes, 'x'));
  WriteBytes(dir / "huge.cks", "");
  std::filesystem::resize_file(dir / "huge.cks", kMaxInputBytes + 1);  // sparse: no disk taken
  std::string line;
  TextInput fits(dir / "fits.cks");
  EXPECT_TRUE(fits.ReadLine(line));
  EXPECT_EQ(line.size(), kMaxLineBytes);
  try {
    TextInput input(dir / "long.cks");
    while (input.ReadLine(line)) {
    }
    ADD_FAILURE() << "a 1 MB line was read";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Line longer than 1 MB: no NetCAD report or cross-section file has such lines");
    EXPECT_EQ(e.where(), (dir / "long.cks").string() + ":3");
  }
  try {
    TextInput input(dir / "huge.cks");
    ADD_FAILURE() << "a file over 1 GB was opened";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "File larger than 1 GB: no NetCAD report or cross-section file is anywhere near that long");
    EXPECT_EQ(e.where(), (dir / "huge.cks").string());
  }
  try {
    TextInput input(dir.path());
    ADD_FAILURE() << "a folder was opened";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Cannot open file " + dir.path().string());
    EXPECT_EQ(e.reason(), "it is a folder, not a regular file");
  }
}

}  // namespace
}  // namespace velkor
