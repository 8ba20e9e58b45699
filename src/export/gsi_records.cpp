/*
 * These functions build GSI-16 text records. GsiValue turns each number into a sign and 16 digits
 * of thousandths, and Word joins a two-character index, a four-character info field and that
 * 17-character data into a 23-character word. The header functions return fixed words. The element
 * and point builders convert every value first and then join the words with blanks.
 */
#include "export/gsi_records.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"

namespace velkor {

std::string GsiValue(const std::string& text) {
  // Metres become thousandths, so "-1.5" gives -1500, which is written as "-0000000000001500".
  double x = ParseFloat(text) * 1000;
  // The sign is taken before rounding: -0.0004 m is "-" and sixteen zeros; -0.0 counts as >= 0.
  std::string sign = x >= 0 ? "+" : "-";
  std::string digits = std::to_string(RoundHalfEven(std::fabs(x)));
  // Digits are padded on the left to 16; a longer result is kept as it is.
  if (digits.size() < 16) digits.insert(0, 16 - digits.size(), '0');
  return sign + digits;
}

namespace {

std::string Word(const char* index, const char* info, const std::string& data) {
  return std::string(index) + info + data;
}

std::string ElementData(GsiElement type) {
  switch (type) {
    case GsiElement::Straight:
      return "+00000000STRAIGHT";
    case GsiElement::Curve:
      return "+00000000000CURVE";
    case GsiElement::SpiralIn:
      return "+0000000000SPIRIN";
    case GsiElement::SpiralOut:
      return "+000000000SPIROUT";
    case GsiElement::Parabola:
      return "+00000000PARABOLA";
    case GsiElement::EndOfPath:
      return "+0000000000000EOP";
  }
  // Reached only for a value outside the enum's six cases, which falls back to the straight word.
  return "+00000000STRAIGHT";
}

std::string Parameter(const std::optional<std::string>& parameter) {
  // An absent parameter gets a fixed word instead of a number.
  return parameter ? GsiValue(*parameter) : std::string("+0000000000000NON");
}

}  // namespace

std::string GsiAlignmentHeader() {
  return "*" + Word("41", "....", "+0000000000000ALN") + " " + Word("42", "....", "+00000000HZALIGNM") + " " +
         Word("43", "....", "+00000000STACOORD") + " ";
}

std::string GsiProfileHeader() {
  return "*" + Word("41", "....", "+0000000000000ALN") + " " + Word("42", "....", "+000000000VALIGNM") + " " +
         Word("43", "....", "+00000000STACOORD") + " ";
}

std::string GsiSectionHeader() {
  return "*" + Word("41", "....", "+000000000SECTION") + " " + Word("42", "....", "+00000000TEMPLATE");
}

std::string GsiAlignmentElement(const std::string& chainage, GsiElement type,
                                const std::optional<std::string>& parameter, const std::string& easting,
                                const std::string& northing) {
  // Every value is converted before the line is put together, so a bad number writes nothing.
  std::string station = GsiValue(chainage), param = Parameter(parameter), e = GsiValue(easting), n = GsiValue(northing);
  // Word 73 is always zero. Easting and northing carry info "..10" where the other words carry
  // "....".
  return "*" + Word("11", "....", station) + " " + Word("71", "....", ElementData(type)) + " " +
         Word("72", "....", param) + " " + Word("73", "....", "+0000000000000000") + " " + Word("81", "..10", e) + " " +
         Word("82", "..10", n) + " ";
}

std::string GsiProfileElement(const std::string& chainage, GsiElement type, const std::optional<std::string>& parameter,
                              const std::string& elevation) {
  std::string station = GsiValue(chainage), param = Parameter(parameter), z = GsiValue(elevation);
  return "*" + Word("11", "....", station) + " " + Word("71", "....", ElementData(type)) + " " +
         Word("72", "....", param) + " " + Word("83", "..10", z) + " ";
}

std::string GsiStakePoint(const std::string& id, const std::string& easting, const std::string& northing,
                          const std::optional<std::string>& elevation) {
  std::string e = GsiValue(easting), n = GsiValue(northing);
  // The id is cut to its first 16 characters and zero-filled from the left, so "P7" becomes
  // "+00000000000000P7".
  std::string record =
      "*" + Word("11", "....", "+" + std::string(16 - std::min<std::size_t>(id.size(), 16), '0') + id.substr(0, 16)) +
      " " + Word("81", "..10", e) + " " + Word("82", "..10", n);
  if (elevation) record += " " + Word("83", "..10", GsiValue(*elevation));
  return record;
}

std::string GsiSectionPoint(const std::string& first, const std::string& second, const std::string& third) {
  std::string a = GsiValue(first), b = GsiValue(second), c = GsiValue(third);
  // The three values go into words 11, 35 and 36, the last two with info "..10", and no blank is
  // added at the end.
  return "*" + Word("11", "....", a) + " " + Word("35", "..10", b) + " " + Word("36", "..10", c);
}

}  // namespace velkor
