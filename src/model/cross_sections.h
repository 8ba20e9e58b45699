// Reading a NetCAD cross-section file (.kse/.ksp) into cross sections: each station with its
// vertices (offset, elevation, name), the names after the side rewrite.
#pragma once

#include <filesystem>
#include <string>

#include "model/road_model.h"

namespace velkor {

// Read after the file's last line; its station closes the last cross section.
inline constexpr const char* kCrossSectionEndMarker = "    1      1  500000.999 EKS";
// A station line with exactly this station closes the cross section being built and opens none.
inline constexpr const char* kNoSectionStation = "500000.999";

// The side rewrite: a line with a minus sign has every A/a turned into O, a line without one has
// every O/o turned into A. Vertex names are rewritten too, so left-side and right-side vertices
// of the same name read differently.
std::string RewriteSectionSide(const std::string& line);

// The cross sections of the file, read once a line at a time. Errors name the file as given and the
// 1-based line: a bad kind, offset, elevation or station, a decimal comma in any of them (unless the
// line's fields are separated by commas), a vertex line that belongs to no cross section (before the
// first station line, or after a "500000.999" station), and a last line cut short.
CrossSections ReadCrossSections(const std::filesystem::path& file);

}  // namespace velkor
