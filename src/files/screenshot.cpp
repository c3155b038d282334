#include "files/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "core/system_files.h"
#include "core/system_text.h"
#include "files/player_folders.h"
#include "files/png_writer.h"

namespace quorvanel {

namespace {

// How many screenshots one second may name: the first and -2 ... -999.
constexpr int MaxScreenshotsASecond = 999;

// The n-th name for a screenshot of that time (1: without a number).
std::filesystem::path ScreenshotName(const std::filesystem::path& folder, const std::tm& time,
                                     int n) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", time.tm_year + 1900,
                time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  const std::string base = std::string("quorvanel-") + stamp;
  return folder / (n == 1 ? base + ".png" : base + "-" + std::to_string(n) + ".png");
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const auto put = ::write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, const std::tm& time) {
  std::filesystem::path path = ScreenshotName(folder, time, 1);
  std::error_code error;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
                  n <= MaxScreenshotsASecond;
       ++n) {
    path = ScreenshotName(folder, time, n);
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
  const std::vector<uint8_t> png = EncodePng(frame);
  // Each name is taken only if nothing is there, in the one call that makes the file (a check
  // before the open could be overtaken, and a link left there would be followed).
  std::filesystem::path path;
  int fd = -1;
  int openError = EEXIST;
  for (int n = 1; n <= MaxScreenshotsASecond && fd < 0 && openError == EEXIST; ++n) {
    path = ScreenshotName(folder, time, n);
    fd = OpenPath(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) openError = errno;
  }
  if (fd < 0) {
    log << "cannot write the screenshot " << Utf8OfPath(path) << ": "
        << (openError == EEXIST ? "no free name left for this second" : std::strerror(openError))
        << "\n";
    return std::nullopt;
  }
  const bool written = !png.empty() && WriteAll(fd, png);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    log << "cannot write the screenshot " << Utf8OfPath(path) << "\n";
    // The file is this call's own: nothing else can have been at that name.
    RemovePath(path);
    return std::nullopt;
  }
  log << "screenshot saved to " << Utf8OfPath(path) << "\n";
  return path;
}

}  // namespace quorvanel
