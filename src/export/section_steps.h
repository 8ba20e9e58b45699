// The steps the conversion driver runs; each writes its own files into the work folder or its
// lines into the document. A step whose inputs are missing writes nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "export/conversion_facts.h"
#include "import/route_file.h"

namespace velkor {

struct SlopePlan;  // ncz/slope_plan.h
class LandXmlWriter;

// How deep the parts written to work files stand in the document they are spliced into: the
// CrossSects block inside the route's Alignment, the slope plan's alignments beside it.
inline constexpr int kSectionsPartDepth = 3;
inline constexpr int kSlopePlanPartDepth = 2;

// Cross sections: the chosen .kse/.ksp file -> tmp.kse, tmp1.xml (CrossSects block), crs.gsi.
// Returns the sections read, with their stations.
CrossSectionFacts ExportCrossSections(const std::filesystem::path& sectionFile, const std::filesystem::path& workDir);

// Slope plan: the slope-plan reader's lists -> tmps.xml (further Alignment elements). Returns the
// alignments written, as plane vertices.
std::vector<SlopeAlignmentFact> ExportSlopePlan(const SlopePlan& plan, const std::filesystem::path& workDir);

// The route's Alignment element into the document, its CoordGeom first, and its GSI records (aln.gsi).
// `inside` writes what else the alignment holds (the profile, the cross sections) after the CoordGeom,
// with the GSI records complete. There must be at least one point. With `elements`, each element
// written is added to it with the geometry computed for it.
void WriteHorizontalAlignment(const std::vector<PointRecord>& points, LandXmlWriter& document, std::ostream& gsi,
                              std::vector<AlignmentElement>* elements = nullptr,
                              const std::function<void()>& inside = {});

// The route's Profile element into the document, and its GSI records (prf.gsi). Returns the number of
// records after the header.
long WriteVerticalProfile(const std::vector<ProfileRecord>& profile, LandXmlWriter& document, std::ostream& gsi);

}  // namespace velkor
