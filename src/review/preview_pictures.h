// The plan and the profile as drawings in world units, built once from the conversion and drawn by
// whoever shows them: the SVG preview files and the desktop program's tabs.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/message.h"
#include "import/route_file.h"
#include "model/road_model.h"
#include "review/plausibility.h"

namespace velkor {

struct TerrainModel;

enum class Stroke {
  Line,       // a straight of the alignment
  Arc,        // a circular curve
  Spiral,     // a clothoid
  SlopePlan,  // an alignment of the slope plan
  Outline,    // the surface's extent, when its triangles are too many to draw
  Tick,       // a chainage tick
  GradeLine,  // the profile's grade lines through its PVIs
  Design,     // the design profile, parabolas included
  Axis,       // the profile's chainage axis and frame
  Grid,       // the profile's grid: elevations across, chainage ticks up
  Ground,     // the ground under the centreline, from the terrain model
  Cut,        // filled: where the design runs below the ground
  Fill,       // filled: where the design runs above the ground
};

// Cut and fill are areas: their points go round and close.
inline bool IsArea(Stroke stroke) { return stroke == Stroke::Cut || stroke == Stroke::Fill; }

struct Polyline {
  Stroke stroke = Stroke::Line;
  std::vector<PlanePoint> points;  // plan: (easting, northing); profile: (chainage, elevation)
};

struct Label {
  PlanePoint at;
  std::string text;  // UTF-8
  // The side of `at` the text lies on, in the picture's axes (east or chainage, north or up); (0, 0)
  // centres it on `at`. Text stays clear of the point it names at every scale.
  PlanePoint away;
};

enum class PictureKind { Plan, Profile };

struct Picture {
  PictureKind kind = PictureKind::Plan;
  std::vector<Polyline> lines;
  std::vector<Label> labels;
  std::vector<PlanePoint> marks;      // points drawn as small circles (the PVIs, the stake points)
  std::vector<PlanePoint> triangles;  // three corners per surface triangle, drawn faintly
  PlanePoint low, high;               // the extent the picture is framed to
  bool empty = true;
  double verticalExaggeration = 1;  // profile: elevations are drawn this many times taller
  Message note;                     // one line about the picture ("Düşey ölçek 10×")
};

// Surfaces with more triangles than this show only their outline in the plan.
inline constexpr std::size_t kMaxPictureTriangles = 200000;

// The alignment by element kind, chainage ticks and labels every 100 m, the stake points, the slope
// plan and the surface (faint triangles, or its outline when they are too many), framed to all of
// them. `model` may be null.
Picture PlanPicture(const RoadModel& facts, const TerrainModel* model, std::size_t maxTriangles = kMaxPictureTriangles);

// The design profile: grade lines, the design line with its parabolas, the PVIs with their
// elevations and K, each tangent's grade, over a grid of round elevations and chainages every 100 m;
// with `ground`, the ground line under them and the cut and fill between the two shaded. Empty
// without a profile.
Picture ProfilePicture(const std::vector<ProfileNode>& profile, const GroundFacts* ground = nullptr);

// A label's text box in pixels (y down) for its anchor at (x, y) and its text `width`×`height` pixels.
struct PixelBox {
  double left = 0, top = 0, width = 0, height = 0;
};
PixelBox LabelBox(const Label& label, double x, double y, double width, double height);

// How a picture lies in a view: `scale` pixels per world unit across (times the vertical
// exaggeration up), `centre` the world point at the view's centre; `width` and `height` the pixels
// that every drawn thing, labels whole, takes at that scale.
struct PictureFrame {
  double scale = 1;
  PlanePoint centre;
  double width = 0, height = 0;
};
using TextMeasure = std::function<std::pair<double, double>(const std::string&)>;
// The frame that shows every drawn thing whole inside `width`×`height` pixels, `pad` pixels spare
// on each side. `measure` gives a label's text size in pixels.
PictureFrame FitFrame(const Picture& picture, double width, double height, double pad, const TextMeasure& measure);

// A scale bar for a view at `scale` pixels per metre: a round length (1, 2 or 5 times a power of
// ten) at most `maxPixels` long, and its text ("100 m").
struct ScaleBar {
  double metres = 0, pixels = 0;
  std::string text;
};
ScaleBar ScaleBarFor(double scale, double maxPixels);

// The place under the pointer as the reports print it: "Y 512345.678  X 4501234.567" in the plan,
// "Km 0+123.456  Kot 854.321" in the profile.
std::string PointerText(PictureKind kind, PlanePoint at);

// Where a warning points in the pictures: the plan or the profile, and the place there. Nothing for
// a warning about a whole input, or about a chainage off the route.
struct PictureSpot {
  PictureKind kind = PictureKind::Plan;
  PlanePoint at;
};
std::optional<PictureSpot> SpotOf(const Warning& warning, const RoadModel& facts);

// The picture as an SVG document `widthPx` wide. The plan keeps world coordinates to the
// millimetre (relative to the origin it records), so it can be measured; it has a scale bar and a
// north arrow.
std::string PictureSvg(const Picture& picture, const std::string& title, int widthPx = 1200);

}  // namespace velkor
