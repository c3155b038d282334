#pragma once

#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "view/canvas.h"

namespace quorvanel {

// The file a screenshot taken at that local time gets in folder: quorvanel-YYYYMMDD-HHMMSS.png,
// with -2, -3, ... added when anything of that name (a link too) is there already.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, const std::tm& time);

// Writes the frame as a PNG into folder (made if missing) and says where, or why not, in one
// line on log; the file written, if any. The file is created exclusively, under the first of
// ScreenshotPath's names that is free at that moment: nothing there is ever written over.
std::optional<std::filesystem::path> SaveScreenshot(const TCanvas& frame,
                                                    const std::filesystem::path& folder,
                                                    const std::tm& time, std::ostream& log);

}  // namespace quorvanel
