#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>

#include "shell/form.h"
#include "shell/progress_file.h"

namespace quorvanel {

namespace {

constexpr std::size_t MissionAt = 101;
constexpr std::size_t TagAt = 105;

void PutLe32(TProgressBytes& bytes, std::size_t at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetLe32(const TProgressBytes& bytes, std::size_t at) {
  uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

TProgressBytes EncodeProgress(const TProgressRecord& record) {
  TProgressBytes bytes{};
  std::copy(record.FloorMarks.begin(), record.FloorMarks.end(), bytes.begin());
  PutLe32(bytes, MissionAt, record.MissionNo);
  PutLe32(bytes, TagAt, record.ProgressTag);
  return bytes;
}

TProgressRecord DecodeProgress(const TProgressBytes& bytes) {
  TProgressRecord record;
  std::copy(bytes.begin(), bytes.begin() + MissionAt, record.FloorMarks.begin());
  record.MissionNo = GetLe32(bytes, MissionAt);
  record.ProgressTag = GetLe32(bytes, TagAt);
  return record;
}

void SetProgressDefaults(TProgressRecord& record) {
  std::fill(record.FloorMarks.begin() + 1, record.FloorMarks.end(), uint8_t{0});
  record.MissionNo = 0;
  record.ProgressTag = ValidProgressTag;
}

void ReadProgressFile(const std::filesystem::path& path, TProgressRecord& record,
                      std::ostream& log) {
  SetProgressDefaults(record);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    log << "cannot read progress from " << path.string() << ": " << error.message() << "\n";
    return;
  }
  if (size != ProgressFileSize) return;

  std::ifstream file(path, std::ios::binary);
  TProgressBytes bytes{};
  if (!file.read(reinterpret_cast<char*>(bytes.data()), ProgressFileSize)) {
    log << "cannot read progress from " << path.string() << "\n";
    return;
  }
  record = DecodeProgress(bytes);
  if (record.ProgressTag != ValidProgressTag) SetProgressDefaults(record);
}

bool WriteProgressFile(const std::filesystem::path& path, const TProgressRecord& record,
                       std::ostream& log) {
  const TProgressBytes bytes = EncodeProgress(record);
  const auto fail = [&](const std::string& what, const std::string& temp) {
    log << "cannot save progress to " << path.string() << ": " << what << "\n";
    if (!temp.empty()) ::unlink(temp.c_str());
    return false;
  };

  // A fresh name beside the file, so the rename stays within one file system.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(std::strerror(errno), {});
  }
  if (fd < 0) return fail("no free temporary name", {});

  if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(fd);
    return fail(reason, temp);
  }
  if (::close(fd) != 0) return fail(std::strerror(errno), temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno), temp);

  // Make the rename itself durable.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

void TForm1::LoadProgress() {
  ReadProgressFile(ProgressPath, State.Progress, *ErrorLog);
}

void TForm1::SaveProgress() {
  WriteProgressFile(ProgressPath, State.Progress, *ErrorLog);
}

}  // namespace quorvanel
