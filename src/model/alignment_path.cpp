/*
 * Turns the alignment's elements into positions in the plane: lengths, poses at a distance or a
 * chainage, polylines for drawing, and each element's end tangents judged from its own points.
 * Directions are bearings from grid north, clockwise, and an element's ccw flag flips the sign of
 * every turn. Lines interpolate between their ends, arcs rotate about their stored centre, and
 * clothoids are integrated numerically from their start through ClothoidHeading and Integrate.
 * PoseAtStation maps a chainage onto a geometric distance before handing it to AlongElement.
 */
#include "model/alignment_path.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"

namespace velkor {
namespace {

constexpr double kDegPerRad = static_cast<double>(kRadToDeg);
constexpr double kTwoPi = static_cast<double>(2 * kPi);

// The arc's sweep from its start to its end around the centre, in radians, positive.
double ArcSweep(const AlignmentElement& e) {
  // East is the first atan2 argument, so 0 is north and bearings from the centre grow clockwise,
  // as the route's directions do.
  double a0 = std::atan2(e.start.e - e.centre.e, e.start.n - e.centre.n);
  double a1 = std::atan2(e.end.e - e.centre.e, e.end.n - e.centre.n);
  // The loops bring the sweep into (0, 2π]: a0 = 350°, a1 = 10° on a clockwise arc gives −340° +
  // 360° = 20°. A start and end at the same bearing give a full circle, not zero.
  double sweep = e.ccw ? a0 - a1 : a1 - a0;
  while (sweep <= 0) sweep += kTwoPi;
  while (sweep > kTwoPi) sweep -= kTwoPi;
  return sweep;
}

double GeometricLength(const AlignmentElement& e) {
  switch (e.kind) {
    case ElementKind::Line:
      return std::hypot(e.end.e - e.start.e, e.end.n - e.start.n);
    case ElementKind::Curve:
      return e.radius > 0 ? ArcSweep(e) * e.radius : 0;
    case ElementKind::SpiralIn:
    case ElementKind::SpiralOut:
      return e.spiralLength;
  }
  return 0;
}

}  // namespace

// Measured from the element's points and sizes only; its chainages play no part.
double ElementLength(const AlignmentElement& element) { return GeometricLength(element); }

double DirectionGap(double a, double b) {
  // fmod keeps the sign of b − a, so d lies in (−360, 360) before the folds: a = 350, b = 10 gives
  // −340, then 20; a = 10, b = 350 gives 340, then −20; a gap of exactly 180 comes out −180.
  double d = std::fmod(b - a, 360.0);
  if (d < -180) d += 360;
  if (d >= 180) d -= 360;
  return d;
}

namespace {

// The clothoid's heading `u` metres along, in radians.
struct ClothoidHeading {
  // rl is radius × length; sign is −1 for a counter-clockwise turn because directions grow
  // clockwise.
  double dirRad, sign, radius, rl;
  bool entry;
  double operator()(double u) const {
    // Entry: curvature rises from 0 to 1/radius, so the turn is u²/(2·rl). Exit: it falls from
    // 1/radius to 0, so the turn is u/radius less that. Both reach length/(2·radius) at u =
    // length, e.g. 30 m on radius 200 turns 0.075 rad.
    const double turned = entry ? u * u / (2 * rl) : u / radius - u * u / (2 * rl);
    return dirRad + sign * turned;
  }
};

// Simpson's rule from u0 to u1 over about half-metre steps (at most `maxSteps`), added to `at`.
PlanePoint Integrate(const ClothoidHeading& heading, PlanePoint at, double u0, double u1, int maxSteps) {
  // Simpson's rule needs an even count: 10.2 m gives ceil(20.4) = 21, raised to 22 steps of about
  // 0.464 m. A span of a metre or less still gets 2.
  int n = std::clamp(static_cast<int>(std::ceil((u1 - u0) / 0.5)), 2, maxSteps);
  if (n % 2) ++n;
  const double h = (u1 - u0) / n;
  double e = 0, north = 0;
  for (int i = 0; i <= n; ++i) {
    const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    const double a = heading(u0 + i * h);
    // Headings are bearings, so sine gives the easting part and cosine the northing part.
    e += w * std::sin(a);
    north += w * std::cos(a);
  }
  return {at.e + e * h / 3, at.n + north * h / 3};
}

ClothoidHeading HeadingOf(double dirDeg, double length, double radius, bool ccw, bool entry) {
  return {dirDeg / kDegPerRad, ccw ? -1.0 : 1.0, radius, radius * length, entry};
}

}  // namespace

CentrelinePose LayClothoid(PlanePoint start, double dirDeg, double length, double radius, bool ccw, bool entry,
                           double s) {
  const ClothoidHeading heading = HeadingOf(dirDeg, length, radius, ccw, entry);
  // A zero radius or length, or a distance of zero or less, leaves the start pose; the negated
  // tests also catch NaN. s is not limited to length here.
  if (!(heading.rl > 0) || !(s > 0)) return {start, dirDeg};
  // Half-metre steps are far below a millimetre on any road clothoid; a length no road has gets
  // no more than a bounded number of them.
  return {Integrate(heading, start, 0, s, 20000), heading(s) * kDegPerRad};
}

CentrelinePose AlongElement(const AlignmentElement& e, double s) {
  const double length = GeometricLength(e);
  s = std::clamp(s, 0.0, length);
  switch (e.kind) {
    case ElementKind::Line: {
      double t = length > 0 ? s / length : 0;
      return {{e.start.e + t * (e.end.e - e.start.e), e.start.n + t * (e.end.n - e.start.n)}, e.dirStart};
    }
    case ElementKind::Curve: {
      // The start's bearing from the centre is rotated by s/radius radians, clockwise unless ccw,
      // and the tangent turns by the same angle.
      double a0 = std::atan2(e.start.e - e.centre.e, e.start.n - e.centre.n);
      double turned = e.radius > 0 ? s / e.radius : 0;
      double a = e.ccw ? a0 - turned : a0 + turned;
      return {{e.centre.e + e.radius * std::sin(a), e.centre.n + e.radius * std::cos(a)},
              e.dirStart + (e.ccw ? -turned : turned) * kDegPerRad};
    }
    case ElementKind::SpiralIn:
    case ElementKind::SpiralOut:
      return LayClothoid(e.start, e.dirStart, e.spiralLength, e.radius, e.ccw, e.kind == ElementKind::SpiralIn, s);
  }
  return {e.start, e.dirStart};
}

std::vector<PlanePoint> ElementPath(const AlignmentElement& e, double step) {
  if (e.kind == ElementKind::Line) return {e.start, e.end};
  const double length = GeometricLength(e);
  // At most step metres a piece, between 1 and 4096 pieces: a 100 m arc at step 5 gives 20 pieces
  // and 21 points.
  const int n = std::clamp(static_cast<int>(std::ceil(length / step)), 1, 4096);
  std::vector<PlanePoint> points;
  points.reserve(n + 1);
  if (e.kind == ElementKind::Curve) {
    for (int i = 0; i <= n; ++i) points.push_back(AlongElement(e, length * i / n).at);
    // An arc ends on its table point by construction.
    points.back() = e.end;
    return points;
  }
  // A clothoid is laid piece by piece from its start, and drawn as laid, so that a table point off
  // it shows as a gap.
  const ClothoidHeading heading =
      HeadingOf(e.dirStart, e.spiralLength, e.radius, e.ccw, e.kind == ElementKind::SpiralIn);
  PlanePoint at = e.start;
  points.push_back(at);
  // A clothoid without a size is drawn as a straight between its ends, dropping the start already
  // pushed.
  if (!(heading.rl > 0)) return {e.start, e.end};
  for (int i = 1; i <= n; ++i) {
    // Each piece continues from where the previous one ended, with up to 64 Simpson steps, so
    // error accumulates towards the end instead of being snapped onto e.end.
    at = Integrate(heading, at, length * (i - 1) / n, length * i / n, 64);
    points.push_back(at);
  }
  return points;
}

std::optional<CentrelinePose> PoseAtStation(const std::vector<AlignmentElement>& elements, double station) {
  for (const AlignmentElement& e : elements) {
    // The first element whose chainages contain the station wins, so a joint's station falls at
    // the end of the earlier element.
    if (station < e.staStart || station > e.staEnd) continue;
    const double span = e.staEnd - e.staStart;
    const double length = GeometricLength(e);
    // An element from 1000 to 1100 whose geometry measures 100.4 m puts 1050 at 50.2 m. A zero
    // span puts the station at the start.
    double s = span > 0 ? (station - e.staStart) / span * length : 0;
    return AlongElement(e, s);
  }
  return std::nullopt;
}

std::optional<OwnTangents> OwnTangentsOf(const AlignmentElement& e) {
  const double chordDir = std::atan2(e.end.e - e.start.e, e.end.n - e.start.n) * kDegPerRad;
  const double chord = std::hypot(e.end.e - e.start.e, e.end.n - e.start.n);
  const double turn = e.ccw ? -1 : 1;
  switch (e.kind) {
    case ElementKind::Line:
      return OwnTangents{chordDir, chordDir};
    case ElementKind::Curve: {
      // A chord longer than the diameter would hand asin a value above 1.
      if (!(e.radius > 0) || chord > 2 * e.radius) return std::nullopt;
      // Each end's tangent leaves the chord by half the central angle: radius 100 and chord 100
      // give h = 30°, so a clockwise arc with chord bearing 90° has tangents 60° and 120°.
      const double h = std::asin(chord / (2 * e.radius)) * kDegPerRad;
      return OwnTangents{chordDir - turn * h, chordDir + turn * h};
    }
    case ElementKind::SpiralIn:
    case ElementKind::SpiralOut: {
      try {
        Clothoid c = SpiralPI(e.radius, e.spiralLength, 0, 0, 0);
        const double deflection = std::atan2(c.Y, c.X) * kDegPerRad;
        // The deflection is taken at the straight end: an entry spiral's start, from which theta
        // is added, or an exit spiral's end, from which theta is taken back.
        if (e.kind == ElementKind::SpiralIn) {
          const double start = chordDir - turn * deflection;
          return OwnTangents{start, start + turn * c.theta};
        }
        const double end = chordDir + turn * deflection;
        return OwnTangents{end - turn * c.theta, end};
      } catch (const Error&) {
        return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

}  // namespace velkor
