#include "model/cross_sections.h"

#include "base/error.h"
#include "base/number_text.h"
#include "base/text_fields.h"
#include "import/text_input.h"
#include "platform/platform.h"

namespace velkor {
namespace {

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

class SectionReader {
 public:
  explicit SectionReader(CrossSections& out) : out_(out) {}

  // `ended`: the line had its line end. A file cut short ends in a line without one, which is
  // refused when it lacks a field its kind reads.
  void Line(const std::string& line, bool ended, long number) {
    RefuseDecimalCommas(line);
    std::string rest = line;
    std::string kindField = NextField(rest);
    std::string second = NextField(rest);
    std::string third = NextField(rest);
    std::string fourth = NextField(rest);
    if (!ended && kindField.empty()) throw Error(Message("section-line-cut"));
    const int kind = ParseInt(kindField);
    // A station line reads its station, a vertex line everything up to its name.
    if (!ended && ((kind == 0 && fourth.empty()) || (kind == 1 && third.empty())))
      throw Error(Message("section-line-cut"));
    if (kind == 0) {
      if (!open_) throw Error(Message(started_ ? "section-vertex-after-closing" : "section-vertex-before-station"));
      const double offset = ParseFloat(second);
      const double elevation = ParseFloat(third);
      out_.sections.back().vertices.push_back({offset, elevation, std::move(fourth)});
    } else if (kind == 1) {
      // The station goes into the document and the GSI records as it stands.
      const double station = ParseFloat(third);
      started_ = true;
      const bool afterClosing = closed_;
      open_ = third != kNoSectionStation;
      closed_ = !open_;
      if (open_) {
        CrossSection& section = out_.sections.emplace_back();
        section.stationText = third;
        section.station = station;
        section.origin = {out_.file, number};
        section.afterClosingStation = afterClosing;
      }
    }
    // Other kinds carry nothing the field software uses.
  }

 private:
  CrossSections& out_;
  bool started_ = false;  // a station line has been read
  bool open_ = false;     // the last station line opened a cross section
  bool closed_ = false;   // the last station line was a closing one
};

}  // namespace

std::string RewriteSectionSide(const std::string& line) {
  if (line.find('-') != std::string::npos) return ReplaceAllNoCase(line, "A", "O");
  return ReplaceAllNoCase(line, "O", "A");
}

CrossSections ReadCrossSections(const std::filesystem::path& file) {
  CrossSections sections;
  // Warnings name the file as the user knows it, without its folder; errors as it was given.
  sections.file = PathToUtf8(file.filename());
  const std::string source = PathToUtf8(file);
  TextInput input(file);
  SectionReader reader(sections);
  long number = 0;
  auto take = [&](const std::string& line, bool ended) {
    ++number;
    try {
      reader.Line(RewriteSectionSide(line), ended, number);
    } catch (Error& e) {
      e.at(source, number);
      throw;
    }
  };
  std::string line;
  while (input.ReadLine(line)) take(line, !input.ending().empty());
  take(kCrossSectionEndMarker, true);
  return sections;
}

}  // namespace velkor
