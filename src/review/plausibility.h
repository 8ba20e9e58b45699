// Questions a careful surveyor would ask of a conversion before it goes to the field: does the
// table's geometry hold together, does the profile run in order over the route, do the sections
// and the surface lie where the road is. Each warning names the place it concerns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/message.h"
#include "import/route_file.h"
#include "model/road_model.h"

namespace velkor {

enum class WarningKind {
  TableEnd,          // the element table ends without its end row (PS)
  ElementLength,     // chainages and coordinates give different lengths
  DirectionBreak,    // a joint that should be tangential is not
  ArcMiddle,         // an arc's middle point off the circle of its radius
  SpiralEnd,         // a clothoid laid from its start misses its end point
  ProfileEmpty,      // the vertical definition report has no row of the profile
  ProfileOrder,      // PVI chainages not increasing
  ProfileOverlap,    // neighbouring parabolas overlap
  ProfileCoverage,   // the profile does not cover the alignment
  SectionsEmpty,     // the cross-section file has no cross section
  SectionLastEmpty,  // the file ends with a station line: its last cross section has no point
  SectionOutside,    // a cross section beyond the alignment's chainages
  SectionOrder,      // cross-section stations not increasing
  SurfaceEmpty,      // no points or no faces
  SurfaceUnmatched,  // faces with a corner on no point
  SurfaceRepeated,   // faces with a corner twice
  SurfaceAway,       // the alignment lies wholly outside the surface
  SlopePlanEmpty,    // the slope-plan drawing holds no axis point and no polyline the plan takes
  GridOutside,       // points outside the named map grid's area of use: another zone or another grid
};

struct Warning {
  WarningKind kind;
  std::vector<MessageArgument> arguments;  // the facts its text names, in the catalogue's order for its kind
  MessageArgument place;                   // "ELEMAN.cks:57", "ENKESIT.kse" or an input by name ("Arazi modeli")
  std::optional<double> station;           // where along the route, when it is about a chainage
  std::optional<PlanePoint> at = {};       // where in the plan, when it is about a point off the route
};

// A short code per kind for scripts ("element-length", ...): the id of the warning's message.
const char* WarningCode(WarningKind kind);

// The warning's text as a message, for the catalogue to word.
Message WarningMessage(const Warning& warning);

// Every warning the conversion's route and facts give, in the order of the route.
std::vector<Warning> CheckConversion(const Route& route, const RoadModel& facts);

}  // namespace velkor
