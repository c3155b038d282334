#pragma once

#include <filesystem>
#include <optional>

namespace quorvanel {

// The player's own folders after the XDG base directories: the variable when it names an
// absolute path, else the default under HOME; nothing without either. Arguments are the
// environment's values (nullptr when unset).
std::optional<std::filesystem::path> ConfigFolder(const char* xdgConfigHome, const char* home);
std::optional<std::filesystem::path> DataFolder(const char* xdgDataHome, const char* home);

}  // namespace quorvanel
