// The parts of the document and of the field instruments' files that the route's own alignment is
// written in, each from the model: the alignment's geometry and the profile, with their GSI records.
#pragma once

#include <string>
#include <vector>

#include "base/line_list.h"
#include "model/road_model.h"

namespace velkor {

class LandXmlWriter;

// What the document calls its parts: in LandXML 1.0 the names every document has always had, in 1.2
// the route's own name everywhere.
struct DocumentNames {
  std::string project = "Dud32";      // Project and Alignments
  std::string alignment = "1";        // the route's Alignment, Profile and ProfAlign
  std::string surface = "1";          // the Surface's name
  std::string surfaceDesc = "Dud32";  // and its desc
  static DocumentNames Route(const std::string& name) { return {name, name, name, name}; }
};

// The route's Alignment element: its geometry, then the profile and the cross sections it holds. With
// `ground`, the profile also holds the ground under the centreline.
void WriteRouteAlignment(const RoadModel& model, const DocumentNames& names, LandXmlWriter& xml,
                         const std::vector<GroundRun>* ground = nullptr);

// The CoordGeom element: the alignment's lines, arcs and clothoids.
void WriteAlignmentGeometry(const Alignment& alignment, LandXmlWriter& xml);
// The header, one record per element and one for the end of the path. Throws Error at the element's
// start point when a text of it cannot be written as a GSI value.
LineList AlignmentGsi(const Alignment& alignment);

// The Profile element: PVIs and parabolic curves; with `ground`, first the ground as the ProfSurf
// "Arazi", one point list for each stretch of the route on the terrain model.
void WriteProfile(const std::vector<ProfileNode>& profile, const std::string& name, LandXmlWriter& xml,
                  const std::vector<GroundRun>* ground = nullptr);
// The header and the profile's records: straights, parabolas and the end of the path.
LineList ProfileGsi(const std::vector<ProfileNode>& profile);

}  // namespace velkor
