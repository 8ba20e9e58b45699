// A message as a value: what is to be said (a short id such as "cannot-open") and the facts it names
// (its arguments), kept apart from its wording. The catalogue (base/message_catalogue.h) words it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velkor {

class Message;

// One fact a message names: a text that goes in as it stands (a file name, a number formatted by the
// caller, the user's own text quoted), or a message of its own that the catalogue words as well (an
// element's kind, the reason a file could not be opened).
class MessageArgument {
 public:
  MessageArgument() = default;
  MessageArgument(std::string text) : text_(std::move(text)) {}
  MessageArgument(const char* text) : text_(text) {}
  MessageArgument(Message message);

  // The text; empty when the argument is a message.
  const std::string& text() const { return text_; }
  // The message; null when the argument is a text.
  const Message* message() const { return message_.get(); }

 private:
  std::string text_;
  std::shared_ptr<const Message> message_;
};

class Message {
 public:
  // The id of a text worded where it was raised, said as it stands.
  static constexpr const char* kTextId = "text";

  // No message: renders as nothing.
  Message() = default;
  explicit Message(std::string id, std::vector<MessageArgument> arguments = {})
      : id_(std::move(id)), arguments_(std::move(arguments)) {}

  // A text that is already worded (a system's own words, a message from a library): said as it stands.
  static Message Text(std::string text) { return Message(kTextId, {std::move(text)}); }

  const std::string& id() const { return id_; }
  const std::vector<MessageArgument>& arguments() const { return arguments_; }
  bool empty() const { return id_.empty(); }

 private:
  std::string id_;
  std::vector<MessageArgument> arguments_;
};

inline MessageArgument::MessageArgument(Message message)
    : message_(std::make_shared<const Message>(std::move(message))) {}

}  // namespace velkor
