// The route's alignment -> the LandXML CoordGeom (lines, arcs, clothoids) and the field instruments'
// alignment records, element by element, from the geometry the model computed.
#include <string>

#include "base/error.h"
#include "base/number_text.h"
#include "export/cross_section_writer.h"
#include "export/document_parts.h"
#include "export/gsi_records.h"
#include "export/landxml_writer.h"
#include "model/road_model.h"

namespace velkor {
namespace {

std::string General(double value) { return FormatGeneral(value) + " "; }
std::string Fixed8(double value) { return FormatFixed(value, 8) + " "; }

// Northing first, as LandXML reads a point; the coordinates as the route file wrote them.
void Texts(LandXmlWriter& xml, const char* tag, const PointTexts& p) {
  // The route file's own texts are written unchanged, so a point never picks up rounding from the
  // computed doubles; for example, texts "4512345.678" and "501234.5" give "4512345.678 501234.5 "
  // with a trailing space.
  xml.Element(tag, p.northing + " " + p.easting + " ");
}
// A centre or PI has no text in the route file, so it is formatted by FixedNumber from the
// computed plane coordinates.
void Computed(LandXmlWriter& xml, const char* tag, PlanePoint p) {
  xml.Element(tag, FixedNumber(p.n) + " " + FixedNumber(p.e) + " ");
}

// When the turn is unknown, the empty string still goes into the attribute list, so the element
// gets rot="".
const char* Rotation(const AlignmentElement& e) {
  if (e.turnUnknown) return "";
  return e.ccw ? "ccw" : "cw";
}

// Each case writes its attributes in the order listed and its children in the order called, then
// returns; the length is staEnd minus staStart, so 100 and 250.5 give Fixed8(150.5).
void WriteElement(LandXmlWriter& xml, const AlignmentElement& e) {
  const std::string sta = e.startText.chainage + " ";
  switch (e.kind) {
    case ElementKind::Line:
      xml.Open("Line", {{"dir", General(e.dirStart)}, {"length", Fixed8(e.staEnd - e.staStart)}, {"staStart", sta}});
      Texts(xml, "Start", e.startText);
      Texts(xml, "End", e.endText);
      xml.Close("Line");
      return;
    case ElementKind::Curve:
      // Unlike the other numbers, the tangent is written without a trailing space, and crvType is
      // always "arc".
      xml.Open("Curve", {{"rot", Rotation(e)},
                         {"chord", General(e.chord)},
                         {"delta", General(e.delta)},
                         {"dirEnd", General(e.dirEnd)},
                         {"dirStart", General(e.dirStart)},
                         {"length", Fixed8(e.staEnd - e.staStart)},
                         {"radius", General(e.radius)},
                         {"staStart", sta},
                         {"tangent", FormatGeneral(e.tangent)},
                         {"crvType", "arc"}});
      Texts(xml, "Start", e.startText);
      Computed(xml, "Center", e.centre);
      Texts(xml, "End", e.endText);
      Computed(xml, "PI", e.pi);
      xml.Close("Curve");
      return;
    case ElementKind::SpiralIn:
    case ElementKind::SpiralOut: {
      // The spiral's length is the element's own text rather than a computed difference; an entry
      // spiral runs from INF to the radius and an exit spiral runs the other way, and a SpiralOut
      // theta of 0.05 is written as -0.05.
      const bool in = e.kind == ElementKind::SpiralIn;
      // The exit spiral's theta is written as it turns back from the radius to the straight.
      xml.Open("Spiral", {{"length", e.value + " "},
                          {"radiusEnd", in ? General(e.radius) : "INF"},
                          {"radiusStart", in ? "INF" : General(e.radius)},
                          {"rot", Rotation(e)},
                          {"spiType", "clothoid"},
                          {"chord", General(e.chord)},
                          {"dirEnd", General(e.dirEnd)},
                          {"dirStart", General(e.dirStart)},
                          {"theta", General(in ? e.theta : -e.theta)},
                          {"staStart", sta}});
      Texts(xml, "Start", e.startText);
      Computed(xml, "PI", e.pi);
      Texts(xml, "End", e.endText);
      xml.Close("Spiral");
      return;
    }
  }
}

GsiElement GsiKind(ElementKind kind) {
  switch (kind) {
    case ElementKind::Line:
      return GsiElement::Straight;
    case ElementKind::Curve:
      return GsiElement::Curve;
    case ElementKind::SpiralIn:
      return GsiElement::SpiralIn;
    case ElementKind::SpiralOut:
      return GsiElement::SpiralOut;
  }
  // This is reached only for a value outside the four enumerators, which is then treated as a
  // straight.
  return GsiElement::Straight;
}

// Word 72: an arc's signed radius, a spiral's clothoid parameter, nothing for a straight.
std::optional<std::string> GsiParameter(const AlignmentElement& e) {
  // An arc passes on its value text, a spiral passes on clothoidA, and a straight passes nothing.
  switch (e.kind) {
    case ElementKind::Line:
      return std::nullopt;
    case ElementKind::Curve:
      return e.value;
    case ElementKind::SpiralIn:
    case ElementKind::SpiralOut:
      return e.clothoidA;
  }
  return std::nullopt;
}

}  // namespace

void WriteRouteAlignment(const RoadModel& model, const DocumentNames& names, LandXmlWriter& xml,
                         const std::vector<GroundRun>* ground) {
  const Alignment& alignment = model.alignment;
  xml.Open("Alignment", {{"name", names.alignment},
                         {"length", Fixed8(alignment.staEnd - alignment.staStart)},
                         {"staStart", alignment.first.chainage + " "}});
  WriteAlignmentGeometry(alignment, xml);
  // An empty ground list counts as no ground, so a model without a profile writes no Profile just
  // because a list was passed.
  if (ground != nullptr && ground->empty()) ground = nullptr;
  if (model.hasProfile || ground != nullptr) WriteProfile(model.profile, names.alignment, xml, ground);
  if (model.crossSections) WriteCrossSects(*model.crossSections, xml);
  xml.Close("Alignment");
}

void WriteAlignmentGeometry(const Alignment& alignment, LandXmlWriter& xml) {
  xml.Open("CoordGeom");
  // The elements are written in the order they are stored.
  for (const AlignmentElement& e : alignment.elements) WriteElement(xml, e);
  xml.Close("CoordGeom");
}

LineList AlignmentGsi(const Alignment& alignment) {
  LineList gsi;
  // The header comes first, then one record per element at that element's start text.
  gsi.push_back(GsiAlignmentHeader());
  for (const AlignmentElement& e : alignment.elements) {
    try {
      gsi.push_back(GsiAlignmentElement(e.startText.chainage, GsiKind(e.kind), GsiParameter(e), e.startText.easting,
                                        e.startText.northing));
    } catch (Error& error) {
      // The error is marked with the route-file line the element came from, and the same object is
      // rethrown.
      error.at(e.origin.file, e.origin.line);
      throw;
    }
  }
  try {
    const PointTexts& last = alignment.last;
    // The end-of-path record stands at the last point; its errors point at lastOrigin instead.
    gsi.push_back(GsiAlignmentElement(last.chainage, GsiElement::EndOfPath, std::nullopt, last.easting, last.northing));
  } catch (Error& error) {
    error.at(alignment.lastOrigin.file, alignment.lastOrigin.line);
    throw;
  }
  return gsi;
}

}  // namespace velkor
