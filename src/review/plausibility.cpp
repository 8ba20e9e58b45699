#include "review/plausibility.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "model/alignment_path.h"
#include "model/profile_line.h"

namespace velkor {
namespace {

constexpr double kLengthTolerance = 0.01;     // metres: chainages against coordinates
constexpr double kPointTolerance = 0.01;      // metres: a point off the geometry it should lie on
constexpr double kSidewaysTolerance = 0.005;  // metres: a direction break over the shorter element
constexpr double kOrderTolerance = 0.001;     // metres: chainages printed to the millimetre
constexpr double kDegPerRad = static_cast<double>(kRadToDeg);
constexpr double kGradPerDeg = 400.0 / 360.0;

std::string Metres(double value) { return FixedNumber(value); }
std::string Km(double station) { return FormatChainage(station); }
std::string Count(std::size_t n) { return std::to_string(n); }

std::string Where(const SourcePlace& place) {
  if (place.file.empty()) return {};
  return place.line > 0 ? place.file + ":" + std::to_string(place.line) : place.file;
}

Message KindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::Line:
      return Message("element-line");
    case ElementKind::Curve:
      return Message("element-curve");
    case ElementKind::SpiralIn:
    case ElementKind::SpiralOut:
      return Message("element-spiral");
  }
  return {};
}

// "Kurp 0+300.000 – 0+390.000": which element, in the words of the table.
Message ElementName(const AlignmentElement& e) {
  return Message("element-name", {KindName(e.kind), Km(e.staStart), Km(e.staEnd)});
}

bool IsSpiral(const AlignmentElement& e) { return e.kind == ElementKind::SpiralIn || e.kind == ElementKind::SpiralOut; }

double OwnLength(const AlignmentElement& e) { return IsSpiral(e) ? e.spiralLength : e.staEnd - e.staStart; }

void CheckElement(const AlignmentElement& e, std::vector<Warning>& out) {
  const double span = e.staEnd - e.staStart;
  const double chord = std::hypot(e.end.e - e.start.e, e.end.n - e.start.n);
  const std::string place = Where(e.origin);
  switch (e.kind) {
    case ElementKind::Line:
      if (std::fabs(chord - span) > kLengthTolerance) {
        out.push_back({WarningKind::ElementLength,
                       {ElementName(e), Metres(span), Message("element-length-chord", {Metres(chord)})},
                       place,
                       e.staStart});
      }
      break;
    case ElementKind::Curve: {
      if (e.radius > 0 && chord <= 2 * e.radius) {
        const double minor = 2 * e.radius * std::asin(chord / (2 * e.radius));
        const double major = 2 * static_cast<double>(kPi) * e.radius - minor;
        if (std::fabs(minor - span) > kLengthTolerance && std::fabs(major - span) > kLengthTolerance) {
          out.push_back(
              {WarningKind::ElementLength,
               {ElementName(e), Metres(span), Message("element-length-arc", {Metres(e.radius), Metres(minor)})},
               place,
               e.staStart});
        }
      }
      if (e.arcMiddle) {
        const double off = std::hypot(e.arcMiddle->e - e.centre.e, e.arcMiddle->n - e.centre.n) - e.radius;
        if (std::fabs(off) > kPointTolerance) {
          out.push_back(
              {WarningKind::ArcMiddle, {ElementName(e), Metres(e.radius), Metres(std::fabs(off))}, place, e.staStart});
        }
      }
      break;
    }
    case ElementKind::SpiralIn:
    case ElementKind::SpiralOut: {
      if (std::fabs(e.spiralLength - span) > kLengthTolerance) {
        out.push_back({WarningKind::ElementLength,
                       {ElementName(e), Metres(span), Message("element-length-spiral", {Metres(e.spiralLength)})},
                       place,
                       e.staStart});
      }
      // Laid from its start in the direction its own points and sizes give there: whether the
      // table's length and radius fit its two points. Whether that direction is the one the route
      // has there is the joint check's question, which knows what millimetre coordinates allow;
      // laying from the direction carried along the route would add that rounding times the
      // spiral's length (up to 3 cm on 250 m spirals of sound routes).
      auto own = OwnTangentsOf(e);
      if (!own) break;
      CentrelinePose laid = LayClothoid(e.start, own->start, e.spiralLength, e.radius, e.ccw,
                                        e.kind == ElementKind::SpiralIn, e.spiralLength);
      const double miss = std::hypot(laid.at.e - e.end.e, laid.at.n - e.end.n);
      if (std::isfinite(miss) && miss > kPointTolerance) {
        out.push_back({WarningKind::SpiralEnd,
                       {ElementName(e), Metres(e.spiralLength), Metres(e.radius), Metres(miss)},
                       place,
                       e.staStart});
      }
      break;
    }
  }
}

void CheckJoint(const AlignmentElement& a, const AlignmentElement& b, std::vector<Warning>& out) {
  // Two straights meet at an angle by design; every other joint is tangential.
  if (a.kind == ElementKind::Line && b.kind == ElementKind::Line) return;
  auto ta = OwnTangentsOf(a), tb = OwnTangentsOf(b);
  if (!ta || !tb) return;
  const double gap = DirectionGap(ta->end, tb->start);
  const double shorter = std::min(std::fabs(OwnLength(a)), std::fabs(OwnLength(b)));
  const double sideways = std::fabs(std::sin(gap / kDegPerRad)) * shorter;
  if (sideways > kSidewaysTolerance) {
    // In grads, as road reports print directions.
    out.push_back({WarningKind::DirectionBreak,
                   {Km(b.staStart), FormatFixed(std::fabs(gap) * kGradPerDeg, 4), Metres(sideways)},
                   Where(b.origin),
                   b.staStart});
  }
}

void CheckProfile(const Route& route, const RoadModel& facts, std::vector<Warning>& out) {
  // A report cut after its heading converts to nothing, and the document then has no profile.
  if (route.vertical && route.profile.empty()) {
    out.push_back({WarningKind::ProfileEmpty, {}, route.verticalReport, std::nullopt});
  }
  const std::vector<ProfileVertex> v = ProfileVertices(facts.profile);
  if (v.empty()) return;
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i].station <= v[i - 1].station) {
      out.push_back(
          {WarningKind::ProfileOrder, {Km(v[i].station), Km(v[i - 1].station)}, Where(v[i].origin), v[i].station});
    }
  }
  for (std::size_t i = 1; i < v.size(); ++i) {
    const double endBefore = v[i - 1].station + v[i - 1].curveLength / 2;
    const double startHere = v[i].station - v[i].curveLength / 2;
    // Vertices out of order have had their warning.
    if (v[i].station <= v[i - 1].station) continue;
    if (endBefore > startHere + kOrderTolerance && (v[i - 1].curveLength > 0 || v[i].curveLength > 0)) {
      out.push_back({WarningKind::ProfileOverlap,
                     {Km(v[i - 1].station), Km(v[i].station), Metres(endBefore - startHere)},
                     Where(v[i].origin),
                     v[i].station});
    }
  }
  if (facts.alignment.elements.empty()) return;
  const double from = facts.alignment.elements.front().staStart, to = facts.alignment.elements.back().staEnd;
  if (v.front().station > from + kLengthTolerance || v.back().station < to - kLengthTolerance) {
    out.push_back({WarningKind::ProfileCoverage,
                   {Km(v.front().station), Km(v.back().station), Km(from), Km(to)},
                   Where(v.front().origin),
                   std::nullopt});
  }
}

void CheckSections(const RoadModel& facts, std::vector<Warning>& out) {
  if (facts.crossSections && facts.crossSections->sections.empty()) {
    out.push_back({WarningKind::SectionsEmpty, {}, facts.crossSections->file, std::nullopt});
  }
  if (!facts.crossSections) return;
  const auto& sections = facts.crossSections->sections;
  const double from = facts.alignment.elements.empty() ? 0 : facts.alignment.elements.front().staStart;
  const double to = facts.alignment.elements.empty() ? 0 : facts.alignment.elements.back().staEnd;
  for (std::size_t i = 0; i < sections.size() && !facts.alignment.elements.empty(); ++i) {
    const CrossSection& s = sections[i];
    const SourcePlace& place = s.origin;
    if (s.station < from - kLengthTolerance || s.station > to + kLengthTolerance) {
      out.push_back({WarningKind::SectionOutside, {Km(s.station), Km(from), Km(to)}, Where(place), s.station});
    }
    if (i > 0 && s.station <= sections[i - 1].station) {
      out.push_back({WarningKind::SectionOrder, {Km(s.station), Km(sections[i - 1].station)}, Where(place), s.station});
    }
  }
  // A file cut inside its last station line still reads, as a cross section without points at a
  // station cut short; a sound file ends with the points of its last section.
  if (!sections.empty() && sections.back().vertices.empty()) {
    const CrossSection& last = sections.back();
    out.push_back({WarningKind::SectionLastEmpty, {Km(last.station)}, Where(last.origin), last.station});
  }
}

void CheckSurface(const RoadModel& facts, std::vector<Warning>& out) {
  if (!facts.surface) return;
  const SurfaceFacts& s = *facts.surface;
  const Message place("place-terrain-model");
  if (s.points == 0) {
    out.push_back({WarningKind::SurfaceEmpty, {Message("surface-no-points")}, place, std::nullopt});
  }
  if (s.faces == 0) out.push_back({WarningKind::SurfaceEmpty, {Message("surface-no-faces")}, place, std::nullopt});
  if (s.facesWithUnmatchedCorner > 0) {
    out.push_back(
        {WarningKind::SurfaceUnmatched, {Count(s.facesWithUnmatchedCorner), Count(s.faces)}, place, std::nullopt});
  }
  if (s.facesWithRepeatedCorner > 0) {
    out.push_back({WarningKind::SurfaceRepeated, {Count(s.facesWithRepeatedCorner)}, place, std::nullopt});
  }
  if (!s.hasExtent || facts.alignment.elements.empty()) return;
  PlanePoint low = facts.alignment.elements.front().start, high = low;
  for (const AlignmentElement& e : facts.alignment.elements) {
    for (PlanePoint p : {e.start, e.end}) {
      low = {std::min(low.e, p.e), std::min(low.n, p.n)};
      high = {std::max(high.e, p.e), std::max(high.n, p.n)};
    }
  }
  const bool apart = high.e < s.low.e || low.e > s.high.e || high.n < s.low.n || low.n > s.high.n;
  if (apart) {
    out.push_back({WarningKind::SurfaceAway,
                   {Metres(s.low.e), Metres(s.high.e), Metres(s.low.n), Metres(s.high.n)},
                   place,
                   std::nullopt,
                   PlanePoint{(s.low.e + s.high.e) / 2, (s.low.n + s.high.n) / 2}});
  }
}

// The step was asked for and its drawing read without error, yet it gave no alignment: most likely
// a drawing of something else, or layers named otherwise than the plan expects.
void CheckSlopePlan(const RoadModel& facts, std::vector<Warning>& out) {
  if (facts.slopePlanStep != StepOutcome::NothingRead) return;
  out.push_back({WarningKind::SlopePlanEmpty, {}, Message("place-slope-plan"), std::nullopt});
}

// Points outside the grid's area of use, one warning per part: coordinates of another zone, or of
// another grid altogether.
void CheckGrid(const RoadModel& facts, std::vector<Warning>& out) {
  if (!facts.grid) return;
  const GridFacts& grid = *facts.grid;
  const std::pair<const OutsideGrid*, const char*> parts[] = {{&grid.alignment, "place-alignment"},
                                                              {&grid.surface, "place-terrain-model"},
                                                              {&grid.slopePlan, "place-slope-plan"}};
  for (const auto& [outside, place] : parts) {
    if (outside->count == 0) continue;
    out.push_back({WarningKind::GridOutside,
                   {Count(outside->count), grid.name, FixedNumber(outside->first.e), FixedNumber(outside->first.n)},
                   Message(place),
                   std::nullopt,
                   outside->first});
  }
}

}  // namespace

const char* WarningCode(WarningKind kind) {
  switch (kind) {
    case WarningKind::TableEnd:
      return "table-end";
    case WarningKind::ElementLength:
      return "element-length";
    case WarningKind::DirectionBreak:
      return "direction-break";
    case WarningKind::ArcMiddle:
      return "arc-middle";
    case WarningKind::SpiralEnd:
      return "spiral-end";
    case WarningKind::ProfileEmpty:
      return "profile-empty";
    case WarningKind::ProfileOrder:
      return "profile-order";
    case WarningKind::ProfileOverlap:
      return "profile-overlap";
    case WarningKind::ProfileCoverage:
      return "profile-coverage";
    case WarningKind::SectionsEmpty:
      return "sections-empty";
    case WarningKind::SectionLastEmpty:
      return "section-last-empty";
    case WarningKind::SectionOutside:
      return "section-outside";
    case WarningKind::SectionOrder:
      return "section-order";
    case WarningKind::SurfaceEmpty:
      return "surface-empty";
    case WarningKind::SurfaceUnmatched:
      return "surface-unmatched";
    case WarningKind::SurfaceRepeated:
      return "surface-repeated";
    case WarningKind::SurfaceAway:
      return "surface-away";
    case WarningKind::SlopePlanEmpty:
      return "slope-plan-empty";
    case WarningKind::GridOutside:
      return "grid-outside";
  }
  return "";
}

Message WarningMessage(const Warning& warning) { return Message(WarningCode(warning.kind), warning.arguments); }

std::vector<Warning> CheckConversion(const Route& route, const RoadModel& facts) {
  std::vector<Warning> out;
  // The table's last row is its end point (PS, written as PE); a table cut between two rows reads as
  // a shorter road.
  if (route.horizontal && !route.points.empty() && route.points.back().code != "PE") {
    std::optional<PlanePoint> end;
    if (!facts.alignment.elements.empty()) end = facts.alignment.elements.back().end;
    out.push_back(
        {WarningKind::TableEnd, {route.points.back().chainage}, Where(route.points.back().origin), std::nullopt, end});
  }
  for (std::size_t i = 0; i < facts.alignment.elements.size(); ++i) {
    CheckElement(facts.alignment.elements[i], out);
    if (i + 1 < facts.alignment.elements.size())
      CheckJoint(facts.alignment.elements[i], facts.alignment.elements[i + 1], out);
  }
  CheckProfile(route, facts, out);
  CheckSections(facts, out);
  CheckSurface(facts, out);
  CheckSlopePlan(facts, out);
  CheckGrid(facts, out);
  return out;
}

}  // namespace velkor
