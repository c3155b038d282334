#pragma once

#include <array>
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

// Reads a key-binding file's text over keys. Each line is "ENTRY = KEY [KEY]" (a key name or
// "none" for each slot; a missing second key is none), "#" starts a comment. A line that cannot
// be used leaves its entry as it was and adds one message naming the line to problems.
void ApplyKeyBindings(std::string_view text, std::string_view fileName, TPadKeys& keys,
                      std::vector<std::string>& problems);

// Both slots of every entry into the pad.
void AssignPadKeys(const TPadKeys& keys, TPadDevice& pad);

}  // namespace quorvanel
