// Delivering a finished conversion beside the file name the user chose.
#pragma once

#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_list.h"
#include "base/message.h"
#include "export/save_transaction.h"

namespace velkor {

struct ConversionResult;

enum class DeliveryKind { Document, RouteCopy, AlignmentGsi, SectionGsi, ProfileGsi, StakeoutGsi, StakeoutCsv };

// One file of a delivery: its name, what it is, and how much it holds (GSI records after the header;
// lines for the document and the route copy; points for the stake-out table).
struct DeliveredFile {
  std::filesystem::path path;
  DeliveryKind kind = DeliveryKind::Document;
  long records = 0;
};

// What Save writes for a conversion beside a chosen name, before anything is written: the document,
// the reduced route copy and the GSI pieces, in that order, each with its bytes. It may point into the
// conversion's document, so it lives no longer than that; it moves but is never copied.
struct DeliveryPlan {
  DeliveryPlan() = default;
  DeliveryPlan(DeliveryPlan&&) = default;
  DeliveryPlan& operator=(DeliveryPlan&&) = default;
  DeliveryPlan(const DeliveryPlan&) = delete;
  DeliveryPlan& operator=(const DeliveryPlan&) = delete;

  std::filesystem::path document;  // the chosen name, with ".xml" added when it holds none
  std::vector<DeliveredFile> files;
  std::vector<std::string_view> bytes;  // one per file
  std::list<std::string> made;          // the bytes made for the plan, where `bytes` points
};

// The plan for `result` under `chosen`. Every line of every file ends in CR LF, whatever the text
// came through. Files the conversion has nothing for (no profile, no cross sections) are left out.
DeliveryPlan PlanDelivery(const ConversionResult& result, const std::filesystem::path& chosen);

// Delivers the plan and removes the pieces an earlier save of the same name left that this one does
// not replace. Returns every file written, in order.
// The delivery is replaced as one act (see ReplaceDelivery), recorded in `records` (the user's work
// folder; `drafts` when empty) and drafted in `drafts` (the run's own folder), while no other save into
// the same folder runs. Throws Error("Cannot create file %s") with the system's reason when a file
// cannot be written or replaced, the previous delivery then whole as it was; and refuses, before
// writing or removing anything, a target that is one of the conversion's `inputs` (reports,
// cross-section file, drawings), a piece name another document beside it could own, and a name longer
// than the system allows.
std::vector<DeliveredFile> SaveOutputs(const DeliveryPlan& plan, const std::filesystem::path& drafts,
                                       const std::vector<std::filesystem::path>& inputs,
                                       const std::filesystem::path& records = {}, const SaveStepHook& hook = {});

// Why `pieces` (names beside `document`) cannot be written or removed for it: the first that could
// also be a piece of another document in the folder, that document, and a name without the clash.
// Empty when every piece is the document's alone.
Message PieceClash(const std::filesystem::path& document, const std::vector<std::filesystem::path>& pieces);

// The name the document is saved under: the chosen one, with ".xml" added when it holds none, so
// that the route copy (".xml" -> ".gec") can never take the document's own name.
std::filesystem::path DocumentPath(const std::filesystem::path& chosen);
// The route copy beside the document: ".xml" -> ".gec" in its file name.
std::filesystem::path RouteCopyPath(const std::filesystem::path& document);
// The stake-out table beside the document: its name without the extension + "_aplikasyon.csv".
std::filesystem::path StakeoutCsvPath(const std::filesystem::path& document);
// Piece n of a GSI file: prefix ("aln_", "prf_", "crs_", "apl_") + n + the document's file name with ".xml" -> ".gsi".
std::filesystem::path GsiPiecePath(const std::filesystem::path& document, const std::string& prefix, int n);

// True for "aln_<n><name>.gsi", "crs_<n><name>.gsi", "prf_<n><name>.gsi" and "apl_<n><name>.gsi" of this document (n
// decimal digits, <name>.gsi its own file name with ".xml" -> ".gsi"); nothing else.
bool IsGsiPieceOf(const std::string& fileName, const std::filesystem::path& document);
// Every such piece beside the document.
std::vector<std::filesystem::path> GsiPiecesBeside(const std::filesystem::path& document);

// GSI files split into pieces of the header plus at most 91 records each.
std::vector<LineList> SplitGsiPieces(const LineList& gsiLines);

// Deletes the aln.gsi, crs.gsi and prf.gsi that earlier versions left in the work folder, quietly
// leaving any that will not go.
void RemoveGsiFiles(const std::filesystem::path& workDir);

}  // namespace velkor
