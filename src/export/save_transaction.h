// A delivery put in place as one act. Every new file is written and flushed under a temporary name
// first; then the old files step aside and the new ones are renamed into place; the old ones go last.
// A record in the user's work folder says what is under way, so that the next run finishes a save
// that was cut off after all its files were ready, or undoes it before: the folder then holds the old
// delivery or the new one, whole, and nothing of ours beside it.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace velkor {

// Called before each step that changes the disk ("write", "flush", "commit", "replace", "remove",
// "undo", and "clear" for an old file once the new delivery is in place) with the file it concerns. Tests make a step
// fail there, or end the process there.
using SaveStepHook = std::function<void(std::string_view step, const std::filesystem::path& file)>;

struct NewFile {
  std::filesystem::path target;
  std::string_view bytes;
};

// Puts `files` in place of what stands under their names and removes `obsolete` (files of the previous
// delivery that the new one has no file for), recording the save in `records`; the record is drafted
// in `drafts` (a folder of this run's own on the same disk, which goes if the run dies). The caller
// holds the folder's save lock. Returns the targets in order. Throws Error("Cannot create file %s") with the
// system's reason; the previous delivery is then whole as it was (should even the undoing fail, the
// record stays and the next run finishes the undoing).
std::vector<std::filesystem::path> ReplaceDelivery(const std::vector<NewFile>& files,
                                                   const std::vector<std::filesystem::path>& obsolete,
                                                   const std::filesystem::path& records,
                                                   const std::filesystem::path& drafts, const SaveStepHook& hook = {});

// Finishes or undoes every save recorded in `records` that no running save holds; a record that
// cannot be carried out now stays for the next run.
void RecoverInterruptedSaves(const std::filesystem::path& records);

}  // namespace velkor
