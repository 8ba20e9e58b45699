/*
 * Reads the user's stake-out settings and lists stake points along the centreline. Chainages are
 * gathered from the route's ends, every element boundary and each multiple of the interval, and
 * keyed by millimetre so near-identical ones collapse. Each chainage yields an axis point plus one
 * point per offset. Every point gets an id from StakeId and a design elevation from the profile
 * vertices; when a ground lookup is given, it also gets the ground elevation and cut or fill.
 */
#include "model/stakeout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "base/error.h"
#include "base/number_text.h"
#include "model/alignment_path.h"
#include "model/profile_line.h"

namespace velkor {
namespace {

// A station to the millimetre, as the list prints it: two stations with the same key are one point.
long long Millimetres(double station) { return std::llround(station * 1000); }

}  // namespace

StakeoutChoice ReadStakeoutChoice(const std::string& interval, const std::string& offsets) {
  StakeoutChoice choice;
  // The interval must parse, be positive and be finite; the negated comparison also rejects NaN.
  if (!TryParseFloat(interval, choice.interval) || !(choice.interval > 0) || !std::isfinite(choice.interval)) {
    throw Error(Message("stakeout-bad-interval", {interval}));
  }
  if (offsets.empty()) return choice;
  std::string_view rest = offsets;
  int left = 0, right = 0;
  // Each comma-separated piece must parse as a finite number, or the whole offsets text is
  // reported. A zero offset counts towards neither side.
  for (;;) {
    const std::size_t comma = rest.find(',');
    double offset = 0;
    if (!TryParseFloat(rest.substr(0, comma), offset) || !std::isfinite(offset)) {
      throw Error(Message("stakeout-bad-offsets", {offsets}));
    }
    choice.offsets.push_back(offset);
    if (offset < 0) ++left;
    if (offset > 0) ++right;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // The per-side limit is checked on the offsets as typed, duplicates included, although the list
  // later drops duplicates.
  if (left > kMaxOffsetsPerSide || right > kMaxOffsetsPerSide) {
    throw Error(Message("stakeout-too-many-offsets", {std::to_string(kMaxOffsetsPerSide)}));
  }
  return choice;
}

std::string StakeId(double station, int side, int rank) {
  std::string id = side < 0 ? "L" : side > 0 ? "R" : "A";
  if (rank > 0) id += std::to_string(rank);
  long long mm = Millimetres(station);
  id += 'K';
  if (mm < 0) {
    id += 'N';  // a chainage before the route's zero
    mm = -mm;
  }
  // Example: station 1234.5 gives 1234500 mm, so "K1", then "P234", and the 500 mm become "D5";
  // the axis id is "AK1P234D5".
  id += std::to_string(mm / 1000000);
  const std::string metres = std::to_string(mm / 1000 % 1000);
  id += 'P' + std::string(3 - metres.size(), '0') + metres;
  if (long long decimals = mm % 1000; decimals != 0) {
    std::string text = std::to_string(decimals);
    // Leading zeros are padded before trailing ones are trimmed, so 50 mm gives "050" and then
    // "05".
    text.insert(0, 3 - text.size(), '0');
    text.erase(text.find_last_not_of('0') + 1);
    id += 'D' + text;
  }
  return id;
}

std::vector<StakePoint> StakeoutList(const RoadModel& model, const StakeoutChoice& choice, const GroundAt& ground) {
  const Alignment& alignment = model.alignment;
  std::map<long long, double> stations;  // by millimetre, in order
  // emplace keeps the first chainage seen for a millimetre key.
  auto add = [&](double station) { stations.emplace(Millimetres(station), station); };
  add(alignment.staStart);
  add(alignment.staEnd);
  for (const AlignmentElement& e : alignment.elements) {
    add(e.staStart);
    add(e.staEnd);
  }
  if (choice.interval > 0) {
    // Starts at the first multiple at or after the route's start; for example, start 12.3 with
    // interval 20 gives 20, 40 and so on.
    for (double k = std::ceil(alignment.staStart / choice.interval); k * choice.interval <= alignment.staEnd; ++k) {
      add(k * choice.interval);
    }
  }

  // Offsets from left to right, each with its rank counted outward on its side.
  std::vector<double> offsets = choice.offsets;
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  // The axis point is always added on its own, so a zero offset is removed; after sorting, the
  // negative offsets come first.
  offsets.erase(std::remove(offsets.begin(), offsets.end(), 0.0), offsets.end());
  const long left = std::count_if(offsets.begin(), offsets.end(), [](double o) { return o < 0; });
  const long right = static_cast<long>(offsets.size()) - left;

  const std::vector<ProfileVertex> profile = ProfileVertices(model.profile);
  std::vector<StakePoint> list;
  list.reserve(stations.size() * (offsets.size() + 1));
  for (const auto& [key, station] : stations) {
    const std::optional<CentrelinePose> pose = PoseAtStation(alignment.elements, station);
    // A chainage PoseAtStation cannot place yields no points at all, not even the axis.
    if (!pose) continue;
    const std::optional<double> design = ProfileElevation(profile, station);
    const double d = pose->dirDeg / static_cast<double>(kRadToDeg);
    auto point = [&](double offset, int side, int rank) {
      StakePoint& p = list.emplace_back();
      p.id = StakeId(station, side, rank);
      p.station = station;
      p.offset = offset;
      // To the right of the direction of travel: (cos d, -sin d) in easting and northing.
      p.at = {pose->at.e + offset * std::cos(d), pose->at.n - offset * std::sin(d)};
      p.design = design;
      if (ground) p.ground = ground(p.at);
      if (p.design && p.ground) p.cutFill = *p.design - *p.ground;
    };
    // Ranks count outward: for offsets -10 and -5, -10 gets rank 2 and -5 rank 1. A side with a
    // single offset gets rank 0, so its id carries no number.
    for (long i = 0; i < left; ++i) point(offsets[i], -1, left > 1 ? static_cast<int>(left - i) : 0);
    point(0, 0, 0);
    for (long i = left; i < static_cast<long>(offsets.size()); ++i) {
      // On the right the nearest offset gets rank 1 and ranks grow outward.
      point(offsets[i], 1, right > 1 ? static_cast<int>(i - left + 1) : 0);
    }
  }
  return list;
}

}  // namespace velkor
