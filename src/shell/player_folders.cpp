#include "shell/player_folders.h"

namespace quorvanel {

namespace {

constexpr const char* GameFolder = "quorvanel";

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

}  // namespace quorvanel
