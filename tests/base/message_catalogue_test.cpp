// Every message the program says, worded by its catalogue: one row per id, with arguments of the kind
// the program gives it, and the text users read, byte for byte.
#include "base/message_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velkor {
namespace {

// The ids a message says, its arguments' included.
void Said(const Message& message, std::set<std::string>& ids) {
  // The message's own id is recorded first, then its arguments' ids, depth first.
  ids.insert(message.id());
  // Plain text arguments carry no id and add nothing to the set.
  for (const MessageArgument& argument : message.arguments()) {
    // Only arguments holding a nested Message are followed, at any depth. For example, of-corner
    // inside bad-number is followed, and coordinate-elevation inside of-corner.
    if (argument.message() != nullptr) Said(*argument.message(), ids);
  }
}

// Checks the catalogue in both directions. Each row must render exactly its text, and each
// catalogue id must appear only once and be reached by some row, either directly or nested in
// another message's arguments.
TEST(MessageCatalogue, EveryIdSaysItsText) {
  // One expected rendering: the message as the program would build it, arguments included, and the
  // exact string Render must return for it.
  struct Row {
    // May nest other messages as arguments, and those are rendered into the outer text.
    Message message;
    // Compared with == as a std::string, so every character, space and punctuation mark must
    // match, including the non-ASCII letters in the Turkish rows.
    std::string text;
  };
  // Reused by the element-length, arc-middle and spiral-end rows. Through it, element-name and
  // element-curve are covered even though no row starts with either id.
  const Message curve("element-name", {Message("element-curve"), "0+300.000", "0+390.000"});
  // Arguments are strings already formatted the way the program passes them, such as stations like
  // 0+300.000, so these rows check wording and argument placement rather than number formatting.
  // Rows whose ids the catalogue lacks, such as no-such-message or a Message with no id, are
  // allowed: coverage is checked only from catalogue to rows.
  const std::vector<Row> rows = {
      {Message("text", {"Cannot save YOL.xml"}), "Cannot save YOL.xml"},
      {Message("with-reason", {Message("cannot-open", {"/tmp/w/VelkorCMap"}), "Permission denied"}),
       "Cannot open file /tmp/w/VelkorCMap: Permission denied"},
      {Message("place-line", {"214"}), "line 214"},

      {Message("not-a-float", {"12,5"}), "'12,5' is not a valid floating point value"},
      {Message("not-an-integer", {"NetCOD"}), "'NetCOD' is not a valid integer value"},
      {Message("decimal-comma", {"0+000,000", "0+000.000"}),
       "'0+000,000' has a decimal comma: numbers need a decimal point, as in '0+000.000'"},
      {Message("invalid-float-operation"), "Invalid floating point operation"},
      {Message("index-out-of-bounds", {"2"}), "List index out of bounds (2)"},
      {Message("cannot-open", {"ELEMAN.cks"}), "Cannot open file ELEMAN.cks"},
      {Message("route-without-horizontal"), "The route file holds no horizontal section"},
      {Message("section-vertex-before-station"),
       "Vertex line before the first station line: a cross-section file must begin with a station line (kind 1)"},
      {Message("section-vertex-after-closing"),
       "Vertex line after a station 500000.999, which closes the cross sections: it belongs to no cross section"},
      {Message("section-line-cut"), "The cross-section file ends inside a line: the file is cut off"},
      {Message("piece-clash", {"/p/1.xml", "crs_111.gsi", "11.xml", Message("piece-clash-any-name")}),
       "Cannot save /p/1.xml: the GSI piece crs_111.gsi could also be read as a piece of 11.xml in the same folder, "
       "whose pieces this save would replace or remove. Choose another name, such as a name that begins with a "
       "letter, or another folder"},
      {Message("cannot-create", {"/home/a/YOL.xml"}), "Cannot create file /home/a/YOL.xml"},
      {Message("input-clash", {"/r/DUSEY.cks", "/r/DUSEY.cks"}),
       "Cannot write /r/DUSEY.cks: it is the input file /r/DUSEY.cks; nothing was written"},

      {Message("system-no-such-file"), "No such file or directory"},
      {Message("system-permission-denied"), "Permission denied"},
      {Message("system-operation-not-permitted"), "Operation not permitted"},
      {Message("system-file-exists"), "File exists"},
      {Message("system-not-a-directory"), "Not a directory"},
      {Message("system-is-a-directory"), "Is a directory"},
      {Message("system-directory-not-empty"), "Directory not empty"},
      {Message("system-no-space"), "No space left on device"},
      {Message("system-read-only"), "Read-only file system"},
      {Message("system-busy"), "Device or resource busy"},
      {Message("system-too-many-open-files"), "Too many open files"},
      {Message("system-name-too-long"), "File name too long"},
      {Message("system-file-too-large"), "File too large"},
      {Message("system-input-output"), "Input/output error"},
      {Message("system-invalid-argument"), "Invalid argument"},
      {Message("system-symbolic-link-loop"), "Too many levels of symbolic links"},
      {Message("system-no-such-device"), "No such device or address"},
      {Message("system-error", {"1117"}), "System error 1117"},

      {Message("not-regular-folder"), "it is a folder, not a regular file"},
      {Message("not-regular-pipe"), "it is a pipe, not a regular file"},
      {Message("not-regular-device"), "it is a device, not a regular file"},
      {Message("not-regular-socket"), "it is a socket, not a regular file"},
      {Message("not-regular-file"), "it is not a regular file"},

      {Message("work-folder-unusable", {"/tmp/velkor-1000/", Message("work-folder-symbolic-link")}),
       "Cannot use work folder /tmp/velkor-1000/: it is a symbolic link"},
      {Message("work-folder-symbolic-link"), "it is a symbolic link"},
      {Message("work-folder-not-a-folder"), "it is not a folder"},
      {Message("work-folder-other-owner"), "it belongs to another user"},
      {Message("work-folder-others-write"), "other users can write to it"},
      {Message("work-folder-others-access"), "other users have access to it"},
      {Message("no-temporary-folder"), "Cannot find the temporary folder"},
      {Message("run-folder-unusable", {"/w", Message("system-no-space")}),
       "Cannot make a conversion folder in /w: No space left on device"},
      {Message("run-folder-swept-away"), "every attempt was swept away"},
      {Message("memory-allocation"), "Error memory allocation."},

      {Message("only-reports-accepted"),
       "Sadece Eleman Tablosu ve Düşey tanım kabul edilir. NetCAD, raporlarını Windows 1254 (Türkçe) kod sayfasıyla "
       "yazar; raporu NetCAD'den yeniden alın."},
      {Message("input-too-large"),
       "File larger than 1 GB: no NetCAD report or cross-section file is anywhere near that long"},
      {Message("input-line-too-long"), "Line longer than 1 MB: no NetCAD report or cross-section file has such lines"},
      {Message("element-table-cut"), "The element table ends inside a row: the file is cut off"},
      {Message("element-table-empty"), "The element table has no element row: there is no route to convert"},
      {Message("vertical-report-cut"), "The vertical definition report ends inside a row: the file is cut off"},
      {Message("vertical-curve-cut"),
       "The vertical definition report ends inside a curve, before its ŞK ÇIKIŞ line: the file is cut off"},

      {Message("record-past-end", {"125", "5000"}), "Record at byte 125 runs past the end of the file (5000 bytes)"},
      {Message("record-negative-length", {"245", "-12"}), "Record at byte 245 has a negative length (-12)"},
      {Message("bad-number", {Message("record-triangle"), "7680",
                              Message("of-corner", {Message("coordinate-elevation"), "3"}), Message("number-nan")}),
       "Triangle record at byte 7680: the elevation of corner 3 is not a number (NaN)"},
      {Message("bad-number", {Message("record-polyline"), "420",
                              Message("of-vertex", {Message("coordinate-second"), "2"}), Message("number-infinite")}),
       "Polyline record at byte 420: the second coordinate of vertex 2 is infinite"},
      {Message("bad-number", {Message("record-point"), "300", Message("coordinate-first"), Message("number-denormal")}),
       "Point record at byte 300: the first coordinate is denormal (smaller than any coordinate can be)"},
      {Message("record-entity"), "Entity"},
      {Message("matching-progress", {"42"}), "Eşleştiriliyor %42"},

      {Message("table-end", {"0+123.450"}),
       "Eleman tablosu bitiş satırı (PS) olmadan bitiyor; rapor kesik olabilir, güzergah 0+123.450 kilometresinde "
       "kalıyor"},
      {Message("element-length", {Message("element-name", {Message("element-line"), "0+000.000", "0+099.500"}),
                                  "99.500", Message("element-length-chord", {"100.000"})}),
       "Doğru 0+000.000 – 0+099.500: kilometre farkı 99.500 m, noktaları arası 100.000 m"},
      {Message("element-length", {curve, "90.700", Message("element-length-arc", {"100.000", "90.000"})}),
       "Kurp 0+300.000 – 0+390.000: kilometre farkı 90.700 m, R=100.000 ile noktaları arasındaki yay 90.000 m"},
      {Message("element-length", {Message("element-name", {Message("element-spiral"), "0+257.080", "0+307.080"}),
                                  "50.000", Message("element-length-spiral", {"60.000"})}),
       "Klotoid 0+257.080 – 0+307.080: kilometre farkı 50.000 m, klotoid boyu L=60.000 m"},
      {Message("direction-break", {"0+100.000", "0.6366", "1.000"}),
       "0+100.000 noktasında yön 0.6366 grad kırılıyor (kısa elemanda 1.000 m yana kayma)"},
      {Message("arc-middle", {curve, "100.000", "0.020"}),
       "Kurp 0+300.000 – 0+390.000: orta nokta R=100.000 çemberinden 0.020 m uzakta"},
      {Message("spiral-end", {curve, "60.000", "100.000", "9.511"}),
       "Kurp 0+300.000 – 0+390.000: L=60.000, R=100.000 ile çizilen klotoid tablodaki bitiş noktasına 9.511 m uzakta"},
      {Message("profile-empty"),
       "Düşey tanım raporunda hiç boykesit satırı yok (P.B, ŞK GİRİŞ, ŞK SOME, ŞK ÇIKIŞ, P.S); rapor kesik olabilir"},
      {Message("profile-order", {"0+050.000", "0+100.000"}),
       "Boykesit: 0+050.000 kilometresi bir öncekinden (0+100.000) büyük değil"},
      {Message("profile-overlap", {"0+100.000", "0+180.000", "10.000"}),
       "Boykesit: 0+100.000 ve 0+180.000 düşey kurpları üst üste biniyor (10.000 m)"},
      {Message("profile-coverage", {"0+000.000", "1+200.000", "0+000.000", "2+369.000"}),
       "Boykesit güzergahı kapsamıyor: boykesit 0+000.000 – 1+200.000, güzergah 0+000.000 – 2+369.000"},
      {Message("sections-empty"), "Enkesit dosyasında hiç enkesit yok; dosya boş ya da kesik olabilir"},
      {Message("section-last-empty", {"0+002.000"}),
       "Enkesit dosyası 0+002.000 enkesitinin istasyon satırıyla bitiyor, enkesitte nokta yok; dosya kesik olabilir"},
      {Message("section-outside", {"0+300.000", "0+000.000", "0+257.080"}),
       "Enkesit 0+300.000 güzergahın dışında (0+000.000 – 0+257.080)"},
      {Message("section-order", {"0+200.000", "0+300.000"}),
       "Enkesit 0+200.000 bir öncekinden (0+300.000) büyük değil"},
      {Message("surface-empty", {Message("surface-no-points")}), "Arazi modelinde nokta yok"},
      {Message("surface-empty", {Message("surface-no-faces")}), "Arazi modelinde üçgen yok"},
      {Message("surface-unmatched", {"3", "80"}),
       "Arazi modelinde 3 / 80 üçgenin köşesi hiçbir noktaya denk gelmiyor (köşe 0)"},
      {Message("surface-repeated", {"1"}), "Arazi modelinde 1 üçgenin iki köşesi aynı nokta"},
      {Message("surface-away", {"4500000.000", "4500100.000", "500000.000", "500100.000"}),
       "Güzergah arazi modelinin tamamen dışında (model Y 4500000.000 – 4500100.000, X 500000.000 – 500100.000)"},
      {Message("slope-plan-empty"), "Şevli plan çiziminde K_EKS katmanlarında nokta, K_ katmanlarında çoklu çizgi yok"},
      {Message("grid-outside", {"2", "TUREF / TM36", "800000.000", "4500000.000"}),
       "2 nokta TUREF / TM36 koordinat sisteminin kullanım alanı dışında, ilki Y 800000.000 X 4500000.000: "
       "koordinatlar başka bir dilimde ya da başka bir sistemde olabilir"},
      {Message("place-alignment"), "Güzergah"},
      {Message("place-terrain-model"), "Arazi modeli"},
      {Message("place-slope-plan"), "Şevli plan"},

      {Message("summary-alignment", {"11", "4", "3", "4", "2288.000", "0+000.000", "2+288.000"}),
       "Yatay güzergah: 11 eleman (4 doğru, 3 kurp, 4 klotoid), 2288.000 m, 0+000.000 – 2+288.000"},
      {Message("summary-smallest-radius", {"300.000"}), ", en küçük yarıçap 300.000 m"},
      {Message("summary-profile", {"4", "2"}), "Boykesit: 4 nokta, 2 düşey kurp"},
      {Message("summary-grades", {"-1.250", "2.000"}), ", eğim %-1.250 … %2.000"},
      {Message("summary-smallest-k", {"18.462"}), ", en küçük K 18.462"},
      {Message("summary-step", {Message("summary-sections-title"), Message("step-cancelled")}),
       "Enkesitler: istendi, dosya seçimi iptal edildiği için atlandı"},
      {Message("summary-step", {Message("summary-surface-title"), Message("step-nothing-read")}),
       "Arazi modeli: istendi, dosyadan hiçbir şey okunmadı"},
      {Message("summary-sections", {"3"}), "3 enkesit"},
      {Message("summary-section-range", {"0+010.000", "0+300.000"}), ", 0+010.000 – 0+300.000"},
      {Message("summary-surface", {"50", "80"}), "50 nokta, 80 üçgen"},
      {Message("summary-surface-unmatched", {"3"}), " (3 üçgenin köşesi eşleşmedi)"},
      {Message("summary-surface-extent", {"-150.000", "150.000", "-50.000", "150.000"}),
       ", Y -150.000 – 150.000, X -50.000 – 150.000"},
      {Message("summary-ground", {"0+010.000 – 0+130.000"}), "Arazi çizgisi: 0+010.000 – 0+130.000"},
      {Message("summary-ground-run", {"0+010.000", "0+130.000"}), "0+010.000 – 0+130.000"},
      {Message("summary-ground-off-model"), "Arazi çizgisi: güzergah arazi modelinin üzerinden geçmiyor"},
      {Message("summary-largest-cut", {"2.500", "0+120.000"}), ", en derin yarma 2.500 m (0+120.000)"},
      {Message("summary-largest-fill", {"1.250", "0+160.000"}), ", en yüksek dolgu 1.250 m (0+160.000)"},
      {Message("summary-slope-plan-title"), "Şev planı"},
      {Message("summary-slope-plan", {"1"}), "1 aliyman"},
      {Message("summary-files"), "Kayıtta yazılan dosyalar:"},
      {Message("summary-grid", {"TUREF / TM36", "5256"}), "Koordinat sistemi: TUREF / TM36 (EPSG:5256)"},
      {Message("summary-grid-start", {"40.634640679", "36.000000000"}),
       "Başlangıç (WGS 84): enlem 40.634640679, boylam 36.000000000"},
      {Message("summary-grid-end", {"40.634640679", "36.000000000"}),
       "Bitiş (WGS 84): enlem 40.634640679, boylam 36.000000000"},
      {Message("summary-file-records", {"20000"}), ": 20000 kayıt"},
      {Message("summary-file-lines", {"812"}), ": 812 satır"},
      {Message("summary-no-warnings"), "Uyarı yok."},
      {Message("summary-warning-count", {"2"}), "2 uyarı."},
      {Message("summary-warnings", {"2"}), "2 uyarı:"},
      {Message("summary-warning-at", {"DUSEY.cks:5", "Boykesit ..."}), "DUSEY.cks:5: Boykesit ..."},

      {Message("picture-plan-title"), "Plan"},
      {Message("picture-profile-title"), "Boykesit"},
      {Message("picture-outline-only", {"250000"}), "Arazi modeli: 250000 üçgen, yalnız sınırı çizildi"},
      {Message("picture-vertical-scale", {"10"}), "Düşey ölçek 10×"},

      {Message("cli-warning", {Message("place-slope-plan"), Message("slope-plan-empty")}),
       "Şevli plan: uyarı: Şevli plan çiziminde K_EKS katmanlarında nokta, K_ katmanlarında çoklu çizgi yok"},
      {Message("cli-output-unusable", {"out/.xml", Message("cli-output-without-name")}),
       "--output out/.xml: the document needs a name before \".xml\""},
      {Message("cli-output-is-folder"), "names a folder, not a document"},
      {Message("cli-several-tables", {"B.cks"}), "more than one element table: B.cks"},
      {Message("cli-several-vertical-reports", {"D2.cks"}), "more than one vertical definition report: D2.cks"},
      {Message("cli-no-table"), "no horizontal element table among the reports"},
      {Message("cli-bad-grid", {"EPSG:4326", "TUREF-TM27 (EPSG:5253)"}),
       "--grid EPSG:4326: not a map grid this program knows; one of: TUREF-TM27 (EPSG:5253)"},
      {Message("cli-bad-landxml", {"1.1"}), "--landxml 1.1: the LandXML version is 1.0 or 1.2"},
      {Message("stakeout-bad-interval", {"0"}),
       "Stake-out interval '0': the interval is a number of metres greater than 0"},
      {Message("stakeout-bad-offsets", {"-5;5"}),
       "Stake-out offsets '-5;5': the offsets are numbers of metres separated by commas, as -5,5"},
      {Message("stakeout-too-many-offsets", {"9"}), "Stake-out offsets: at most 9 on each side of the axis"},
      {Message("cli-offsets-without-stakeout"), "--offsets needs --stakeout"},
      {Message("cli-ground-line-without-model"),
       "--ground-line needs --model: the ground is read from the terrain model"},
      {Message("grid-unknown", {"EPSG:5256", Message("grid-not-built")}),
       "The map grid EPSG:5256 cannot be used: this build of the program has no map grids"},
      {Message("out-of-memory"), "Not enough memory for this conversion"},
      {Message("unexpected-failure"), "Unexpected failure"},

      // An argument left out says nothing; an id the catalogue lacks is said with its arguments.
      {Message("cannot-open"), "Cannot open file "},
      {Message("no-such-message", {"a", Message("element-line")}), "no-such-message (a, Doğru)"},
      {Message(), ""},
  };

  // Every id any row reaches, nested ones included; each catalogue id is looked up here below.
  std::set<std::string> covered;
  // EXPECT rather than ASSERT, so every mismatching row is reported in one run.
  for (const Row& row : rows) {
    // The failure message carries the row's top-level id, which tells which row in the long list
    // went wrong.
    EXPECT_EQ(Render(row.message), row.text) << row.message.id();
    // Coverage is gathered even for rows whose rendering failed, so one wrong text is not also
    // reported as a missing id.
    Said(row.message, covered);
  }
  // Catalogue ids seen so far, used to catch an id listed twice.
  std::set<std::string> ids;
  // Walks the program's own message list, converting each id to std::string so it can be looked up
  // in both sets.
  for (const MessageText& text : ProgramMessageTexts()) {
    // insert returns false in .second when the id is already present, which flags a duplicate
    // catalogue entry.
    EXPECT_TRUE(ids.insert(std::string(text.id)).second) << "twice in the catalogue: " << text.id;
    // Fails for any catalogue id no row reaches. For example, number-nan appears only inside a
    // bad-number row and is counted only because Said descends into arguments; without that, the
    // id would be reported here.
    EXPECT_TRUE(covered.count(std::string(text.id))) << "no row says " << text.id;
  }
}

}  // namespace
}  // namespace velkor
