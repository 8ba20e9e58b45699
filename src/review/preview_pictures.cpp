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

// The least of 1, 2 and 5 times a power of ten that is at least `value`.
double RoundUp(double value) {
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= value * (1 - 1e-9)) return m * power;
  }
  return 10 * power;
}

// The greatest of 1, 2 and 5 times a power of ten that is at most `value`.
double RoundDown(double value) {
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double m : {5.0, 2.0, 1.0}) {
    if (m * power <= value * (1 + 1e-9)) return m * power;
  }
  return power;
}

// "0+100": ticks fall on whole metres.
std::string TickText(double station) {
  std::string text = FormatChainage(station);
  return text.substr(0, text.find('.'));
}

}  // namespace

Picture PlanPicture(const RoadModel& facts, const TerrainModel* model, std::size_t maxTriangles) {
  Picture p;
  p.kind = PictureKind::Plan;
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
  // Ticks across the road, sized by the road; each label beside its tick's right end, clear of the line.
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
      p.labels.push_back({rightEnd, TickText(sta), right});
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
    for (PlanePoint q : p.triangles) Grow(p, q);
    if (!drawn || p.triangles.empty()) {
      PlanePoint lo{model->coordinates[0].x, model->coordinates[0].y}, hi = lo;
      for (const TGeometryPoint& q : model->coordinates) {
        lo = {std::min(lo.e, q.x), std::min(lo.n, q.y)};
        hi = {std::max(hi.e, q.x), std::max(hi.n, q.y)};
      }
      p.lines.push_back({Stroke::Outline, {lo, {hi.e, lo.n}, hi, {lo.e, hi.n}, lo}});
      Grow(p, lo);
      Grow(p, hi);
      if (!drawn) p.note = Message("picture-outline-only", {std::to_string(model->faces.size())});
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
  p.kind = PictureKind::Profile;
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
  std::vector<Polyline> groundLines;
  if (ground != nullptr) {
    for (std::vector<PlanePoint>& run : GroundWithin(*ground, from, to)) {
      ShadeCutAndFill(p, v, run, design.points);
      for (PlanePoint q : run) Grow(p, q);
      groundLines.push_back({Stroke::Ground, std::move(run)});
    }
  }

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

  // The grid: round elevations across, labelled on the left; the chainage ticks up, labelled under
  // the lowest line, which is the chainage axis.
  const double step = RoundUp(rise / 6);
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  // A quarter step spare above and below, for the labels of vertices close to a line.
  const double bottom = std::floor((p.low.n - step / 4) / step) * step;
  const double top = std::ceil((p.high.n + step / 4) / step) * step;
  // Where the view has no room for both, a chainage label goes before an elevation's.
  std::vector<Polyline> grid;
  for (double sta = std::ceil(from / kTickSpacing) * kTickSpacing; sta <= to + 1e-9; sta += kTickSpacing) {
    grid.push_back({Stroke::Grid, {{sta, bottom}, {sta, top}}});
    p.labels.push_back({{sta, bottom}, TickText(sta), {0, -1}});
  }
  for (int i = 0; bottom + i * step <= top + step / 2; ++i) {
    const double z = bottom + i * step;
    grid.push_back({i == 0 ? Stroke::Axis : Stroke::Grid, {{from, z}, {to, z}}});
    p.labels.push_back({{from, z}, FormatFixed(z, decimals), {-1, 0}});
  }
  grid.push_back({Stroke::Axis, {{from, bottom}, {from, top}}});
  Grow(p, {from, bottom});
  Grow(p, {to, top});
  // Grid first, then the shading already gathered, the ground and the design's lines on top.
  p.lines.insert(p.lines.begin(), std::make_move_iterator(grid.begin()), std::make_move_iterator(grid.end()));
  for (Polyline& line : groundLines) p.lines.push_back(std::move(line));
  p.lines.push_back(std::move(grades));
  p.lines.push_back(std::move(design));

  // Each vertex's elevation outside its corner, and its parabola's K inside the curve, on the design
  // line; each tangent's grade in percent, as the report prints it, above its middle on the side the
  // line falls away from.
  constexpr double kSlant = 0.7;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto before = i > 0 ? GradePercent(v, i - 1) : std::nullopt, after = GradePercent(v, i);
    const bool sag = before && after && *after > *before;
    PlanePoint side{0, sag ? -1.0 : 1.0};
    if (i == 0) side = {kSlant, kSlant};
    if (i + 1 == v.size() && i > 0) side = {-kSlant, kSlant};
    p.labels.push_back({{v[i].station, v[i].elevation}, FixedNumber(v[i].elevation), side});
    const auto k = CurveK(v, i);
    const auto z = ProfileElevation(v, v[i].station);
    if (k && z) p.labels.push_back({{v[i].station, *z}, "K=" + FixedNumber(*k), {0, sag ? 1.0 : -1.0}});
    if (after) {
      const PlanePoint middle{(v[i].station + v[i + 1].station) / 2, (v[i].elevation + v[i + 1].elevation) / 2};
      p.labels.push_back({middle, "%" + FixedNumber(*after), {*after < 0 ? kSlant : -kSlant, kSlant}});
    }
  }
  return p;
}

PixelBox LabelBox(const Label& label, double x, double y, double width, double height) {
  constexpr double kGap = 4;  // pixels between the point and its text
  PixelBox box{x - width / 2, y - height / 2, width, height};
  if (label.away.e > 0.3) box.left = x + kGap;
  if (label.away.e < -0.3) box.left = x - kGap - width;
  if (label.away.n > 0.3) box.top = y - kGap - height;
  if (label.away.n < -0.3) box.top = y + kGap;
  return box;
}

PictureFrame FitFrame(const Picture& picture, double width, double height, double pad, const TextMeasure& measure) {
  PictureFrame frame;
  if (picture.empty) return frame;
  const double ex = picture.verticalExaggeration;
  const double w = std::max(picture.high.e - picture.low.e, 1e-3);
  const double h = std::max((picture.high.n - picture.low.n) * ex, 1e-3);
  const double roomW = std::max(width - 2 * pad, 1.0), roomH = std::max(height - 2 * pad, 1.0);
  frame.scale = std::min(roomW / w, roomH / h);
  frame.centre = {(picture.low.e + picture.high.e) / 2, (picture.low.n + picture.high.n) / 2};
  std::vector<std::pair<double, double>> sizes;
  sizes.reserve(picture.labels.size());
  for (const Label& label : picture.labels) sizes.push_back(measure(label.text));
  // Labels keep their size in pixels while the drawing scales: shrink until both fit, a few rounds.
  for (int round = 0; round < 16; ++round) {
    const double s = frame.scale, sy = frame.scale * ex;
    double left = (picture.low.e - frame.centre.e) * s, right = (picture.high.e - frame.centre.e) * s;
    double top = -(picture.high.n - frame.centre.n) * sy, bottom = -(picture.low.n - frame.centre.n) * sy;
    for (std::size_t i = 0; i < picture.labels.size(); ++i) {
      const Label& label = picture.labels[i];
      const PixelBox box = LabelBox(label, (label.at.e - frame.centre.e) * s, -(label.at.n - frame.centre.n) * sy,
                                    sizes[i].first, sizes[i].second);
      left = std::min(left, box.left);
      right = std::max(right, box.left + box.width);
      top = std::min(top, box.top);
      bottom = std::max(bottom, box.top + box.height);
    }
    frame.centre = {frame.centre.e + (left + right) / 2 / s, frame.centre.n - (top + bottom) / 2 / sy};
    frame.width = right - left;
    frame.height = bottom - top;
    const double shrink = std::min(roomW / frame.width, roomH / frame.height);
    if (shrink >= 1 - 1e-4 && round > 0) break;
    frame.scale *= shrink;
  }
  return frame;
}

ScaleBar ScaleBarFor(double scale, double maxPixels) {
  ScaleBar bar;
  if (!(scale > 0) || !(maxPixels > 0)) return bar;
  bar.metres = RoundDown(maxPixels / scale);
  bar.pixels = bar.metres * scale;
  bar.text = (bar.metres >= 1000 ? FormatGeneral(bar.metres / 1000) + " km" : FormatGeneral(bar.metres) + " m");
  return bar;
}

std::optional<PictureSpot> SpotOf(const Warning& warning, const RoadModel& facts) {
  if (warning.at) return PictureSpot{PictureKind::Plan, *warning.at};
  if (!warning.station) return std::nullopt;
  const double station = *warning.station;
  if (warning.kind == WarningKind::ProfileOrder || warning.kind == WarningKind::ProfileOverlap) {
    // On the design line; a vertex out of order is found by its own chainage.
    const std::vector<ProfileVertex> v = ProfileVertices(facts.profile);
    std::optional<double> z = ProfileElevation(v, station);
    for (std::size_t i = 0; i < v.size() && !z; ++i) {
      if (v[i].station == station) z = v[i].elevation;
    }
    if (!z) return std::nullopt;
    return PictureSpot{PictureKind::Profile, {station, *z}};
  }
  const auto pose = PoseAtStation(facts.alignment.elements, station);
  if (!pose) return std::nullopt;
  return PictureSpot{PictureKind::Plan, pose->at};
}

std::string PointerText(PictureKind kind, PlanePoint at) {
  if (kind == PictureKind::Plan) return "Y " + FixedNumber(at.e) + "  X " + FixedNumber(at.n);
  return "Km " + FormatChainage(at.e) + "  Kot " + FixedNumber(at.n);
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
    case Stroke::Grid:
      return "grid";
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

// The size of a label's text in the SVG, at `fontSize` pixels: a sans-serif letter is about 0.6 em wide.
std::pair<double, double> SvgTextSize(const std::string& text, double fontSize) {
  const auto letters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return {0.6 * fontSize * static_cast<double>(letters), 1.2 * fontSize};
}

}  // namespace

std::string PictureSvg(const Picture& picture, const std::string& title, int widthPx) {
  constexpr double kFont = 11, kPad = 12;  // pixels
  const bool plan = picture.kind == PictureKind::Plan;
  const double ex = picture.verticalExaggeration;
  const auto measure = [&](const std::string& text) { return SvgTextSize(text, kFont); };
  // As wide as asked, as tall as the drawing needs.
  const PictureFrame frame = FitFrame(picture, widthPx, 1e9, kPad, measure);
  const double px = 1 / frame.scale;  // view units per pixel; a view unit is a metre across
  // Room of its own for the note, and in the plan for the north arrow above and the scale bar below.
  const double above = plan ? 44 : (picture.note.empty() ? 0 : 20), below = plan ? 24 : 0;
  const int heightPx = std::max(1, static_cast<int>(std::lround(above + frame.height + 2 * kPad + below)));
  const double w = widthPx * px, h = heightPx * px;
  const double x0 = frame.centre.e - w / 2, y0 = frame.centre.n + (above + frame.height / 2 + kPad) * px / ex;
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
       ".design{stroke:#1f5fbf;stroke-width:2}.axis{stroke:#404040;stroke-width:1}.grid{stroke:#e4e4e4;stroke-width:1}"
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
  auto text = [&](double x, double y, double size, const std::string& words, const char* extra = "") {
    s += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-size=\"" + Num(size * px) + "\"" + extra + ">" +
         XmlEscape(words) + "</text>\n";
  };
  // Each label in its box beside its point, the box measured as the frame measured it.
  for (const Label& label : picture.labels) {
    const auto [tw, th] = measure(label.text);
    const double ax = (label.at.e - x0) / px, ay = (y0 - label.at.n) * ex / px;  // the anchor in pixels
    const PixelBox box = LabelBox(label, ax, ay, tw, th);
    text(box.left * px, (box.top + 0.95 * kFont) * px, kFont, label.text);
  }
  if (!picture.note.empty()) text(8 * px, 16 * px, 12, Render(picture.note));
  if (plan && !picture.empty) {
    // A scale bar in the lower left corner, a north arrow in the upper right.
    const ScaleBar bar = ScaleBarFor(frame.scale, widthPx / 5.0);
    const double left = 12 * px, base = h - 14 * px, tick = 5 * px;
    s += "<polyline class=\"axis\" points=\"" + Num(left) + "," + Num(base - tick) + " " + Num(left) + "," + Num(base) +
         " " + Num(left + bar.metres) + "," + Num(base) + " " + Num(left + bar.metres) + "," + Num(base - tick) +
         "\"/>\n";
    text(left + bar.metres + 4 * px, base, kFont, bar.text);
    const double ax = w - 24 * px, ay = 14 * px, arrow = 22 * px;
    s += "<polygon fill=\"#303030\" points=\"" + Num(ax) + "," + Num(ay) + " " + Num(ax - 6 * px) + "," +
         Num(ay + arrow) + " " + Num(ax) + "," + Num(ay + arrow - 6 * px) + " " + Num(ax + 6 * px) + "," +
         Num(ay + arrow) + "\"/>\n";
    text(ax, ay + arrow + 13 * px, 12, "K", " text-anchor=\"middle\"");
  }
  s += "</svg>\n";
  return s;
}

}  // namespace velkor
