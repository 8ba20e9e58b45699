/*
 * Splits raw bytes into lines and rewrites their endings as CR LF. It also writes a LineList to
 * disk: Bytes builds the whole content in memory and Save hands it to WriteFileBytes and
 * OutputFile. at checks the index before it touches the vector.
 */
#include "base/line_list.h"

#include "base/error.h"
#include "base/output_file.h"

namespace velkor {

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(bytes, start, i - start);
    // A CR directly followed by LF is one ending, so its LF is skipped. "a\r\nb\rc\n" gives "a",
    // "b", "c", and "a\n\nb" keeps an empty middle line.
    if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Bytes after the last ending become a final line; a trailing ending adds no empty line.
  if (start < n) lines.emplace_back(bytes, start, n - start);
  return lines;
}

void AppendCrLfLines(std::string& out, std::string_view bytes) {
  const size_t n = bytes.size();
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    out.append(bytes, start, i - start);
    out += "\r\n";
    if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) {
    out.append(bytes, start, n - start);
    out += "\r\n";
  }
}

bool HasCrLfLines(std::string_view bytes) {
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    if (bytes[i] == '\r') {
      // A CR without an LF after it, or an LF without a CR before it, means the bytes are not all
      // CR LF.
      if (i + 1 == n || bytes[i + 1] != '\n') return false;
      ++i;
    } else if (bytes[i] == '\n') {
      return false;
    }
  }
  // The last byte must be LF, so a last line with no ending fails: "a\r\nb" gives false.
  return n == 0 || bytes[n - 1] == '\n';
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  OutputFile out(file);
  out.Write(bytes);
  out.Close();
}

std::string LineList::Bytes() const {
  std::string bytes;
  size_t total = 0;
  // Each line takes its own length plus two bytes for CR LF, so one reservation holds the whole
  // output.
  for (const auto& line : lines_) total += line.size() + 2;
  bytes.reserve(total);
  for (const auto& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

void LineList::Save(const std::filesystem::path& file) const { WriteFileBytes(file, Bytes()); }

const std::string& LineList::at(long index) const {
  if (index < 0 || index >= size()) throw Error(IndexOutOfBounds(index));
  return lines_[static_cast<size_t>(index)];
}

std::string& LineList::at(long index) {
  if (index < 0 || index >= size()) throw Error(IndexOutOfBounds(index));
  return lines_[static_cast<size_t>(index)];
}

}  // namespace velkor
