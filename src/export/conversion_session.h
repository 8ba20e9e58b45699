// One conversion, from the import dialog's OK to Save, as both front ends run it: the desktop program
// answers the session's questions with its dialogs, velkor-convert with the files it was given, so the
// two cannot diverge. The session owns the run's own work folder, the route the reports became, the
// document and everything Save needs.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/conversion_driver.h"
#include "export/saving.h"
#include "import/route_file.h"

namespace velkor {

class TextInput;
namespace platform {
class RunFolder;
}

class ConversionSession {
 public:
  // Makes the run's own folder inside `workFolder` (the per-user work folder or one the user named),
  // removed with everything in it when the session ends.
  explicit ConversionSession(const std::filesystem::path& workFolder);
  ~ConversionSession();
  ConversionSession(const ConversionSession&) = delete;
  ConversionSession& operator=(const ConversionSession&) = delete;

  // What earlier runs left in a work folder: saves cut off half way (finished or undone), the folders
  // of runs that ended without removing them and, in the program's own work folder (`ownFolder`),
  // their GSI files. What conversions and saves running now hold stays.
  static void CleanUp(const std::filesystem::path& workFolder, bool ownFolder = true);

  // The run's folder, where the work files go.
  const std::filesystem::path& folder() const { return folder_; }

  // The import dialog's OK: the element table (required) and the vertical report (may be empty) become
  // the route and the route file. Converting again replaces what an earlier OK made.
  void AcceptReports(const std::filesystem::path& elementTable, const std::filesystem::path& verticalReport);
  // The same with reports already open and recognised, each read once; `verticalReport` may be null.
  void AcceptReports(TextInput& elementTable, TextInput* verticalReport);
  const Route& route() const { return route_; }
  // The element table's path with ".cks" -> ".gec"; empty before the reports are accepted.
  const std::string& suggestedOutputName() const { return suggestedOutputName_; }

  // The conversion (G2X): the optional sections asked of `questions`, the document assembled.
  const ConversionResult& Convert(const ConversionOptions& options, ConversionQuestions& questions);
  // The document as Save writes it (UTF-8); empty before Convert.
  const std::string& document() const { return result_.document; }
  // The last conversion: the document and what went into it.
  const ConversionResult& result() const { return result_; }

  // What Save would write beside `chosen` for the last conversion.
  DeliveryPlan Plan(const std::filesystem::path& chosen) const { return PlanDelivery(result_, chosen); }
  // Save: the document beside `chosen`, the route copy and the GSI pieces. Returns every file written.
  std::vector<DeliveredFile> Save(const std::filesystem::path& chosen);
  // One more file for the user (a summary, a picture), put in place whole like the delivery.
  void DeliverFile(const std::filesystem::path& file, std::string_view bytes);

 private:
  void RememberInputs(const std::optional<std::filesystem::path>& sections,
                      const std::vector<std::filesystem::path>& drawings);

  std::filesystem::path workFolder_;  // where Save keeps its record
  std::unique_ptr<platform::RunFolder> run_;
  std::filesystem::path folder_;
  Route route_;
  std::string suggestedOutputName_;
  ConversionResult result_;
  // Every file the conversion read, which Save never writes over: the reports, and the cross-section
  // file and drawings of the last conversion.
  std::vector<std::filesystem::path> reports_;
  std::vector<std::filesystem::path> others_;
};

}  // namespace velkor
