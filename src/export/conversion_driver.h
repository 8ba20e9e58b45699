// The conversion driver: from the route the import made to the whole LandXML document.
// The questions it asks the user during a run go through ConversionQuestions, answered by dialogs
// in the desktop program and by fixed values in the batch converter and the tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/line_list.h"
#include "export/landxml_writer.h"
#include "import/route_file.h"
#include "model/road_model.h"
#include "model/stakeout.h"

namespace velkor {

struct TerrainModel;
struct SlopePlan;

struct ConversionOptions {
  bool crossSections = false;       // "Enkesit"
  bool model = false;               // "Model"
  bool slopePlan = false;           // "Şevli plan"
  std::string suggestedOutputName;  // the element table's path with ".cks" replaced by ".gec"
  // How the document is written: LandXML 1.0 exactly as always, or 1.2 with the route's name, the
  // moment of conversion and, when one is named, the map grid.
  LandXmlVersion landXml = LandXmlVersion::V1_0;
  std::optional<int> grid;  // EPSG code of the map grid the reports were drawn in
  std::string routeName;    // 1.2: empty gives the document's name without its extension
  // The stake-out list: its interval and offsets; none when not asked for.
  std::optional<StakeoutChoice> stakeout;
  // The ground under the centreline goes into the route's profile as a ProfSurf, when a terrain model
  // was read; the summary and the pictures have it either way.
  bool groundLine = false;
};

class ConversionQuestions {
 public:
  virtual ~ConversionQuestions() = default;
  // The cross-section file the user chose, or nothing when the choice was cancelled.
  virtual std::optional<std::filesystem::path> ChooseCrossSectionFile() = 0;
  // The model reader's lists when its dialog closed with OK, otherwise null.
  virtual const TerrainModel* ReadTerrainModel() = 0;
  // The slope-plan reader's lists when its dialog closed with OK, otherwise null.
  virtual const SlopePlan* ReadSlopePlan() = 0;
  // The drawings those lists were read from: inputs of the conversion, which Save never writes over.
  virtual std::vector<std::filesystem::path> DrawingsRead() const { return {}; }
};

struct ConversionResult {
  std::string documentName;  // proposed save name: the suggested output name with ".gec" -> ".xml"
  std::string document;      // the whole LandXML document, UTF-8
  RoadModel model;           // what went into it, as values
  // The field instruments' records, header first; empty when the conversion made none.
  LineList alignmentGsi, profileGsi, sectionGsi;
  LineList routeLines;      // the route file's lines, of which Save delivers the reduced copy
  LineList stakeoutGsi;     // the stake-out points' records, no header; empty when not asked for
  std::string stakeoutCsv;  // the stake-out table; empty when not asked for
};

// Runs one conversion of the route the import made; throws Error on the first failure. Nothing is
// written to the work folder: the result holds everything Save delivers.
ConversionResult G2X(const std::filesystem::path& workDir, const Route& route, const ConversionOptions& options,
                     ConversionQuestions& questions);

}  // namespace velkor
