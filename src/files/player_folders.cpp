/*
 * Works out where the player's data and settings belong and creates such folders. ConfigFolder(),
 * DataFolder() and AppDataFolder() only combine the values they are given, while the Player
 * functions read the environment and call them. With no absolute base path the result is nothing,
 * so a location never depends on the working folder. The _WIN32 switch picks one of two sets of
 * the remaining functions; on Windows data and settings share a folder.
 */
#include "files/player_folders.h"

#ifdef _WIN32
#include <direct.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "core/system_text.h"

namespace quorvanel {

namespace {

constexpr const char* GameFolder = "quorvanel";

// An unset, empty or relative xdg falls through to home. With ".config", xdg "/x" gives
// "/x/quorvanel", and without it home "/h" gives "/h/.config/quorvanel".
std::optional<std::filesystem::path> Folder(const char* xdg, const char* home,
                                            const char* underHome) {
  // A relative XDG value is invalid and must be ignored, not taken from the current folder.
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / GameFolder;
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / underHome / GameFolder;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ConfigFolder(const char* xdgConfigHome, const char* home) {
  return Folder(xdgConfigHome, home, ".config");
}

std::optional<std::filesystem::path> DataFolder(const char* xdgDataHome, const char* home) {
  return Folder(xdgDataHome, home, ".local/share");
}

std::optional<std::filesystem::path> AppDataFolder(const std::optional<std::string>& appData) {
  if (!appData) return std::nullopt;
  const std::filesystem::path folder = PathOfUtf8(*appData);
  // As a relative XDG value: it would follow the working folder.
  if (!folder.is_absolute()) return std::nullopt;
  return folder / GameFolder;
}

#ifdef _WIN32

std::string AccountHome() {
  return EnvironmentUtf8("USERPROFILE").value_or("");
}

std::optional<std::filesystem::path> PlayerDataFolder() {
  return AppDataFolder(EnvironmentUtf8("APPDATA"));
}

std::optional<std::filesystem::path> PlayerConfigFolder() {
  return AppDataFolder(EnvironmentUtf8("APPDATA"));
}

std::optional<std::string> MakePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return std::nullopt;
  // One at a time, as on Linux, so that a file in the way gives its own reason.
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    // A drive such as "C:" or "C:\" comes up as the first parts of the path and is not something
    // to create.
    if (made == made.root_path() || made == made.root_name()) continue;
    if (::_wmkdir(made.c_str()) != 0 && errno != EEXIST) return std::strerror(errno);
  }
  if (!std::filesystem::is_directory(folder, error)) return std::strerror(ENOTDIR);
  return std::nullopt;
}

#else

std::string AccountHome() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // An account that is not found also returns 0 and leaves found null, so both are checked. The
  // strings of the entry lie in buffer, and the return below copies the folder's name before
  // buffer is freed.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

std::optional<std::filesystem::path> PlayerDataFolder() {
  const std::string home = AccountHome();
  return DataFolder(std::getenv("XDG_DATA_HOME"), home.empty() ? nullptr : home.c_str());
}

// Unlike PlayerDataFolder(), this takes HOME as it stands and does not fall back to the account's
// home folder.
std::optional<std::filesystem::path> PlayerConfigFolder() {
  return ConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<std::string> MakePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // An empty path counts as success, with nothing made.
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return std::nullopt;
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    // Existing parts answer EEXIST and are stepped over, keeping their permissions; only new ones
    // get 0700.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  }
  // EEXIST is also the answer when the last part is a plain file, which only this check catches.
  if (!std::filesystem::is_directory(folder, error)) return std::strerror(ENOTDIR);
  return std::nullopt;
}

#endif

}  // namespace quorvanel
