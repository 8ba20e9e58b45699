/*
 * Turns the stake-out points into GSI records, a CSV table and a CgPoints block, each taking
 * easting and northing from the point's position; the GSI records and CgPoints carry an elevation
 * only when the point reports one.
 */
#include "export/stakeout_files.h"

#include "base/number_text.h"
#include "export/gsi_records.h"
#include "export/landxml_writer.h"

namespace velkor {
namespace {

// An absent value becomes an empty field, so every CSV row keeps the header's eight columns.
std::string Optional(const std::optional<double>& value) { return value ? FixedNumber(*value) : std::string(); }

}  // namespace

LineList StakeoutGsi(const std::vector<StakePoint>& points) {
  LineList gsi;
  for (const StakePoint& p : points) {
    const std::optional<double> z = p.Elevation();
    gsi.push_back(GsiStakePoint(p.id, FixedNumber(p.at.e), FixedNumber(p.at.n),
                                z ? std::optional<std::string>(FixedNumber(*z)) : std::nullopt));
  }
  return gsi;
}

std::string StakeoutCsv(const std::vector<StakePoint>& points) {
  std::string csv =
      "Nokta,Kilometre (m),Eksenden uzaklık (m; sol -),Y (Sağa),X (Yukarı),Eksen proje kotu,Arazi kotu,"
      "Yarma/dolgu (eksen proje kotu - arazi)\r\n";
  for (const StakePoint& p : points) {
    csv += p.id + ',' + FixedNumber(p.station) + ',' + FixedNumber(p.offset) + ',' + FixedNumber(p.at.e) + ',' +
           FixedNumber(p.at.n) + ',' + Optional(p.design) + ',' + Optional(p.ground) + ',' + Optional(p.cutFill) +
           "\r\n";
  }
  return csv;
}

void WriteCgPoints(const std::vector<StakePoint>& points, LandXmlWriter& xml) {
  xml.Open("CgPoints", {{"name", "Aplikasyon"}});
  for (const StakePoint& p : points) {
    std::string text = FixedNumber(p.at.n) + " " + FixedNumber(p.at.e);
    // A point without an elevation writes only northing and easting, matching its GSI record.
    if (const std::optional<double> z = p.Elevation()) text += " " + FixedNumber(*z);
    xml.Element("CgPoint", {{"name", p.id}}, text);
  }
  xml.Close("CgPoints");
}

}  // namespace velkor
