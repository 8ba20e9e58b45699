/*
 * Test helpers. ScratchDir creates a uniquely named folder under the temporary folder and deletes
 * it with its contents when destroyed. Byte-level reads and writes, CR LF joining and line
 * splitting let tests compare files exactly. PointLine builds a fixed-width route-file line. The
 * two Write*Part helpers compute an alignment or profile, write its LandXML element to `xml` and
 * write its GSI records to `gsi`.
 */
#include "test_support.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "export/document_parts.h"
#include "export/landxml_writer.h"
#include "model/alignment.h"
#include "model/profile_line.h"
#include "platform/platform.h"
#include "test_paths.h"

namespace velkor::test {

ScratchDir::ScratchDir() {
  // Shared by every ScratchDir in the process, so names stay distinct even if the random number
  // repeats.
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("velkor-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    // create_directory returns false when the name already exists, so a clash tries a new name;
    // after 100 clashes the constructor throws.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a scratch folder");
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Owner permissions are restored first, so a folder a test made read-only can still be removed;
  // errors go into `ec` so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::workDir() const {
  std::string dir = path_.string();
  // Only '/' is checked: "/tmp/velkor-test-7-0" becomes "/tmp/velkor-test-7-0/".
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out << bytes;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      // CR LF counts as one ending: "a\r\nb" gives {"a","b"}, but "a\n\nb" gives {"a","","b"}.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  // Text after the last ending is kept; an ending at the very end leaves `current` empty, so no
  // empty line is added.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

std::filesystem::path SharedSamplesDir() {
  std::filesystem::path dir = std::filesystem::path(kSharedDir) / "samples";
  std::error_code ec;
  // A missing folder, or an error while checking, gives an empty path.
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

std::string PointLine(const std::string& code, const std::string& chainage, const std::string& easting,
                      const std::string& northing, const std::string& value) {
  // Laid out by hand rather than through a record, so that a test can write texts that are no numbers.
  auto field = [](const std::string& text) { return std::string(text.size() < 15 ? 15 - text.size() : 0, ' ') + text; };
  // Each field is right-aligned to 15 columns and longer texts are not cut, so "12.5" gets 11
  // leading spaces.
  return "  " + code + field(chainage) + field(easting) + field(northing) + field(value);
}

Route RouteIn(const std::filesystem::path& workDir) {
  return ParseRouteFile(platform::ReadLines(workDir / "tmp.gec"), "tmp.gec");
}

void WriteAlignmentPart(const std::vector<PointRecord>& points, LandXmlWriter& xml, std::ostream& gsi) {
  RoadModel model;
  model.alignment = ComputeAlignment(points);
  const std::string records = AlignmentGsi(model.alignment).Bytes();
  WriteRouteAlignment(model, DocumentNames(), xml);
  gsi << records;
}

void WriteProfilePart(const std::vector<ProfileRecord>& profile, LandXmlWriter& xml, std::ostream& gsi) {
  const std::vector<ProfileNode> nodes = ReadProfile(profile);
  const std::string records = ProfileGsi(nodes).Bytes();
  WriteProfile(nodes, "1", xml);
  gsi << records;
}

ProfileNode DesignVertex(double station, double height) {
  ProfileNode node;
  node.station = station;
  node.height = height;
  return node;
}

}  // namespace velkor::test
