// What the slope-plan reader hands to the conversion: the axis points and the labelled polylines,
// each with the layer it lies on and its points as the drawing holds them.
#pragma once

#include <string>
#include <vector>

#include "ncz/ncz_reader.h"

namespace velkor {

struct SlopeEntry {
  std::string layer;
  std::string tag;   // "NOKTA" for an axis point, the polyline's label otherwise
  TGeometry points;  // an axis point: its one point (none when the drawing gave none)
};

struct SlopePlan {
  std::vector<SlopeEntry> axisPoints;
  std::vector<SlopeEntry> polylines;
  std::string drawing;  // the drawing's file name as messages name it; empty when none was read
};

// An entry as one line of text, "K_1,A12,1000.000 2000.000 100.000,1010.000 2000.000 101.000,":
// layer, tag, then each point with three decimals.
std::string EntryLine(const SlopeEntry& entry);
std::vector<std::string> EntryLines(const std::vector<SlopeEntry>& entries);

}  // namespace velkor
