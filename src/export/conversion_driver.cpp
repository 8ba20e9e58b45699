// G2X: runs the optional sections, writes the alignment and profile from the route file and
// assembles the whole LandXML document, delivered as UTF-8.
#include "export/conversion_driver.h"

#include "base/error.h"
#include "base/output_file.h"
#include "base/text_fields.h"
#include "export/landxml_writer.h"
#include "export/section_steps.h"
#include "export/tin_surface.h"
#include "import/route_file.h"
#include "import/work_files.h"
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

// A part file's lines into the document where the part belongs, and the file deleted. A part file
// that is not there adds nothing.
void JoinPartFile(LandXmlWriter& xml, const std::filesystem::path& part, int depth) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(part, ec)) return;
  xml.Splice(platform::ReadFileBytes(part), depth);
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

  ConversionFacts& facts = result.facts;
  if (options.crossSections) {
    facts.crossSectionStep = StepOutcome::Cancelled;
    if (auto sectionFile = questions.ChooseCrossSectionFile()) {
      facts.crossSections = ExportCrossSections(*sectionFile, workDir);
      facts.crossSectionStep = facts.crossSections->sections.empty() ? StepOutcome::NothingRead : StepOutcome::Done;
    }
  }
  // The surface is the largest part by far, so it goes straight into the document at the end.
  const TerrainModel* model = options.model ? questions.ReadTerrainModel() : nullptr;
  if (options.model) {
    facts.modelStep = StepOutcome::Cancelled;
    if (model != nullptr) {
      facts.surface = MeasureSurface(*model);
      facts.modelStep = facts.surface->points == 0 ? StepOutcome::NothingRead : StepOutcome::Done;
    }
  }
  if (options.slopePlan) {
    facts.slopePlanStep = StepOutcome::Cancelled;
    if (const SlopePlan* plan = questions.ReadSlopePlan()) {
      facts.slopeAlignments = ExportSlopePlan(*plan, workDir);
      facts.slopePlanStep = facts.slopeAlignments.empty() ? StepOutcome::NothingRead : StepOutcome::Done;
    }
  }

  // Only a failed import leaves a route without points; a document without an alignment would be
  // unfinished, so nothing is assembled at all.
  if (!route.horizontal || route.points.empty())
    throw Error("The route file holds no horizontal section", PathToUtf8(workDir / kRouteFile));

  std::string document;
  LandXmlWriter xml(document);
  WriteHead(xml);
  xml.Open("Alignments", {{"name", "Dud32"}});
  OutputFile alignmentGsi(workDir / kAlignmentGsiFile);
  WriteHorizontalAlignment(route.points, xml, alignmentGsi.stream(), &facts.elements, [&] {
    alignmentGsi.Close();
    if (route.vertical) {
      OutputFile profileGsi(workDir / kProfileGsiFile);
      facts.profileGsiRecords = WriteVerticalProfile(route.profile, xml, profileGsi.stream());
      profileGsi.Close();
    }
    if (options.crossSections) JoinPartFile(xml, workDir / kSectionsPartFile, kSectionsPartDepth);
  });
  // One record per element and one for the end of the path.
  facts.alignmentGsiRecords = static_cast<long>(facts.elements.size()) + 1;
  if (options.slopePlan) JoinPartFile(xml, workDir / kSlopePlanPartFile, kSlopePlanPartDepth);
  xml.Close("Alignments");
  // LandXML keeps surfaces beside the alignments, under the root; one left by an earlier run is taken
  // as it stands.
  if (!model && options.model) JoinPartFile(xml, workDir / kSurfacePartFile, xml.depth());
  // Assembled in code page 1254 like every input it came from; it declares utf-8, so it leaves as such.
  // A surface is numbers and tags only, so it never needs looking at.
  const bool ascii = IsAscii(document);
  if (model != nullptr) WriteTinSurface(*model, xml);
  xml.Close("LandXML");
  xml.Finish();
  result.document = ascii ? std::move(document) : Cp1254ToUtf8(document);
  return result;
}

}  // namespace velkor
