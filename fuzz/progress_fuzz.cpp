// The progress loader on any bytes, through the same file path the game takes.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "files/progress_store.h"

namespace {

bool SameRecord(const quorvanel::TProgressRecord& a, const quorvanel::TProgressRecord& b) {
  return a.FloorMarks == b.FloorMarks && a.MissionNo == b.MissionNo &&
         a.ProgressTag == b.ProgressTag;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quorvanel;
  TProgressRecord start;
  start.FloorMarks[0] = 7;
  start.FloorMarks[5] = 3;
  start.MissionNo = 2;

  TProgressRecord fromBytes = start;
  LoadProgressBytes({data, size}, fromBytes);
  TProgressRecord defaults = start;
  SetProgressDefaults(defaults);
  // A whole record's unused byte is kept as read even when its tag is wrong.
  if (size == ProgressFileSize) defaults.FloorMarks[0] = data[0];
  if (fromBytes.ProgressTag != ValidProgressTag) std::abort();
  // Exactly the 109-byte records tagged 100 are taken, and they save back byte for byte; any
  // other input leaves the defaults.
  const bool tagged = size == ProgressFileSize && data[105] == ValidProgressTag && data[106] == 0 &&
                      data[107] == 0 && data[108] == 0;
  if (tagged) {
    const TProgressBytes saved = EncodeProgress(fromBytes);
    if (!std::equal(saved.begin(), saved.end(), data)) std::abort();
  } else if (!SameRecord(fromBytes, defaults)) {
    std::abort();
  }

  // The file loader must agree with the byte loader and stay silent on a readable file.
  const int fd = ::memfd_create("progress", MFD_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  if (written == size) {
    TProgressRecord fromFile = start;
    std::ostringstream log;
    ReadProgressFile("/proc/self/fd/" + std::to_string(fd), fromFile, log);
    if (!SameRecord(fromFile, fromBytes) || !log.str().empty()) std::abort();
  }
  ::close(fd);
  return 0;
}
