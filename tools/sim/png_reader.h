#pragma once

#include <filesystem>
#include <optional>

#include "view/canvas.h"

namespace quorvanel {

// Reads an 8-bit RGB PNG without interlacing (what WritePng writes, with any row filters);
// nothing for a file that is missing, damaged or of another kind.
std::optional<TCanvas> ReadPng(const std::filesystem::path& path);

}  // namespace quorvanel
