#include "files/progress_store.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/file.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "core/system_files.h"
#include "core/system_text.h"

namespace quorvanel {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Temporaries are named "<file>.tmp.<pid>.<attempt>": the pid tells whose save made one.
constexpr std::string_view TempMark = ".tmp.";

std::string TempPrefix(const std::filesystem::path& path) {
  return Utf8OfPath(path) + std::string(TempMark);
}

int ThisProcess() {
#ifdef _WIN32
  return static_cast<int>(::GetCurrentProcessId());
#else
  return static_cast<int>(::getpid());
#endif
}

// Whether no process of this id runs any more: only then is its temporary litter.
bool ProcessGone(int pid) {
#ifdef _WIN32
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool ended = ::GetExitCodeProcess(process, &code) != 0 && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
#else
  return ::kill(pid, 0) != 0 && errno == ESRCH;
#endif
}

// The pid of a temporary's name, or 0 if the name is not one of ours.
int TempOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == name.size()) return 0;
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(name.substr(0, dot)) || !digits(name.substr(dot + 1)) || dot > 9) return 0;
  int pid = 0;
  for (char c : name.substr(0, dot)) pid = pid * 10 + (c - '0');
  return pid;
}

// The file a save replaces: the path itself, or where a link in its place leads, so that the
// record goes to the link's target and the link stays. Empty, with `why` set, where the link
// leads nowhere.
std::filesystem::path SaveTarget(const std::filesystem::path& path, std::string& why) {
#ifdef _WIN32
  if (!LinkAt(path)) return path;
  std::error_code error;
  std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) why = error.message();
  return error ? std::filesystem::path() : target;
#else
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) {
    why = std::strerror(errno);
    return {};
  }
  std::filesystem::path target(real);
  std::free(real);
  return target;
#endif
}

// Puts the new record in the old one's place in one step; the system's reason when it cannot.
std::optional<std::string> PutInPlace(const std::string& temp,
                                      const std::filesystem::path& target) {
#ifdef _WIN32
  // Written through, so that the new name is on the disk when this returns, as a flushed folder
  // makes it on Linux.
  if (::MoveFileExW(PathOfUtf8(temp).c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    return SystemErrorText(::GetLastError());
  }
#else
  if (::rename(temp.c_str(), target.c_str()) != 0) return std::strerror(errno);
  // Make the rename itself durable.
  const std::filesystem::path dir = FolderOf(target);
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
#endif
  return std::nullopt;
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::filesystem::path TemporaryBeside(const std::filesystem::path& path, int attempt) {
  return PathOfUtf8(TempPrefix(path) + std::to_string(ThisProcess()) + "." +
                    std::to_string(attempt));
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = Utf8OfPath(path.filename()) + std::string(TempMark);
  std::error_code error;
  std::filesystem::directory_iterator entries(FolderOf(path), error);
  if (error) return;
  const int self = ThisProcess();
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = Utf8OfPath(entry.path().filename());
    const int owner = TempOwner(name, prefix);
    if (owner <= 0) continue;
    if (owner == self || ProcessGone(owner)) RemovePath(entry.path());
  }
}

bool ReadProgressFile(const std::filesystem::path& path, TProgressRecord& record,
                      std::ostream& log) {
  SetProgressDefaults(record);
  bool readable = true;
  const auto fail = [&](const char* why) {
    log << "cannot read progress from " << Utf8OfPath(path) << ": " << why << "\n";
    readable = false;
  };
  // Non-blocking, so that a pipe in the file's place cannot hold up the start.
  const int fd = OpenPath(path, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    // A file that is not there is the first start, not a fault; a link to a file that is not
    // there may be the player's record on a disk that is not mounted.
    std::error_code ignored;
    if (error != ENOENT) {
#ifdef _WIN32
      // Windows refuses to open a folder as a file without saying why.
      fail(std::filesystem::is_directory(path, ignored) ? std::strerror(EISDIR)
                                                        : std::strerror(error));
#else
      fail(std::strerror(error));
#endif
    } else if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
      fail("a link to a file that is not there");
    }
    return readable;
  }
  TProgressBytes bytes{};
  bool whole = false;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    fail(std::strerror(errno));
  } else if (S_ISDIR(info.st_mode)) {
    fail(std::strerror(EISDIR));
  } else if (!S_ISREG(info.st_mode)) {
    fail("not a regular file");
  } else if (info.st_size == static_cast<off_t>(ProgressFileSize)) {
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        fail(std::strerror(errno));
        break;
      }
      // Shortened since the size was taken: as good as a file of another size.
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    whole = got == bytes.size();
  }
  ::close(fd);
  if (whole) LoadProgressBytes(bytes, record);
  return readable;
}

bool WriteProgressFile(const std::filesystem::path& path, const TProgressRecord& record,
                       std::ostream& log) {
  const TProgressBytes bytes = EncodeProgress(record);
  const auto fail = [&](const std::string& what, const std::string& temp) {
    log << "cannot save progress to " << Utf8OfPath(path) << ": " << what << "\n";
    if (!temp.empty()) RemovePath(PathOfUtf8(temp));
    return false;
  };

  std::string why;
  const std::filesystem::path target = SaveTarget(path, why);
  if (target.empty()) return fail(why, {});
#ifdef _WIN32
  // A new file takes the folder's access rules, as the old one did.
  const bool keepMode = false;
#else
  // The new file keeps the old one's mode: a record the player closed to others stays closed.
  struct stat old {};
  const bool keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
#endif

  // A fresh name beside the file, so the rename stays within one file system.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = Utf8OfPath(TemporaryBeside(target, attempt));
    fd = OpenPath(PathOfUtf8(temp), O_WRONLY | O_CREAT | O_EXCL, keepMode ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return fail(std::strerror(errno), {});
  }
  if (fd < 0) return fail("no free temporary name", {});

#ifdef _WIN32
  const bool modeKept = true;
#else
  const bool modeKept = !keepMode || ::fchmod(fd, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) == 0;
#endif
  if (!modeKept || !WriteAll(fd, bytes.data(), bytes.size()) || SyncFile(fd) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(fd);
    return fail(reason, temp);
  }
  if (::close(fd) != 0) return fail(std::strerror(errno), temp);
  if (const auto reason = PutInPlace(temp, target)) return fail(*reason, temp);
  RemoveStaleTemporaries(target);
  return true;
}

TFileProgressStore::TFileProgressStore(std::filesystem::path path, std::ostream& log)
    : Path(std::move(path)), Log(&log) {}

TFileProgressStore::~TFileProgressStore() {
  if (LockFd >= 0) ::close(LockFd);
}

void TFileProgressStore::HoldForThisGame() {
  if (LockFd >= 0 || HeldElsewhere || !LockProblem.empty()) return;
  // Beside the file a link leads to, so that two games reaching one record by different links
  // meet at one lock.
  std::string why;
  std::filesystem::path target = SaveTarget(Path, why);
  if (target.empty()) target = Path;
  const std::filesystem::path lockPath = PathOfUtf8(Utf8OfPath(target) + ".lock");
  // Without the lock two games could each save over what the other did: this one plays, as a
  // second game does, and saves nothing.
  const auto refuse = [&](const std::string& reason) {
    if (LockFd >= 0) ::close(LockFd);
    LockFd = -1;
    LockProblem = "progress will not be saved: cannot lock " + Utf8OfPath(lockPath) + ": " + reason;
    *Log << LockProblem << "\n";
  };
  // A link in the lock's place is never followed: it could lead to any file of the player's.
  constexpr const char* ALink = "it is a link, which is not followed";
#ifdef _WIN32
  if (LinkAt(lockPath)) return refuse(ALink);
  LockFd = OpenPath(lockPath, O_RDWR | O_CREAT | O_NOCTTY | O_NONBLOCK, 0600);
#else
  LockFd = OpenPath(lockPath, O_RDWR | O_CREAT | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0600);
#endif
  if (LockFd < 0) {
    const int openError = errno;
    if (LinkAt(lockPath)) return refuse(ALink);
    std::error_code error;
    // Where no lock can be made (a folder the player may not write, or none), no save can be
    // made beside it either, and each says why itself; the game plays as it would have.
    if (!std::filesystem::exists(std::filesystem::symlink_status(lockPath, error))) return;
    // Windows refuses to open a folder as a file without saying why.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(lockPath, error))) {
      return refuse(std::strerror(EISDIR));
    }
    return refuse(std::strerror(openError));
  }
  struct stat info {};
  if (::fstat(LockFd, &info) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
#ifdef _WIN32
  // Windows lets go of a process's locks when it ends, too.
  OVERLAPPED whole{};
  if (::LockFileEx(reinterpret_cast<HANDLE>(::_get_osfhandle(LockFd)),
                   LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole) != 0) {
    return;
  }
  const DWORD lockError = ::GetLastError();
  if (lockError != ERROR_LOCK_VIOLATION) return refuse(SystemErrorText(lockError));
#else
  int locked = 0;
  do {
    locked = ::flock(LockFd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return;
  if (errno != EWOULDBLOCK) return refuse(std::strerror(errno));
#endif
  ::close(LockFd);
  LockFd = -1;
  HeldElsewhere = true;
  *Log << "progress will not be saved: another game is playing with " << Utf8OfPath(Path) << "\n";
}

void TFileProgressStore::Load(TProgressRecord& record) {
  Unread = !ReadProgressFile(Path, record, *Log);
}

bool TFileProgressStore::Save(const TProgressRecord& record) {
  // Said once, at the start.
  if (HeldElsewhere || !LockProblem.empty()) return false;
  // What could not be read may be a record worth more than this game's: it stays as it is.
  if (Unread) {
    *Log << "progress not saved: " << Utf8OfPath(Path) << " could not be read at start\n";
    return false;
  }
  return WriteProgressFile(Path, record, *Log);
}

void TMemoryProgressStore::Load(TProgressRecord& record) {
  if (Kept) {
    record = *Kept;
  } else {
    SetProgressDefaults(record);
  }
}

bool TMemoryProgressStore::Save(const TProgressRecord& record) {
  Kept = record;
  return true;
}

}  // namespace quorvanel
