#include "export/save_transaction.h"

#include <cerrno>
#include <fstream>
#include <string>

#include "base/error.h"
#include "base/output_file.h"
#include "base/text_encoding.h"
#include "platform/platform.h"

namespace velkor {

namespace {

namespace fs = std::filesystem;

// The record: a first line naming the format, the folder whose save lock guards the delivery, one
// line per file and per obsolete file, then "commit" once every new file is on the disk and "undo"
// once a failed replacement is being taken back. Only lines ending in a line feed count, so a line cut
// off by a crash is no line.
constexpr const char* kFormat = "velkor save record 1";
constexpr const char* kRecordKind = "record";

struct Entry {
  fs::path target;
  fs::path temporary;  // the new file, until it is renamed into place (none for an obsolete file)
  fs::path backup;     // the old file, once it has stepped aside
  bool hadOld = false;
  std::string oldTime;  // the old file's last write, in the file system's ticks
};

struct Record {
  fs::path folder;
  std::vector<Entry> files;
  std::vector<Entry> obsolete;
  bool committed = false;
  bool undoing = false;
};

// Fields are separated by tabs; the few bytes that would break a line or a field are escaped.
std::string Escape(const fs::path& path) {
  std::string out;
  for (char c : PathToUtf8(path)) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
      out += hex[static_cast<unsigned char>(c) & 15];
    } else {
      out += c;
    }
  }
  return out;
}

fs::path Unescape(const std::string& text) {
  auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return PathFromUtf8(out);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::string RecordText(const Record& record) {
  std::string text = std::string(kFormat) + "\nfolder\t" + Escape(record.folder) + "\n";
  for (const Entry& e : record.files) {
    text += std::string("file\t") + (e.hadOld ? "1" : "0") + "\t" + Escape(e.target) + "\t" + Escape(e.temporary) +
            "\t" + Escape(e.backup) + "\t" + e.oldTime + "\n";
  }
  for (const Entry& e : record.obsolete) text += "obsolete\t" + Escape(e.target) + "\t" + Escape(e.backup) + "\n";
  return text;
}

// False for anything that is not a record of ours, or one cut off before its folder.
bool ParseRecord(const std::string& bytes, Record& record) {
  std::size_t start = 0;
  bool first = true;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = bytes.substr(start, end - start);
    if (first) {
      if (line != kFormat) return false;
      first = false;
      continue;
    }
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "folder" && f.size() == 2) {
      record.folder = Unescape(f[1]);
    } else if (f[0] == "file" && f.size() == 6) {
      record.files.push_back({Unescape(f[2]), Unescape(f[3]), Unescape(f[4]), f[1] == "1", f[5]});
    } else if (f[0] == "obsolete" && f.size() == 3) {
      record.obsolete.push_back({Unescape(f[1]), {}, Unescape(f[2]), true, {}});
    } else if (line == "commit") {
      record.committed = true;
    } else if (line == "undo") {
      record.undoing = true;
    }
  }
  return !first && !record.folder.empty();
}

bool Present(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

bool TryRemove(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  return !ec;
}

bool TryMove(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

void Move(const fs::path& from, const fs::path& to, const fs::path& shown) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) throw Error(CannotCreate(PathToUtf8(shown))).because(SystemReason(ec));
}

// Writes the bytes and puts them on the disk before returning.
void WriteDurably(const fs::path& file, std::string_view bytes, const fs::path& shown, std::ios::openmode mode) {
  {
    std::ofstream out(file, std::ios::binary | mode);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw Error(CannotCreate(PathToUtf8(shown))).because(SystemReason(errno));
  }
  platform::FlushFile(file, PathToUtf8(shown));
}

void WriteNewFile(const NewFile& file, const fs::path& temporary) {
  try {
    OutputFile out(temporary);
    out.Write(file.bytes);
    out.Close();
  } catch (Error& e) {
    // The user knows the file by the name it is to have, not by its temporary one.
    throw Error(CannotCreate(PathToUtf8(file.target))).because(e.reasonValue());
  }
}

// The new files that were written, gone again; nothing of the old delivery was touched yet.
void Discard(const Record& record) {
  for (const Entry& e : record.files) TryRemove(e.temporary);
}

// Each old file back under its name, each new one that had no predecessor gone. True when all of it
// could be done.
bool RollBack(const Record& record) {
  bool whole = true;
  for (const Entry& e : record.files) {
    if (Present(e.backup)) {
      whole = TryMove(e.backup, e.target) && whole;
    } else if (!e.hadOld && !Present(e.temporary) && Present(e.target)) {
      whole = TryRemove(e.target) && whole;
    }
  }
  for (const Entry& e : record.obsolete) {
    if (Present(e.backup)) whole = TryMove(e.backup, e.target) && whole;
  }
  if (whole) Discard(record);
  return whole;
}

// Every new file in place, every old one gone. True when all of it could be done.
bool RollForward(const Record& record) {
  bool whole = true;
  for (const Entry& e : record.files) {
    if (Present(e.temporary)) whole = TryMove(e.temporary, e.target) && whole;
  }
  for (const Entry& e : record.obsolete) {
    if (!Present(e.backup) && Present(e.target)) whole = TryRemove(e.target) && whole;
  }
  if (!whole) return false;
  for (const Entry& e : record.files) whole = (!Present(e.backup) || TryRemove(e.backup)) && whole;
  for (const Entry& e : record.obsolete) whole = (!Present(e.backup) || TryRemove(e.backup)) && whole;
  return whole;
}

// When `file` was last written, in the file system's ticks; empty when it cannot be told.
std::string LastWrite(const fs::path& file) {
  std::error_code ec;
  const auto time = fs::last_write_time(file, ec);
  return ec ? std::string() : std::to_string(time.time_since_epoch().count());
}

// A later save has put its own files in place since this one was committed (it ran with another
// work folder, so this record waited): finishing or undoing this one now would mix the two. Our new
// files were all written before the commit; an old file still in place keeps the time it had, even
// one from a clock that ran ahead.
bool Overtaken(const Record& record, const fs::path& recordFile) {
  std::error_code ec;
  const auto committed = fs::last_write_time(recordFile, ec);
  if (ec) return false;
  for (const Entry& e : record.files) {
    std::error_code timeError;
    const auto written = fs::last_write_time(e.target, timeError);
    if (!timeError && written > committed && LastWrite(e.target) != e.oldTime) return true;
  }
  return false;
}

// What is left of an overtaken save goes: its new files that never took their place, and the old
// files that stepped aside for them. True when all of it went.
bool Abandon(const Record& record) {
  bool whole = true;
  for (const auto* list : {&record.files, &record.obsolete}) {
    for (const Entry& e : *list) {
      if (!e.temporary.empty() && Present(e.temporary)) whole = TryRemove(e.temporary) && whole;
      if (Present(e.backup)) whole = TryRemove(e.backup) && whole;
    }
  }
  return whole;
}

void RemoveRecord(const fs::path& file) {
  TryRemove(file);
  platform::FlushFolder(file.parent_path());
}

// The new file keeps the access rights of the one it replaces.
void KeepAccessRights(const Entry& e) {
  if (!e.hadOld) return;
  std::error_code ec;
  const auto previous = fs::status(e.target, ec);
  if (!ec && fs::exists(previous)) fs::permissions(e.temporary, previous.permissions(), ec);
}

// A folder cannot be replaced by a file, and a read-only file says it must not be.
void RefuseToReplace(const fs::path& target, const fs::path& shown) {
  std::error_code ec;
  const auto status = fs::status(target, ec);
  int why = 0;
  if (fs::is_directory(status)) {
    why = EISDIR;
  } else if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    why = EACCES;
  }
  if (why != 0) throw Error(CannotCreate(PathToUtf8(shown))).because(SystemReason(why));
}

void Step(const SaveStepHook& hook, std::string_view step, const fs::path& file) {
  if (hook) hook(step, file);
}

}  // namespace

std::vector<fs::path> ReplaceDelivery(const std::vector<NewFile>& files, const std::vector<fs::path>& obsolete,
                                      const fs::path& records, const fs::path& drafts, const SaveStepHook& hook) {
  Record record;
  std::vector<fs::path> targets;
  for (const NewFile& file : files) {
    const fs::path target = FollowLink(file.target);
    RefuseToReplace(target, file.target);
    if (record.folder.empty()) record.folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    record.files.push_back(
        {target, TemporaryBeside(target, "new"), TemporaryBeside(target, "old"), Present(target), LastWrite(target)});
    targets.push_back(file.target);
  }
  for (const fs::path& old : obsolete) record.obsolete.push_back({old, {}, TemporaryBeside(old, "old"), true, {}});
  if (record.files.empty()) return targets;

  // The record is on the disk before the first temporary file exists, so none is ever left unnamed.
  // It takes its name whole, so that no other run's recovery ever sees half a record.
  const fs::path recordFile = TemporaryBeside(records / "record", kRecordKind);
  const fs::path draft = TemporaryBeside(drafts / "record", "draft");
  try {
    WriteDurably(draft, RecordText(record), recordFile, std::ios::trunc);
    Move(draft, recordFile, recordFile);
  } catch (const Error&) {
    TryRemove(draft);
    throw;
  }
  platform::FlushFolder(records);
  try {
    for (std::size_t i = 0; i < files.size(); ++i) {
      Step(hook, "write", files[i].target);
      WriteNewFile(files[i], record.files[i].temporary);
      KeepAccessRights(record.files[i]);
      Step(hook, "flush", files[i].target);
      platform::FlushFile(record.files[i].temporary, PathToUtf8(files[i].target));
    }
    platform::FlushFolder(record.folder);
    Step(hook, "commit", recordFile);
    WriteDurably(recordFile, "commit\n", recordFile, std::ios::app);
  } catch (...) {
    Discard(record);
    RemoveRecord(recordFile);
    throw;
  }

  try {
    for (std::size_t i = 0; i < files.size(); ++i) {
      const Entry& e = record.files[i];
      Step(hook, "replace", files[i].target);
      if (e.hadOld) Move(e.target, e.backup, files[i].target);
      Move(e.temporary, e.target, files[i].target);
    }
    for (const Entry& e : record.obsolete) {
      Step(hook, "remove", e.target);
      Move(e.target, e.backup, e.target);
    }
  } catch (const Error&) {
    // Should the mark not reach the disk, the next run finishes the save instead: whole either way,
    // as long as no old file is taken back before the mark is there.
    bool marked = true;
    try {
      Step(hook, "undo", recordFile);
      WriteDurably(recordFile, "undo\n", recordFile, std::ios::app);
    } catch (const Error&) {
      marked = false;
    }
    if (marked && RollBack(record)) RemoveRecord(recordFile);
    throw;
  }
  platform::FlushFolder(record.folder);

  // The new delivery is whole from here on. An old file that will not go now is only clutter, which
  // the record leaves for the next run to clear; the save has succeeded all the same.
  bool cleared = true;
  try {
    for (const auto* list : {&record.files, &record.obsolete}) {
      for (const Entry& e : *list) {
        if (!Present(e.backup)) continue;
        Step(hook, "clear", e.backup);
        cleared = TryRemove(e.backup) && cleared;
      }
    }
  } catch (const Error&) {
    cleared = false;
  }
  if (cleared) RemoveRecord(recordFile);
  return targets;
}

void RecoverInterruptedSaves(const fs::path& records) {
  std::error_code ec;
  for (fs::directory_iterator it(records, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path file = it->path();
    const std::string name = PathToUtf8(file.filename());
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(std::string(".") + kRecordKind)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    Record first;
    try {
      // Not a record of ours after all: a record is complete before it takes its name.
      if (!ParseRecord(platform::ReadFileBytes(file), first)) continue;
    } catch (const Error&) {
      continue;
    }
    // A save still running holds its folder's lock: its record is not ours to touch.
    const auto lock = platform::LockFolderForSaving(first.folder, false);
    if (!lock) continue;
    Record record;
    try {
      if (!ParseRecord(platform::ReadFileBytes(file), record)) continue;
    } catch (const Error&) {
      continue;  // finished and gone meanwhile
    }
    bool done = true;
    if (!record.committed) {
      Discard(record);
    } else if (Overtaken(record, file)) {
      done = Abandon(record);
    } else if (record.undoing) {
      done = RollBack(record);
    } else {
      done = RollForward(record);
    }
    if (done) RemoveRecord(file);
  }
}

}  // namespace velkor
