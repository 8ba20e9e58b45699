// The batch converter's run: recognise the reports, accept them, convert, save.
#include "cli/batch_conversion.h"

#include <memory>
#include <new>
#include <string>

#include "base/error.h"
#include "base/input_clash.h"
#include "base/message_catalogue.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "cli/drawing_inputs.h"
#include "export/conversion_session.h"
#include "import/route_import.h"
#include "import/text_input.h"
#include "model/grid.h"
#include "platform/platform.h"
#include "review/conversion_summary.h"
#include "review/plausibility.h"
#include "review/preview_pictures.h"

namespace velkor::cli {

namespace {

constexpr const char* kProgram = "velkor-convert";

int Fail(std::ostream& err, const Error& error) {
  std::string where = error.where();
  // Messages and places are UTF-8 from the moment they are made, as a terminal wants them.
  err << (where.empty() ? std::string(kProgram) : where) << ": " << Render(error.messageValue());
  if (const std::string reason = Render(error.reasonValue()); !reason.empty()) err << ": " << reason;
  err << "\n";
  return kConversionError;
}

int Usage(std::ostream& err, const Message& message) {
  err << kProgram << ": " << Render(message) << "\n";
  return kBadUsage;
}

// Why the name given to --output cannot be a document's name; no message when it can. Without a
// name of its own the outputs would be hidden files called ".xml", ".gec" and "aln_1.gsi".
Message UnusableOutputName(const std::filesystem::path& output) {
  const std::string name = PathToUtf8(output.filename());
  std::error_code ec;
  if (name.empty() || name == "." || name == ".." || std::filesystem::is_directory(output, ec)) {
    return Message("cli-output-is-folder");
  }
  if (ReplaceAllNoCase(name, ".xml", "").empty()) return Message("cli-output-without-name");
  return {};
}

// Answers the driver's questions with the files named on the command line.
class CommandLineAnswers : public ConversionQuestions {
 public:
  explicit CommandLineAnswers(const BatchRequest& request) : request_(request) {}

  std::optional<std::filesystem::path> ChooseCrossSectionFile() override { return request_.crossSections; }

  const TerrainModel* ReadTerrainModel() override {
    if (!request_.model) return nullptr;
    model_ = ReadModelDrawing(*request_.model);
    return &*model_;
  }

  const SlopePlan* ReadSlopePlan() override {
    if (!request_.slopePlan) return nullptr;
    plan_ = ReadSlopePlanDrawing(*request_.slopePlan);
    return &*plan_;
  }

  const TerrainModel* model() const { return model_ ? &*model_ : nullptr; }

  std::vector<std::filesystem::path> DrawingsRead() const override {
    std::vector<std::filesystem::path> drawings;
    if (model_) drawings.push_back(*request_.model);
    if (plan_) drawings.push_back(*request_.slopePlan);
    return drawings;
  }

 private:
  const BatchRequest& request_;
  std::optional<TerrainModel> model_;
  std::optional<SlopePlan> plan_;
};

// The summary after the files written, the warnings with their places, and what was asked beside them.
int Report(const BatchRequest& request, ConversionSession& session, const CommandLineAnswers& answers,
           const std::vector<DeliveredFile>& written, std::ostream& out, std::ostream& err) {
  const RoadModel& model = session.result().model;
  const std::vector<Warning> warnings = CheckConversion(session.route(), model);
  const ConversionSummary summary = BuildSummary(model, written);
  out << "\n" << SummaryText(summary, warnings, false);
  for (const Warning& w : warnings) {
    const std::string place = Render(w.place);
    err << Render(Message("cli-warning", {place.empty() ? std::string(kProgram) : place, WarningMessage(w)})) << "\n";
  }
  if (request.summaryJson) {
    session.DeliverFile(*request.summaryJson, SummaryJson(summary, warnings));
    out << PathToUtf8(*request.summaryJson) << "\n";
  }
  if (request.previewDir) {
    const std::filesystem::path plan = *request.previewDir / "plan.svg", profile = *request.previewDir / "profile.svg";
    session.DeliverFile(plan, PictureSvg(PlanPicture(model, answers.model()), Render(Message("picture-plan-title"))));
    session.DeliverFile(profile, PictureSvg(ProfilePicture(model.profile, model.ground ? &*model.ground : nullptr),
                                            Render(Message("picture-profile-title"))));
    out << PathToUtf8(plan) << "\n" << PathToUtf8(profile) << "\n";
  }
  return request.strict && !warnings.empty() ? kWarnings : kSuccess;
}

// The files beside the conversion that the request names, which must not be any of its inputs.
void RefuseReportClashes(const BatchRequest& request) {
  std::vector<std::filesystem::path> targets, inputs = request.reports;
  if (request.summaryJson) targets.push_back(*request.summaryJson);
  if (request.previewDir) {
    targets.push_back(*request.previewDir / "plan.svg");
    targets.push_back(*request.previewDir / "profile.svg");
  }
  for (const auto* input : {&request.crossSections, &request.model, &request.slopePlan}) {
    if (*input) inputs.push_back(**input);
  }
  RefuseInputClash(targets, inputs);
}

// The folders the request writes into, made before anything is delivered: a folder that cannot be
// made stops the run with nothing written, rather than after the document.
void MakeOutputFolders(const BatchRequest& request) {
  std::vector<std::filesystem::path> folders;
  if (request.output && request.output->has_parent_path()) folders.push_back(request.output->parent_path());
  if (request.summaryJson && request.summaryJson->has_parent_path()) {
    folders.push_back(request.summaryJson->parent_path());
  }
  if (request.previewDir) folders.push_back(*request.previewDir);
  for (const auto& folder : folders) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw Error(CannotCreate(PathToUtf8(folder))).because(SystemReason(ec));
  }
}

int Run(const BatchRequest& request, std::ostream& out, std::ostream& err) {
  if (request.groundLine && !request.model) return Usage(err, Message("cli-ground-line-without-model"));
  try {
    RefuseReportClashes(request);
  } catch (Error& e) {
    return Fail(err, e);
  }
  if (request.output) {
    if (Message why = UnusableOutputName(*request.output); !why.empty()) {
      return Usage(err, Message("cli-output-unusable", {PathToUtf8(*request.output), std::move(why)}));
    }
  }
  std::filesystem::path workFolder;
  try {
    if (request.workDir) {
      // Only the folder itself must be private; the folders above it are the user's business.
      std::error_code ec;
      if (request.workDir->has_parent_path()) std::filesystem::create_directories(request.workDir->parent_path(), ec);
      platform::EnsurePrivateFolder(*request.workDir);
      workFolder = *request.workDir;
    } else {
      workFolder = PathFromUtf8(platform::PrivateWorkFolder());
    }
    // What crashed runs left behind, before anything else is done: a save cut off half way is
    // finished or undone. In a folder the user names, only what is certainly ours goes.
    ConversionSession::CleanUp(workFolder, !request.workDir);
  } catch (Error& e) {
    return Fail(err, e);
  }
  // Each report is opened once: recognised by its first lines, then converted from the same reading.
  std::unique_ptr<TextInput> table;
  std::unique_ptr<TextInput> vertical;
  for (const auto& report : request.reports) {
    std::unique_ptr<TextInput> input;
    ReportKind kind;
    try {
      input = std::make_unique<TextInput>(report);
      kind = RecognizeReport(*input);
    } catch (Error& e) {
      return Fail(err, e.at(PathToUtf8(report)));
    }
    if (kind == ReportKind::Other) return Fail(err, Error(kOnlyReportsAccepted, PathToUtf8(report)));
    std::unique_ptr<TextInput>& slot = kind == ReportKind::ElementTable ? table : vertical;
    if (slot) {
      return Usage(err,
                   Message(kind == ReportKind::ElementTable ? "cli-several-tables" : "cli-several-vertical-reports",
                           {PathToUtf8(report)}));
    }
    slot = std::move(input);
  }
  if (!table) return Usage(err, Message("cli-no-table"));
  ConversionOptions options;
  if (request.landXml != "1.0" && request.landXml != "1.2") {
    return Usage(err, Message("cli-bad-landxml", {request.landXml}));
  }
  options.landXml = request.landXml == "1.2" ? LandXmlVersion::V1_2 : LandXmlVersion::V1_0;
  if (!NamesNoGrid(request.grid)) {
    options.grid = GridNamed(request.grid);
    if (!options.grid) return Usage(err, Message("cli-bad-grid", {request.grid, GridList()}));
  }
  if (!request.offsets.empty() && request.stakeout.empty()) return Usage(err, Message("cli-offsets-without-stakeout"));
  if (!request.stakeout.empty()) {
    try {
      options.stakeout = ReadStakeoutChoice(request.stakeout, request.offsets);
    } catch (const Error& e) {
      return Usage(err, e.messageValue());
    }
  }
  // The route is named as its document: the one -o gives, or the one proposed.
  options.routeName = request.name;
  if (options.routeName.empty() && request.output) options.routeName = PathToUtf8(request.output->stem());

  try {
    // A folder of this run's own: runs side by side never touch each other's files.
    ConversionSession session(workFolder);
    session.AcceptReports(*table, vertical.get());

    options.crossSections = request.crossSections.has_value();
    options.model = request.model.has_value();
    options.slopePlan = request.slopePlan.has_value();
    options.groundLine = request.groundLine;
    CommandLineAnswers answers(request);
    const ConversionResult& result = session.Convert(options, answers);
    MakeOutputFolders(request);
    std::filesystem::path chosen = request.output ? *request.output : PathFromUtf8(result.documentName);
    const std::vector<DeliveredFile> written = session.Save(chosen);
    for (const DeliveredFile& file : written) out << PathToUtf8(file.path) << "\n";
    return Report(request, session, answers, written, out, err);
  } catch (Error& e) {
    return Fail(err, e);
  }
}

}  // namespace

std::string GridList() {
  std::string list;
  for (const GridChoice& grid : GridChoices()) {
    if (!list.empty()) list += ", ";
    list += grid.shortName + " (EPSG:" + std::to_string(grid.epsg) + ")";
  }
  return list;
}

int RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err) {
  try {
    return Run(request, out, err);
  } catch (const std::bad_alloc&) {
    return Fail(err, Error(Message("out-of-memory")));
  } catch (const std::exception& e) {
    // A file system refusal below our own checks, or anything else unforeseen: a message, never a crash.
    return Fail(err, Error(e.what()));
  } catch (...) {
    return Fail(err, Error(Message("unexpected-failure")));
  }
}

}  // namespace velkor::cli
