// The TIN surface block. Models run to millions of lines, so the point and face lines are formatted
// straight into the document on the writer's fast path.
#include "export/tin_surface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "base/number_text.h"
#include "export/landxml_writer.h"

namespace velkor {
namespace {

constexpr std::string_view kPointStart = "<P id=\"";
constexpr std::string_view kPointEnd = "</P>";
constexpr std::string_view kFaceStart = "<F>";
constexpr std::string_view kFaceEnd = "</F>";
// The block's opening and closing lines, with room for the document's own closing line after it.
constexpr std::size_t kOpeningAndClosing = 1024;

void AppendNumber(std::string& out, std::uint64_t n) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, ec == std::errc() ? end : digits);
}

std::size_t DecimalDigits(std::uint64_t n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// At least as long as the coordinate's three-decimal text: sign, integer digits, point, decimals.
std::size_t FixedLengthBound(double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15)) return 400;
  return 1 + DecimalDigits(static_cast<std::uint64_t>(magnitude) + 1) + 4;
}

// `tabs`: the indent of a point or face line.
std::size_t SurfaceBound(const TerrainModel& model, std::size_t tabs) {
  std::size_t bytes = kOpeningAndClosing;
  const std::size_t idDigits = DecimalDigits(model.coordinates.size());
  for (const TGeometryPoint& p : model.coordinates) {
    bytes += tabs + kPointStart.size() + idDigits + 2 + FixedLengthBound(p.y) + 1 + FixedLengthBound(p.x) + 1 +
             FixedLengthBound(p.z) + kPointEnd.size() + 2;
  }
  bytes += model.faces.size() * (tabs + kFaceStart.size() + 3 * idDigits + 2 + kFaceEnd.size() + 2);
  return bytes;
}

}  // namespace

void WriteTinSurface(const TerrainModel& model, const std::string& name, const std::string& desc, LandXmlWriter& xml) {
  // Bounded beforehand so that a document held in memory grows once and never moves; the names may
  // need escaping, up to six bytes a byte.
  xml.Reserve(SurfaceBound(model, static_cast<std::size_t>(xml.depth()) + 4) + 6 * (name.size() + desc.size()));
  xml.Open("Surfaces");
  xml.Open("Surface", {{"name", name}, {"desc", desc}});
  xml.Open("Definition", {{"surfType", "TIN"}});
  xml.Open("Pnts");
  std::uint64_t id = 0;
  for (const TGeometryPoint& point : model.coordinates) {
    std::string& line = xml.BeginLine();
    line += kPointStart;
    AppendNumber(line, ++id);
    line += "\">";
    // Northing first, as LandXML reads a point; written from the numbers, so a coordinate wider
    // than its field in the vertex text never runs into its neighbour.
    AppendFixed(line, point.y, 3);
    line += ' ';
    AppendFixed(line, point.x, 3);
    line += ' ';
    AppendFixed(line, point.z, 3);
    line += kPointEnd;
    xml.EndLine();
  }
  xml.Close("Pnts");
  xml.Open("Faces");
  for (const Face& face : model.faces) {
    std::string& line = xml.BeginLine();
    line += kFaceStart;
    AppendNumber(line, face[0]);
    line += ' ';
    AppendNumber(line, face[1]);
    line += ' ';
    AppendNumber(line, face[2]);
    line += kFaceEnd;
    xml.EndLine();
  }
  xml.Close("Faces");
  xml.Close("Definition");
  xml.Close("Surface");
  xml.Close("Surfaces");
}

}  // namespace velkor
