// The stake-out list as the field gets it: GSI-16 point records, a CSV table and the document's
// CgPoints block.
#pragma once

#include <string>
#include <vector>

#include "base/line_list.h"
#include "model/stakeout.h"

namespace velkor {

class LandXmlWriter;

// One record per point, no header.
LineList StakeoutGsi(const std::vector<StakePoint>& points);
// The table with its Turkish header row, UTF-8, "," between fields and "." in numbers; an empty field
// where a value does not exist; every line ended by CR LF.
std::string StakeoutCsv(const std::vector<StakePoint>& points);
// The CgPoints element: each point northing first, with the elevation the GSI records carry.
void WriteCgPoints(const std::vector<StakePoint>& points, LandXmlWriter& xml);

}  // namespace velkor
