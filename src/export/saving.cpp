// Save: the document, the reduced route copy and the GSI pieces beside the chosen name.
#include "export/saving.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <string_view>

#include "base/error.h"
#include "base/input_clash.h"
#include "base/text_fields.h"
#include "export/conversion_driver.h"
#include "import/route_file.h"
#include "import/work_files.h"
#include "platform/platform.h"

namespace velkor {

namespace {

constexpr size_t kRecordsPerPiece = 91;

void RemoveQuietly(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

void AddPieces(DeliveryPlan& plan, const LineList& gsi, const std::string& prefix, DeliveryKind kind) {
  const std::vector<LineList> pieces = SplitGsiPieces(gsi);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    plan.files.push_back({GsiPiecePath(plan.document, prefix, static_cast<int>(i + 1)), kind, pieces[i].size() - 1});
    plan.bytes.push_back(plan.made.emplace_back(pieces[i].Bytes()));
  }
}

// Stake points in pieces of at most 91 records, without a header: the instruments load point files so.
void AddPointPieces(DeliveryPlan& plan, const LineList& records) {
  for (long first = 0, n = 1; first < records.size(); first += static_cast<long>(kRecordsPerPiece), ++n) {
    LineList piece;
    for (long i = first; i < records.size() && i < first + static_cast<long>(kRecordsPerPiece); ++i) {
      piece.push_back(records.at(i));
    }
    plan.files.push_back(
        {GsiPiecePath(plan.document, "apl_", static_cast<int>(n)), DeliveryKind::StakeoutGsi, piece.size()});
    plan.bytes.push_back(plan.made.emplace_back(piece.Bytes()));
  }
}

long LineCount(std::string_view bytes) { return static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n')); }

// Every GSI piece name begins with one of these.
constexpr const char* kPiecePrefixes[] = {"aln_", "crs_", "prf_", "apl_"};

bool IsDecimal(std::string_view digits) {
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// The other documents in the folder by the name their pieces end in (".xml" -> ".gsi"): any file whose
// name holds ".xml" may be one.
std::map<std::string, std::string> OtherDocuments(const std::filesystem::path& folder, const std::string& own) {
  std::map<std::string, std::string> others;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathToUtf8(it->path().filename());
    const std::string gsi = ReplaceAllNoCase(name, ".xml", ".gsi");
    if (name != own && gsi != name) others.emplace(gsi, name);
  }
  return others;
}

// The other document a piece name could belong to, or "": "crs_111.gsi" is piece 11 of "1.xml" and
// piece 1 of "11.xml" alike, since nothing marks where the number ends.
std::string OwnerAmong(const std::string& piece, const std::map<std::string, std::string>& others) {
  if (piece.size() < 5) return {};
  const std::size_t digits = piece.find_first_not_of("0123456789", 4);
  for (std::size_t end = 5; end <= digits && end < piece.size(); ++end) {
    if (auto found = others.find(piece.substr(end)); found != others.end()) return found->second;
  }
  return {};
}

// A name beside `document` whose pieces no other document there could own: "YOL-2.xml", "YOL-3.xml", ...
MessageArgument FreeName(const std::filesystem::path& document, const std::map<std::string, std::string>& others) {
  const std::string name = PathToUtf8(document.filename());
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const std::size_t found = lower.rfind(".xml"), dot = found == std::string::npos ? name.size() : found;
  for (int n = 2; n < 1000; ++n) {
    const std::string candidate = name.substr(0, dot) + "-" + std::to_string(n) + name.substr(dot);
    const std::string gsi = ReplaceAllNoCase(candidate, ".xml", ".gsi");
    bool free = others.find(gsi) == others.end();
    for (const char* prefix : kPiecePrefixes) {
      for (int piece = 1; free && piece <= 20; ++piece) {
        free = OwnerAmong(prefix + std::to_string(piece) + gsi, others).empty();
      }
    }
    std::error_code ec;
    if (free && !std::filesystem::exists(document.parent_path() / PathFromUtf8(candidate), ec)) return candidate;
  }
  return Message("piece-clash-any-name");
}

}  // namespace

bool IsGsiPieceOf(const std::string& fileName, const std::filesystem::path& document) {
  const std::string own = ReplaceAllNoCase(PathToUtf8(document.filename()), ".xml", ".gsi");
  for (const char* prefix : kPiecePrefixes) {
    const std::string_view name = fileName;
    if (name.size() <= own.size() + 4 || !name.starts_with(prefix) || !name.ends_with(own)) continue;
    if (IsDecimal(name.substr(4, name.size() - 4 - own.size()))) return true;
  }
  return false;
}

std::vector<std::filesystem::path> GsiPiecesBeside(const std::filesystem::path& document) {
  const std::filesystem::path folder = document.has_parent_path() ? document.parent_path() : ".";
  std::error_code ec;
  std::vector<std::filesystem::path> pieces;
  // A folder that cannot be listed holds nothing we could remove; writing there fails on its own.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsGsiPieceOf(PathToUtf8(it->path().filename()), document)) pieces.push_back(it->path());
  }
  return pieces;
}

std::filesystem::path DocumentPath(const std::filesystem::path& chosen) {
  std::string name = PathToUtf8(chosen.filename());
  if (ReplaceAllNoCase(name, ".xml", "") != name) return chosen;
  std::filesystem::path document = chosen;
  document += ".xml";
  return document;
}

// Only the file name changes, so a folder whose name holds ".xml" never redirects the copy. The name
// goes through UTF-8 text both ways so that its Turkish letters survive on Windows too.
std::filesystem::path RouteCopyPath(const std::filesystem::path& document) {
  const std::string name = PathToUtf8(document.filename());
  return document.parent_path() / PathFromUtf8(ReplaceAllNoCase(name, ".xml", ".gec"));
}

std::filesystem::path StakeoutCsvPath(const std::filesystem::path& document) {
  return document.parent_path() / PathFromUtf8(PathToUtf8(document.stem()) + "_aplikasyon.csv");
}

std::filesystem::path GsiPiecePath(const std::filesystem::path& document, const std::string& prefix, int n) {
  const std::string name = PathToUtf8(document.filename());
  return document.parent_path() / PathFromUtf8(prefix + std::to_string(n) + ReplaceAllNoCase(name, ".xml", ".gsi"));
}

std::vector<LineList> SplitGsiPieces(const LineList& gsiLines) {
  std::vector<LineList> pieces;
  // A file without even a header line has nothing a field instrument could load.
  if (gsiLines.empty()) return pieces;
  const std::string& header = gsiLines.at(0);
  LineList piece;
  piece.push_back(header);
  for (long i = 1; i < gsiLines.size(); ++i) {
    piece.push_back(gsiLines.at(i));
    // A full piece is closed at once, so a last full piece is followed by one holding the header only.
    if (static_cast<size_t>(piece.size()) - 1 == kRecordsPerPiece) {
      pieces.push_back(std::move(piece));
      piece = LineList();
      piece.push_back(header);
    }
  }
  pieces.push_back(std::move(piece));
  return pieces;
}

Message PieceClash(const std::filesystem::path& document, const std::vector<std::filesystem::path>& pieces) {
  const std::filesystem::path folder = document.has_parent_path() ? document.parent_path() : ".";
  const std::string own = PathToUtf8(document.filename());
  const std::map<std::string, std::string> others = OtherDocuments(folder, own);
  for (const auto& piece : pieces) {
    const std::string name = PathToUtf8(piece.filename());
    if (std::none_of(std::begin(kPiecePrefixes), std::end(kPiecePrefixes),
                     [&](const char* prefix) { return name.starts_with(prefix); }))
      continue;
    const std::string other = OwnerAmong(name, others);
    if (other.empty()) continue;
    return Message("piece-clash", {PathToUtf8(document), name, other, FreeName(document, others)});
  }
  return {};
}

DeliveryPlan PlanDelivery(const ConversionResult& result, const std::filesystem::path& chosen) {
  DeliveryPlan plan;
  plan.document = DocumentPath(chosen);
  std::string_view document = result.document;
  if (!HasCrLfLines(document)) {
    std::string& lines = plan.made.emplace_back();
    AppendCrLfLines(lines, result.document);
    document = lines;
  }
  plan.files.push_back({plan.document, DeliveryKind::Document, LineCount(document)});
  plan.bytes.push_back(document);
  if (!result.routeLines.empty()) {
    const LineList copy = ReduceRouteCopy(result.routeLines);
    plan.files.push_back({RouteCopyPath(plan.document), DeliveryKind::RouteCopy, copy.size()});
    plan.bytes.push_back(plan.made.emplace_back(copy.Bytes()));
  }
  AddPieces(plan, result.alignmentGsi, "aln_", DeliveryKind::AlignmentGsi);
  AddPieces(plan, result.sectionGsi, "crs_", DeliveryKind::SectionGsi);
  AddPieces(plan, result.profileGsi, "prf_", DeliveryKind::ProfileGsi);
  AddPointPieces(plan, result.stakeoutGsi);
  if (!result.stakeoutCsv.empty()) {
    plan.files.push_back(
        {StakeoutCsvPath(plan.document), DeliveryKind::StakeoutCsv, LineCount(result.stakeoutCsv) - 1});
    plan.bytes.push_back(result.stakeoutCsv);
  }
  return plan;
}

std::vector<DeliveredFile> SaveOutputs(const DeliveryPlan& plan, const std::filesystem::path& drafts,
                                       const std::vector<std::filesystem::path>& inputs,
                                       const std::filesystem::path& records, const SaveStepHook& hook) {
  const std::filesystem::path& target = plan.document;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::vector<std::filesystem::path> targets;
  for (const DeliveredFile& file : plan.files) targets.push_back(file.path);
  // A name the system cannot hold is refused before anything is written, not half way through.
  for (const auto& file : targets) {
    if (!platform::FileNameFits(file.filename())) {
      throw Error(CannotCreate(PathToUtf8(file))).because(SystemReason(ENAMETOOLONG));
    }
  }

  // From the look at the folder to the last file put in place, no other save into the folder runs:
  // otherwise two of them could each find the other's pieces, or deliver a mix of both.
  const auto lock = platform::LockFolderForSaving(folder, true);

  // An earlier save under this name may have left more pieces than this one writes; none of them may
  // travel to the instrument with this document.
  std::vector<std::filesystem::path> stale;
  for (const auto& piece : GsiPiecesBeside(target)) {
    // Compared by name: the folder may be spelt "." in one and not at all in the other.
    const auto same = [&](const std::filesystem::path& t) { return t.filename() == piece.filename(); };
    if (std::any_of(targets.begin(), targets.end(), same)) continue;
    std::error_code ec;
    // Only a file is one of our pieces; anything else under such a name stays, and stops the save.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(piece, ec))) {
      throw Error(CannotCreate(PathToUtf8(piece))).because(SystemReason(EISDIR));
    }
    stale.push_back(piece);
  }

  // So may an earlier stake-out table that this save has none for.
  if (const std::filesystem::path csv = StakeoutCsvPath(target);
      std::none_of(targets.begin(), targets.end(), [&](const auto& t) { return t.filename() == csv.filename(); })) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(csv, ec))) stale.push_back(csv);
  }

  // Every name is known before the first file is written or removed, so an output that is one of the
  // conversion's inputs, or a piece that another document may own, stops Save with nothing touched.
  std::vector<std::filesystem::path> touched = targets;
  touched.insert(touched.end(), stale.begin(), stale.end());
  RefuseInputClash(touched, inputs);
  if (Message clash = PieceClash(target, touched); !clash.empty()) throw Error(clash);

  std::vector<NewFile> files;
  for (std::size_t i = 0; i < plan.files.size(); ++i) files.push_back({plan.files[i].path, plan.bytes[i]});
  ReplaceDelivery(files, stale, records.empty() ? drafts : records, drafts, hook);
  return plan.files;
}

void RemoveGsiFiles(const std::filesystem::path& workDir) {
  for (const char* name : {kAlignmentGsiFile, kSectionGsiFile, kProfileGsiFile}) RemoveQuietly(workDir / name);
}

}  // namespace velkor
