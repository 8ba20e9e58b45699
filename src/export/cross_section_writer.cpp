// The CrossSects block and the section template records, one cross section at a time.
#include "export/cross_section_writer.h"

#include <string>
#include <unordered_set>

#include "base/number_text.h"
#include "export/gsi_records.h"
#include "export/landxml_writer.h"

namespace velkor {
namespace {

// An offset or elevation as the field software reads it: six decimals, no blanks.
std::string SectionNumber(double value) { return FormatFixed(value, 6); }

void WriteSection(const CrossSection& section, const CrossSection* before, LandXmlWriter& xml) {
  xml.Open("CrossSect", {{"sta", section.stationText}});
  xml.Open("CrossSectSurf", {{"name", "Cst"}});
  std::string points, names;
  for (const SectionVertex& v : section.vertices) {
    if (!points.empty()) points += ' ';
    points += SectionNumber(v.offset);
    points += ' ';
    points += SectionNumber(v.elevation);
    if (&v != &section.vertices.front()) names += ',';
    names += v.name;
  }
  xml.Element("PntList2D", points);
  xml.Element("Feature", {{"code", "RR Vertex Name"}}, names);
  // The section before had no vertices: nothing to connect to, so no connections at all.
  if (before != nullptr && !before->vertices.empty()) {
    std::unordered_set<std::string> earlier;
    for (const SectionVertex& v : before->vertices) earlier.insert(v.name);
    std::string pairs;
    for (const SectionVertex& v : section.vertices) {
      // A vertex without a name cannot be matched to anything.
      if (v.name.empty() || !earlier.count(v.name)) continue;
      if (!pairs.empty()) pairs += ',';
      pairs += v.name + "," + v.name;
    }
    xml.OpenIndentedAsChild("Feature", {{"code", "RR Vertex Connections"}});
    xml.Element("Feature", {{"code", "RR Vertex Interpolate"}}, pairs);
    xml.Close("Feature");
  }
  xml.Close("CrossSectSurf");
  xml.Close("CrossSect");
}

}  // namespace

void WriteCrossSects(const CrossSections& sections, LandXmlWriter& xml) {
  xml.Open("CrossSects");
  const CrossSection* before = nullptr;
  for (const CrossSection& section : sections.sections) {
    WriteSection(section, section.afterClosingStation ? nullptr : before, xml);
    before = &section;
  }
  xml.Close("CrossSects");
}

LineList SectionGsi(const CrossSections& sections) {
  LineList gsi;
  gsi.push_back(GsiSectionHeader());
  for (const CrossSection& section : sections.sections) {
    for (const SectionVertex& v : section.vertices) {
      gsi.push_back(GsiSectionPoint(section.stationText, SectionNumber(v.offset), SectionNumber(v.elevation)));
    }
  }
  return gsi;
}

}  // namespace velkor
