// What a conversion holds, counted from what it made: the figures a surveyor checks before taking
// the files to the field, and the steps that were asked for but gave nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/saving.h"
#include "model/road_model.h"
#include "review/plausibility.h"

namespace velkor {

// One file of the delivery, each GSI piece on its own.
struct FileToWrite {
  std::string name;    // file name beside the document
  long records = 0;    // GSI records after the header; lines for the document and the route copy
  bool lines = false;  // `records` counts lines (the document, the route copy)
};

struct ConversionSummary {
  // Horizontal alignment.
  std::size_t lines = 0, arcs = 0, spirals = 0;
  double length = 0;
  double staStart = 0, staEnd = 0;
  std::optional<double> smallestRadius;
  // Design profile.
  bool vertical = false;
  std::size_t pvis = 0, parabolas = 0;
  std::optional<double> gradeMin, gradeMax;  // percent
  std::optional<double> smallestK;           // metres per percent of grade change
  // Cross sections.
  StepOutcome sectionStep = StepOutcome::NotAsked;
  std::size_t sections = 0;
  std::optional<double> sectionFrom, sectionTo;
  // Terrain surface.
  StepOutcome modelStep = StepOutcome::NotAsked;
  std::optional<SurfaceFacts> surface;
  std::optional<GroundFacts> ground;  // the ground under the centreline, when a model was read
  // Slope plan.
  StepOutcome slopePlanStep = StepOutcome::NotAsked;
  std::size_t slopeAlignments = 0;
  // The map grid, when one was named.
  std::optional<GridFacts> grid;
  // What Save writes beside `document`.
  std::vector<FileToWrite> files;
};

// `files` are what Save wrote, or what it plans to write under the proposed name.
ConversionSummary BuildSummary(const RoadModel& model, const std::vector<DeliveredFile>& files);

// The summary and the warnings as lines of Turkish text (UTF-8, "\n" between lines); with
// `listWarnings` false only their number (they are shown elsewhere).
std::string SummaryText(const ConversionSummary& summary, const std::vector<Warning>& warnings,
                        bool listWarnings = true);

// The same as one JSON object, for scripts.
std::string SummaryJson(const ConversionSummary& summary, const std::vector<Warning>& warnings);

}  // namespace velkor
