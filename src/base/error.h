// The one error type of the conversions: the message as a value (an id and its arguments, worded by
// the catalogue), with the place it happened (file, line) kept apart so each front end can show it its
// own way.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

#include "base/message.h"

namespace velkor {

class Error : public std::runtime_error {
 public:
  explicit Error(Message message, std::string file = {}, long line = 0);
  // A message worded where it is raised, said as it stands.
  explicit Error(const std::string& text, std::string file = {}, long line = 0)
      : Error(Message::Text(text), std::move(file), line) {}

  // The message in the program's words, exactly as the user sees it in the error box.
  std::string message() const { return what(); }
  // The message as a value, for a front end that words it itself.
  const Message& messageValue() const { return message_; }
  const std::string& file() const { return file_; }
  long line() const { return line_; }  // 1-based; 0 when unknown

  // "ELEMAN.cks:214" or "ELEMAN.cks" or "" — the place for the line under the message.
  std::string where() const;

  // Why the system refused a file operation ("Permission denied"); empty when it is not known. Shown
  // under the message, where the place goes.
  std::string reason() const;
  const Message& reasonValue() const { return reason_; }
  Error& because(Message reason) {
    reason_ = std::move(reason);
    return *this;
  }
  Error& because(const std::string& reason) { return because(reason.empty() ? Message() : Message::Text(reason)); }

  // Adds the place unless an inner step already named a more precise one.
  Error& at(const std::string& file, long line = 0) {
    if (file_.empty()) {
      file_ = file;
      line_ = line;
    } else if (line_ == 0 && file_ == file) {
      line_ = line;
    }
    return *this;
  }

 private:
  Message message_;
  std::string file_;
  long line_ = 0;
  Message reason_;
};

// The system's reason in the words every system uses for it ("No such file or directory"), from an
// errno value or an error code of the file system library; no message for 0.
Message SystemReason(int errnoValue);
Message SystemReason(const std::error_code& code);

// Text of the user's file (code page 1254) as a message quotes it, in UTF-8 like every message:
// control characters shown as "?" and anything past 80 characters cut off and replaced by "…".
std::string QuotedText(const std::string& text);

// The messages that several parts of the program raise, worded as users know them.
Message NotAFloat(const std::string& text);     // "'%s' is not a valid floating point value"
Message NotAnInteger(const std::string& text);  // "'%s' is not a valid integer value"
Message IndexOutOfBounds(long index);           // "List index out of bounds (%d)"
Message CannotOpen(const std::string& path);    // "Cannot open file %s"
// "'%s' has a decimal comma: numbers need a decimal point, as in '%s'"
Message DecimalComma(const std::string& text, const std::string& withPoint);
// With the reason the system or the program gives on the line under it.
Message CannotCreate(const std::string& path);  // "Cannot create file %s"
inline const Message kInvalidFloatOperation{"invalid-float-operation"};

}  // namespace velkor
