// The cross sections as the document's CrossSects block and the field instruments' section
// template records.
#pragma once

#include "base/line_list.h"
#include "model/road_model.h"

namespace velkor {

class LandXmlWriter;

// The CrossSects element: each section's points and vertex names, and the names it shares with the
// section before. Names are XML-escaped.
void WriteCrossSects(const CrossSections& sections, LandXmlWriter& xml);

// The header and one section point record per vertex: station, offset, elevation.
LineList SectionGsi(const CrossSections& sections);

}  // namespace velkor
