// G2X: the model computed from the route and the optional inputs, the whole LandXML document written
// from it and delivered as UTF-8, and the field instruments' records beside it.
#include "export/conversion_driver.h"

#include "base/error.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "export/cross_section_writer.h"
#include "export/document_parts.h"
#include "export/landxml_writer.h"
#include "export/slope_plan_alignments.h"
#include "export/tin_surface.h"
#include "import/work_files.h"
#include "model/alignment.h"
#include "model/cross_sections.h"
#include "model/profile_line.h"
#include "model/slope_alignments.h"
#include "model/surface.h"
#include "platform/platform.h"

namespace velkor {

namespace {

// The head every document begins with: units, project and application.
void WriteHead(LandXmlWriter& xml) {
  xml.OpenLandXml("2014-09-10", "09:04:48");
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

  std::string document;
  LandXmlWriter xml(document);
  WriteHead(xml);
  xml.Open("Alignments", {{"name", "Dud32"}});
  WriteRouteAlignment(model, xml);
  WriteSlopeAlignments(model.slopeAlignments, xml);
  xml.Close("Alignments");
  // LandXML keeps surfaces beside the alignments, under the root.
  if (terrain == nullptr && options.model) JoinLeftSurface(xml, workDir / kSurfacePartFile);
  // Assembled in code page 1254 like every input it came from; it declares utf-8, so it leaves as such.
  // A surface is numbers and tags only, so it never needs looking at.
  const bool ascii = IsAscii(document);
  if (terrain != nullptr) WriteTinSurface(*terrain, xml);
  xml.Close("LandXML");
  xml.Finish();
  result.document = ascii ? std::move(document) : Cp1254ToUtf8(document);
  return result;
}

}  // namespace velkor
