// The moment of a conversion in the calendar: the system's local time, or a fixed moment for
// conversions that must repeat byte for byte.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/platform.h"

namespace velkor::platform {
namespace {

bool ReadEpoch(const char* text, std::time_t& seconds) {
  if (text == nullptr || *text == '\0') return false;
  const std::string_view digits(text);
  long long value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return false;
  seconds = static_cast<std::time_t>(value);
  return true;
}

}  // namespace

Moment ConversionMoment() {
  std::time_t seconds = 0;
  std::tm parts{};
  if (ReadEpoch(std::getenv("SOURCE_DATE_EPOCH"), seconds)) {
#ifdef _WIN32
    gmtime_s(&parts, &seconds);
#else
    gmtime_r(&seconds, &parts);
#endif
  } else {
    seconds = std::time(nullptr);
#ifdef _WIN32
    localtime_s(&parts, &seconds);
#else
    localtime_r(&seconds, &parts);
#endif
  }
  char date[48], time[48];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  return {date, time};
}

}  // namespace velkor::platform
