#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "view/canvas.h"

namespace quorvanel {

// The canvas as the bytes of an 8-bit RGB PNG file.
std::vector<uint8_t> EncodePng(const TCanvas& canvas);

// Writes the canvas as an 8-bit RGB PNG; false if the file cannot be written.
bool WritePng(const std::filesystem::path& path, const TCanvas& canvas);

}  // namespace quorvanel
