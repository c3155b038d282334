#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace quorvanel {

// Writes `bytes` as the whole file at `path`, replacing it; the system's reason if it cannot.
std::optional<std::string> WriteOutputFile(const std::filesystem::path& path,
                                           std::span<const uint8_t> bytes);

}  // namespace quorvanel
