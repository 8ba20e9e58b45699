// The road as values, computed once from the route, the cross-section file, the terrain model and the
// slope plan: the alignment's elements with their geometry, the profile, the cross sections, the
// surface and the slope plan's alignments. The LandXML document, the GSI records, the summary, the
// checks and the pictures are all written from this; none of them computes geometry or reads our
// own text back. Where a number is written as the user's file gave it, its text is kept beside it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/plane_geometry.h"
#include "import/route_file.h"

namespace velkor {

enum class ElementKind { Line, Curve, SpiralIn, SpiralOut };

// A point of the route as the table printed it: its chainage ("0250.000", without "+"), easting and
// northing texts.
struct PointTexts {
  std::string chainage, easting, northing;
};

// One element of the route's alignment, from one table point to the next.
struct AlignmentElement {
  ElementKind kind = ElementKind::Line;
  double staStart = 0, staEnd = 0;      // chainages in metres
  PlanePoint start, end;                // the table's points
  double dirStart = 0, dirEnd = 0;      // degrees from grid north, clockwise
  double radius = 0;                    // arc, spiral: the radius it has at its curved end (positive)
  double spiralLength = 0;              // spiral: its length as the table gives it
  bool ccw = false;                     // arc, spiral: turning counter-clockwise
  bool turnUnknown = false;             // an exit spiral before any arc or entry spiral: no turn to carry
  PlanePoint centre;                    // arc
  PlanePoint pi;                        // arc, spiral
  double chord = 0;                     // from start to end
  double delta = 0;                     // arc: the angle it turns through, degrees
  double tangent = 0;                   // arc: from either end to the PI
  double theta = 0;                     // spiral: the angle it turns through, degrees, positive
  std::optional<PlanePoint> arcMiddle;  // arc: the middle point its table row prints
  SourcePlace origin;                   // the report line of its start point
  // As the table gave them, for the texts written unchanged: both points, the value that sizes the
  // element (an arc's signed radius, a spiral's length) and a spiral's clothoid parameter.
  PointTexts startText, endText;
  std::string value, clothoidA;
};

struct Alignment {
  std::vector<AlignmentElement> elements;
  PointTexts first, last;  // the route's first and last points
  PlanePoint start, end;   // the same as numbers
  double staStart = 0, staEnd = 0;
  SourcePlace lastOrigin;
};

// One line of the route's vertical section, with its numbers where its texts are numbers (every
// "+" dropped, as the profile reads them).
struct ProfileNode {
  ProfileTag tag = ProfileTag::Point;
  std::string chainage, elevation, curveLength, curveFigure;  // as written into the document
  std::optional<double> station, height, length;              // read from those texts
  SourcePlace origin;
};

// Only the exact text "0.000" means no curve: "0.00" and "0" are curve lengths.
inline constexpr const char* kNoCurve = "0.000";

// One vertex of a cross section: offset and elevation as read, the name after the side rewrite.
struct SectionVertex {
  double offset = 0, elevation = 0;
  std::string name;
};

struct CrossSection {
  std::string stationText;  // written as the file gave it
  double station = 0;
  std::vector<SectionVertex> vertices;
  SourcePlace origin;  // its station line in the cross-section file
  // A closing station came right before it: it is not joined to the section before that.
  bool afterClosingStation = false;
};

struct CrossSections {
  std::string file;  // the cross-section file as messages name it
  std::vector<CrossSection> sections;
};

struct SurfaceFacts {
  std::size_t points = 0;
  std::size_t faces = 0;
  std::size_t facesWithUnmatchedCorner = 0;  // a corner 0: on no point of the model
  std::size_t facesWithRepeatedCorner = 0;   // two corners on the same point
  bool hasExtent = false;
  PlanePoint low, high;  // the points' extent (easting, northing)
};

// A vertex of a slope-plan alignment: the drawing's coordinates at the plan's millimetre, with the
// easting and northing texts written unchanged.
struct SlopeVertex {
  std::string eastingText, northingText;
  PlanePoint at;
  double z = 0;
};

// One alignment of the slope plan: its name, its vertices, and the length and direction (degrees) to
// each vertex from the one before (0 for the first).
struct SlopeAlignment {
  std::string name;
  std::vector<SlopeVertex> vertices;
  std::vector<double> lengths, directions;
  double totalLength = 0;
};

// A point in WGS 84, decimal degrees.
struct GeoPoint {
  double lat = 0, lon = 0;
};

// How many points of one part lie outside the grid's area of use, and the first of them.
struct OutsideGrid {
  std::size_t count = 0;
  PlanePoint first;
};

// The map grid the user named for the reports, and what it says of the road's points.
struct GridFacts {
  int epsg = 0;
  std::string name, datum;             // "TUREF / TM36", "TUREF"
  std::optional<GeoPoint> start, end;  // the route's first and last points
  OutsideGrid alignment, surface, slopePlan;
};

// A point of the stake-out list.
struct StakePoint {
  std::string id;
  double station = 0;
  double offset = 0;
  PlanePoint at;
  std::optional<double> design;   // the axis's design elevation at the station (for offset points too)
  std::optional<double> ground;   // the terrain model's elevation at the point
  std::optional<double> cutFill;  // design minus ground: positive fills, negative cuts
  // What the instruments get as the point's elevation: the design one, else the ground.
  std::optional<double> Elevation() const { return design ? design : ground; }
};

// A point of the ground under the route's centreline: its chainage and the terrain model's elevation.
struct GroundPoint {
  double station = 0, elevation = 0;
};
// The ground along one stretch of the centreline that runs on the terrain model, in chainage order.
using GroundRun = std::vector<GroundPoint>;

// Design elevation minus ground elevation at a chainage: positive on fill, negative in cut.
struct GroundGap {
  double station = 0, difference = 0;
};

// The ground along the route, where it runs on the terrain model, and where the design profile lies
// farthest below it (cut) and farthest above it (fill).
struct GroundFacts {
  std::vector<GroundRun> runs;
  std::optional<GroundGap> largestCut, largestFill;
};

// What happened to a step the user asked for.
enum class StepOutcome { NotAsked, Done, Cancelled, NothingRead };

struct RoadModel {
  Alignment alignment;
  bool hasProfile = false;  // the vertical definition report was converted
  std::vector<ProfileNode> profile;
  StepOutcome crossSectionStep = StepOutcome::NotAsked;
  StepOutcome modelStep = StepOutcome::NotAsked;
  StepOutcome slopePlanStep = StepOutcome::NotAsked;
  std::optional<CrossSections> crossSections;
  std::optional<SurfaceFacts> surface;
  std::vector<SlopeAlignment> slopeAlignments;
  std::optional<GridFacts> grid;
  bool hasStakeout = false;  // the stake-out list was asked for
  std::vector<StakePoint> stakePoints;
  std::optional<GroundFacts> ground;  // a terrain model was read
};

}  // namespace velkor
