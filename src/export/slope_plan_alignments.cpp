/*
 * Writes each slope-plan alignment as one LandXML Alignment: a CoordGeom of straight Lines joining
 * consecutive vertices, then a Profile whose PVIs pair a running station with each vertex's
 * elevation, both passes reading the same vertex, length and direction lists.
 */
#include "export/slope_plan_alignments.h"

#include "base/number_text.h"
#include "export/landxml_writer.h"

namespace velkor {

// Directions and lengths are read at each vertex index, so each list must hold at least as many
// entries as vertices; entry j describes the leg ending at vertex j.
void WriteSlopeAlignment(const SlopeAlignment& alignment, LandXmlWriter& xml) {
  const auto& vertices = alignment.vertices;
  const auto& lengths = alignment.lengths;
  const std::string& name = alignment.name;
  xml.Open("Alignment", {{"name", name}, {"length", FormatFixed(alignment.totalLength, 6)}, {"staStart", "0.000000"}});
  xml.Open("CoordGeom");
  double station = 0;
  for (std::size_t j = 1; j < vertices.size(); ++j) {
    const SlopeVertex& from = vertices[j - 1];
    const SlopeVertex& to = vertices[j];
    xml.Open("Line", {{"dir", FormatFixed(alignment.directions[j], 6)},
                      {"length", FixedNumber(lengths[j])},
                      {"staStart", j == 1 ? std::string("0.000") : FixedNumber(station)}});
    // Northing first, as LandXML reads a point; the coordinates as the drawing gave them.
    xml.Element("Start", from.northingText + ' ' + from.eastingText + ' ');
    xml.Element("End", to.northingText + ' ' + to.eastingText + ' ');
    xml.Close("Line");
    station += lengths[j];
  }
  xml.Close("CoordGeom");
  xml.Open("Profile", {{"name", name}});
  xml.Open("ProfAlign", {{"name", name}});
  // The sum restarts here and, unlike the Line pass, includes lengths[0]: with lengths {0, 10, 5}
  // the PVIs fall at 0, 10 and 15.
  station = 0;
  for (std::size_t j = 0; j < vertices.size(); ++j) {
    station += lengths[j];
    xml.Element("PVI", FixedNumber(station) + ' ' + FixedNumber(vertices[j].z));
  }
  xml.Close("ProfAlign");
  xml.Close("Profile");
  xml.Close("Alignment");
}

void WriteSlopeAlignments(const std::vector<SlopeAlignment>& alignments, LandXmlWriter& xml) {
  for (const SlopeAlignment& alignment : alignments) WriteSlopeAlignment(alignment, xml);
}

}  // namespace velkor
