// Each element's geometry from its two table points and the value that sizes it, carrying the
// direction from one element to the next.
#include "model/alignment.h"

#include <cmath>
#include <optional>
#include <string>

#include "base/error.h"
#include "base/number_text.h"
#include "base/plane_geometry.h"

namespace velkor {
namespace {

// The kind of the element that begins at a point; an unknown code continues the previous kind.
ElementKind KindOf(const std::string& code, ElementKind previous) {
  if (code == "TF" || code == "CT" || code == "ST") return ElementKind::Line;
  if (code == "TO" || code == "TC" || code == "SC" || code == "CC") return ElementKind::Curve;
  if (code == "TS" || code == "SS") return ElementKind::SpiralIn;
  if (code == "CS") return ElementKind::SpiralOut;
  return previous;
}

// The codes that begin a curve or a spiral: an exit spiral ending at one of them meets no straight.
bool BeginsCurveOrSpiral(const std::string& code) {
  return code == "TO" || code == "TC" || code == "SC" || code == "CC" || code == "TS" || code == "SS" || code == "CS";
}

double Finite(long double value) {
  if (!std::isfinite(value)) throw Error(kInvalidFloatOperation);
  return static_cast<double>(value);
}

double ValueOf(const PointRecord& p) {
  try {
    return ParseFloat(p.value);
  } catch (Error& error) {
    error.at(p.origin.file, p.origin.line);
    throw;
  }
}

PointTexts TextsOf(const PointRecord& p) { return {NormalizeChainage(p.chainage), p.easting, p.northing}; }

// Direction from one point to another, in degrees.
double ChordDirection(const PointRecord& start, const PointRecord& end) {
  return GradToDeg(Azimuth(start.e, start.n, end.e, end.n));
}

class AlignmentBuilder {
 public:
  explicit AlignmentBuilder(std::vector<AlignmentElement>& elements) : elements_(elements) {}

  void Line(const PointRecord& start, const PointRecord& end) {
    const double dir = ChordDirection(start, end);
    AlignmentElement& e = Add(ElementKind::Line, start, end);
    e.dirStart = e.dirEnd = dir;
    Carry(dir);
  }

  void Curve(const PointRecord& start, const PointRecord& end) {
    double radius = ValueOf(start);
    ccw_ = radius < 0;
    turnKnown_ = true;
    if (radius < 0) radius = -radius;
    currentRadius_ = radius;
    const double se = start.e, sn = start.n, ee = end.e, en = end.n;
    const double chord = PointDistance(se, sn, ee, en);
    const long double halfChord = chord / 2.0L;
    const long double hRad = std::asin(halfChord / radius);
    const double h = Finite(hRad * kRadToDeg);
    const double delta = 2 * h;
    // A route that begins in the curve has no direction to carry: the chord's, turned back by half the curve.
    const double dirStart =
        first_ ? (ccw_ ? ChordDirection(start, end) + h : ChordDirection(start, end) - h) : direction_;
    const double dirEnd = ccw_ ? dirStart - delta : dirStart + delta;
    const double tangent = Finite(radius * std::sin(h / kRadToDeg) / std::sin((90 - h) / kRadToDeg));
    const double q = Finite(std::sqrt(static_cast<long double>(radius) * radius - halfChord * halfChord));
    const PlanePoint centre = PolarPoint(se, sn, ee, en, chord / 2, ccw_ ? -q : q);
    const double p = Finite(std::sqrt(static_cast<long double>(tangent) * tangent - halfChord * halfChord));
    const PlanePoint pi = PolarPoint(se, sn, ee, en, chord / 2, ccw_ ? p : -p);

    AlignmentElement& e = Add(ElementKind::Curve, start, end);
    e.dirStart = dirStart;
    e.dirEnd = dirEnd;
    e.radius = radius;
    e.chord = chord;
    e.delta = delta;
    e.tangent = tangent;
    e.centre = centre;
    e.pi = pi;
    e.arcMiddle = start.arcMiddle;
    Carry(dirEnd);
  }

  void SpiralIn(const PointRecord& start, const PointRecord& end) {
    double R = ValueOf(end);
    const double L = ValueOf(start);
    ccw_ = R < 0;
    turnKnown_ = true;
    if (R < 0) R = -R;
    currentRadius_ = R;
    double dirStart = direction_;
    if (first_) {
      // A route that begins in the spiral: the chord's direction, turned back by the chord's deflection.
      Clothoid own = SpiralPI(R, L, start.e, start.n, 0);
      double deflection = Finite(std::atan(static_cast<long double>(own.Y) / own.X) * kRadToDeg);
      dirStart = ccw_ ? ChordDirection(start, end) + deflection : ChordDirection(start, end) - deflection;
    }
    const Clothoid c = SpiralPI(R, L, start.e, start.n, dirStart);
    Spiral(ElementKind::SpiralIn, start, end, R, L, dirStart, c);
  }

  // `following` is the point after the spiral's end, when the route goes on past it.
  void SpiralOut(const PointRecord& start, const PointRecord& end, const PointRecord* following) {
    // Ending where a curve or another spiral begins, the end point's value sizes that element, and
    // the point after it lies on that element, not on a straight.
    const bool intoCurveOrSpiral = BeginsCurveOrSpiral(end.code);
    if ((!intoCurveOrSpiral || currentRadius_ == 0) && end.value != "0.000") currentRadius_ = ValueOf(end);
    const double R = std::fabs(currentRadius_);
    const double L = ValueOf(start);
    const double dirStart = direction_;
    const double ee = end.e, en = end.n;
    double towardsPI;
    if (following != nullptr && !intoCurveOrSpiral) {
      double grads = Azimuth(following->e, following->n, ee, en);
      towardsPI = Finite(static_cast<long double>(grads) / 200 * kPi * kRadToDeg);
    } else {
      // No straight to look back along: the spiral's own end direction, turned back towards its PI.
      double theta = SpiralPI(R, L, ee, en, 0).theta;
      towardsPI = (ccw_ ? dirStart - theta : dirStart + theta) + 180;
    }
    const Clothoid c = SpiralPI(R, L, ee, en, towardsPI);
    Spiral(ElementKind::SpiralOut, start, end, R, L, dirStart, c);
  }

 private:
  void Spiral(ElementKind kind, const PointRecord& start, const PointRecord& end, double R, double L, double dirStart,
              const Clothoid& c) {
    const double chord = Finite(std::sqrt(static_cast<long double>(c.X) * c.X + static_cast<long double>(c.Y) * c.Y));
    const double dirEnd = ccw_ ? dirStart - c.theta : dirStart + c.theta;
    AlignmentElement& e = Add(kind, start, end);
    e.dirStart = dirStart;
    e.dirEnd = dirEnd;
    e.radius = R;
    e.spiralLength = L;
    e.chord = chord;
    e.theta = c.theta;
    e.pi = {c.piE, c.piN};
    Carry(dirEnd);
  }

  AlignmentElement& Add(ElementKind kind, const PointRecord& start, const PointRecord& end) {
    AlignmentElement& e = elements_.emplace_back();
    e.kind = kind;
    e.staStart = start.station;
    e.staEnd = end.station;
    e.start = {start.e, start.n};
    e.end = {end.e, end.n};
    e.ccw = ccw_;
    e.turnUnknown = !turnKnown_;
    e.origin = start.origin;
    e.startText = TextsOf(start);
    e.endText = TextsOf(end);
    e.value = start.value;
    e.clothoidA = start.clothoidA;
    return e;
  }

  // The direction the next element starts from.
  void Carry(double direction) {
    direction_ = direction;
    first_ = false;
  }

  std::vector<AlignmentElement>& elements_;
  bool first_ = true;         // no element computed yet
  double direction_ = 0;      // degrees, at the end of the previous element
  bool ccw_ = false;          // of the most recent curve or spiral
  bool turnKnown_ = false;    // a curve or entry spiral has set ccw_
  double currentRadius_ = 0;  // of the most recent curve or spiral
};

}  // namespace

Alignment ComputeAlignment(const std::vector<PointRecord>& points) {
  Alignment alignment;
  alignment.first = TextsOf(points.front());
  alignment.last = TextsOf(points.back());
  alignment.staStart = points.front().station;
  alignment.staEnd = points.back().station;
  alignment.start = {points.front().e, points.front().n};
  alignment.end = {points.back().e, points.back().n};
  alignment.lastOrigin = points.back().origin;
  alignment.elements.reserve(points.size());
  AlignmentBuilder builder(alignment.elements);
  ElementKind kind = ElementKind::Line;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const PointRecord& start = points[i];
    const PointRecord& end = points[i + 1];
    try {
      kind = KindOf(start.code, kind);
      switch (kind) {
        case ElementKind::Line:
          builder.Line(start, end);
          break;
        case ElementKind::Curve:
          builder.Curve(start, end);
          break;
        case ElementKind::SpiralIn:
          builder.SpiralIn(start, end);
          break;
        case ElementKind::SpiralOut:
          builder.SpiralOut(start, end, i + 2 < points.size() ? &points[i + 2] : nullptr);
          break;
      }
    } catch (Error& e) {
      // Geometry failures belong to the element's start point, in the user's report.
      e.at(start.origin.file, start.origin.line);
      throw;
    }
  }
  return alignment;
}

}  // namespace velkor
