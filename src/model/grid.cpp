/*
 * Names the map grids the program offers and, in a build with PROJ, opens one by its EPSG code to
 * turn easting and northing into WGS84 longitude and latitude and to test points against the
 * grid's area of use. The data folder set by UseGridDataBeside is shared under a mutex and read by
 * each MapGrid as it is built, so it reaches only grids made afterwards. MeasureGrid uses one
 * opened grid to place the route's ends and count the route, terrain and slope points outside that
 * area. Without PROJ the constructor always throws.
 */
#include "model/grid.h"

#if VELKOR_MAP_GRIDS
#include <proj.h>
#endif

#include <cctype>
#include <charconv>
#include <cmath>
#include <mutex>

#include "base/error.h"
#include "platform/platform.h"

namespace velkor {
namespace {

std::vector<GridChoice> MakeChoices() {
  std::vector<GridChoice> choices;
  for (int zone = 0; zone < 7; ++zone) {
    // Zone 0 gives 5253 TUREF-TM27, and each further zone adds 1 to the code and 3 to the name's
    // number, up to 5259 TUREF-TM45; the other families follow suit, 22 choices in all.
    choices.push_back({5253 + zone, "TUREF-TM" + std::to_string(27 + 3 * zone)});
  }
  for (int zone = 0; zone < 7; ++zone) {
    choices.push_back({2319 + zone, "ED50-TM" + std::to_string(27 + 3 * zone)});
  }
  for (int zone = 0; zone < 4; ++zone) {
    choices.push_back({23035 + zone, "ED50-UTM" + std::to_string(35 + zone) + "N"});
  }
  for (int zone = 0; zone < 4; ++zone) {
    choices.push_back({32635 + zone, "WGS84-UTM" + std::to_string(35 + zone) + "N"});
  }
  return choices;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::mutex dataMutex;
std::string dataFolder;  // UTF-8; empty: where PROJ looks by itself

}  // namespace

const std::vector<GridChoice>& GridChoices() {
  // Built once, on first use; initialising a function-local static is thread-safe.
  static const std::vector<GridChoice> choices = MakeChoices();
  return choices;
}

std::optional<int> GridNamed(std::string_view text) {
  const std::string upper = Upper(text);
  std::string_view digits = upper;
  // "epsg:5255" and "turef-tm33" both give 5255. Text that is wholly a number must match a code on
  // the list, so "4326" gives nothing, as does empty text, which matches no short name.
  if (digits.starts_with("EPSG:")) digits.remove_prefix(5);
  int code = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  const bool number = ec == std::errc() && end == digits.data() + digits.size();
  for (const GridChoice& choice : GridChoices()) {
    if (number ? choice.epsg == code : Upper(choice.shortName) == upper) return choice.epsg;
  }
  return std::nullopt;
}

bool NamesNoGrid(std::string_view text) { return text.empty() || Upper(text) == "NONE"; }

void UseGridDataBeside(const std::filesystem::path& programFolder) {
  std::error_code ec;
  // Without a proj.db there the earlier setting stays; a filesystem error counts as no file.
  if (!std::filesystem::is_regular_file(programFolder / "proj.db", ec)) return;
  const std::lock_guard lock(dataMutex);
  dataFolder = PathToUtf8(programFolder);
}

#if VELKOR_MAP_GRIDS

struct MapGrid::Proj {
  PJ_CONTEXT* context = nullptr;
  PJ* crs = nullptr;
  PJ* toWgs84 = nullptr;
  // Objects made in the context are destroyed before it. If the constructor throws, proj_ is
  // already built, so this still frees what was created.
  ~Proj() {
    if (toWgs84 != nullptr) proj_destroy(toWgs84);
    if (crs != nullptr) proj_destroy(crs);
    if (context != nullptr) proj_context_destroy(context);
  }
};

MapGrid::MapGrid(int epsg) : proj_(std::make_unique<Proj>()), epsg_(epsg) {
  Proj& p = *proj_;
  p.context = proj_context_create();
  // Only what the database holds: no downloads, and no message of PROJ's own on the console.
  proj_context_set_enable_network(p.context, 0);
  proj_log_level(p.context, PJ_LOG_NONE);
  {
    const std::lock_guard lock(dataMutex);
    if (!dataFolder.empty()) {
      const char* paths[] = {dataFolder.c_str()};
      proj_context_set_search_paths(p.context, 1, paths);
    }
  }
  const std::string code = "EPSG:" + std::to_string(epsg);
  p.crs = proj_create(p.context, code.c_str());
  PJ* geographic = p.crs != nullptr ? proj_crs_get_geodetic_crs(p.context, p.crs) : nullptr;
  const char* areaName = nullptr;
  if (p.crs == nullptr || geographic == nullptr ||
      !proj_get_area_of_use(p.context, p.crs, &west_, &south_, &east_, &north_, &areaName)) {
    if (geographic != nullptr) proj_destroy(geographic);
    throw Error(Message("grid-unknown", {code, proj_context_errno_string(p.context, proj_context_errno(p.context))}));
  }
  name_ = proj_get_name(p.crs);
  datum_ = proj_get_name(geographic);
  // The geodetic CRS is destroyed on both paths once its name is read.
  proj_destroy(geographic);
  PJ* operation = proj_create_crs_to_crs(p.context, code.c_str(), "EPSG:4326", nullptr);
  if (operation == nullptr) {
    throw Error(Message("grid-unknown", {code, proj_context_errno_string(p.context, proj_context_errno(p.context))}));
  }
  // Easting and northing in, longitude and latitude out, whatever order the definitions give.
  p.toWgs84 = proj_normalize_for_visualization(p.context, operation);
  proj_destroy(operation);
  if (p.toWgs84 == nullptr) {
    throw Error(Message("grid-unknown", {code, proj_context_errno_string(p.context, proj_context_errno(p.context))}));
  }
}

MapGrid::~MapGrid() = default;

std::optional<GeoPoint> MapGrid::ToWgs84(PlanePoint point) const {
  PJ_COORD in = proj_coord(point.e, point.n, 0, 0);
  PJ_COORD out = proj_trans(proj_->toWgs84, PJ_FWD, in);
  // A failed transformation gives non-finite or HUGE_VAL coordinates, which become no point.
  if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y) || out.xy.x == HUGE_VAL) return std::nullopt;
  return GeoPoint{out.lp.phi, out.lp.lam};
}

bool MapGrid::InArea(PlanePoint point) const {
  const std::optional<GeoPoint> at = ToWgs84(point);
  // A point that cannot be converted counts as outside; a point on a bound counts as inside.
  return at && at->lon >= west_ && at->lon <= east_ && at->lat >= south_ && at->lat <= north_;
}

#else

// A build without PROJ knows the grids' names but cannot open one.
struct MapGrid::Proj {};

MapGrid::MapGrid(int epsg) : epsg_(epsg) {
  throw Error(Message("grid-unknown", {"EPSG:" + std::to_string(epsg), Message("grid-not-built")}));
}
MapGrid::~MapGrid() = default;
std::optional<GeoPoint> MapGrid::ToWgs84(PlanePoint) const { return std::nullopt; }
bool MapGrid::InArea(PlanePoint) const { return false; }

#endif

GridFacts MeasureGrid(const MapGrid& grid, const RoadModel& model, const TerrainModel* terrain) {
  GridFacts facts;
  facts.epsg = grid.epsg();
  facts.name = grid.name();
  facts.datum = grid.datum();
  facts.start = grid.ToWgs84(model.alignment.start);
  facts.end = grid.ToWgs84(model.alignment.end);
  const auto count = [&](OutsideGrid& outside, PlanePoint p) {
    if (grid.InArea(p)) return;
    // Only the first point outside is kept, with the count of all of them.
    if (outside.count++ == 0) outside.first = p;
  };
  // The table's points: each element's start, and the route's end.
  for (const AlignmentElement& e : model.alignment.elements) count(facts.alignment, e.start);
  count(facts.alignment, model.alignment.end);
  if (terrain != nullptr) {
    // Terrain x is taken as easting and y as northing.
    for (const TGeometryPoint& p : terrain->coordinates) count(facts.surface, {p.x, p.y});
  }
  for (const SlopeAlignment& slope : model.slopeAlignments) {
    for (const SlopeVertex& v : slope.vertices) count(facts.slopePlan, v.at);
  }
  return facts;
}

}  // namespace velkor
