// The CrossSects block and the crs.gsi template records, built one cross section at a time.
#include "export/cross_section_writer.h"

#include <unordered_set>

#include "base/error.h"
#include "base/line_writer.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "export/conversion_facts.h"
#include "export/gsi_records.h"
#include "export/landxml_writer.h"

namespace velkor {
namespace {

constexpr const char* kVertexBeforeStation =
    "Vertex line before the first station line: a cross-section file must begin with a station line (kind 1)";
constexpr const char* kVertexAfterClosingStation =
    "Vertex line after a station 500000.999, which closes the cross sections: it belongs to no cross section";

constexpr const char* kLineCut = "The cross-section file ends inside a line: the file is cut off";

// An offset or elevation as the field software reads it: six decimals, no blanks.
std::string SectionNumber(const std::string& field) { return FormatFixed(ParseFloat(field), 6); }

// Whether the line's fields are separated by commas ("0,-3.5,101.2,K1"): the first separator after its
// kind, an integer, is one.
bool SeparatedByCommas(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos) return false;
  at = line.find_first_not_of("+-0123456789", at);
  if (at == std::string::npos) return false;
  at = line.find_first_not_of(' ', at);
  return at != std::string::npos && line[at] == ',';
}

// A spreadsheet set to Turkish writes "0;-3,5;101,2;K1": fields separated by semicolons (or blanks,
// or tabs), numbers with decimal commas, which NextField would take for separators. In such a line a
// comma between two digits in the kind, offset, elevation or station is a decimal comma; one in the
// vertex name is the name's own business.
void RefuseDecimalCommas(const std::string& line) {
  if (SeparatedByCommas(line)) return;
  const std::size_t comma = FindDecimalComma(line);
  if (comma == std::string::npos) return;
  std::string before = line.substr(0, comma);
  int field = 0;
  while (!NextField(before).empty()) ++field;
  if (field <= 3) throw DecimalCommaError(line, comma);
}

}  // namespace

class CrossSectionWriter::Block {
 public:
  Block(LandXmlWriter& xml, std::ostream& gsi) : xml_(xml), gsi_(gsi) {}

  void Begin() { xml_.Open("CrossSects"); }
  void End() { xml_.Close("CrossSects"); }

  void Station(const std::string& station) {
    if (open_) Close();
    // A cross section closed without ever being opened would leave stray end tags behind, so the
    // closing station only ends the one being built.
    open_ = station != kNoSectionStation;
    if (open_) {
      xml_.Open("CrossSect", {{"sta", station}});
      xml_.Open("CrossSectSurf", {{"name", "Cst"}});
    }
    started_ = true;
    points_.clear();
    previous_ = std::move(current_);
    current_.clear();
    station_ = station;
  }

  void Vertex(const std::string& offsetField, const std::string& elevationField, const std::string& name) {
    if (!open_) throw Error(started_ ? kVertexAfterClosingStation : kVertexBeforeStation);
    std::string offset = SectionNumber(offsetField);
    std::string elevation = SectionNumber(elevationField);
    // The record is complete before anything is written, so a station that is no number leaves no
    // half line behind.
    std::string record = GsiSectionPoint(station_, offset, elevation);
    if (!points_.empty()) points_ += ' ';
    points_ += offset;
    points_ += ' ';
    points_ += elevation;
    current_.push_back(name);
    gsi_ << record << kLineEnd;
  }

 private:
  void Close() {
    xml_.Element("PntList2D", points_);
    std::string names;
    for (size_t i = 0; i < current_.size(); ++i) {
      if (i) names += ',';
      names += current_[i];
    }
    xml_.Element("Feature", {{"code", "RR Vertex Name"}}, names);
    // The section before had no vertices: nothing to connect to, so no connections at all.
    if (!previous_.empty()) {
      std::unordered_set<std::string> before(previous_.begin(), previous_.end());
      std::string pairs;
      for (const auto& name : current_) {
        // A vertex without a name cannot be matched to anything.
        if (name.empty() || !before.count(name)) continue;
        if (!pairs.empty()) pairs += ',';
        pairs += name + "," + name;
      }
      xml_.OpenIndentedAsChild("Feature", {{"code", "RR Vertex Connections"}});
      xml_.Element("Feature", {{"code", "RR Vertex Interpolate"}}, pairs);
      xml_.Close("Feature");
    }
    xml_.Close("CrossSectSurf");
    xml_.Close("CrossSect");
  }

  LandXmlWriter& xml_;
  std::ostream& gsi_;
  bool started_ = false;  // a station line has been read
  bool open_ = false;     // the cross section being built has its start tags in the block
  std::string points_;    // offsets and elevations, single blanks between them
  std::vector<std::string> current_, previous_;
  std::string station_;
};

std::string RewriteSectionSide(const std::string& line) {
  if (line.find('-') != std::string::npos) return ReplaceAllNoCase(line, "A", "O");
  return ReplaceAllNoCase(line, "O", "A");
}

CrossSectionWriter::CrossSectionWriter(LandXmlWriter& xml, std::ostream& gsi, std::string source)
    : block_(std::make_unique<Block>(xml, gsi)),
      source_(std::move(source)),
      facts_(std::make_unique<CrossSectionFacts>()) {
  facts_->file = source_;
  block_->Begin();
}

const CrossSectionFacts& CrossSectionWriter::facts() const { return *facts_; }

CrossSectionWriter::~CrossSectionWriter() = default;

void CrossSectionWriter::Line(const std::string& line, bool ended) {
  ++lineNumber_;
  try {
    RefuseDecimalCommas(line);
    std::string rest = line;
    std::string kindField = NextField(rest);
    std::string second = NextField(rest);
    std::string third = NextField(rest);
    std::string fourth = NextField(rest);
    if (!ended && kindField.empty()) throw Error(kLineCut);
    int kind = ParseInt(kindField);
    // A station line reads its station, a vertex line everything up to its name.
    if (!ended && ((kind == 0 && fourth.empty()) || (kind == 1 && third.empty()))) throw Error(kLineCut);
    if (kind == 0) {
      block_->Vertex(second, third, fourth);
      ++facts_->sections.back().vertices;
      ++facts_->gsiRecords;
    } else if (kind == 1) {
      // The station goes into the document and the GSI records as it stands.
      double station = ParseFloat(third);
      block_->Station(third);
      if (third != kNoSectionStation) facts_->sections.push_back({station, 0, {source_, lineNumber_}});
    }
    // Other kinds carry nothing the field software uses.
  } catch (Error& e) {
    e.at(source_, lineNumber_);
    throw;
  }
}

void CrossSectionWriter::Finish() { block_->End(); }

void WriteCrossSections(const std::vector<std::string>& lines, LandXmlWriter& xml, std::ostream& gsi,
                        const std::string& source) {
  CrossSectionWriter writer(xml, gsi, source);
  for (const auto& line : lines) writer.Line(line);
  writer.Finish();
}

}  // namespace velkor
