// The one place a message becomes text: a table of wordings by message id, and the rendering of a
// message through it. The program's own table words every message as users know it (Turkish where
// they read Turkish, English where they read English); a second language is a second table of the
// same ids.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/message.h"

namespace velkor {

// One wording: "{0}", "{1}", … stand for the message's arguments in order.
struct MessageText {
  std::string_view id;
  std::string_view text;
};

// The program's own wording of every message it says.
std::span<const MessageText> ProgramMessageTexts();

class MessageCatalogue {
 public:
  explicit MessageCatalogue(std::span<const MessageText> texts);

  // The message in this catalogue's words, its arguments in place (a message among them worded
  // too). An id the table lacks is said as the id with its arguments, so that nothing is lost.
  std::string Render(const Message& message) const;
  std::string Render(const MessageArgument& argument) const;

  bool Knows(std::string_view id) const { return texts_.count(id) > 0; }

 private:
  std::unordered_map<std::string_view, std::string_view> texts_;
};

// The catalogue the program speaks with, and rendering through it.
const MessageCatalogue& Catalogue();
inline std::string Render(const Message& message) { return Catalogue().Render(message); }
inline std::string Render(const MessageArgument& argument) { return Catalogue().Render(argument); }

}  // namespace velkor
