/*
 * Holds the program's table of message texts and turns Message values into text. Each table entry
 * pairs an id with a wording in which "{n}" stands for the n-th argument. MessageCatalogue copies
 * the entries into texts_, keyed by id. Render looks up the id, then walks the wording and puts in
 * each argument; an argument that is itself a message is worded the same way first. Catalogue()
 * builds one catalogue from the program's table on its first call and returns that same object on
 * every later call. An id that is not in the table is not an error: it is said as the id, followed
 * by its arguments.
 */
#include "base/message_catalogue.h"

#include <string>

namespace velkor {
namespace {

// Every message the program says, in the words its users know: the messages of the conversions in
// English, as the error boxes have always shown them, the review of a conversion in Turkish.
constexpr MessageText kProgramTexts[] = {
    // Said as raised: a text worded before it had an id of its own, or a system's own words.
    {"text", "{0}"},
    {"with-reason", "{0}: {1}"},
    // The place under an error that knows its line but not its file.
    {"place-line", "line {0}"},

    // Numbers, lists and files, raised all over the program.
    {"not-a-float", "'{0}' is not a valid floating point value"},
    {"not-an-integer", "'{0}' is not a valid integer value"},
    {"decimal-comma", "'{0}' has a decimal comma: numbers need a decimal point, as in '{1}'"},
    {"invalid-float-operation", "Invalid floating point operation"},
    {"index-out-of-bounds", "List index out of bounds ({0})"},
    {"cannot-open", "Cannot open file {0}"},
    {"cannot-create", "Cannot create file {0}"},
    {"input-clash", "Cannot write {0}: it is the input file {1}; nothing was written"},

    // The conversion and Save.
    {"route-without-horizontal", "The route file holds no horizontal section"},
    {"section-vertex-before-station",
     "Vertex line before the first station line: a cross-section file must begin with a station line (kind 1)"},
    {"section-vertex-after-closing",
     "Vertex line after a station 500000.999, which closes the cross sections: it belongs to no cross section"},
    {"section-line-cut", "The cross-section file ends inside a line: the file is cut off"},
    {"piece-clash",
     "Cannot save {0}: the GSI piece {1} could also be read as a piece of {2} in the same folder, whose pieces this "
     "save would replace or remove. Choose another name, such as {3}, or another folder"},
    {"piece-clash-any-name", "a name that begins with a letter"},
    {"stakeout-bad-interval", "Stake-out interval '{0}': the interval is a number of metres greater than 0"},
    {"stakeout-bad-offsets", "Stake-out offsets '{0}': the offsets are numbers of metres separated by commas, as -5,5"},
    {"stakeout-too-many-offsets", "Stake-out offsets: at most {0} on each side of the axis"},
    {"grid-unknown", "The map grid {0} cannot be used: {1}"},
    {"grid-not-built", "this build of the program has no map grids"},

    // Why the system refused a file operation, in the words every system uses for it.
    {"system-no-such-file", "No such file or directory"},
    {"system-permission-denied", "Permission denied"},
    {"system-operation-not-permitted", "Operation not permitted"},
    {"system-file-exists", "File exists"},
    {"system-not-a-directory", "Not a directory"},
    {"system-is-a-directory", "Is a directory"},
    {"system-directory-not-empty", "Directory not empty"},
    {"system-no-space", "No space left on device"},
    {"system-read-only", "Read-only file system"},
    {"system-busy", "Device or resource busy"},
    {"system-too-many-open-files", "Too many open files"},
    {"system-name-too-long", "File name too long"},
    {"system-file-too-large", "File too large"},
    {"system-input-output", "Input/output error"},
    {"system-invalid-argument", "Invalid argument"},
    {"system-symbolic-link-loop", "Too many levels of symbolic links"},
    {"system-no-such-device", "No such device or address"},
    {"system-error", "System error {0}"},

    // Files that are not files.
    {"not-regular-folder", "it is a folder, not a regular file"},
    {"not-regular-pipe", "it is a pipe, not a regular file"},
    {"not-regular-device", "it is a device, not a regular file"},
    {"not-regular-socket", "it is a socket, not a regular file"},
    {"not-regular-file", "it is not a regular file"},

    // The work folder and the conversion folders in it.
    {"work-folder-unusable", "Cannot use work folder {0}: {1}"},
    {"work-folder-symbolic-link", "it is a symbolic link"},
    {"work-folder-not-a-folder", "it is not a folder"},
    {"work-folder-other-owner", "it belongs to another user"},
    {"work-folder-others-write", "other users can write to it"},
    {"work-folder-others-access", "other users have access to it"},
    {"no-temporary-folder", "Cannot find the temporary folder"},
    {"run-folder-unusable", "Cannot make a conversion folder in {0}: {1}"},
    {"run-folder-swept-away", "every attempt was swept away"},
    {"memory-allocation", "Error memory allocation."},

    // Reading the reports.
    {"only-reports-accepted",
     "Sadece Eleman Tablosu ve Düşey tanım kabul edilir. NetCAD, raporlarını Windows 1254 (Türkçe) kod "
     "sayfasıyla yazar; raporu NetCAD'den yeniden alın."},
    {"input-too-large", "File larger than 1 GB: no NetCAD report or cross-section file is anywhere near that long"},
    {"input-line-too-long", "Line longer than 1 MB: no NetCAD report or cross-section file has such lines"},
    {"element-table-cut", "The element table ends inside a row: the file is cut off"},
    {"element-table-empty", "The element table has no element row: there is no route to convert"},
    {"vertical-report-cut", "The vertical definition report ends inside a row: the file is cut off"},
    {"vertical-curve-cut",
     "The vertical definition report ends inside a curve, before its ŞK ÇIKIŞ line: the file is cut off"},

    // Reading the drawings.
    {"record-past-end", "Record at byte {0} runs past the end of the file ({1} bytes)"},
    {"record-negative-length", "Record at byte {0} has a negative length ({1})"},
    {"bad-number", "{0} record at byte {1}: the {2} is {3}"},
    {"record-point", "Point"},
    {"record-triangle", "Triangle"},
    {"record-polyline", "Polyline"},
    {"record-entity", "Entity"},
    {"coordinate-first", "first coordinate"},
    {"coordinate-second", "second coordinate"},
    {"coordinate-elevation", "elevation"},
    {"of-corner", "{0} of corner {1}"},
    {"of-vertex", "{0} of vertex {1}"},
    {"number-nan", "not a number (NaN)"},
    {"number-infinite", "infinite"},
    {"number-denormal", "denormal (smaller than any coordinate can be)"},
    {"matching-progress", "Eşleştiriliyor %{0}"},

    // The plausibility warnings: their ids are the warning kinds scripts read.
    {"table-end",
     "Eleman tablosu bitiş satırı (PS) olmadan bitiyor; rapor kesik olabilir, güzergah {0} kilometresinde kalıyor"},
    {"element-length", "{0}: kilometre farkı {1} m, {2}"},
    {"element-length-chord", "noktaları arası {0} m"},
    {"element-length-arc", "R={0} ile noktaları arasındaki yay {1} m"},
    {"element-length-spiral", "klotoid boyu L={0} m"},
    {"direction-break", "{0} noktasında yön {1} grad kırılıyor (kısa elemanda {2} m yana kayma)"},
    {"arc-middle", "{0}: orta nokta R={1} çemberinden {2} m uzakta"},
    {"spiral-end", "{0}: L={1}, R={2} ile çizilen klotoid tablodaki bitiş noktasına {3} m uzakta"},
    {"profile-empty",
     "Düşey tanım raporunda hiç boykesit satırı yok (P.B, ŞK GİRİŞ, ŞK SOME, ŞK ÇIKIŞ, P.S); rapor kesik olabilir"},
    {"profile-order", "Boykesit: {0} kilometresi bir öncekinden ({1}) büyük değil"},
    {"profile-overlap", "Boykesit: {0} ve {1} düşey kurpları üst üste biniyor ({2} m)"},
    {"profile-coverage", "Boykesit güzergahı kapsamıyor: boykesit {0} – {1}, güzergah {2} – {3}"},
    {"sections-empty", "Enkesit dosyasında hiç enkesit yok; dosya boş ya da kesik olabilir"},
    {"section-last-empty",
     "Enkesit dosyası {0} enkesitinin istasyon satırıyla bitiyor, enkesitte nokta yok; dosya kesik olabilir"},
    {"section-outside", "Enkesit {0} güzergahın dışında ({1} – {2})"},
    {"section-order", "Enkesit {0} bir öncekinden ({1}) büyük değil"},
    {"surface-empty", "{0}"},
    {"surface-no-points", "Arazi modelinde nokta yok"},
    {"surface-no-faces", "Arazi modelinde üçgen yok"},
    {"surface-unmatched", "Arazi modelinde {0} / {1} üçgenin köşesi hiçbir noktaya denk gelmiyor (köşe 0)"},
    {"surface-repeated", "Arazi modelinde {0} üçgenin iki köşesi aynı nokta"},
    {"surface-away", "Güzergah arazi modelinin tamamen dışında (model Y {0} – {1}, X {2} – {3})"},
    {"grid-outside",
     "{0} nokta {1} koordinat sisteminin kullanım alanı dışında, ilki Y {2} X {3}: koordinatlar başka bir "
     "dilimde ya da başka bir sistemde olabilir"},
    {"slope-plan-empty", "Şevli plan çiziminde K_EKS katmanlarında nokta, K_ katmanlarında çoklu çizgi yok"},
    // What the warnings name: an element in the words of the table, an input without a file line.
    {"element-name", "{0} {1} – {2}"},
    {"element-line", "Doğru"},
    {"element-curve", "Kurp"},
    {"element-spiral", "Klotoid"},
    {"place-terrain-model", "Arazi modeli"},
    {"place-slope-plan", "Şevli plan"},
    {"place-alignment", "Güzergah"},

    // The summary of a conversion, a line or a part of a line each.
    {"summary-alignment", "Yatay güzergah: {0} eleman ({1} doğru, {2} kurp, {3} klotoid), {4} m, {5} – {6}"},
    {"summary-smallest-radius", ", en küçük yarıçap {0} m"},
    {"summary-profile", "Boykesit: {0} nokta, {1} düşey kurp"},
    {"summary-grades", ", eğim %{0} … %{1}"},
    {"summary-smallest-k", ", en küçük K {0}"},
    {"summary-step", "{0}: {1}"},
    {"summary-sections-title", "Enkesitler"},
    {"summary-sections", "{0} enkesit"},
    {"summary-section-range", ", {0} – {1}"},
    {"summary-surface-title", "Arazi modeli"},
    {"summary-surface", "{0} nokta, {1} üçgen"},
    {"summary-surface-unmatched", " ({0} üçgenin köşesi eşleşmedi)"},
    {"summary-surface-extent", ", Y {0} – {1}, X {2} – {3}"},
    {"summary-ground", "Arazi çizgisi: {0}"},
    {"summary-ground-run", "{0} – {1}"},
    {"summary-ground-off-model", "Arazi çizgisi: güzergah arazi modelinin üzerinden geçmiyor"},
    {"summary-largest-cut", ", en derin yarma {0} m ({1})"},
    {"summary-largest-fill", ", en yüksek dolgu {0} m ({1})"},
    {"summary-slope-plan-title", "Şev planı"},
    {"summary-slope-plan", "{0} aliyman"},
    {"step-cancelled", "istendi, dosya seçimi iptal edildiği için atlandı"},
    {"step-nothing-read", "istendi, dosyadan hiçbir şey okunmadı"},
    {"summary-grid", "Koordinat sistemi: {0} (EPSG:{1})"},
    {"summary-grid-start", "Başlangıç (WGS 84): enlem {0}, boylam {1}"},
    {"summary-grid-end", "Bitiş (WGS 84): enlem {0}, boylam {1}"},
    {"summary-files", "Kayıtta yazılan dosyalar:"},
    {"summary-file-records", ": {0} kayıt"},
    {"summary-file-lines", ": {0} satır"},
    {"summary-no-warnings", "Uyarı yok."},
    {"summary-warning-count", "{0} uyarı."},
    {"summary-warnings", "{0} uyarı:"},
    {"summary-warning-at", "{0}: {1}"},

    // The preview pictures.
    {"picture-plan-title", "Plan"},
    {"picture-profile-title", "Boykesit"},
    {"picture-outline-only", "Arazi modeli: {0} üçgen, yalnız sınırı çizildi"},
    {"picture-vertical-scale", "Düşey ölçek {0}×"},

    // The batch converter.
    {"cli-warning", "{0}: uyarı: {1}"},
    {"cli-output-unusable", "--output {0}: {1}"},
    {"cli-output-is-folder", "names a folder, not a document"},
    {"cli-output-without-name", "the document needs a name before \".xml\""},
    {"cli-several-tables", "more than one element table: {0}"},
    {"cli-several-vertical-reports", "more than one vertical definition report: {0}"},
    {"cli-no-table", "no horizontal element table among the reports"},
    {"cli-bad-grid", "--grid {0}: not a map grid this program knows; one of: {1}"},
    {"cli-bad-landxml", "--landxml {0}: the LandXML version is 1.0 or 1.2"},
    {"cli-offsets-without-stakeout", "--offsets needs --stakeout"},
    {"cli-ground-line-without-model", "--ground-line needs --model: the ground is read from the terrain model"},
    {"out-of-memory", "Not enough memory for this conversion"},
    {"unexpected-failure", "Unexpected failure"},
};

// "{12}" at `at`: the argument's number, and where the text goes on after it.
bool Placeholder(std::string_view text, std::size_t at, std::size_t& index, std::size_t& next) {
  // Called with `at` on a "{". The digits after it are read as a decimal number: for "{12}" index
  // becomes 1, then 12.
  std::size_t i = at + 1;
  index = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    index = index * 10 + static_cast<std::size_t>(text[i] - '0');
  }
  // The mark is refused when no digit follows the brace ("{}" or "{x"), when the text ends before
  // a closing brace ("{3"), or when something other than "}" stops the digits ("{1a}"). On refusal
  // Render copies the brace as plain text.
  if (i == at + 1 || i >= text.size() || text[i] != '}') return false;
  // next points just past the "}". In "{0}: {1}", the mark at 0 gives index 0 and next 3, where ":
  // " goes on.
  next = i + 1;
  return true;
}

}  // namespace

// A view over the static table itself, with no copy made, so it stays valid for as long as the
// program runs.
std::span<const MessageText> ProgramMessageTexts() { return kProgramTexts; }

MessageCatalogue::MessageCatalogue(std::span<const MessageText> texts) {
  // Every entry of the given span goes into texts_ under its id, and Render later looks it up
  // there with find.
  for (const MessageText& t : texts) texts_.emplace(t.id, t.text);
}

std::string MessageCatalogue::Render(const MessageArgument& argument) const {
  // An argument that holds a message goes through the catalogue again, so a reason nested in
  // "with-reason" or "work-folder-unusable" comes out fully worded. A text argument is appended as
  // it stands and is never scanned for marks, so braces in a quoted file name or in the user's
  // text stay as they are.
  return argument.message() != nullptr ? Render(*argument.message()) : argument.text();
}

std::string MessageCatalogue::Render(const Message& message) const {
  // A default Message has no id and renders as an empty string. This is how "no reason" disappears
  // from the output, for example SystemReason(0).
  if (message.empty()) return {};
  const auto& arguments = message.arguments();
  const auto found = texts_.find(message.id());
  // An unknown id renders as the id with its rendered arguments in parentheses: Message("x", {"a",
  // "b"}) gives "x (a, b)", and Message("x") gives just "x". The facts a message carries are still
  // shown when its wording is missing.
  if (found == texts_.end()) {
    std::string said = message.id();
    for (std::size_t i = 0; i < arguments.size(); ++i) said += (i == 0 ? " (" : ", ") + Render(arguments[i]);
    return arguments.empty() ? said : said + ")";
  }
  const std::string_view text = found->second;
  std::string out;
  // The wording's own length is used as a first guess at the output size; arguments can make the
  // result longer or shorter.
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t index = 0, next = 0;
    // Only a "{" that begins a valid mark is replaced; any other "{" or "}" falls through and is
    // copied as it is.
    if (text[at] == '{' && Placeholder(text, at, index, next)) {
      // A mark past the end of the argument list renders as nothing: "cannot-open" with no
      // arguments gives "Cannot open file ". An argument that no mark names is left out. A mark
      // may also appear more than once. For example, "with-reason" with "a.cks" and
      // Message("system-busy") gives "a.cks: Device or resource busy".
      if (index < arguments.size()) out += Render(arguments[index]);
      at = next;
    } else {
      // Every other byte is copied one at a time. UTF-8 sequences such as the Turkish letters pass
      // through unchanged, because none of their bytes equals "{".
      out += text[at++];
    }
  }
  return out;
}

const MessageCatalogue& Catalogue() {
  // A function-local static is built on the first call, and the language makes that first
  // construction run only once even when threads race. Every later call returns the same
  // catalogue, built from kProgramTexts.
  static const MessageCatalogue program(kProgramTexts);
  return program;
}

}  // namespace velkor
