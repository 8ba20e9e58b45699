// The map grids roads in Türkiye are drawn in, as PROJ's database knows them: their names and datums,
// where each may be used, and the latitude and longitude of a point given in one.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/plane_geometry.h"
#include "model/road_model.h"
#include "ncz/terrain_model.h"

namespace velkor {

// A grid the user may name: its EPSG code and the short name the batch converter takes.
struct GridChoice {
  int epsg = 0;
  std::string shortName;  // "TUREF-TM36"
};

// TUREF and ED50 3-degree zones TM27 … TM45, ED50 and WGS 84 UTM zones 35N … 38N, in that order.
const std::vector<GridChoice>& GridChoices();

// The grid a text names: "EPSG:5256", "5256" or a short name ("TUREF-TM36", any letter case); nothing
// for a text that names none of the grids above.
std::optional<int> GridNamed(std::string_view text);
// Whether the text asks for no grid: empty, or "none" in any letter case.
bool NamesNoGrid(std::string_view text);

// Where PROJ's database is: beside the program when it ships one there, else where the system keeps
// it. Called once, before the first grid is opened, with the program's own folder.
void UseGridDataBeside(const std::filesystem::path& programFolder);

// One grid, opened from PROJ's database alone (no network, no grid files).
class MapGrid {
 public:
  // Throws Error when PROJ's database does not know the code or cannot be found.
  explicit MapGrid(int epsg);
  ~MapGrid();
  MapGrid(const MapGrid&) = delete;
  MapGrid& operator=(const MapGrid&) = delete;

  int epsg() const { return epsg_; }
  const std::string& name() const { return name_; }    // "TUREF / TM36"
  const std::string& datum() const { return datum_; }  // its geographic system's name: "TUREF"

  // The point (easting, northing) in WGS 84, as PROJ's cs2cs gives it; nothing when PROJ cannot.
  std::optional<GeoPoint> ToWgs84(PlanePoint point) const;
  // Whether the point lies in the grid's area of use (checked in WGS 84; a point PROJ cannot convert
  // lies outside).
  bool InArea(PlanePoint point) const;

 private:
  struct Proj;
  std::unique_ptr<Proj> proj_;
  int epsg_;
  std::string name_, datum_;
  double west_ = 0, south_ = 0, east_ = 0, north_ = 0;
};

// What the grid says of the road: its name, the route's ends in WGS 84, and the alignment, surface
// (`terrain`, may be null) and slope-plan points outside its area of use.
GridFacts MeasureGrid(const MapGrid& grid, const RoadModel& model, const TerrainModel* terrain);

}  // namespace velkor
