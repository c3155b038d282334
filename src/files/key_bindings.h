#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform_io.h"

namespace quorvanel {

// The set 1 codes of both key slots of every pad entry (0 = no key).
using TPadKeys = std::array<std::array<int, 2>, PadEntryCount>;

// The keys the game assigns at start.
TPadKeys DefaultPadKeys();

// The name a key-binding file gives a pad entry: "digit0".."digit9", "button10".."button31",
// "up", "down", "left", "right", "up-left", "up-right", "down-left", "down-right".
std::string PadEntryName(int entry);
std::optional<int> FindPadEntry(std::string_view name);

// The longest line a key-binding file may have, in bytes without its newline; a longer one is
// refused as soon as it is read that far, and no more of it is kept.
inline constexpr std::size_t MaxKeyLineBytes = 256;

// How many lines a key-binding file may have named as wrong; past them one message says the rest
// are not named, so a file of garbage cannot flood the terminal.
inline constexpr std::size_t MaxKeyProblems = 20;

// Reads a key-binding file over keys, its bytes in pieces of any size as they come. Each line is
// "ENTRY = KEY [KEY]" (a key name or "none" for each slot; a missing second key is none; names
// in any case), "#" starts a comment, a UTF-8 byte-order mark before the first line is skipped.
// A line that cannot be used leaves its entry as it was and adds one message naming the line to
// problems, quoting its text only through QuotedText.
class TKeyBindingsReader {
 public:
  TKeyBindingsReader(std::string_view fileName, TPadKeys& keys, std::vector<std::string>& problems);

  void Feed(std::string_view bytes);
  // The last line, if the file does not end in a newline.
  void Finish();

 private:
  void EndLine();
  void AddProblem(std::string message);

  std::string FileName;
  TPadKeys& Keys;
  std::vector<std::string>& Problems;
  // The current line's first MaxKeyLineBytes bytes.
  std::string Line;
  bool TooLong = false;
  int LineNo = 1;
  // How many bytes of the byte-order mark the file began with so far; -1 once past it.
  int MarkBytes = 0;
  std::size_t ProblemLines = 0;
};

// The whole text of a key-binding file through a TKeyBindingsReader.
void ApplyKeyBindings(std::string_view text, std::string_view fileName, TPadKeys& keys,
                      std::vector<std::string>& problems);

// Both slots of every entry into the pad.
void AssignPadKeys(const TPadKeys& keys, TPadDevice& pad);

}  // namespace quorvanel
