// The slope plan's alignments as LandXML Alignment elements: each a chain of lines with a profile
// through the vertices' elevations.
#pragma once

#include <vector>

#include "model/road_model.h"

namespace velkor {

class LandXmlWriter;

// One complete Alignment element.
void WriteSlopeAlignment(const SlopeAlignment& alignment, LandXmlWriter& xml);
// Each of them, in order.
void WriteSlopeAlignments(const std::vector<SlopeAlignment>& alignments, LandXmlWriter& xml);

}  // namespace velkor
