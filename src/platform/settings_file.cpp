#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

#include "shell/player_folders.h"

namespace quorvanel {

namespace {

// What reading the file found: its text, nothing when there is no file, or why it cannot be read.
struct TFileText {
  bool Exists = false;
  std::string Text;
  std::optional<std::string> Problem;
};

TFileText ReadSettingsText(const std::filesystem::path& path) {
  TFileText file;
  // Non-blocking, so that a pipe in the file's place cannot hold up the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int openError = errno;
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return file;
    file.Exists = true;
    file.Problem = std::strerror(openError);
    return file;
  }
  file.Exists = true;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    file.Problem = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    file.Problem = std::strerror(EISDIR);
  } else if (!S_ISREG(info.st_mode)) {
    file.Problem = "not a regular file";
  }
  std::array<char, 1 << 12> buffer{};
  while (!file.Problem && file.Text.size() < MaxSettingsFileBytes) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) file.Problem = std::strerror(errno);
    if (got <= 0) break;
    file.Text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (file.Text.size() > MaxSettingsFileBytes) file.Text.resize(MaxSettingsFileBytes);
  return file;
}

}  // namespace

std::optional<std::filesystem::path> PlayerSettingsPath() {
  const auto folder = ConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (!folder) return std::nullopt;
  return *folder / "settings.conf";
}

TSettings LoadSettings(const std::filesystem::path& path, std::ostream& errors) {
  const TFileText file = ReadSettingsText(path);
  if (file.Problem) {
    errors << "cannot read the settings in " << path.string() << ": " << *file.Problem
           << "; using the defaults\n";
    return {};
  }
  std::vector<std::string> problems;
  const TSettings settings = ReadSettings(file.Text, path.string(), problems);
  for (const std::string& line : problems) errors << line << "\n";
  return settings;
}

std::optional<std::string> SaveLanguage(const std::filesystem::path& path, TLanguage language) {
  std::error_code error;
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(path, error)) {
    target = std::filesystem::canonical(path, error);
    if (error) return error.message();
  }
  if (const auto problem = MakePrivateFolder(target.parent_path())) return problem;
  const TFileText file = ReadSettingsText(target);
  // A file that cannot be read is not written over: its lines would be lost.
  if (file.Problem) return *file.Problem;
  const std::string text = WithLanguage(file.Text, language);

  std::string temporary = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::string(std::strerror(errno));
  std::optional<std::string> problem;
  for (std::size_t done = 0; done < text.size() && !problem;) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) problem = std::strerror(errno);
    if (put > 0) done += static_cast<std::size_t>(put);
  }
  if (!problem && ::fsync(fd) != 0) problem = std::strerror(errno);
  if (::close(fd) != 0 && !problem) problem = std::strerror(errno);
  if (!problem && ::rename(temporary.c_str(), target.c_str()) != 0) problem = std::strerror(errno);
  if (problem) ::unlink(temporary.c_str());
  return problem;
}

}  // namespace quorvanel
