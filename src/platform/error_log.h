#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "view/language.h"

namespace quorvanel {

// The local date and time a log line starts with, e.g. "2026-12-19 08:36:13 ".
std::string LogStamp();

// A program built for the Windows desktop has no console, so what the game says on standard
// error would go nowhere. For as long as it lives, this sends std::cerr's lines to the log file
// `quorvanel.log` in the player's data folder as well (appended, the file and its folder made
// at the first line), and still to standard error where the game has one (started from a
// console or with its output sent elsewhere). In the file each line starts with `stamp()`, so
// that the lines of one start can be told from another's.
class TErrorLog : private std::streambuf {
 public:
  // The log in `folder`; nothing is written to a file without one.
  explicit TErrorLog(std::optional<std::filesystem::path> folder,
                     std::function<std::string()> stamp = LogStamp);
  ~TErrorLog() override;
  TErrorLog(const TErrorLog&) = delete;
  TErrorLog& operator=(const TErrorLog&) = delete;

  // Where the lines go, "" before the first one and where no file could be opened.
  const std::filesystem::path& FilePath() const { return Opened; }

  // A log longer than this keeps only its last lines (at most Kept bytes) at the next start, so
  // that it cannot grow forever and still tells what happened lately.
  static constexpr long Longest = 1 << 20;
  static constexpr long Kept = Longest / 2;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Flush();

  bool WriteStamped(const char* text, std::size_t size);

  std::optional<std::filesystem::path> Folder;
  std::function<std::string()> Stamp;
  bool LineStart = true;
  std::filesystem::path Opened;
  std::FILE* File = nullptr;
  bool Tried = false;
  // What std::cerr wrote to before, put back at the end; Console is the same where there is a
  // standard error to write to, else null.
  std::streambuf* Original;
  std::streambuf* Console;
  std::array<char, 1024> Buffer{};
};

// Whether the process was given a standard output or error to write to: a Windows program
// started from the desktop has neither. Always true elsewhere.
bool HasStandardOutput();
bool HasStandardError();

// Tells the player, in a message box of its own, why the game could not start; the line on
// standard error has been written already.
void ShowStartError(const std::string& text);

// Shows what the game would have printed (its help, its version, a wrong command line) in a
// message box, for a start without a console.
void ShowText(const std::string& text, bool error);

// What the message box says when no window could be opened, in the game's language; `whyNot`
// is SDL's own reason, in English.
std::string NoWindowText(TLanguage language, const std::string& whyNot);

}  // namespace quorvanel
