#include "base/output_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "base/error.h"
#include "base/text_encoding.h"

namespace velkor {

std::filesystem::path TemporaryBeside(const std::filesystem::path& target, const char* kind) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937_64 random{std::random_device{}()};
  // Short whatever the target's name: a document may take every byte a file name can have.
  char name[64];
  std::snprintf(name, sizeof name, "%s%016llx%u.%s", kTemporaryPrefix, static_cast<unsigned long long>(random()),
                counter.fetch_add(1), kind);
  return target.parent_path() / name;
}

std::filesystem::path FollowLink(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(file, ec)) return file;
  std::filesystem::path target = std::filesystem::canonical(file, ec);
  return ec ? file : target;
}

OutputFile::OutputFile(const std::filesystem::path& file) : name_(file) {
  errno = 0;
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    // Windows says only "access denied" where a folder stands in the way.
    const int why = errno;
    std::error_code ec;
    throw Error(CannotCreate(PathToUtf8(name_)))
        .because(SystemReason(std::filesystem::is_directory(file, ec) ? EISDIR : why));
  }
}

void OutputFile::Write(std::string_view bytes) {
  // In pieces of a few megabytes: handed over in one call, a hundred megabytes took the kernel
  // several times as long (0.31 s against 0.03 s for 118 MB here).
  constexpr std::size_t kPiece = std::size_t{4} << 20;
  for (std::size_t at = 0; at < bytes.size() && out_; at += kPiece) {
    errno = 0;
    out_.write(bytes.data() + at, static_cast<std::streamsize>(std::min(kPiece, bytes.size() - at)));
    // The stream forgets why a write failed; a full disk must still say so when the file is closed.
    if (!out_ && failure_ == 0) failure_ = errno;
  }
}

void OutputFile::Close() {
  if (closed_) return;
  closed_ = true;
  errno = 0;
  out_.close();
  if (!out_) throw Error(CannotCreate(PathToUtf8(name_))).because(SystemReason(failure_ != 0 ? failure_ : errno));
}

}  // namespace velkor
