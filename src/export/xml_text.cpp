// Escaping of input texts for the LandXML document.
#include "export/xml_text.h"

#include <array>

namespace velkor {
namespace {

// What each byte becomes, empty for a byte that stays: & < > " become entities; control bytes
// cannot stand in an XML 1.0 document, not even as character references, so they show as '?' like
// any byte the code page has no character for. Tab, CR and LF stay.
constexpr std::array<std::string_view, 256> kReplacement = [] {
  std::array<std::string_view, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = "?";
  table['\t'] = table['\n'] = table['\r'] = "";
  table['&'] = "&amp;";
  table['<'] = "&lt;";
  table['>'] = "&gt;";
  table['"'] = "&quot;";
  return table;
}();

}  // namespace

std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendXmlEscaped(out, text);
  return out;
}

void AppendXmlEscaped(std::string& out, std::string_view text) {
  // Texts are mostly numbers and names with nothing to escape, so they go over in runs.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view replacement = kReplacement[static_cast<unsigned char>(text[i])];
    if (replacement.empty()) continue;
    out.append(text.substr(run, i - run));
    out.append(replacement);
    run = i + 1;
  }
  out.append(text.substr(run));
}

}  // namespace velkor
