/*
 * ConversionSession carries one conversion from accepted reports to saved files. The constructor
 * makes a run folder inside the work folder, and the work files go there. AcceptReports turns the
 * reports into the route and the suggested output name, and it records the report paths. Convert
 * runs G2X through RecordingQuestions, which notes the cross-section file the user chose. Save
 * then passes the reports and the last run's chosen file and drawings to SaveOutputs as inputs, so
 * AcceptReports must come before Convert, and Convert before Save.
 */
#include "export/conversion_session.h"

#include <optional>

#include "export/save_transaction.h"
#include "export/saving.h"
#include "import/report_import.h"
#include "import/text_input.h"
#include "platform/platform.h"

namespace velkor {
namespace {

// Passes the front end's answers on and remembers the cross-section file chosen: an input like the
// reports.
class RecordingQuestions : public ConversionQuestions {
 public:
  explicit RecordingQuestions(ConversionQuestions& answers) : answers_(answers) {}

  // The answer is stored before it is returned, so chosen() still has it when G2X throws later in
  // the run.
  std::optional<std::filesystem::path> ChooseCrossSectionFile() override {
    chosen_ = answers_.ChooseCrossSectionFile();
    return chosen_;
  }
  const TerrainModel* ReadTerrainModel() override { return answers_.ReadTerrainModel(); }
  const SlopePlan* ReadSlopePlan() override { return answers_.ReadSlopePlan(); }
  std::vector<std::filesystem::path> DrawingsRead() const override { return answers_.DrawingsRead(); }

  const std::optional<std::filesystem::path>& chosen() const { return chosen_; }

 private:
  ConversionQuestions& answers_;
  std::optional<std::filesystem::path> chosen_;
};

}  // namespace

// folder_ is read from run_, which is declared before it, so run_ already exists when folder_ is
// initialised.
ConversionSession::ConversionSession(const std::filesystem::path& workFolder)
    : workFolder_(workFolder), run_(platform::CreateRunFolder(workFolder)), folder_(PathFromUtf8(run_->path())) {}

ConversionSession::~ConversionSession() = default;

void ConversionSession::CleanUp(const std::filesystem::path& workFolder, bool ownFolder) {
  RecoverInterruptedSaves(workFolder);
  // GSI files are removed only from the program's own work folder, never from a folder the user
  // named.
  if (ownFolder) RemoveGsiFiles(workFolder);
  platform::RemoveAbandonedRunFolders(workFolder);
}

void ConversionSession::AcceptReports(const std::filesystem::path& elementTable,
                                      const std::filesystem::path& verticalReport) {
  AcceptedReports accepted = velkor::AcceptReports(elementTable, verticalReport, folder_);
  route_ = std::move(accepted.route);
  suggestedOutputName_ = std::move(accepted.suggestedOutputName);
  reports_.clear();
  // An empty vertical-report path is skipped, so only reports actually given are kept from being
  // overwritten.
  for (const auto* report : {&elementTable, &verticalReport})
    if (!report->empty()) reports_.push_back(*report);
}

void ConversionSession::AcceptReports(TextInput& elementTable, TextInput* verticalReport) {
  AcceptedReports accepted = velkor::AcceptReports(elementTable, verticalReport, folder_);
  route_ = std::move(accepted.route);
  suggestedOutputName_ = std::move(accepted.suggestedOutputName);
  reports_ = {elementTable.path()};
  if (verticalReport != nullptr) reports_.push_back(verticalReport->path());
}

const ConversionResult& ConversionSession::Convert(const ConversionOptions& options, ConversionQuestions& questions) {
  ConversionOptions named = options;
  named.suggestedOutputName = suggestedOutputName_;
  RecordingQuestions recording(questions);
  // Both are reset before G2X runs, so a failed conversion leaves an empty result and only the
  // inputs that run read.
  others_.clear();
  result_ = {};
  try {
    result_ = G2X(folder_, route_, named, recording);
  } catch (...) {
    // What was read before the failure is still an input: a second Save must not write over it.
    RememberInputs(recording.chosen(), questions.DrawingsRead());
    throw;
  }
  RememberInputs(recording.chosen(), questions.DrawingsRead());
  return result_;
}

void ConversionSession::RememberInputs(const std::optional<std::filesystem::path>& sections,
                                       const std::vector<std::filesystem::path>& drawings) {
  if (sections) others_.push_back(*sections);
  others_.insert(others_.end(), drawings.begin(), drawings.end());
}

std::vector<DeliveredFile> ConversionSession::Save(const std::filesystem::path& chosen) {
  // The inputs are the reports from the last AcceptReports plus the cross-section file and
  // drawings of the last Convert.
  std::vector<std::filesystem::path> inputs = reports_;
  inputs.insert(inputs.end(), others_.begin(), others_.end());
  return SaveOutputs(Plan(chosen), folder_, inputs, workFolder_);
}

void ConversionSession::DeliverFile(const std::filesystem::path& file, std::string_view bytes) {
  ReplaceDelivery({{file, bytes}}, {}, workFolder_, folder_);
}

}  // namespace velkor
