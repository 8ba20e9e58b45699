// The parts of the document and of the field instruments' files that the route's own alignment is
// written in, each from the model: the alignment's geometry and the profile, with their GSI records.
#pragma once

#include <vector>

#include "base/line_list.h"
#include "model/road_model.h"

namespace velkor {

class LandXmlWriter;

// The route's Alignment element: its geometry, then the profile and the cross sections it holds.
void WriteRouteAlignment(const RoadModel& model, LandXmlWriter& xml);

// The CoordGeom element: the alignment's lines, arcs and clothoids.
void WriteAlignmentGeometry(const Alignment& alignment, LandXmlWriter& xml);
// The header, one record per element and one for the end of the path. Throws Error at the element's
// start point when a text of it cannot be written as a GSI value.
LineList AlignmentGsi(const Alignment& alignment);

// The Profile element: PVIs and parabolic curves.
void WriteProfile(const std::vector<ProfileNode>& profile, LandXmlWriter& xml);
// The header and the profile's records: straights, parabolas and the end of the path.
LineList ProfileGsi(const std::vector<ProfileNode>& profile);

}  // namespace velkor
