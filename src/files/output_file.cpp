#include "files/output_file.h"

#include <cerrno>
#include <cstring>

#include "core/system_files.h"

namespace quorvanel {

std::optional<std::string> WriteOutputFile(const std::filesystem::path& path,
                                           std::span<const uint8_t> bytes) {
  const int fd = OpenPath(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) {
#ifdef _WIN32
    // Windows refuses to open a folder as a file without saying why.
    std::error_code error;
    if (errno == EACCES && std::filesystem::is_directory(path, error)) return std::strerror(EISDIR);
#endif
    return std::strerror(errno);
  }
  const uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      const std::string reason = std::strerror(errno);
      ::close(fd);
      return reason;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // A full disk may only show at close on some file systems.
  if (::close(fd) != 0) return std::strerror(errno);
  return std::nullopt;
}

}  // namespace quorvanel
