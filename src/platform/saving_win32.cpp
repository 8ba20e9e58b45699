// Saving on Windows: the folder's save lock is a named mutex per folder, which the system hands on
// as abandoned when its owner ends, however it ends; FlushFileBuffers puts a file on the disk, and
// NTFS keeps its own folder entries safe.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "base/error.h"
#include "platform/platform.h"

namespace velkor::platform {

namespace {

// One name per folder, however the path is spelt in letter case.
std::wstring MutexName(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  std::wstring text = (ec ? folder : absolute.lexically_normal()).wstring();
  while (text.size() > 3 && (text.back() == L'\\' || text.back() == L'/')) text.pop_back();
  for (wchar_t& c : text) {
    if (c == L'/') c = L'\\';
  }
  if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : text) {
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 1099511628211ull;
  }
  wchar_t name[64];
  std::swprintf(name, 64, L"Local\\VelkorSave-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

class HeldMutex : public FolderLock {
 public:
  explicit HeldMutex(HANDLE mutex) : mutex_(mutex) {}
  ~HeldMutex() override {
    if (mutex_ == nullptr) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  HeldMutex(const HeldMutex&) = delete;
  HeldMutex& operator=(const HeldMutex&) = delete;

 private:
  HANDLE mutex_;
};

Message Reason(DWORD code) { return SystemReason(std::error_code(static_cast<int>(code), std::system_category())); }

}  // namespace

std::unique_ptr<FolderLock> LockFolderForSaving(const std::filesystem::path& folder, bool wait) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(folder).c_str());
  if (mutex == nullptr) return std::make_unique<HeldMutex>(nullptr);
  const DWORD result = WaitForSingleObject(mutex, wait ? INFINITE : 0);
  // An abandoned mutex is ours now: the save that held it ended without letting go.
  if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) return std::make_unique<HeldMutex>(mutex);
  CloseHandle(mutex);
  if (result == WAIT_TIMEOUT) return nullptr;
  return std::make_unique<HeldMutex>(nullptr);
}

void FlushFile(const std::filesystem::path& file, const std::string& shownAs) {
  HANDLE handle =
      CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw Error(CannotCreate(shownAs)).because(Reason(GetLastError()));
  const bool flushed = FlushFileBuffers(handle) != 0;
  const DWORD code = flushed ? 0 : GetLastError();
  CloseHandle(handle);
  if (!flushed) throw Error(CannotCreate(shownAs)).because(Reason(code));
}

void FlushFolder(const std::filesystem::path&) {}

bool FileNameFits(const std::filesystem::path& name) { return name.native().size() <= 255; }

}  // namespace velkor::platform

#endif  // _WIN32
