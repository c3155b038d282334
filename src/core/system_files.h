#pragma once

// The POSIX file calls the game makes, with their Windows counterparts. Windows opens files as
// text unless told otherwise (every "\n" written would gain a "\r") and takes UTF-16 names, so
// the files are opened here, by their paths, in binary mode.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#ifdef _WIN32
// Windows has neither controlling terminals nor pipes in the file system to wait for.
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#endif

namespace quorvanel {

// open(2) of a path, never inherited by a child process.
inline int OpenPath(const std::filesystem::path& path, int flags, int mode = 0666) {
#ifdef _WIN32
  // Windows knows only "read-only" of the mode bits.
  const int windowsMode =
      ((mode & 0444) != 0 ? _S_IREAD : 0) | ((mode & 0222) != 0 ? _S_IWRITE : 0);
  return ::_wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, windowsMode);
#else
  return ::open(path.c_str(), flags | O_CLOEXEC, mode);
#endif
}

// unlink(2) of a path.
inline int RemovePath(const std::filesystem::path& path) {
#ifdef _WIN32
  return ::_wunlink(path.c_str());
#else
  return ::unlink(path.c_str());
#endif
}

// Flushes what was written through `fd` to the disk.
inline int SyncFile(int fd) {
#ifdef _WIN32
  return ::_commit(fd);
#else
  return ::fsync(fd);
#endif
}

// Whether a link (a symbolic link, or on Windows a reparse point of one) is at `path`, without
// following it; false where nothing is there.
inline bool LinkAt(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

// A new folder named `prefix` and six further characters in `parent`, open to this account;
// its path, or nothing with errno set.
std::optional<std::filesystem::path> MakeTempFolder(const std::filesystem::path& parent,
                                                    const std::string& prefix);

}  // namespace quorvanel
