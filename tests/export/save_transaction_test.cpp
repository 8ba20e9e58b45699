// Save replaces a delivery whole or not at all: a failure or a kill at any step of one save leaves,
// once the next run has looked at the work folder, exactly the old delivery or exactly the new one.
#include "export/save_transaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "base/error.h"
#include "export/conversion_driver.h"
#include "export/saving.h"
#include "platform/platform.h"
#include "test_paths.h"
#include "test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

using Files = std::map<std::string, std::string>;

Files Snapshot(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

std::vector<std::string> Gsi(int records, const std::string& tag) {
  std::vector<std::string> lines{"*410001+0000000000000001 "};
  for (int i = 1; i <= records; ++i) lines.push_back(tag + std::to_string(i));
  return lines;
}

// The old delivery has three alignment pieces and a cross-section piece; the new one a single
// alignment piece, no cross sections and a second profile piece: files replaced, files removed and a
// file that had no predecessor, all in one save.
class SaveInterrupted : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"w", "out", "records"}) fs::create_directory(scratch_ / dir);
    Work(200, 5, 3, "A");
    Save();
    old_ = Snapshot(out());
    Work(4, 0, 100, "B");
    Save();
    new_ = Snapshot(out());
    ASSERT_NE(old_, new_);
  }

  fs::path out() const { return scratch_ / "out"; }
  fs::path records() const { return scratch_ / "records"; }

  void Work(int aln, int crs, int prf, const std::string& tag) {
    result_ = {};
    result_.routeLines = platform::ReadLines(fs::path(test::kDataDir) / "route_example.gec");
    result_.alignmentGsi = LineList(Gsi(aln, tag));
    if (crs > 0) result_.sectionGsi = LineList(Gsi(crs, tag));
    result_.profileGsi = LineList(Gsi(prf, tag));
    result_.document = "<LandXML>" + tag + "</LandXML>\r\n";
  }

  void Save(const SaveStepHook& hook = {}) {
    SaveOutputs(PlanDelivery(result_, out() / "YOL.xml"), scratch_ / "w", {}, records(), hook);
  }

  // The old delivery in place and the new one's work files ready, as before the second save.
  void Reset() {
    for (const auto& entry : fs::directory_iterator(out())) fs::remove(entry.path());
    for (const auto& [name, bytes] : old_) WriteBytes(out() / name, bytes);
    Work(4, 0, 100, "B");
  }

  ScratchDir scratch_;
  ConversionResult result_;
  Files old_, new_;
};

TEST_F(SaveInterrupted, FailureAtAnyStepLeavesTheOldDeliveryWhole) {
  int steps = 0;
  Reset();
  Save([&](std::string_view, const fs::path&) { ++steps; });
  ASSERT_GT(steps, 20);
  for (int k = 1; k <= steps; ++k) {
    Reset();
    int call = 0;
    std::string step;
    bool failed = false;
    try {
      Save([&](std::string_view name, const fs::path&) {
        if (++call != k) return;
        step = name;
        throw Error("Cannot create file X").because("Device not ready");
      });
    } catch (const Error& e) {
      failed = true;
      EXPECT_EQ(e.reason(), "Device not ready") << "step " << k;
    }
    SCOPED_TRACE("step " + std::to_string(k) + " (" + step + ")");
    // Once every new file is in place the save has succeeded; clearing the old files away is left to
    // the next run.
    EXPECT_EQ(failed, step != "clear");
    RecoverInterruptedSaves(records());
    EXPECT_EQ(Snapshot(out()), failed ? old_ : new_);
    EXPECT_TRUE(fs::is_empty(records()));
  }
}

#ifndef _WIN32
// A kill is simulated by ending a child process at the step; the parent then is the next run.
TEST_F(SaveInterrupted, KillAtAnyStepIsFinishedOrUndoneByTheNextRun) {
  int steps = 0;
  Reset();
  Save([&](std::string_view, const fs::path&) { ++steps; });
  int olds = 0, news = 0;
  for (int k = 1; k <= steps; ++k) {
    Reset();
    // The old delivery came from a machine whose clock ran an hour ahead: still no later save.
    for (const auto& entry : fs::directory_iterator(out()))
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() + std::chrono::hours(1));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int call = 0;
      Save([&](std::string_view, const fs::path&) {
        if (++call == k) ::_exit(0);
      });
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    RecoverInterruptedSaves(records());
    const Files after = Snapshot(out());
    EXPECT_TRUE(after == old_ || after == new_) << "killed at step " << k;
    olds += after == old_;
    news += after == new_;
    EXPECT_TRUE(fs::is_empty(records())) << "killed at step " << k;
  }
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

// A save cut off while another work folder's run saved into the same folder afterwards: when its record
// is finally looked at, the later delivery stays whole and the cut-off save's leftovers go.
TEST_F(SaveInterrupted, LaterSaveFromAnotherWorkFolderWins) {
  Reset();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Save([](std::string_view step, const fs::path&) {
      if (step == "replace") ::_exit(0);
    });
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The later save comes later, as it does in life: file times advance by the clock's tick, a few
  // milliseconds, and a save in the same tick as the cut-off one's commit could not be told apart.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Work(200, 5, 3, "A");
  fs::create_directory(scratch_ / "elsewhere");
  SaveOutputs(PlanDelivery(result_, out() / "YOL.xml"), scratch_ / "w", {}, scratch_ / "elsewhere");
  RecoverInterruptedSaves(records());
  EXPECT_EQ(Snapshot(out()), old_);
  EXPECT_TRUE(fs::is_empty(records()));
}
#endif

// A save still running holds its folder: the next run leaves its record and files alone.
TEST_F(SaveInterrupted, RecoveryLeavesARunningSaveAlone) {
  Reset();
  bool looked = false;
  Save([&](std::string_view step, const fs::path&) {
    if (step != "replace" || looked) return;
    looked = true;
    const Files during = Snapshot(out());
    // From another thread, as a second program would: the lock is not the same thread's to take again.
    std::thread([&] { RecoverInterruptedSaves(records()); }).join();
    EXPECT_EQ(Snapshot(out()), during);
    EXPECT_FALSE(fs::is_empty(records()));
  });
  EXPECT_TRUE(looked);
  EXPECT_EQ(Snapshot(out()), new_);
  EXPECT_TRUE(fs::is_empty(records()));
}

}  // namespace
}  // namespace velkor
