// Sorting a drawing's entities into the slope plan's axis point list and polyline list.
#include "ncz/slope_plan_reader.h"

#include <system_error>

#include "base/number_text.h"
#include "base/text_encoding.h"

namespace velkor {
namespace {

// The axis prefix itself begins with the slope prefix "K_", so the point and polyline tests below
// tell the two kinds of layer apart by this longer prefix.
constexpr std::string_view kAxisPrefix = "K_EKS";
constexpr std::string_view kSlopePrefix = "K_";
constexpr std::string_view kAxisTag = "NOKTA";

// Whatever leading blanks the fixed-width form carries are cut off, so a number padded to 11
// characters adds only its digits; an all-blank result adds nothing.
void AppendNumber(std::string& text, double value, int width) {
  std::string number = FormatFixed(value, 3, width);
  std::string::size_type start = number.find_first_not_of(' ');
  text.append(number, start == std::string::npos ? number.size() : start);
}

// Bytes are compared unsigned, so code page 1254 letters (0x80 and up) are kept, while NUL and
// every other control byte counts as blank.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::string CoordinateText(const TGeometryPoint& point) {
  std::string text;
  AppendNumber(text, point.x, 11);
  text += ' ';
  AppendNumber(text, point.y, 12);
  text += ' ';
  AppendNumber(text, point.z, 10);
  text += ',';
  return text;
}

// For example, " \tA12 \0" becomes "A12", and a label of nothing but blanks becomes empty.
std::string TrimLabel(std::string_view label) {
  size_t begin = 0;
  size_t end = label.size();
  while (begin < end && IsBlankOrControl(label[begin])) ++begin;
  while (end > begin && IsBlankOrControl(label[end - 1])) --end;
  return std::string(label.substr(begin, end - begin));
}

void SlopePlanCollector::AddEntry(std::string_view layerName, std::string_view tag, const TGeometry& geometry) {
  SlopeEntry entry{std::string(layerName), std::string(tag), {}};
  if (tag == kAxisTag) {
    // A point entity without geometry still makes an axis entry, one with no points.
    if (!geometry.empty()) entry.points.push_back(geometry.front());
    plan_.axisPoints.push_back(std::move(entry));
  } else {
    entry.points = geometry;
    plan_.polylines.push_back(std::move(entry));
  }
}

std::string EntryLine(const SlopeEntry& entry) {
  std::string line = entry.layer + ',' + entry.tag + ',';
  for (const auto& point : entry.points) line += CoordinateText(point);
  return line;
}

std::vector<std::string> EntryLines(const std::vector<SlopeEntry>& entries) {
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const auto& entry : entries) lines.push_back(EntryLine(entry));
  return lines;
}

void SlopePlanCollector::operator()(const ncz::Entity& entity) {
  if (entity.geometry == nullptr) return;
  const TGeometry& geometry = *entity.geometry;
  // Only what is taken has its numbers checked: damage on a layer the plan never looks at changes
  // nothing in what it delivers.
  if (entity.kind == ncz::kPointKind) {
    // Axis points need the prefix at the start; a polyline is refused when "K_EKS" appears
    // anywhere, so "K_1_K_EKS" gives no polyline.
    if (entity.layerName.starts_with(kAxisPrefix)) {
      ncz::RequireSoundNumbers(entity);
      AddEntry(entity.layerName, kAxisTag, geometry);
    }
  } else if (entity.kind == ncz::kPolylineKind) {
    // Single-vertex and flagged polylines are dropped before their numbers are checked, so damage
    // in them never throws.
    if (geometry.size() < 2 || (entity.flags & 1u) != 0) return;
    if (entity.layerName.find(kAxisPrefix) == std::string_view::npos && entity.layerName.starts_with(kSlopePrefix)) {
      ncz::RequireSoundNumbers(entity);
      AddEntry(entity.layerName, TrimLabel(entity.label), geometry);
    }
  }
}

void ReadSlopePlan(const std::filesystem::path& drawing, SlopePlan& plan) {
  plan = SlopePlan();
  std::error_code ec;
  // The error_code overload turns a failed existence check into a missing file rather than an
  // exception.
  if (drawing.empty() || !std::filesystem::exists(drawing, ec)) return;
  SlopePlanCollector collector(plan);
  // A refused drawing leaves both lists empty, as a drawing that could not be opened does.
  try {
    ReadDrawing(drawing, ncz::kSlopePlanKinds, [&collector](const ncz::Entity& entity) { collector(entity); });
  } catch (...) {
    // Both lists are emptied again before the error goes on to the caller.
    plan = SlopePlan();
    throw;
  }
  // Only a reading that succeeds names the drawing, and only by its file name.
  plan.drawing = PathToUtf8(drawing.filename());
}

void ReadSlopePlanChoice(const std::optional<std::filesystem::path>& chosen, SlopePlan& plan) {
  if (chosen) ReadSlopePlan(*chosen, plan);
}

}  // namespace velkor
