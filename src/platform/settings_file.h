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

// Writes the language into the file, keeping its other lines: a new file beside it, flushed and
// then put in its place, so that a crash leaves the old file or the new one. Through a link, the
// link's target is replaced. The reason when it cannot.
std::optional<std::string> SaveLanguage(const std::filesystem::path& path, TLanguage language);

}  // namespace quorvanel
