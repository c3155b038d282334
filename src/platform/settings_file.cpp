#include "platform/settings_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/system_files.h"
#include "core/system_text.h"
#include "files/player_folders.h"
#include "files/progress_store.h"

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
  const int fd = OpenPath(path, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int openError = errno;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return file;
    file.Exists = true;
    file.Problem = std::strerror(openError);
#ifdef _WIN32
    // Windows refuses to open a folder as a file without saying why.
    if (std::filesystem::is_directory(path, error)) file.Problem = std::strerror(EISDIR);
#endif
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
  // One byte past the limit tells a file that is too large.
  while (!file.Problem && file.Text.size() <= MaxSettingsFileBytes) {
    const ssize_t got = ::read(fd, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) file.Problem = std::strerror(errno);
    if (got <= 0) break;
    file.Text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!file.Problem && file.Text.size() > MaxSettingsFileBytes) {
    file.Problem = "larger than " + std::to_string(MaxSettingsFileBytes) + " bytes";
    file.Text.clear();
  }
  return file;
}

}  // namespace

std::optional<std::filesystem::path> PlayerSettingsPath() {
  const auto folder = PlayerConfigFolder();
  if (!folder) return std::nullopt;
  return *folder / "settings.conf";
}

TSettings LoadSettings(const std::filesystem::path& path, std::ostream& errors) {
  const TFileText file = ReadSettingsText(path);
  if (file.Problem) {
    errors << "cannot read the settings in " << Utf8OfPath(path) << ": " << *file.Problem
           << "; using the defaults\n";
    return {};
  }
  std::vector<std::string> problems;
  const TSettings settings = ReadSettings(file.Text, Utf8OfPath(path), problems);
  for (const std::string& line : problems) errors << line << "\n";
  return settings;
}

namespace {

// The file a save replaces: the path, or the target of a link in its place.
std::optional<std::filesystem::path> SaveTarget(const std::filesystem::path& path,
                                                std::string& why) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) {
    why = error.message();
    return std::nullopt;
  }
  return target;
}

}  // namespace

void ClearKilledSettingsSaves(const std::filesystem::path& path) {
  std::string why;
  if (const auto target = SaveTarget(path, why)) RemoveStaleTemporaries(*target);
}

namespace {

// The file rewritten by `rewrite` (its old text in, its new text out), as SaveLanguage says.
std::optional<std::string> SaveRewritten(
    const std::filesystem::path& path,
    const std::function<std::string(std::string_view)>& rewrite) {
  std::string why;
  const std::optional<std::filesystem::path> found = SaveTarget(path, why);
  if (!found) return why;
  const std::filesystem::path& target = *found;
  if (const auto problem = MakePrivateFolder(target.parent_path())) return problem;
  const TFileText file = ReadSettingsText(target);
  // A file that cannot be read is not written over: its lines would be lost.
  if (file.Problem) return *file.Problem;
  const std::string text = rewrite(file.Text);

#ifndef _WIN32
  // The new file keeps the old one's mode, as the progress file does.
  struct stat old {};
  const bool keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
#endif
  // Named by this process, as the progress file's temporaries are, so that what a killed save
  // leaves is known for litter.
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryBeside(target, attempt);
    fd = OpenPath(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return std::string(std::strerror(errno));
  std::optional<std::string> problem;
#ifndef _WIN32
  if (keepMode && ::fchmod(fd, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0) {
    problem = std::strerror(errno);
  }
#endif
  for (std::size_t done = 0; done < text.size() && !problem;) {
    const ssize_t put = ::write(fd, text.data() + done, static_cast<unsigned>(text.size() - done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) problem = std::strerror(errno);
    if (put > 0) done += static_cast<std::size_t>(put);
  }
  if (!problem && SyncFile(fd) != 0) problem = std::strerror(errno);
  if (::close(fd) != 0 && !problem) problem = std::strerror(errno);
#ifdef _WIN32
  if (!problem && ::MoveFileExW(temporary.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    problem = SystemErrorText(::GetLastError());
  }
#else
  if (!problem && ::rename(temporary.c_str(), target.c_str()) != 0) problem = std::strerror(errno);
#endif
  if (problem) {
    RemovePath(temporary);
  } else {
    RemoveStaleTemporaries(target);
  }
  return problem;
}

}  // namespace

std::optional<std::string> SaveLanguage(const std::filesystem::path& path, TLanguage language) {
  return SaveRewritten(path,
                       [language](std::string_view text) { return WithLanguage(text, language); });
}

std::optional<std::string> SaveSpeech(const std::filesystem::path& path, bool on) {
  return SaveRewritten(path, [on](std::string_view text) { return WithSpeech(text, on); });
}

}  // namespace quorvanel
