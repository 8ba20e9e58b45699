/*
 * Refuses a save before anything is written when an output target names the same file as one of
 * the inputs. Files are compared by identity on disk, not by how their paths are spelled.
 */
#include "base/input_clash.h"

#include "base/error.h"
#include "base/text_encoding.h"

namespace velkor {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Empty paths, missing files and checks that fail all count as different files, because
  // equivalent reports its failure through ec.
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

void RefuseInputClash(const std::vector<std::filesystem::path>& targets,
                      const std::vector<std::filesystem::path>& inputs) {
  for (const auto& target : targets) {
    for (const auto& input : inputs) {
      if (SameFile(target, input)) {
        throw Error(Message("input-clash", {PathToUtf8(target), PathToUtf8(input)}));
      }
    }
  }
}

}  // namespace velkor
