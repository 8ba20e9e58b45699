// A file that cannot be written says why, whatever stage the failure comes at.
#include "base/output_file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/error.h"

namespace velkor {
namespace {

#ifndef _WIN32
// The stream keeps only that a write failed; the reason must outlive it to the message.
TEST(OutputFile, FullDiskSaysSo) {
  const std::string block(1 << 20, 'x');
  try {
    OutputFile out("/dev/full");
    out.Write(block);
    out.Close();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Cannot create file /dev/full");
    EXPECT_EQ(e.reason(), "No space left on device");
  }
}
#endif

}  // namespace
}  // namespace velkor
