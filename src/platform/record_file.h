#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace quorvanel {

// The file --record writes to. It is opened before the window, so that a name that cannot be
// written is refused with the system's reason before anything shows, but emptied only once the
// window is up: a start that fails leaves an old recording whole and takes away a file it made.
class TRecordFile : private std::streambuf {
 public:
  TRecordFile() = default;
  ~TRecordFile() override;
  TRecordFile(const TRecordFile&) = delete;
  TRecordFile& operator=(const TRecordFile&) = delete;

  // Opens path for writing without emptying it; the system's reason when it cannot be.
  std::optional<std::string> Open(const std::filesystem::path& path);
  // Empties the file for the recording to come; the system's reason when it cannot be.
  std::optional<std::string> Start();

  // Where the recording goes once started; each flush reaches the file.
  std::ostream Out{this};

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Flush();

  int Fd = -1;
  std::filesystem::path Path;
  bool Made = false;
  bool Started = false;
  std::array<char, 4096> Buffer{};
};

}  // namespace quorvanel
