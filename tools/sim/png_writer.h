#pragma once

#include <filesystem>

#include "view/canvas.h"

namespace quorvanel {

// Writes the canvas as an 8-bit RGB PNG; false if the file cannot be written.
bool WritePng(const std::filesystem::path& path, const TCanvas& canvas);

}  // namespace quorvanel
