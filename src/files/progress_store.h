#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "shell/platform_io.h"
#include "shell/progress_file.h"

namespace quorvanel {

// Reads the record over `record`. A missing file, one of another size or one whose tag is not
// 100 leaves the defaults silently (byte 0 as read). Anything else in the way (a folder, a pipe,
// a file that cannot be opened or read, a link that leads nowhere) leaves the defaults too, is
// reported on `log` in one line with the reason, and makes it return false: what is there is
// not ours to save over.
bool ReadProgressFile(const std::filesystem::path& path, TProgressRecord& record,
                      std::ostream& log);

// Writes the record to a temporary file beside `path`, flushes it to disk and renames it over
// the old file, so an interrupted save never leaves a short file. Where `path` is a link, the
// file it leads to is replaced, beside itself, and the link stays; the new file has the old
// one's mode. Reports a failure on `log` in one line and returns false; the old file is then
// left as it was. A successful save also removes the temporaries that killed saves left beside
// the file, but never one of a process that still runs.
bool WriteProgressFile(const std::filesystem::path& path, const TProgressRecord& record,
                       std::ostream& log);

// The temporary a save of `path` by this process writes first, beside it:
// "<path>.tmp.<pid>.<attempt>", so that its name tells whose save made it.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path, int attempt);

// A save killed between creating its temporary and the rename leaves the temporary behind.
// Removes those beside `path` of processes that are gone, or of an earlier process with this
// pid; a running process's temporary may be a save in flight and stays.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// The progress record in a file: read at the start, written atomically after the tick that
// ended a game. Problems go to `log` in one line each. A file that was there but could not be
// read at the start is never saved over: each save then says so instead.
class TFileProgressStore : public TProgressStore {
 public:
  TFileProgressStore(std::filesystem::path path, std::ostream& log);
  ~TFileProgressStore() override;
  TFileProgressStore(const TFileProgressStore&) = delete;
  TFileProgressStore& operator=(const TFileProgressStore&) = delete;
  void Load(TProgressRecord& record) override;
  bool Save(const TProgressRecord& record) override;

  // Keeps the record to this game for as long as the store lives, by an advisory lock on
  // "<file>.lock" beside it (the system lets go of it when the process ends, however it ends).
  // Where another game holds it, says so in one line and never saves: two games on one record
  // would each save over what the other did. Where the lock cannot be taken (a folder or a link
  // in its place, a file this player may not open, no locks on the file system), says
  // "progress will not be saved: cannot lock FILE.lock: <reason>" and never saves either. Where
  // none can be made because the folder cannot be written, a save fails and says so itself.
  void HoldForThisGame();
  // That line without its newline, for the window to show too; empty once the lock is held or
  // another game holds it.
  const std::string& LockRefusal() const { return LockProblem; }

  const std::filesystem::path& FilePath() const { return Path; }

 private:
  std::filesystem::path Path;
  std::ostream* Log;
  bool Unread = false;
  bool HeldElsewhere = false;
  std::string LockProblem;
  int LockFd = -1;
};

// The progress record in memory only, for a game whose saves must reach no file: it starts from
// the defaults and keeps what it is given until it goes.
class TMemoryProgressStore : public TProgressStore {
 public:
  void Load(TProgressRecord& record) override;
  bool Save(const TProgressRecord& record) override;

 private:
  std::optional<TProgressRecord> Kept;
};

}  // namespace quorvanel
