#include "files/progress_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace quorvanel {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Temporaries are named "<file>.tmp.<pid>.<attempt>": the pid tells whose save made one.
constexpr std::string_view TempMark = ".tmp.";

std::string TempPrefix(const std::filesystem::path& path) {
  return path.string() + std::string(TempMark);
}

// The pid of a temporary's name, or 0 if the name is not one of ours.
pid_t TempOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == name.size()) return 0;
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(name.substr(0, dot)) || !digits(name.substr(dot + 1)) || dot > 9) return 0;
  pid_t pid = 0;
  for (char c : name.substr(0, dot)) pid = pid * 10 + (c - '0');
  return pid;
}

// A save killed between creating its temporary and the rename leaves the temporary behind.
// Those of processes that are gone, or of an earlier process with this pid, are litter; a
// running process's temporary may be a save in flight and stays.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + std::string(TempMark);
  std::error_code error;
  std::filesystem::directory_iterator entries(FolderOf(path), error);
  if (error) return;
  const pid_t self = ::getpid();
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const pid_t owner = TempOwner(name, prefix);
    if (owner <= 0) continue;
    if (owner == self || (::kill(owner, 0) != 0 && errno == ESRCH)) {
      ::unlink(entry.path().c_str());
    }
  }
}

// The file a save replaces: the path itself, or where a link in its place leads, so that the
// record goes to the link's target and the link stays. Empty, with `why` set, where the link
// leads nowhere.
std::filesystem::path SaveTarget(const std::filesystem::path& path, std::string& why) {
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

bool ReadProgressFile(const std::filesystem::path& path, TProgressRecord& record,
                      std::ostream& log) {
  SetProgressDefaults(record);
  bool readable = true;
  const auto fail = [&](const char* why) {
    log << "cannot read progress from " << path.string() << ": " << why << "\n";
    readable = false;
  };
  // Non-blocking, so that a pipe in the file's place cannot hold up the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    // A file that is not there is the first start, not a fault; a link to a file that is not
    // there may be the player's record on a disk that is not mounted.
    struct stat entry {};
    if (error != ENOENT) {
      fail(std::strerror(error));
    } else if (::lstat(path.c_str(), &entry) == 0) {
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
    log << "cannot save progress to " << path.string() << ": " << what << "\n";
    if (!temp.empty()) ::unlink(temp.c_str());
    return false;
  };

  std::string why;
  const std::filesystem::path target = SaveTarget(path, why);
  if (target.empty()) return fail(why, {});
  // The new file keeps the old one's mode: a record the player closed to others stays closed.
  struct stat old {};
  const bool keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // A fresh name beside the file, so the rename stays within one file system.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempPrefix(target) + std::to_string(::getpid()) + "." + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keepMode ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return fail(std::strerror(errno), {});
  }
  if (fd < 0) return fail("no free temporary name", {});

  if ((keepMode && ::fchmod(fd, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0) ||
      !WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(fd);
    return fail(reason, temp);
  }
  if (::close(fd) != 0) return fail(std::strerror(errno), temp);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(std::strerror(errno), temp);

  // Make the rename itself durable.
  const std::filesystem::path dir = FolderOf(target);
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  RemoveStaleTemporaries(target);
  return true;
}

TFileProgressStore::TFileProgressStore(std::filesystem::path path, std::ostream& log)
    : Path(std::move(path)), Log(&log) {}

TFileProgressStore::~TFileProgressStore() {
  if (LockFd >= 0) ::close(LockFd);
}

void TFileProgressStore::HoldForThisGame() {
  if (LockFd >= 0 || HeldElsewhere) return;
  // Beside the file a link leads to, so that two games reaching one record by different links
  // meet at one lock.
  std::string why;
  std::filesystem::path target = SaveTarget(Path, why);
  if (target.empty()) target = Path;
  const std::string lockPath = target.string() + ".lock";
  // Where no lock can be made (a folder the player may not write), the save would fail and say
  // so itself; the game plays as it would have.
  LockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (LockFd < 0) return;
  int locked = 0;
  do {
    locked = ::flock(LockFd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return;
  const int error = errno;
  ::close(LockFd);
  LockFd = -1;
  if (error != EWOULDBLOCK) return;
  HeldElsewhere = true;
  *Log << "progress will not be saved: another game is playing with " << Path.string() << "\n";
}

void TFileProgressStore::Load(TProgressRecord& record) {
  Unread = !ReadProgressFile(Path, record, *Log);
}

bool TFileProgressStore::Save(const TProgressRecord& record) {
  // Said once, at the start.
  if (HeldElsewhere) return false;
  // What could not be read may be a record worth more than this game's: it stays as it is.
  if (Unread) {
    *Log << "progress not saved: " << Path.string() << " could not be read at start\n";
    return false;
  }
  return WriteProgressFile(Path, record, *Log);
}

}  // namespace quorvanel
