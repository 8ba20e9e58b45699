// Text as the program moves it between its inputs, its messages and the system: report bytes are code
// page 1254, everything shown or named (messages, paths, the document) is UTF-8. The conversions are
// the program's own, so that every system gives the same text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velkor {

// Code page 1254 bytes to UTF-8; the bytes the code page leaves undefined become '?'.
std::string Cp1254ToUtf8(std::string_view bytes);
// UTF-8 to code page 1254; a character it cannot hold, and each broken sequence, becomes one '?'.
std::string Utf8ToCp1254(std::string_view utf8);

// The encodings a report comes back in after an editor has saved it: the design program's code page
// 1254, UTF-8, UTF-16 in either byte order.
enum class TextEncoding { Cp1254, Utf8, Utf16Le, Utf16Be };

// The encoding a byte-order mark at the start of `bytes` names, and the mark's length in `length`;
// Cp1254 and 0 without one.
TextEncoding ByteOrderMark(std::string_view bytes, std::size_t& length);

// Text in one of those encodings back in code page 1254, a piece at a time: a character the end of
// a piece cuts in two waits for the next piece. Characters the code page cannot hold, and broken
// sequences, become '?' as in Utf8ToCp1254.
class Cp1254Decoder {
 public:
  explicit Cp1254Decoder(TextEncoding from) : from_(from) {}
  // Appends the code page 1254 text of `piece` to `out`.
  void Decode(std::string_view piece, std::string& out);
  // After the last piece: a character the text ends inside becomes '?'.
  void Finish(std::string& out);

 private:
  TextEncoding from_;
  std::string pending_;  // the start of a character cut by the end of the last piece
};

// Whether text given a piece at a time is UTF-8: every sequence well formed (no overlong forms, no
// surrogates, nothing past U+10FFFF).
class Utf8Check {
 public:
  // False as soon as the text is known not to be UTF-8. A character begun at the end of the last
  // piece and never finished (a file cut short) does not count against it.
  bool Add(std::string_view piece);

 private:
  bool valid_ = true;
  int need_ = 0;  // continuation bytes still to come
  unsigned char low_ = 0x80, high_ = 0xBF;
};

// A path from UTF-8 text and back. Windows keeps paths in UTF-16 and would read a plain string in its
// ANSI code page; these keep every letter of a Turkish file name on every system.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace velkor
