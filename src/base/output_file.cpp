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

OutputFile::OutputFile(const std::filesystem::path& file, Replace how) : name_(file), target_(file) {
  if (how == Replace::InPlace) {
    errno = 0;
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
      // Windows says only "access denied" where a folder stands in the way.
      const int why = errno;
      std::error_code ec;
      throw Error(CannotCreate(PathToUtf8(name_)))
          .because(SystemReason(std::filesystem::is_directory(file, ec) ? EISDIR : why));
    }
    return;
  }
  target_ = FollowLink(file);
  temporary_ = TemporaryBeside(target_, "tmp");
  std::error_code ec;
  const auto status = std::filesystem::status(target_, ec);
  // A folder cannot be replaced by a file, and a read-only file says it must not be.
  std::string reason;
  if (std::filesystem::is_directory(status)) {
    reason = SystemReason(EISDIR);
  } else if (std::filesystem::exists(status) &&
             (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
    reason = SystemReason(EACCES);
  } else {
    errno = 0;
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_) reason = SystemReason(errno);
  }
  if (!reason.empty() || !out_) {
    Discard();
    throw Error(CannotCreate(PathToUtf8(name_))).because(reason);
  }
}

void OutputFile::Write(std::string_view bytes) {
  // In pieces of a few megabytes: handed over in one call, a hundred megabytes took the kernel
  // several times as long (0.31 s against 0.03 s for 118 MB here).
  constexpr std::size_t kPiece = std::size_t{4} << 20;
  for (std::size_t at = 0; at < bytes.size() && out_; at += kPiece) {
    errno = 0;
    out_.write(bytes.data() + at, static_cast<std::streamsize>(std::min(kPiece, bytes.size() - at)));
    // The stream forgets why a write failed; a full disk must still say so when the file is finished.
    if (!out_ && failure_ == 0) failure_ = errno;
  }
}

OutputFile::~OutputFile() {
  if (!done_ && !temporary_.empty()) Discard();
}

void OutputFile::Discard() {
  done_ = true;
  if (out_.is_open()) out_.close();
  std::error_code ec;
  std::filesystem::remove(temporary_, ec);
}

void OutputFile::Finish() {
  if (finished_) return;
  errno = 0;
  out_.close();
  if (!out_) {
    const std::string reason = SystemReason(failure_ != 0 ? failure_ : errno);
    if (!temporary_.empty()) Discard();
    throw Error(CannotCreate(PathToUtf8(name_))).because(reason);
  }
  finished_ = true;
  if (temporary_.empty()) done_ = true;
}

void OutputFile::PutInPlace() {
  if (!finished_) Finish();
  if (done_) return;
  std::error_code ec;
  // The replacement keeps the access rights the previous file had.
  const auto previous = std::filesystem::status(target_, ec);
  if (!ec && std::filesystem::exists(previous)) {
    std::filesystem::permissions(temporary_, previous.permissions(), ec);
    ec.clear();
  }
  std::filesystem::rename(temporary_, target_, ec);
  if (ec) {
    Discard();
    throw Error(CannotCreate(PathToUtf8(name_))).because(SystemReason(ec));
  }
  done_ = true;
}

}  // namespace velkor
