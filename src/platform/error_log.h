#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace quorvanel {

// A program built for the Windows desktop has no console, so what the game says on standard
// error would go nowhere. For as long as it lives, this sends std::cerr's lines to the log file
// `quorvanel.log` in the player's data folder as well (appended, the file and its folder made
// at the first line), and still to standard error where the game has one (started from a
// console or with its output sent elsewhere).
class TErrorLog : private std::streambuf {
 public:
  // The log in `folder`; nothing is written to a file without one.
  explicit TErrorLog(std::optional<std::filesystem::path> folder);
  ~TErrorLog() override;
  TErrorLog(const TErrorLog&) = delete;
  TErrorLog& operator=(const TErrorLog&) = delete;

  // Where the lines go, "" before the first one and where no file could be opened.
  const std::filesystem::path& FilePath() const { return Opened; }

  // A log longer than this is begun afresh at the next start, so that it cannot grow forever.
  static constexpr long Longest = 1 << 18;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Flush();

  std::optional<std::filesystem::path> Folder;
  std::filesystem::path Opened;
  std::FILE* File = nullptr;
  bool Tried = false;
  // What std::cerr wrote to before, put back at the end; Console is the same where there is a
  // standard error to write to, else null.
  std::streambuf* Original;
  std::streambuf* Console;
  std::array<char, 1024> Buffer{};
};

// Tells the player, in a message box of its own, why the game could not start; the line on
// standard error has been written already.
void ShowStartError(const std::string& text);

}  // namespace quorvanel
