#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvanel {

// The player's own folders after the XDG base directories: the variable when it names an
// absolute path, else the default under HOME; nothing without either. Arguments are the
// environment's values (nullptr when unset).
std::optional<std::filesystem::path> ConfigFolder(const char* xdgConfigHome, const char* home);
std::optional<std::filesystem::path> DataFolder(const char* xdgDataHome, const char* home);

// Windows keeps both in one folder: "quorvanel" in %APPDATA% (given in UTF-8) when that is an
// absolute path, else nothing.
std::optional<std::filesystem::path> AppDataFolder(const std::optional<std::string>& appData);

// $HOME, or the account's home folder where it is not set; empty when neither is known. The
// progress file and the screenshots both find their folder from it.
std::string AccountHome();

// The player's data folder as the game uses it: DataFolder with AccountHome for HOME (on
// Windows the AppDataFolder); the progress file, the screenshots and on Windows the error log go
// there.
std::optional<std::filesystem::path> PlayerDataFolder();

// Where keys.conf is: ConfigFolder from the environment (on Windows the AppDataFolder).
std::optional<std::filesystem::path> PlayerConfigFolder();

// Makes the folder and every missing folder above it open to the player alone (0700), as the
// folders the game keeps the player's things in are; an existing one is left as it is. The
// system's reason when it cannot. (On Windows the folders under %APPDATA% are the account's
// already, and take its rules.)
std::optional<std::string> MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace quorvanel
