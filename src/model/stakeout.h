// The stake-out list: points along the main alignment at a chosen interval, at its main points, on
// the axis and at chosen offsets beside it, each with its design elevation, the ground under it and
// the cut or fill.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/plane_geometry.h"
#include "model/road_model.h"

namespace velkor {

struct StakeoutChoice {
  double interval = 20;         // metres between stations that are whole multiples of it
  std::vector<double> offsets;  // beside the axis, metres; left negative (looking along the stations)
};

// Offsets per side beyond which a point id could no longer say which one it is.
inline constexpr int kMaxOffsetsPerSide = 9;

// The choice as a user types it: the interval ("20") and the offsets ("-5,5"; empty: the axis only).
// Throws Error saying what is wrong: an interval that is no number greater than 0, offsets that are
// no numbers separated by commas, more than kMaxOffsetsPerSide on a side.
StakeoutChoice ReadStakeoutChoice(const std::string& interval, const std::string& offsets);

// The ground elevation at a point of the plane, nothing where the terrain model does not reach.
using GroundAt = std::function<std::optional<double>(PlanePoint)>;

// The list, station by station (axis first, then the offsets from left to right). Stations: the
// route's start and end, every element's start and end, and every whole multiple of the interval in
// between; a station that is several of these gives one point. `ground` may be empty.
std::vector<StakePoint> StakeoutList(const RoadModel& model, const StakeoutChoice& choice, const GroundAt& ground);

// The id a surveyor reads at a glance: side ("A" axis, "L" left, "R" right), the offset's rank on its
// side when that side has more than one, then the chainage as "K<km>P<metres>" and, for a station
// between whole metres, "D<decimals>": "AK0P250", "L1K1P234D5". ASCII letters and digits, never a
// leading 0, at most 16 characters.
std::string StakeId(double station, int side, int rank);

}  // namespace velkor
