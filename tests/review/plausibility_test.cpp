// The plausibility checks: silent on sound routes of every shape, and each check speaking up, with
// its place, for the fault it is there for.
#include "review/plausibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "base/message_catalogue.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "export/conversion_session.h"
#include "lib/element_table.h"
#include "lib/exact_profile.h"
#include "lib/route_model.h"
#include "lib/vertical_report_writer.h"
#include "model/profile_line.h"
#include "review/conversion_summary.h"
#include "review/preview_pictures.h"
#include "test_support.h"

namespace velkor {
namespace {

using samples::RouteEnd;
using samples::RouteModel;

// Answers every question the conversion asks with nothing (no cross-section file, no terrain
// model, no slope plan), so Convert works from the element table and vertical report alone.
class NoQuestions : public ConversionQuestions {
 public:
  std::optional<std::filesystem::path> ChooseCrossSectionFile() override { return std::nullopt; }
  const TerrainModel* ReadTerrainModel() override { return nullptr; }
  const SlopePlan* ReadSlopePlan() override { return nullptr; }
};

// Renders one indented line per warning, place then message, so a failed expectation shows what
// the checks found.
std::string Describe(const std::vector<Warning>& warnings) {
  std::string text;
  for (const Warning& w : warnings) text += "  " + Render(w.place) + ": " + Render(WarningMessage(w)) + "\n";
  return text;
}

// Sound routes of many shapes with profiles over their whole length: not one warning. The routes
// come from the generators the geometry tests use; the profiles from the vertical report writer.
TEST(Plausibility, NoWarningOnGeneratedRoutesAndProfiles) {
  // Pairs a generated route with the number of vertical curves its profile is given.
  struct Shape {
    RouteModel route;
    int profileCurves;
  };
  std::vector<Shape> shapes;
  // The start end is ends[seed % 4] and the finish is ends[(seed / 4) % 4], so seeds 1 to 16
  // between them meet every one of the sixteen pairings.
  const RouteEnd ends[] = {RouteEnd::Any, RouteEnd::Line, RouteEnd::Arc, RouteEnd::Spiral};
  // VELKOR_REVIEW_ROUTES runs more of them, for a longer look than make test takes.
  const char* more = std::getenv("VELKOR_REVIEW_ROUTES");
  // Never fewer than 48 mixed routes: a smaller value, or text atoi reads as 0, still gives 48.
  const unsigned mixed = more != nullptr ? static_cast<unsigned>(std::max(48, std::atoi(more))) : 48;
  // Element counts cycle through 1 to 7 and profile curves through 1 to 4; seed 5, for example,
  // gives 6 elements, Line at both ends and 2 curves.
  for (unsigned seed = 1; seed <= mixed; ++seed) {
    shapes.push_back(
        {samples::GenerateMixedRoute(1 + static_cast<int>(seed % 7), seed, ends[seed % 4], ends[(seed / 4) % 4]),
         1 + static_cast<int>(seed % 4)});
  }
  // Eight plainer routes of 5 to 12 elements on seeds 101 to 108, each with three curves.
  for (unsigned seed = 1; seed <= 8; ++seed) {
    shapes.push_back({samples::GenerateRoute(4 + static_cast<int>(seed), 0, 100 + seed), 3});
  }
  shapes.push_back({samples::GenerateRoute(40, 30000, 7), 25});  // a long road

  std::size_t elements = 0, warnings = 0;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // A fresh directory per route, so one route's ELEMAN.cks and DUSEY.cks are never read for
    // another.
    test::ScratchDir dir;
    const RouteModel& route = shapes[i].route;
    test::WriteBytes(dir / "ELEMAN.cks", samples::ElementTableReport(route, "YOL"));
    // The profile spans the route's whole chainage range, so coverage checks have nothing to
    // report.
    const double length = route.EndStation() - route.StartStation();
    samples::ExactProfile profile =
        samples::MakeProfile(static_cast<std::uint32_t>(i + 1), length, shapes[i].profileCurves);
    test::WriteBytes(dir / "DUSEY.cks", samples::WriteVerticalReport(profile));

    ConversionSession session(dir.path());
    session.AcceptReports(dir / "ELEMAN.cks", dir / "DUSEY.cks");
    NoQuestions none;
    const ConversionResult& result = session.Convert({}, none);
    // The checks see the session's parsed route next to the converted model, as they would after a
    // real conversion.
    const std::vector<Warning> found = CheckConversion(session.route(), result.model);
    // These totals feed only the summary line after the loop; with every route passing, the
    // warning total is 0.
    elements += result.model.alignment.elements.size();
    warnings += found.size();
    EXPECT_TRUE(found.empty()) << "route " << i << " (" << length << " m):\n" << Describe(found);
  }
  // The bracketed prefix lines the summary up with gtest's own output columns.
  std::cout << "[          ] " << shapes.size() << " routes with profiles, " << elements << " elements, " << warnings
            << " warnings\n";
}

// A straight element for the hand-built fixtures; its directions are left at their defaults, and
// `line` becomes the ELEMAN.cks line that warnings on it report.
AlignmentElement Line(double e0, double n0, double e1, double n1, double sta0, double sta1, long line = 0) {
  AlignmentElement e;
  e.kind = ElementKind::Line;
  e.start = {e0, n0};
  e.end = {e1, n1};
  e.staStart = sta0;
  e.staEnd = sta1;
  e.origin = {"ELEMAN.cks", line};
  return e;
}

// A clockwise quarter circle of radius 100 from (0, 100) heading east around the centre (0, 0).
AlignmentElement QuarterArc(double sta0) {
  AlignmentElement e;
  e.kind = ElementKind::Curve;
  e.start = {0, 100};
  e.end = {100, 0};
  e.centre = {0, 0};
  e.radius = 100;
  e.staStart = sta0;
  e.staEnd = sta0 + 157.0796;
  e.dirStart = 90;
  e.dirEnd = 180;
  e.arcMiddle = PlanePoint{70.7107, 70.7107};
  e.origin = {"ELEMAN.cks", 9};
  return e;
}

// Fields stay text, as read from DUSEY.cks; a curve length of "0.000" means a vertex with no
// parabola.
ProfileRecord Vertex(const std::string& sta, const std::string& z, const std::string& curve = "0.000") {
  ProfileRecord r;
  r.chainage = sta;
  r.elevation = z;
  r.curveLength = curve;
  r.origin = {"DUSEY.cks", 5};
  return r;
}

// A cross section at `station` with `vertices` vertices, its station on `line` of ENKESIT.kse.
CrossSection Section(double station, int vertices, long line) {
  // The vertices are default points; zero of them stands for a station line with nothing after it.
  CrossSection section;
  section.station = station;
  section.vertices.resize(static_cast<std::size_t>(vertices));
  section.origin = {"ENKESIT.kse", line};
  return section;
}

// Where the pictures show a warning: "plan E N", "profile chainage" or "" for nowhere.
std::string SpotText(const Warning& warning, const RoadModel& facts) {
  // A profile spot carries its chainage in e, so only that is shown; a plan spot shows both
  // coordinates.
  const auto spot = SpotOf(warning, facts);
  if (!spot) return "";
  if (spot->kind == PictureKind::Profile) return "profile " + FormatChainage(spot->at.e);
  return "plan " + FixedNumber(spot->at.e) + " " + FixedNumber(spot->at.n);
}

// One fault per case, and exactly the warnings it should give; the first one's source, where the
// pictures show it and, where it matters, its words.
TEST(Plausibility, EachCheckFindsItsFault) {
  // words defaults to "", which find locates at 0, so cases without expected words pass that
  // check.
  struct Case {
    const char* name;
    std::function<void(Route&, RoadModel&)> damage;
    std::vector<WarningKind> expected;
    std::string place;  // of the first warning
    std::string spot;
    std::string words = "";
  };
  const std::vector<Case> cases = {
      {"sound", [](Route&, RoadModel&) {}, {}, "", ""},
      {"line shorter than its chainages",
       [](Route&, RoadModel& f) { f.alignment.elements[0].staEnd -= 0.5; },
       {WarningKind::ElementLength},
       "ELEMAN.cks:3",
       "plan -100.000 100.000"},
      {"arc middle point off its circle",
       [](Route&, RoadModel& f) {
         // The point now lies about 100.020 from the centre, 2 cm off a circle of radius 100, and
         // the warning is placed at the arc's start.
         f.alignment.elements[1].arcMiddle = PlanePoint{70.70, 70.75};
       },
       {WarningKind::ArcMiddle},
       "ELEMAN.cks:9",
       "plan 0.000 100.000"},
      {"kink at the arc's start",
       [](Route&, RoadModel& f) {
         // The line now rises 1 m over 100 m into the arc, a kink of atan(1/100) ≈ 0.5729 degrees,
         // which is 0.6366 grads.
         f.alignment.elements[0].start = {-100, 99};
       },
       {WarningKind::DirectionBreak},
       "ELEMAN.cks:9",
       "plan 0.000 100.000",
       "yön 0.6366 grad"},  // atan(1/100), in grads
      {"element table cut between two rows",
       [](Route& r, RoadModel&) {
         r.horizontal = true;
         r.points.resize(2);
         r.points[0].code = "TF";
         r.points[1].code = "TC";
         r.points[1].origin = {"ELEMAN.cks", 7};
       },
       {WarningKind::TableEnd},
       "ELEMAN.cks:7",
       "plan 100.000 0.000"},
      {"vertical report cut after its heading",
       [](Route& r, RoadModel&) {
         // Vertical data was expected and a report named, yet no vertex came out of it; the place
         // is the file alone, without a line.
         r.profile.clear();
         r.verticalReport = "DUSEY.cks";
       },
       {WarningKind::ProfileEmpty},
       "DUSEY.cks",
       ""},
      {"cross-section file without a section",
       [](Route&, RoadModel& f) { f.crossSections->sections.clear(); },
       {WarningKind::SectionsEmpty},
       "ENKESIT.kse",
       ""},
      {"cross-section file cut inside its last station line",
       [](Route&, RoadModel& f) { f.crossSections->sections.push_back(Section(2, 0, 40)); },
       {WarningKind::SectionOrder, WarningKind::SectionLastEmpty},
       "ENKESIT.kse:40",
       "plan -98.000 100.000"},
      {"profile back in chainage",
       [](Route& r, RoadModel&) { r.profile[2].chainage = "0+050.000"; },
       {WarningKind::ProfileOrder},
       "DUSEY.cks:5",
       "profile 0+050.000"},
      {"parabolas overlap",
       [](Route& r, RoadModel&) { r.profile[1].curveLength = "140.000"; },
       {WarningKind::ProfileOverlap},
       "DUSEY.cks:5",
       "profile 0+180.000"},
      {"profile stops short",
       [](Route& r, RoadModel&) { r.profile.back().chainage = "0+200.000"; },
       {WarningKind::ProfileCoverage},
       "DUSEY.cks:5",
       ""},
      {"sections beyond the road and back",
       [](Route&, RoadModel& f) {
         // Station 300 lies past the road's end at 257.0796, and 200 then goes back behind it, so
         // both an outside and an order warning follow.
         f.crossSections->sections = {Section(10, 3, 1), Section(300, 3, 5), Section(200, 3, 9)};
       },
       {WarningKind::SectionOutside, WarningKind::SectionOrder},
       "ENKESIT.kse:5",
       ""},  // off the route's chainages
      {"empty surface",
       [](Route&, RoadModel& f) { f.surface = SurfaceFacts{}; },
       {WarningKind::SurfaceEmpty, WarningKind::SurfaceEmpty},
       "Arazi modeli",
       ""},
      {"faces lost and repeated corners",
       [](Route&, RoadModel& f) {
         f.surface->facesWithUnmatchedCorner = 3;
         f.surface->facesWithRepeatedCorner = 1;
       },
       {WarningKind::SurfaceUnmatched, WarningKind::SurfaceRepeated},
       "Arazi modeli",
       ""},
      {"surface beside the road, easting and northing swapped",
       [](Route&, RoadModel& f) {
         f.surface->low = {4500000, 500000};
         f.surface->high = {4500100, 500100};
       },
       {WarningKind::SurfaceAway},
       "Arazi modeli",
       "plan 4500050.000 500050.000"},
      {"slope-plan drawing with nothing the plan takes",
       [](Route&, RoadModel& f) { f.slopePlanStep = StepOutcome::NothingRead; },
       {WarningKind::SlopePlanEmpty},
       "Şevli plan",
       ""},
      {"alignment and surface outside the named grid's area of use",
       [](Route&, RoadModel& f) {
         // The expected spot is the second point given here, 800000 E 4500000 N.
         f.grid = GridFacts{5256, "TUREF / TM36", "TUREF", {}, {}, {2, {800000, 4500000}}, {5, {800000, 4400000}}, {}};
       },
       {WarningKind::GridOutside, WarningKind::GridOutside},
       "Güzergah",
       "plan 800000.000 4500000.000"},
  };
  // Each case damages its own fresh copy of a sound road: a line from chainage 0 to 100, the
  // quarter arc from 100 to 257.0796, four profile vertices covering them, and one section at
  // chainage 10.
  for (const Case& c : cases) {
    Route route;
    route.vertical = true;
    route.profile = {Vertex("0+000.000", "100.000"), Vertex("0+100.000", "102.000", "60.000"),
                     Vertex("0+180.000", "101.000", "40.000"), Vertex("0+257.080", "101.500")};
    RoadModel facts;
    facts.alignment.elements = {Line(-100, 100, 0, 100, 0, 100, 3), QuarterArc(100)};
    facts.alignment.elements[1].staEnd = 100 + 157.0796;
    facts.crossSections = CrossSections{"ENKESIT.kse", {Section(10, 3, 1)}};
    facts.surface = SurfaceFacts{50, 80, 0, 0, true, {-150, -50}, {150, 150}};
    c.damage(route, facts);
    // Both are derived after the damage, so changes to route.profile reach the model the checks
    // read; the "cut inside its last station line" case, for instance, places station 2 at (-98,
    // 100) on the line.
    facts.hasProfile = route.vertical;
    facts.profile = ReadProfile(route.profile);
    const std::vector<Warning> found = CheckConversion(route, facts);
    std::vector<WarningKind> kinds;
    for (const Warning& w : found) kinds.push_back(w.kind);
    EXPECT_EQ(kinds, c.expected) << c.name << "\n" << Describe(found);
    if (!found.empty()) {
      // Only the first warning's place, spot and words are compared; later warnings are checked by
      // kind alone.
      EXPECT_EQ(Render(found.front().place), c.place) << c.name;
      EXPECT_EQ(SpotText(found.front(), facts), c.spot) << c.name;
      EXPECT_NE(Render(WarningMessage(found.front())).find(c.words), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace velkor
