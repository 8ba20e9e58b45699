// A file created anew (replacing an existing one) and written from start to end; failing to create
// or to finish it raises "Cannot create file %s" naming it, with the system's reason, so a full disk
// never passes for a written file. The work files of a conversion are written so; the files delivered
// to the user are written through Save's transaction, which writes its new files with this too.
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace velkor {

// Every temporary file the program makes beside the user's files begins so.
inline constexpr const char* kTemporaryPrefix = ".velkor-";
// A fresh name in the target's folder: the prefix, a random part and `kind` as its extension.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target, const char* kind);

// A link is followed, as writing through it would: the file it leads to is the one replaced.
std::filesystem::path FollowLink(const std::filesystem::path& file);

class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& file);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return out_; }
  // A whole block at once, for bytes already in memory (a document of a hundred megabytes).
  void Write(std::string_view bytes);
  // Writes what is buffered and checks that every byte reached the file.
  void Close();

 private:
  std::filesystem::path name_;  // as the caller named it, for messages
  std::ofstream out_;
  int failure_ = 0;  // the system's reason for the first write that failed
  bool closed_ = false;
};

}  // namespace velkor
