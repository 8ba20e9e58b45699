// G2X: the model computed from the route and the optional inputs, the whole LandXML document written
// from it and delivered as UTF-8, and the field instruments' records beside it.
#include "export/conversion_driver.h"

#include <memory>

#include "base/error.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "export/cross_section_writer.h"
#include "export/document_parts.h"
#include "export/landxml_writer.h"
#include "export/slope_plan_alignments.h"
#include "export/stakeout_files.h"
#include "export/tin_surface.h"
#include "import/work_files.h"
#include "model/alignment.h"
#include "model/cross_sections.h"
#include "model/grid.h"
#include "model/ground_line.h"
#include "model/profile_line.h"
#include "model/slope_alignments.h"
#include "model/surface.h"
#include "platform/platform.h"
#include "velkor_version.h"

namespace velkor {

namespace {

void WriteUnits(LandXmlWriter& xml) {
  xml.Open("Units");
  xml.Element("Metric",
              {{"areaUnit", "hectare"},
               {"linearUnit", "meter"},
               {"volumeUnit", "cubicMeter"},
               {"pressureUnit", "mmHG"},
               {"angularUnit", "decimal degrees"},
               {"directionUnit", "decimal degrees"},
               {"temperatureUnit", "celsius"}},
              "");
  xml.Close("Units");
}

// The head every document begins with: units, the grid, project and application. A 1.0 document has
// the head it has always had; a 1.2 one names the route, the moment and the program that made it.
void WriteHead(LandXmlWriter& xml, LandXmlVersion version, const RoadModel& model, const std::string& name) {
  if (version == LandXmlVersion::V1_2) {
    const platform::Moment moment = platform::ConversionMoment();
    xml.OpenLandXml(moment.date, moment.time);
    WriteUnits(xml);
    if (model.grid) {
      xml.Element("CoordinateSystem",
                  {{"name", model.grid->name},
                   {"epsgCode", std::to_string(model.grid->epsg)},
                   {"horizontalDatum", model.grid->datum}},
                  "");
    }
    xml.Element("Project", {{"name", name}}, "");
    xml.Element("Application", {{"name", "Velkor"}, {"version", kVersion}}, "");
    return;
  }
  xml.OpenLandXml("2014-09-10", "09:04:48");
  WriteUnits(xml);
  xml.Element("Project", {{"name", "Dud32"}}, "");
  xml.Element("Application",
              {{"name", "DuriDUZ"},
               {"manufacturer", "Zoza Software, Inc."},
               {"version", " 6.0.9.7"},
               {"manufacturerURL", "www.zozasoftware.com"}},
              "");
}

// A Surfaces block someone left in the work folder is taken as it stands, and the file deleted.
void JoinLeftSurface(LandXmlWriter& xml, const std::filesystem::path& part) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(part, ec)) return;
  xml.Splice(platform::ReadFileBytes(part), xml.depth());
  std::filesystem::remove(part, ec);
}

bool IsAscii(const std::string& bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

ConversionResult G2X(const std::filesystem::path& workDir, const Route& route, const ConversionOptions& options,
                     ConversionQuestions& questions) {
  ConversionResult result;
  result.documentName = ReplaceAllNoCase(options.suggestedOutputName, ".gec", ".xml");

  RoadModel& model = result.model;
  if (options.crossSections) {
    model.crossSectionStep = StepOutcome::Cancelled;
    if (auto sectionFile = questions.ChooseCrossSectionFile()) {
      model.crossSections = ReadCrossSections(*sectionFile);
      model.crossSectionStep = model.crossSections->sections.empty() ? StepOutcome::NothingRead : StepOutcome::Done;
    }
  }
  const TerrainModel* terrain = options.model ? questions.ReadTerrainModel() : nullptr;
  if (options.model) {
    model.modelStep = StepOutcome::Cancelled;
    if (terrain != nullptr) {
      model.surface = MeasureSurface(*terrain);
      model.modelStep = model.surface->points == 0 ? StepOutcome::NothingRead : StepOutcome::Done;
    }
  }
  if (options.slopePlan) {
    model.slopePlanStep = StepOutcome::Cancelled;
    if (const SlopePlan* plan = questions.ReadSlopePlan()) {
      model.slopeAlignments = SlopeAlignments(*plan);
      model.slopePlanStep = model.slopeAlignments.empty() ? StepOutcome::NothingRead : StepOutcome::Done;
    }
  }

  // Only a failed import leaves a route without points; a document without an alignment would be
  // unfinished, so nothing is assembled at all.
  if (!route.horizontal || route.points.empty())
    throw Error(Message("route-without-horizontal"), PathToUtf8(workDir / kRouteFile));
  model.alignment = ComputeAlignment(route.points);
  result.alignmentGsi = AlignmentGsi(model.alignment);
  if (route.vertical) {
    model.hasProfile = true;
    model.profile = ReadProfile(route.profile);
    result.profileGsi = ProfileGsi(model.profile);
  }
  if (model.crossSections) result.sectionGsi = SectionGsi(*model.crossSections);
  result.routeLines = FormatRouteFile(route);
  if (options.grid) model.grid = MeasureGrid(MapGrid(*options.grid), model, terrain);
  {
    // The terrain's index lives only while the ground line and the stake points are measured, so it
    // never adds to the memory the surface's text takes.
    const std::unique_ptr<TerrainIndex> index = terrain != nullptr ? std::make_unique<TerrainIndex>(*terrain) : nullptr;
    if (index) model.ground = MeasureGround(GroundLine(*index, model.alignment), model.profile);
    if (options.stakeout) {
      GroundAt ground;
      if (index) ground = [&index](PlanePoint p) { return index->GroundElevation(p); };
      model.hasStakeout = true;
      model.stakePoints = StakeoutList(model, *options.stakeout, ground);
      result.stakeoutGsi = StakeoutGsi(model.stakePoints);
      result.stakeoutCsv = StakeoutCsv(model.stakePoints);
    }
  }

  const bool v12 = options.landXml == LandXmlVersion::V1_2;
  // The document is assembled in code page 1254, as every input it came from; the name is the user's
  // UTF-8 text.
  const std::string routeName = Utf8ToCp1254(
      !options.routeName.empty() ? options.routeName : PathToUtf8(PathFromUtf8(result.documentName).stem()));
  const DocumentNames names = v12 ? DocumentNames::Route(routeName) : DocumentNames();
  std::string document;
  LandXmlWriter xml(document, 0, options.landXml);
  WriteHead(xml, options.landXml, model, names.project);
  xml.Open("Alignments", {{"name", names.project}});
  WriteRouteAlignment(model, names, xml, options.groundLine && model.ground ? &model.ground->runs : nullptr);
  WriteSlopeAlignments(model.slopeAlignments, xml);
  xml.Close("Alignments");
  if (model.hasStakeout) WriteCgPoints(model.stakePoints, xml);
  // LandXML keeps surfaces beside the alignments, under the root.
  if (terrain == nullptr && options.model) JoinLeftSurface(xml, workDir / kSurfacePartFile);
  // Assembled in code page 1254 like every input it came from; it declares utf-8, so it leaves as such.
  // A surface is numbers and tags only, so it never needs looking at.
  const bool ascii = IsAscii(document);
  if (terrain != nullptr) WriteTinSurface(*terrain, names.surface, names.surfaceDesc, xml);
  xml.Close("LandXML");
  xml.Finish();
  result.document = ascii ? std::move(document) : Cp1254ToUtf8(document);
  return result;
}

}  // namespace velkor
