#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "files/settings.h"

namespace quorvanel {

// settings.conf in the player's configuration folder, beside keys.conf; nothing without one.
std::optional<std::filesystem::path> PlayerSettingsPath();

// The settings in the file, read as keys.conf is: a regular file only (a pipe is not waited for),
// each line that cannot be used named on errors and ignored; a file that cannot be read is named
// with the reason and gives no settings.
TSettings LoadSettings(const std::filesystem::path& path, std::ostream& errors);

// Writes the language into the file, keeping every other line (a file larger than
// MaxSettingsFileBytes is refused, never cut): a new file beside it, with the old one's mode,
// flushed and then put in its place, so that a crash leaves the old file or the new one; a save
// that goes through clears what killed ones left. Through a link, the link's target is replaced.
// The reason when it cannot.
std::optional<std::string> SaveLanguage(const std::filesystem::path& path, TLanguage language);
// The same for speech switched on or off by its key.
std::optional<std::string> SaveSpeech(const std::filesystem::path& path, bool on);

// Removes what saves killed between their temporary and its rename left beside the file (or
// its link's target), as the game does at its start; a save in flight of a running game stays.
void ClearKilledSettingsSaves(const std::filesystem::path& path);

}  // namespace quorvanel
