// Writes the slope plan's alignments into the part file tmps.xml, joined into the document after
// the route's own alignment.
#include "export/slope_plan_alignments.h"

#include "base/error.h"
#include "base/number_text.h"
#include "base/output_file.h"
#include "base/plane_geometry.h"
#include "base/text_fields.h"
#include "export/conversion_facts.h"
#include "export/landxml_writer.h"
#include "export/section_steps.h"
#include "import/work_files.h"
#include "ncz/slope_plan.h"

namespace velkor {
namespace {

struct Vertex {
  std::string eastingText;
  std::string northingText;
  double e = 0;
  double n = 0;
  double z = 0;
};

// "E N Z": the two plane coordinates are kept as written, for the Start and End texts.
Vertex ReadVertex(std::string text) {
  Vertex v;
  v.eastingText = NextField(text);
  v.e = ParseFloat(v.eastingText);
  v.northingText = NextField(text);
  v.n = ParseFloat(v.northingText);
  v.z = ParseFloat(text);
  return v;
}

const EntryFields* FieldsOf(const std::vector<EntryFields>& fields, size_t i) {
  return i < fields.size() ? &fields[i] : nullptr;
}

// The coordinate texts of an entry line, after its layer name and tag; the tag goes to `tag`.
// Recorded field ends are trusted only where they do point at commas in this very line.
std::string_view CoordinateTexts(std::string_view line, const EntryFields* fields, std::string* tag = nullptr) {
  if (fields != nullptr && fields->layerEnd < fields->tagEnd && fields->tagEnd < line.size() &&
      line[fields->layerEnd] == ',' && line[fields->tagEnd] == ',') {
    if (tag != nullptr) tag->assign(line.substr(fields->layerEnd + 1, fields->tagEnd - fields->layerEnd - 1));
    return line.substr(fields->tagEnd + 1);
  }
  NextEntryField(line);  // layer name
  std::string_view field = NextEntryField(line);
  if (tag != nullptr) tag->assign(field);
  return line;
}

}  // namespace

std::string_view NextEntryField(std::string_view& line) {
  std::string_view::size_type comma = line.find(',');
  std::string_view field = line.substr(0, comma);
  line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
  return field;
}

void WriteSlopeAlignment(const std::string& name, const std::vector<std::string>& vertexTexts, LandXmlWriter& xml,
                         std::vector<SlopeAlignmentFact>* facts) {
  std::vector<Vertex> vertices;
  vertices.reserve(vertexTexts.size());
  for (const auto& text : vertexTexts) vertices.push_back(ReadVertex(text));
  if (facts != nullptr) {
    SlopeAlignmentFact& fact = facts->emplace_back();
    fact.name = name;
    fact.vertices.reserve(vertices.size());
    for (const Vertex& v : vertices) fact.vertices.push_back({v.e, v.n});
  }

  const size_t n = vertices.size();
  std::vector<double> lengths(n, 0.0);  // lengths[j]: from vertex j-1 to vertex j
  double totalLength = 0;
  for (size_t j = 1; j < n; ++j) {
    lengths[j] = PointDistance(vertices[j - 1].e, vertices[j - 1].n, vertices[j].e, vertices[j].n);
    totalLength += lengths[j];
  }

  const std::string total = FormatFixed(totalLength, 6);
  xml.Open("Alignment", {{"name", name}, {"length", total}, {"staStart", "0.000000"}});
  xml.Open("CoordGeom");
  double station = 0;
  for (size_t j = 1; j < n; ++j) {
    const Vertex& from = vertices[j - 1];
    const Vertex& to = vertices[j];
    double dir = GradToDeg(Azimuth(from.e, from.n, to.e, to.n));
    xml.Open("Line", {{"dir", FormatFixed(dir, 6)},
                      {"length", FixedNumber(lengths[j])},
                      {"staStart", j == 1 ? std::string("0.000") : FixedNumber(station)}});
    // Northing first, as LandXML reads a point; the coordinates as the drawing wrote them.
    xml.Element("Start", from.northingText + ' ' + from.eastingText + ' ');
    xml.Element("End", to.northingText + ' ' + to.eastingText + ' ');
    xml.Close("Line");
    station += lengths[j];
  }
  xml.Close("CoordGeom");
  xml.Open("Profile", {{"name", name}});
  xml.Open("ProfAlign", {{"name", name}});
  station = 0;
  for (size_t j = 0; j < n; ++j) {
    station += lengths[j];
    xml.Element("PVI", FixedNumber(station) + ' ' + FixedNumber(vertices[j].z));
  }
  xml.Close("ProfAlign");
  xml.Close("Profile");
  xml.Close("Alignment");
}

void WriteSlopePlanAlignments(const SlopePlan& plan, LandXmlWriter& xml, std::vector<SlopeAlignmentFact>* facts) {
  std::vector<std::string> vertices;
  if (!plan.axisPoints.empty()) {
    vertices.reserve(plan.axisPoints.size());
    for (size_t i = 0; i < plan.axisPoints.size(); ++i) {
      std::string_view rest = CoordinateTexts(plan.axisPoints[i], FieldsOf(plan.axisPointFields, i));
      vertices.emplace_back(NextEntryField(rest));
    }
    WriteSlopeAlignment("Ax", vertices, xml, facts);
  }
  for (size_t i = 0; i < plan.polylines.size(); ++i) {
    vertices.clear();
    std::string label;
    std::string_view rest = CoordinateTexts(plan.polylines[i], FieldsOf(plan.polylineFields, i), &label);
    for (std::string_view field = NextEntryField(rest); !field.empty(); field = NextEntryField(rest)) {
      vertices.emplace_back(field);
    }
    WriteSlopeAlignment(label, vertices, xml, facts);
  }
}

std::vector<SlopeAlignmentFact> ExportSlopePlan(const SlopePlan& plan, const std::filesystem::path& workDir) {
  OutputFile out(workDir / kSlopePlanPartFile);
  LandXmlWriter xml(out.stream(), kSlopePlanPartDepth);
  std::vector<SlopeAlignmentFact> facts;
  // The numbers come from the drawing, so a failure among them (a coordinate too large to measure
  // a distance with) is the drawing's.
  try {
    WriteSlopePlanAlignments(plan, xml, &facts);
  } catch (Error& e) {
    if (!plan.drawing.empty()) e.at(plan.drawing);
    throw;
  }
  xml.Finish();
  out.Close();
  return facts;
}

}  // namespace velkor
