/*
 * Counts a road model's alignment elements, profile vertices and cross sections and copies its
 * step outcomes, surface, ground, grid and delivered files into a ConversionSummary, then renders
 * that summary either as catalogue-worded text lines or as one hand-built JSON object.
 * BuildSummary must run first; SummaryText and SummaryJson only read its result and take the
 * warnings separately, so one summary can be rendered both ways.
 */
#include "review/conversion_summary.h"

#include <algorithm>
#include <cmath>

#include "base/message_catalogue.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "export/saving.h"
#include "model/profile_line.h"
#include "platform/platform.h"

namespace velkor {
namespace {

std::string Fixed(double value, int decimals = 3) { return FormatFixed(value, decimals); }
std::string Km(double station) { return FormatChainage(station); }
std::string Count(std::size_t n) { return std::to_string(n); }

// Widens an optional range; the first value sets both ends, so the two ends are always set or
// unset together. For example, 2.5, -1.0, 3.0 give low -1.0 and high 3.0.
void Extend(std::optional<double>& low, std::optional<double>& high, double value) {
  low = low ? std::min(*low, value) : value;
  high = high ? std::max(*high, value) : value;
}

// Every file of one kind, in the order Save writes them.
void AddFiles(ConversionSummary& summary, const std::vector<DeliveredFile>& files, DeliveryKind kind) {
  for (const DeliveredFile& f : files) {
    if (f.kind != kind) continue;
    // The document and the route copy count text lines and the GSI and CSV files count records;
    // the flag tells both renderers which word or JSON key to use.
    const bool lines = kind == DeliveryKind::Document || kind == DeliveryKind::RouteCopy;
    // Only the file name is kept, not its directory.
    summary.files.push_back({PathToUtf8(f.path.filename()), f.records, lines});
  }
}

// Only Cancelled and NothingRead have a note; StepLine never asks for the others, which fall
// through to an empty message.
Message StepNote(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::Cancelled:
      return Message("step-cancelled");
    case StepOutcome::NothingRead:
      return Message("step-nothing-read");
    case StepOutcome::NotAsked:
    case StepOutcome::Done:
      break;
  }
  return {};
}

// Codes for the JSON "step" fields; the empty string is returned only for a value outside the
// enum.
const char* StepCode(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::NotAsked:
      return "not-asked";
    case StepOutcome::Done:
      return "done";
    case StepOutcome::Cancelled:
      return "cancelled";
    case StepOutcome::NothingRead:
      return "nothing-read";
  }
  return "";
}

// A step's line: its figures when it gave something, otherwise why not.
void StepLine(std::string& out, Message title, StepOutcome outcome, const std::string& figures) {
  // A step not asked for gets no line at all, even when figures were built for it.
  if (outcome == StepOutcome::NotAsked) return;
  // A finished step shows its figures; otherwise the note replaces them, so a cancelled step never
  // shows counts.
  const MessageArgument said = outcome == StepOutcome::Done ? MessageArgument(figures) : StepNote(outcome);
  out += Render(Message("summary-step", {std::move(title), said})) + "\n";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// JSON has no NaN or infinity, so non-finite values and empty optionals become null.
std::string JsonNumber(double value) { return std::isfinite(value) ? FormatGeneral(value) : "null"; }
std::string JsonNumber(const std::optional<double>& value) { return value ? JsonNumber(*value) : "null"; }

// Latitude or longitude with nine decimals, as PROJ's cs2cs prints them.
std::string Degrees(double value) { return FormatFixed(value, 9); }

std::string JsonPoint(const std::optional<GeoPoint>& point) {
  if (!point) return "null";
  return "{\"lat\": " + Degrees(point->lat) + ", \"lon\": " + Degrees(point->lon) + "}";
}

// Where the road runs on the model, and its deepest cut and highest fill.
std::string GroundLine(const GroundFacts& ground) {
  // With no run on the model only the off-model line is given, with no cut or fill.
  if (ground.runs.empty()) return Render(Message("summary-ground-off-model"));
  std::string runs;
  for (const GroundRun& run : ground.runs) {
    if (!runs.empty()) runs += ", ";
    // Each run must hold at least one point, since its first and last stations are read.
    runs += Render(Message("summary-ground-run", {Km(run.front().station), Km(run.back().station)}));
  }
  std::string out = Render(Message("summary-ground", {runs}));
  if (ground.largestCut) {
    // Cut is stored as design minus ground and so is negative; it is negated to print a depth. For
    // example, -2.4 prints as 2.400.
    out +=
        Render(Message("summary-largest-cut", {Fixed(-ground.largestCut->difference), Km(ground.largestCut->station)}));
  }
  if (ground.largestFill) {
    out += Render(
        Message("summary-largest-fill", {Fixed(ground.largestFill->difference), Km(ground.largestFill->station)}));
  }
  return out;
}

std::string JsonGap(const std::optional<GroundGap>& gap) {
  if (!gap) return "null";
  return "{\"station\": " + JsonNumber(gap->station) + ", \"difference\": " + JsonNumber(gap->difference) + "}";
}

}  // namespace

ConversionSummary BuildSummary(const RoadModel& model, const std::vector<DeliveredFile>& files) {
  ConversionSummary s;
  for (const AlignmentElement& e : model.alignment.elements) {
    switch (e.kind) {
      case ElementKind::Line:
        ++s.lines;
        break;
      case ElementKind::Curve:
        ++s.arcs;
        break;
      case ElementKind::SpiralIn:
      case ElementKind::SpiralOut:
        ++s.spirals;
        break;
    }
    // Arcs and both spiral kinds feed the smallest radius; a zero or negative radius is skipped.
    if (e.kind != ElementKind::Line && e.radius > 0) {
      s.smallestRadius = s.smallestRadius ? std::min(*s.smallestRadius, e.radius) : e.radius;
    }
  }
  s.staStart = model.alignment.staStart;
  s.staEnd = model.alignment.staEnd;
  // Length comes from the chainage range, not from summing element lengths.
  s.length = s.staEnd - s.staStart;

  s.vertical = model.hasProfile;
  const std::vector<ProfileVertex> v = ProfileVertices(model.profile);
  s.pvis = v.size();
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Grades that GradePercent cannot give are skipped, and Extend keeps gradeMin and gradeMax set
    // together.
    if (auto g = GradePercent(v, i)) Extend(s.gradeMin, s.gradeMax, *g);
    // A vertex with no positive curve length, including NaN, counts as a PVI but not as a
    // parabola.
    if (!(v[i].curveLength > 0)) continue;
    ++s.parabolas;
    if (const auto k = CurveK(v, i)) s.smallestK = s.smallestK ? std::min(*s.smallestK, *k) : *k;
  }

  s.sectionStep = model.crossSectionStep;
  // The range is the smallest and largest station, not the first and last, so a file out of order
  // still reports its true span.
  if (model.crossSections) {
    s.sections = model.crossSections->sections.size();
    std::optional<double> from, to;
    for (const CrossSection& section : model.crossSections->sections) Extend(from, to, section.station);
    s.sectionFrom = from;
    s.sectionTo = to;
  }
  s.modelStep = model.modelStep;
  s.surface = model.surface;
  s.ground = model.ground;
  s.slopePlanStep = model.slopePlanStep;
  s.slopeAlignments = model.slopeAlignments.size();
  s.grid = model.grid;

  // This list fixes the listing order: files are grouped by kind, and within a kind keep the order
  // given in `files`.
  for (DeliveryKind kind :
       {DeliveryKind::Document, DeliveryKind::RouteCopy, DeliveryKind::AlignmentGsi, DeliveryKind::ProfileGsi,
        DeliveryKind::SectionGsi, DeliveryKind::StakeoutGsi, DeliveryKind::StakeoutCsv}) {
    AddFiles(s, files, kind);
  }
  return s;
}

std::string SummaryText(const ConversionSummary& s, const std::vector<Warning>& warnings, bool listWarnings) {
  std::string out;
  out += Render(Message("summary-alignment", {Count(s.lines + s.arcs + s.spirals), Count(s.lines), Count(s.arcs),
                                              Count(s.spirals), Fixed(s.length), Km(s.staStart), Km(s.staEnd)}));
  if (s.smallestRadius) out += Render(Message("summary-smallest-radius", {Fixed(*s.smallestRadius)}));
  out += "\n";
  if (s.vertical) {
    out += Render(Message("summary-profile", {Count(s.pvis), Count(s.parabolas)}));
    // gradeMax is read unchecked because Extend sets it whenever gradeMin is set.
    if (s.gradeMin) out += Render(Message("summary-grades", {Fixed(*s.gradeMin), Fixed(*s.gradeMax)}));
    if (s.smallestK) out += Render(Message("summary-smallest-k", {Fixed(*s.smallestK)}));
    out += "\n";
  }
  std::string sections = Render(Message("summary-sections", {Count(s.sections)}));
  // sectionTo is likewise set whenever sectionFrom is.
  if (s.sectionFrom) sections += Render(Message("summary-section-range", {Km(*s.sectionFrom), Km(*s.sectionTo)}));
  StepLine(out, Message("summary-sections-title"), s.sectionStep, sections);
  std::string surface;
  if (s.surface) {
    surface = Render(Message("summary-surface", {Count(s.surface->points), Count(s.surface->faces)}));
    if (s.surface->facesWithUnmatchedCorner > 0) {
      surface += Render(Message("summary-surface-unmatched", {Count(s.surface->facesWithUnmatchedCorner)}));
    }
    if (s.surface->hasExtent) {
      surface += Render(Message("summary-surface-extent", {Fixed(s.surface->low.e), Fixed(s.surface->high.e),
                                                           Fixed(s.surface->low.n), Fixed(s.surface->high.n)}));
    }
  }
  StepLine(out, Message("summary-surface-title"), s.modelStep, surface);
  // The ground line follows the surface step's line whenever ground facts exist, whatever the
  // step's outcome.
  if (s.ground) out += GroundLine(*s.ground) + "\n";
  StepLine(out, Message("summary-slope-plan-title"), s.slopePlanStep,
           Render(Message("summary-slope-plan", {Count(s.slopeAlignments)})));
  if (s.grid) {
    out += Render(Message("summary-grid", {s.grid->name, std::to_string(s.grid->epsg)})) + "\n";
    // Start and end share one rendering path; each is printed only when the grid holds that point.
    for (const auto& [id, at] : {std::pair{"summary-grid-start", &s.grid->start}, {"summary-grid-end", &s.grid->end}}) {
      if (*at) out += Render(Message(id, {Degrees((*at)->lat), Degrees((*at)->lon)})) + "\n";
    }
  }
  out += Render(Message("summary-files")) + "\n";
  for (const FileToWrite& f : s.files) {
    out += "  " + f.name +
           Render(Message(f.lines ? "summary-file-lines" : "summary-file-records", {std::to_string(f.records)})) + "\n";
  }
  // No warnings give one line; with listWarnings false only their number is given; otherwise a
  // count line, then one indented line per warning.
  if (warnings.empty()) {
    out += Render(Message("summary-no-warnings")) + "\n";
  } else if (!listWarnings) {
    out += Render(Message("summary-warning-count", {Count(warnings.size())})) + "\n";
  } else {
    out += Render(Message("summary-warnings", {Count(warnings.size())})) + "\n";
    for (const Warning& w : warnings) {
      const std::string place = Render(w.place), text = Render(WarningMessage(w));
      // A warning with no place is shown as its bare text.
      out += "  " + (place.empty() ? text : Render(Message("summary-warning-at", {place, text}))) + "\n";
    }
  }
  return out;
}

// The profile is null without a vertical design, the grid key is left out entirely when no grid is
// named, and the cross-section, surface and slope-plan objects always appear with their step code.
std::string SummaryJson(const ConversionSummary& s, const std::vector<Warning>& warnings) {
  std::string j = "{\n";
  j += "  \"alignment\": {\"lines\": " + std::to_string(s.lines) + ", \"arcs\": " + std::to_string(s.arcs) +
       ", \"spirals\": " + std::to_string(s.spirals) + ", \"length\": " + JsonNumber(s.length) +
       ", \"staStart\": " + JsonNumber(s.staStart) + ", \"staEnd\": " + JsonNumber(s.staEnd) +
       ", \"smallestRadius\": " + JsonNumber(s.smallestRadius) + "},\n";
  j += "  \"profile\": ";
  if (s.vertical) {
    j += "{\"pvis\": " + std::to_string(s.pvis) + ", \"parabolas\": " + std::to_string(s.parabolas) +
         ", \"gradeMin\": " + JsonNumber(s.gradeMin) + ", \"gradeMax\": " + JsonNumber(s.gradeMax) +
         ", \"smallestK\": " + JsonNumber(s.smallestK) + "},\n";
  } else {
    j += "null,\n";
  }
  // Count and range are written whatever the step's outcome, so scripts should read "step" first.
  j += "  \"crossSections\": {\"step\": " + JsonString(StepCode(s.sectionStep)) +
       ", \"count\": " + std::to_string(s.sections) + ", \"staFrom\": " + JsonNumber(s.sectionFrom) +
       ", \"staTo\": " + JsonNumber(s.sectionTo) + "},\n";
  j += "  \"surface\": {\"step\": " + JsonString(StepCode(s.modelStep));
  if (s.surface) {
    j += ", \"points\": " + std::to_string(s.surface->points) + ", \"faces\": " + std::to_string(s.surface->faces) +
         ", \"facesWithUnmatchedCorner\": " + std::to_string(s.surface->facesWithUnmatchedCorner) +
         ", \"facesWithRepeatedCorner\": " + std::to_string(s.surface->facesWithRepeatedCorner);
    if (s.surface->hasExtent) {
      j += ", \"extent\": [" + JsonNumber(s.surface->low.e) + ", " + JsonNumber(s.surface->low.n) + ", " +
           JsonNumber(s.surface->high.e) + ", " + JsonNumber(s.surface->high.n) + "]";
    }
  }
  // Ground facts sit inside the surface object, as each run's first and last chainage plus the
  // largest cut and fill.
  if (s.ground) {
    // Each run from its first chainage to its last; cut and fill as design minus ground.
    j += ", \"ground\": {\"runs\": [";
    for (std::size_t i = 0; i < s.ground->runs.size(); ++i) {
      j += std::string(i ? ", " : "") + "[" + JsonNumber(s.ground->runs[i].front().station) + ", " +
           JsonNumber(s.ground->runs[i].back().station) + "]";
    }
    j += "], \"largestCut\": " + JsonGap(s.ground->largestCut) +
         ", \"largestFill\": " + JsonGap(s.ground->largestFill) + "}";
  }
  j += "},\n";
  j += "  \"slopePlan\": {\"step\": " + JsonString(StepCode(s.slopePlanStep)) +
       ", \"alignments\": " + std::to_string(s.slopeAlignments) + "},\n";
  if (s.grid) {
    j += "  \"grid\": {\"epsg\": " + std::to_string(s.grid->epsg) + ", \"name\": " + JsonString(s.grid->name) +
         ", \"datum\": " + JsonString(s.grid->datum) + ", \"start\": " + JsonPoint(s.grid->start) +
         ", \"end\": " + JsonPoint(s.grid->end) + "},\n";
  }
  j += "  \"files\": [";
  for (std::size_t i = 0; i < s.files.size(); ++i) {
    const FileToWrite& f = s.files[i];
    j += std::string(i ? ", " : "") + "{\"name\": " + JsonString(f.name) +
         (f.lines ? ", \"lines\": " : ", \"records\": ") + std::to_string(f.records) + "}";
  }
  j += "],\n";
  j += "  \"warnings\": [";
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    const Warning& w = warnings[i];
    // Each warning starts on its own indented line, and a comma ends each one except the last.
    j += std::string(i ? "," : "") + "\n    {\"kind\": " + JsonString(WarningCode(w.kind)) +
         ", \"place\": " + JsonString(Render(w.place)) +
         ", \"station\": " + (w.station ? JsonNumber(*w.station) : std::string("null")) +
         ", \"text\": " + JsonString(Render(WarningMessage(w))) + "}";
  }
  // An empty list stays on one line as "[]"; otherwise the closing bracket gets its own line.
  j += warnings.empty() ? "]\n" : "\n  ]\n";
  j += "}\n";
  return j;
}

}  // namespace velkor
