#include "base/error.h"

#include <cerrno>

#include "base/message_catalogue.h"
#include "base/text_encoding.h"

namespace velkor {

namespace {

constexpr size_t kQuotedCharacters = 80;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string QuotedText(const std::string& text) {
  // The user's files are code page 1254, one byte a character; the message is UTF-8 from here on.
  const std::string utf8 = Cp1254ToUtf8(text);
  std::string quoted;
  size_t characters = 0, i = 0;
  for (; i < utf8.size() && characters < kQuotedCharacters; ++characters) {
    size_t length = 1;
    while (i + length < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + length]))) ++length;
    const auto c = static_cast<unsigned char>(utf8[i]);
    // A terminal or a message box must not act on bytes of the user's file.
    quoted += (c < 0x20 || c == 0x7F) ? std::string("?") : utf8.substr(i, length);
    i += length;
  }
  if (i < utf8.size()) quoted += "\xE2\x80\xA6";  // "…"
  return quoted;
}

Error::Error(Message message, std::string file, long line)
    : std::runtime_error(Render(message)), message_(std::move(message)), file_(std::move(file)), line_(line) {}

std::string Error::where() const {
  if (file_.empty()) return line_ > 0 ? Render(Message("place-line", {std::to_string(line_)})) : std::string();
  return line_ > 0 ? file_ + ":" + std::to_string(line_) : file_;
}

std::string Error::reason() const { return Render(reason_); }

Message NotAFloat(const std::string& text) { return Message("not-a-float", {QuotedText(text)}); }
Message NotAnInteger(const std::string& text) { return Message("not-an-integer", {QuotedText(text)}); }
Message IndexOutOfBounds(long index) { return Message("index-out-of-bounds", {std::to_string(index)}); }
Message DecimalComma(const std::string& text, const std::string& withPoint) {
  return Message("decimal-comma", {QuotedText(text), QuotedText(withPoint)});
}
Message CannotOpen(const std::string& path) { return Message("cannot-open", {path}); }
Message CannotCreate(const std::string& path) { return Message("cannot-create", {path}); }

// The system's own texts follow the user's language and differ between systems; these read the same
// wherever the program runs, like the rest of its messages.
Message SystemReason(int errnoValue) {
  static constexpr struct {
    int value;
    const char* id;
  } kReasons[] = {
      {ENOENT, "system-no-such-file"},
      {EACCES, "system-permission-denied"},
      {EPERM, "system-operation-not-permitted"},
      {EEXIST, "system-file-exists"},
      {ENOTDIR, "system-not-a-directory"},
      {EISDIR, "system-is-a-directory"},
      {ENOTEMPTY, "system-directory-not-empty"},
      {ENOSPC, "system-no-space"},
      {EROFS, "system-read-only"},
      {EBUSY, "system-busy"},
      {EMFILE, "system-too-many-open-files"},
      {ENAMETOOLONG, "system-name-too-long"},
      {EFBIG, "system-file-too-large"},
      {EIO, "system-input-output"},
      {EINVAL, "system-invalid-argument"},
      {ELOOP, "system-symbolic-link-loop"},
      {ENXIO, "system-no-such-device"},
  };
  if (errnoValue == 0) return {};
  for (const auto& reason : kReasons) {
    if (reason.value == errnoValue) return Message(reason.id);
  }
  return Message("system-error", {std::to_string(errnoValue)});
}

// Windows reports its own codes; their portable meaning is what the reason says.
Message SystemReason(const std::error_code& code) {
  if (!code) return {};
  const std::error_condition portable = code.default_error_condition();
  if (portable.category() == std::generic_category()) return SystemReason(portable.value());
  std::string text = code.message();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text.empty() ? Message("system-error", {std::to_string(code.value())}) : Message::Text(text);
}

}  // namespace velkor
