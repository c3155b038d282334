#include "files/screenshot.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <system_error>

#include "core/system_text.h"
#include "files/player_folders.h"
#include "files/png_writer.h"

namespace quorvanel {

std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, const std::tm& time) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", time.tm_year + 1900,
                time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  const std::string base = std::string("quorvanel-") + stamp;
  std::filesystem::path path = folder / (base + ".png");
  std::error_code error;
  for (int n = 2; std::filesystem::exists(path, error) && n < 1000; ++n) {
    path = folder / (base + "-" + std::to_string(n) + ".png");
  }
  return path;
}

std::optional<std::filesystem::path> SaveScreenshot(const TCanvas& frame,
                                                    const std::filesystem::path& folder,
                                                    const std::tm& time, std::ostream& log) {
  // Made as private as the data folder above it.
  if (const std::optional<std::string> why = MakePrivateFolder(folder)) {
    log << "cannot save a screenshot in " << Utf8OfPath(folder) << ": " << *why << "\n";
    return std::nullopt;
  }
  std::error_code error;
  const std::filesystem::path path = ScreenshotPath(folder, time);
  if (!WritePng(path, frame)) {
    log << "cannot write the screenshot " << Utf8OfPath(path) << "\n";
    std::filesystem::remove(path, error);
    return std::nullopt;
  }
  log << "screenshot saved to " << Utf8OfPath(path) << "\n";
  return path;
}

}  // namespace quorvanel
