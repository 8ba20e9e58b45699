// How every text file the program writes ends its lines, and the one way to write such a line: the
// text, CR LF. (The LandXML document indents its lines through its own writer.)
#pragma once

#include <ostream>
#include <string_view>

namespace velkor {

inline constexpr const char* kLineEnd = "\r\n";

inline void WriteLine(std::ostream& out, std::string_view text) { out << text << kLineEnd; }

}  // namespace velkor
