#include "review/preview_pictures.h"

#include <algorithm>
#include <cmath>

#include "base/message_catalogue.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "export/xml_text.h"
#include "model/alignment_path.h"
#include "model/profile_line.h"
#include "ncz/terrain_model.h"

namespace velkor {
namespace {

constexpr double kTickSpacing = 100;  // metres of chainage between ticks and labels
constexpr double kPathStep = 1;       // metres between the drawn points of arcs and clothoids

void Grow(Picture& p, PlanePoint q) {
  if (!std::isfinite(q.e) || !std::isfinite(q.n)) return;
  if (p.empty) {
    p.low = p.high = q;
    p.empty = false;
    return;
  }
  p.low = {std::min(p.low.e, q.e), std::min(p.low.n, q.n)};
  p.high = {std::max(p.high.e, q.e), std::max(p.high.n, q.n)};
}

Stroke StrokeOf(ElementKind kind) {
  switch (kind) {
    case ElementKind::Line:
      return Stroke::Line;
    case ElementKind::Curve:
      return Stroke::Arc;
    case ElementKind::SpiralIn:
    case ElementKind::SpiralOut:
      return Stroke::Spiral;
  }
  return Stroke::Line;
}

// "0+100": ticks fall on whole metres.
std::string TickText(double station) {
  std::string text = FormatChainage(station);
  return text.substr(0, text.find('.'));
}

}  // namespace

Picture PlanPicture(const RoadModel& facts, const TerrainModel* model, std::size_t maxTriangles) {
  Picture p;
  for (const AlignmentElement& e : facts.alignment.elements) {
    Polyline line{StrokeOf(e.kind), ElementPath(e, kPathStep)};
    for (PlanePoint q : line.points) Grow(p, q);
    p.lines.push_back(std::move(line));
  }
  for (const SlopeAlignment& slope : facts.slopeAlignments) {
    Polyline line{Stroke::SlopePlan, {}};
    line.points.reserve(slope.vertices.size());
    for (const SlopeVertex& v : slope.vertices) {
      Grow(p, v.at);
      line.points.push_back(v.at);
    }
    p.lines.push_back(std::move(line));
  }
  // The stake points, as small circles where the crew will put them.
  for (const StakePoint& stake : facts.stakePoints) {
    Grow(p, stake.at);
    p.marks.push_back(stake.at);
  }
  // The road frames the picture; the ticks are sized by it.
  if (!facts.alignment.elements.empty()) {
    const double size = std::max({p.high.e - p.low.e, p.high.n - p.low.n, 1.0});
    const double tick = size / 80;
    const double from = facts.alignment.elements.front().staStart, to = facts.alignment.elements.back().staEnd;
    for (double sta = std::ceil(from / kTickSpacing) * kTickSpacing; sta <= to + 1e-9; sta += kTickSpacing) {
      auto pose = PoseAtStation(facts.alignment.elements, sta);
      if (!pose) continue;
      const double a = pose->dirDeg / static_cast<double>(kRadToDeg);
      // Across the road, to its right: (cos a, -sin a) in (easting, northing).
      const PlanePoint right{std::cos(a), -std::sin(a)};
      PlanePoint left{pose->at.e - right.e * tick, pose->at.n - right.n * tick};
      PlanePoint rightEnd{pose->at.e + right.e * tick, pose->at.n + right.n * tick};
      p.lines.push_back({Stroke::Tick, {left, rightEnd}});
      p.labels.push_back({{pose->at.e + right.e * tick * 1.6, pose->at.n + right.n * tick * 1.6}, TickText(sta)});
    }
  }
  if (model != nullptr && !model->coordinates.empty()) {
    const std::size_t count = model->coordinates.size();
    const bool drawn = model->faces.size() <= maxTriangles;
    if (drawn) {
      p.triangles.reserve(model->faces.size() * 3);
      for (const Face& f : model->faces) {
        if (f[0] == 0 || f[1] == 0 || f[2] == 0 || f[0] > count || f[1] > count || f[2] > count) continue;
        for (std::uint32_t corner : f) {
          const TGeometryPoint& q = model->coordinates[corner - 1];
          p.triangles.push_back({q.x, q.y});
        }
      }
    }
    if (!drawn || p.triangles.empty()) {
      PlanePoint lo{model->coordinates[0].x, model->coordinates[0].y}, hi = lo;
      for (const TGeometryPoint& q : model->coordinates) {
        lo = {std::min(lo.e, q.x), std::min(lo.n, q.y)};
        hi = {std::max(hi.e, q.x), std::max(hi.n, q.y)};
      }
      p.lines.push_back({Stroke::Outline, {lo, {hi.e, lo.n}, hi, {lo.e, hi.n}, lo}});
      if (!drawn) p.note = Message("picture-outline-only", {std::to_string(model->faces.size())});
    }
    // Without a road to frame, the surface does.
    if (p.empty) {
      for (PlanePoint q : p.triangles) Grow(p, q);
      if (!p.lines.empty()) {
        for (PlanePoint q : p.lines.back().points) Grow(p, q);
      }
    }
  }
  return p;
}

namespace {

// The ground's runs within the profile's chainages, each cut where it leaves them.
std::vector<std::vector<PlanePoint>> GroundWithin(const GroundFacts& ground, double from, double to) {
  std::vector<std::vector<PlanePoint>> runs;
  for (const GroundRun& run : ground.runs) {
    std::vector<PlanePoint> points;
    for (std::size_t i = 0; i < run.size(); ++i) {
      const GroundPoint& q = run[i];
      if (i > 0) {
        const GroundPoint& before = run[i - 1];
        for (double edge : {from, to}) {
          if ((before.station < edge) != (q.station < edge) && q.station != before.station) {
            const double t = (edge - before.station) / (q.station - before.station);
            points.push_back({edge, before.elevation + t * (q.elevation - before.elevation)});
          }
        }
      }
      if (q.station >= from && q.station <= to) points.push_back({q.station, q.elevation});
    }
    if (points.size() >= 2) runs.push_back(std::move(points));
  }
  return runs;
}

// The areas between the design and the ground along one run, one for each stretch where the design
// stays on one side; the ground is straight between its points, the design as drawn.
void ShadeCutAndFill(Picture& p, const std::vector<ProfileVertex>& v, const std::vector<PlanePoint>& ground,
                     const std::vector<PlanePoint>& design) {
  // Every chainage where either line bends, with both elevations there.
  struct Pair {
    double station, design, ground;
  };
  std::vector<double> stations;
  for (PlanePoint q : ground) stations.push_back(q.e);
  for (PlanePoint q : design) {
    if (q.e > ground.front().e && q.e < ground.back().e) stations.push_back(q.e);
  }
  std::sort(stations.begin(), stations.end());
  std::vector<Pair> pairs;
  std::size_t k = 0;
  for (double sta : stations) {
    const std::optional<double> z = ProfileElevation(v, sta);
    if (!z) continue;
    while (k + 1 < ground.size() && ground[k + 1].e < sta) ++k;
    const PlanePoint a = ground[k], b = ground[std::min(k + 1, ground.size() - 1)];
    const double g = b.e > a.e ? a.n + (sta - a.e) / (b.e - a.e) * (b.n - a.n) : a.n;
    pairs.push_back({sta, *z, g});
  }
  // Each area: the design forward, the ground back. Where the lines touch without crossing, the area
  // goes on.
  std::vector<Pair> area;
  int side = 0;  // of the area being gathered: 1 fill, -1 cut, 0 not yet known
  auto close = [&] {
    if (area.size() >= 2 && side != 0) {
      Polyline shape{side > 0 ? Stroke::Fill : Stroke::Cut, {}};
      for (const Pair& q : area) shape.points.push_back({q.station, q.design});
      for (auto q = area.rbegin(); q != area.rend(); ++q) shape.points.push_back({q->station, q->ground});
      p.lines.push_back(std::move(shape));
    }
    area.clear();
  };
  for (const Pair& b : pairs) {
    const double db = b.design - b.ground;
    const int sign = db > 0 ? 1 : (db < 0 ? -1 : 0);
    if (sign != 0 && side != 0 && sign != side) {
      // The lines cross since the last pair (or on it): one area ends there and the next begins.
      const Pair a = area.back();
      const double da = a.design - a.ground;
      Pair crossing = a;
      if (da != 0) {
        const double t = da / (da - db);
        const double z = a.ground + t * (b.ground - a.ground);
        crossing = {a.station + t * (b.station - a.station), z, z};
        area.push_back(crossing);
      }
      close();
      area.push_back(crossing);
    }
    if (sign != 0) side = sign;
    area.push_back(b);
  }
  close();
}

}  // namespace

Picture ProfilePicture(const std::vector<ProfileNode>& profile, const GroundFacts* ground) {
  Picture p;
  const std::vector<ProfileVertex> v = ProfileVertices(profile);
  if (v.empty()) return p;
  Polyline grades{Stroke::GradeLine, {}};
  for (const ProfileVertex& x : v) {
    grades.points.push_back({x.station, x.elevation});
    p.marks.push_back({x.station, x.elevation});
    Grow(p, {x.station, x.elevation});
  }
  Polyline design{Stroke::Design, {}};
  const double from = v.front().station, to = v.back().station;
  const int n = std::clamp(static_cast<int>((to - from) / 2), 1, 20000);
  for (int i = 0; i <= n; ++i) {
    const double sta = from + (to - from) * i / n;
    if (auto z = ProfileElevation(v, sta)) {
      design.points.push_back({sta, *z});
      Grow(p, {sta, *z});
    }
  }
  // The ground and the shading go under the design's lines.
  if (ground != nullptr) {
    for (std::vector<PlanePoint>& run : GroundWithin(*ground, from, to)) {
      ShadeCutAndFill(p, v, run, design.points);
      for (PlanePoint q : run) Grow(p, q);
      p.lines.push_back({Stroke::Ground, std::move(run)});
    }
  }
  p.lines.push_back(std::move(grades));
  p.lines.push_back(std::move(design));

  // Elevations drawn taller, so that grades of a few percent can be told apart: the road's height
  // range shown about a quarter as tall as it is long.
  const double run = std::max(p.high.e - p.low.e, 1.0), rise = std::max(p.high.n - p.low.n, 0.5);
  double exaggeration = 1;
  for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
    exaggeration = step;
    if (rise * step >= run / 4) break;
  }
  p.verticalExaggeration = exaggeration;
  p.note = Message("picture-vertical-scale", {FormatGeneral(exaggeration)});

  // Each vertex's elevation above it.
  for (const ProfileVertex& x : v) {
    p.labels.push_back({{x.station, x.elevation + rise * 0.06}, FixedNumber(x.elevation)});
  }
  Grow(p, {from, p.high.n + rise * 0.1});

  // The chainage axis under the profile, ticks every 100 m.
  const double base = p.low.n - rise * 0.1;
  p.lines.push_back({Stroke::Axis, {{from, base}, {to, base}}});
  const double tick = rise * 0.04;
  for (double sta = std::ceil(from / kTickSpacing) * kTickSpacing; sta <= to + 1e-9; sta += kTickSpacing) {
    p.lines.push_back({Stroke::Tick, {{sta, base}, {sta, base - tick}}});
    p.labels.push_back({{sta, base - tick * 3}, TickText(sta)});
  }
  Grow(p, {from, base - tick * 4});
  return p;
}

namespace {

const char* StrokeClass(Stroke stroke) {
  switch (stroke) {
    case Stroke::Line:
      return "line";
    case Stroke::Arc:
      return "arc";
    case Stroke::Spiral:
      return "spiral";
    case Stroke::SlopePlan:
      return "slope";
    case Stroke::Outline:
      return "outline";
    case Stroke::Tick:
      return "tick";
    case Stroke::GradeLine:
      return "grade";
    case Stroke::Design:
      return "design";
    case Stroke::Axis:
      return "axis";
    case Stroke::Ground:
      return "ground";
    case Stroke::Cut:
      return "cut";
    case Stroke::Fill:
      return "fill";
  }
  return "line";
}

std::string Num(double v) { return std::isfinite(v) ? FormatFixed(v, 3) : "0"; }

}  // namespace

std::string PictureSvg(const Picture& picture, const std::string& title, bool plan, int widthPx) {
  const double ex = plan ? 1 : picture.verticalExaggeration;
  const double margin = std::max(picture.high.e - picture.low.e, (picture.high.n - picture.low.n) * ex) * 0.05 + 1;
  const double x0 = picture.low.e - margin, y0 = picture.high.n + margin / ex;
  const double w = picture.high.e - picture.low.e + 2 * margin;
  const double h = (picture.high.n - picture.low.n) * ex + 2 * margin;
  const int heightPx = std::max(1, static_cast<int>(std::lround(widthPx * h / w)));
  const double px = w / widthPx;  // view units per pixel
  auto X = [&](double e) { return Num(e - x0); };
  auto Y = [&](double n) { return Num((y0 - n) * ex); };

  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(widthPx) + "\" height=\"" +
       std::to_string(heightPx) + "\" viewBox=\"0 0 " + Num(w) + " " + Num(h) + "\" data-origin-x=\"" + Num(x0) +
       "\" data-origin-y=\"" + Num(y0) + "\" data-exaggeration=\"" + FormatGeneral(ex) + "\">\n";
  s += "<title>" + XmlEscape(title) + "</title>\n";
  s += "<style>polyline{fill:none;vector-effect:non-scaling-stroke;stroke-linejoin:round}"
       ".line{stroke:#202020;stroke-width:2}.arc{stroke:#1f5fbf;stroke-width:2}.spiral{stroke:#d07000;stroke-width:2}"
       ".slope{stroke:#2a8a2a;stroke-width:1}.outline{stroke:#909090;stroke-width:1;stroke-dasharray:4 3}"
       ".tick{stroke:#404040;stroke-width:1}.grade{stroke:#a0a0a0;stroke-width:1;stroke-dasharray:4 3}"
       ".design{stroke:#1f5fbf;stroke-width:2}.axis{stroke:#404040;stroke-width:1}"
       ".tin{fill:#e8e4d8;stroke:#c8c0a8;stroke-width:0.5;vector-effect:non-scaling-stroke}"
       "circle{fill:#c03030}text{fill:#303030;font-family:sans-serif}</style>\n";
  // Only a profile with its ground has these; every other picture keeps the style it always had.
  if (std::any_of(picture.lines.begin(), picture.lines.end(),
                  [](const Polyline& line) { return line.stroke == Stroke::Ground; })) {
    s += "<style>.ground{stroke:#7a5a30;stroke-width:1.5}polygon{stroke:none}.cut{fill:#e0b090;fill-opacity:0.6}"
         ".fill{fill:#90c090;fill-opacity:0.6}</style>\n";
  }
  s += "<rect x=\"0\" y=\"0\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\" fill=\"#ffffff\"/>\n";
  if (!picture.triangles.empty()) {
    s += "<path class=\"tin\" d=\"";
    for (std::size_t i = 0; i + 2 < picture.triangles.size(); i += 3) {
      const PlanePoint &a = picture.triangles[i], &b = picture.triangles[i + 1], &c = picture.triangles[i + 2];
      s += "M" + X(a.e) + " " + Y(a.n) + "L" + X(b.e) + " " + Y(b.n) + "L" + X(c.e) + " " + Y(c.n) + "Z";
    }
    s += "\"/>\n";
  }
  for (const Polyline& line : picture.lines) {
    s += IsArea(line.stroke) ? "<polygon class=\"" : "<polyline class=\"";
    s += StrokeClass(line.stroke);
    s += "\" points=\"";
    for (std::size_t i = 0; i < line.points.size(); ++i) {
      if (i) s += ' ';
      s += X(line.points[i].e) + "," + Y(line.points[i].n);
    }
    s += "\"/>\n";
  }
  for (PlanePoint m : picture.marks) {
    s += "<circle cx=\"" + X(m.e) + "\" cy=\"" + Y(m.n) + "\" r=\"" + Num(3 * px) + "\"/>\n";
  }
  for (const Label& label : picture.labels) {
    s += "<text x=\"" + X(label.at.e) + "\" y=\"" + Y(label.at.n) + "\" font-size=\"" + Num(11 * px) +
         "\" text-anchor=\"middle\">" + XmlEscape(label.text) + "</text>\n";
  }
  if (!picture.note.empty()) {
    s += "<text x=\"" + Num(8 * px) + "\" y=\"" + Num(16 * px) + "\" font-size=\"" + Num(12 * px) + "\">" +
         XmlEscape(Render(picture.note)) + "</text>\n";
  }
  s += "</svg>\n";
  return s;
}

}  // namespace velkor
