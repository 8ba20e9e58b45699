// Saving on Linux and other POSIX systems: the folder's save lock is an flock on the folder itself,
// which the kernel drops when the process ends, also on a crash or SIGKILL; fsync puts files and
// folder entries on the disk.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/error.h"
#include "platform/platform.h"

namespace velkor::platform {

namespace {

class HeldFolder : public FolderLock {
 public:
  explicit HeldFolder(int fd) : fd_(fd) {}
  ~HeldFolder() override {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
  }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<FolderLock> LockFolderForSaving(const std::filesystem::path& folder, bool wait) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::make_unique<HeldFolder>(-1);
  int locked;
  while ((locked = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return nullptr;
    // A file system without locks (some network shares): nothing to take turns with.
    return std::make_unique<HeldFolder>(-1);
  }
  return std::make_unique<HeldFolder>(fd);
}

void FlushFile(const std::filesystem::path& file, const std::string& shownAs) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  int why = fd < 0 ? errno : 0;
  if (fd >= 0) {
    while (::fsync(fd) != 0) {
      if (errno == EINTR) continue;
      // A file system that cannot be asked (EINVAL) has nothing more to put on the disk.
      if (errno != EINVAL) why = errno;
      break;
    }
    ::close(fd);
  }
  if (why != 0) throw Error(CannotCreate(shownAs)).because(SystemReason(why));
}

void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  while (::fsync(fd) != 0 && errno == EINTR) {
  }
  ::close(fd);
}

bool FileNameFits(const std::filesystem::path& name) { return name.native().size() <= 255; }

}  // namespace velkor::platform

#endif  // _WIN32
