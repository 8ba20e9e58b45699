// The route's profile -> the LandXML Profile (PVIs and parabolic curves) and the records the field
// instruments stake levels from.
#include <string>

#include "base/error.h"
#include "base/number_text.h"
#include "export/document_parts.h"
#include "export/gsi_records.h"
#include "export/landxml_writer.h"
#include "model/road_model.h"

namespace velkor {

void WriteProfile(const std::vector<ProfileNode>& profile, const std::string& name, LandXmlWriter& xml,
                  const std::vector<GroundRun>* ground) {
  xml.Open("Profile", {{"name", name}});
  if (ground != nullptr && !ground->empty()) {
    // A gap in the ground is a new point list: the schema's way of saying the route left the model.
    xml.Open("ProfSurf", {{"name", "Arazi"}});
    for (const GroundRun& run : *ground) {
      std::string points;
      for (const GroundPoint& p : run) {
        if (!points.empty()) points += ' ';
        points += FormatFixed(p.station, 3) + " " + FormatFixed(p.elevation, 3);
      }
      xml.Element("PntList2D", points);
    }
    xml.Close("ProfSurf");
  }
  // A route with a ground line but no vertical definition has no design profile to write.
  if (profile.empty() && ground != nullptr && !ground->empty()) {
    xml.Close("Profile");
    return;
  }
  xml.Open("ProfAlign", {{"name", name}});
  for (const ProfileNode& node : profile) {
    if (node.curveLength != kNoCurve) {
      xml.Element("ParaCurve", {{"length", node.curveLength}, {"desc", node.curveFigure}},
                  node.chainage + " " + node.elevation);
    } else if (node.tag == ProfileTag::Point) {
      xml.Element("PVI", node.chainage + " " + node.elevation);
    }
  }
  xml.Close("ProfAlign");
  xml.Close("Profile");
}

LineList ProfileGsi(const std::vector<ProfileNode>& profile) {
  LineList gsi;
  gsi.push_back(GsiProfileHeader());
  for (std::size_t d = 0; d < profile.size(); ++d) {
    const ProfileNode& node = profile[d];
    if (node.curveLength != kNoCurve) continue;
    try {
      auto straight = [&] {
        gsi.push_back(GsiProfileElement(node.chainage, GsiElement::Straight, std::nullopt, node.elevation));
      };
      // A first line that is also a curve exit gets both of its straight records.
      if (d == 0) straight();
      if (node.tag == ProfileTag::Exit) straight();
      if (node.tag == ProfileTag::Entry) {
        // The parabola's figure sits on the vertex line that follows the entry line; an entry line
        // closing the section finds the brace there, whose empty fourth field is no number.
        const std::string figure = d + 1 < profile.size() ? profile[d + 1].curveFigure : "";
        gsi.push_back(GsiProfileElement(node.chainage, GsiElement::Parabola, figure, node.elevation));
      }
    } catch (Error& error) {
      error.at(node.origin.file, node.origin.line);
      throw;
    }
  }
  // A section without profile lines has no point to end the path at: the file keeps its header only.
  if (!profile.empty()) {
    const ProfileNode& last = profile.back();
    try {
      gsi.push_back(GsiProfileElement(last.chainage, GsiElement::EndOfPath, std::nullopt, last.elevation));
    } catch (Error& error) {
      error.at(last.origin.file, last.origin.line);
      throw;
    }
  }
  return gsi;
}

}  // namespace velkor
