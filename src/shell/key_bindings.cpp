/*
 * Converts between the text of a key-binding file and the table of two key codes per pad entry.
 * ApplyKeyBindings changes only the entries its usable lines name, so the table must be filled
 * beforehand, for instance by DefaultPadKeys; AssignPadKeys then hands the result to the pad. A
 * bad line is reported without stopping the rest, and where two good lines name the same entry the
 * later one wins.
 */
#include "shell/key_bindings.h"

#include <charconv>

#include "shell/input_pad.h"
#include "shell/key_names.h"

namespace quorvanel {

namespace {

// The names of the entries from PadEntries::Up on, in their order.
constexpr std::array<std::string_view, 8> DirectionNames = {
    "up", "down", "left", "right", "up-left", "up-right", "down-left", "down-right"};

std::string_view Trim(std::string_view text) {
  // The carriage return counts as blank because lines are split at the newline alone, and files
  // with Windows line ends would otherwise keep it on the last key's name.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The words are views into the given text and last only as long as it does. Trimming on each round
// makes a run of blanks count as one separator.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    text = Trim(text);
    if (text.empty()) return words;
    const std::size_t end = text.find_first_of(" \t");
    words.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return words;
    text.remove_prefix(end);
  }
}

std::string KeyLabel(int padCode) {
  if (padCode == 0) return "none";
  const TKeyName* key = FindKeyByPadCode(padCode);
  // A code without a name is shown as its number, so the message still tells which key is kept.
  return key != nullptr ? std::string(key->Name) : "code " + std::to_string(padCode);
}

// What is wrong with a line, or nothing; on success the entry's new slots.
std::optional<std::string> ParseLine(std::string_view line, int& entry, std::array<int, 2>& slots) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "expected ENTRY = KEY [KEY]";
  const std::string_view name = Trim(line.substr(0, equals));
  const auto found = FindPadEntry(name);
  if (!found) return "no pad entry is called '" + std::string(name) + "'";
  // Set before the keys are examined, so that when they turn out bad the caller still knows which
  // entry the line meant.
  entry = *found;
  const std::vector<std::string_view> keys = Words(line.substr(equals + 1));
  if (keys.empty() || keys.size() > 2) return "expected one or two keys";
  slots = {0, 0};
  for (std::size_t slot = 0; slot < keys.size(); ++slot) {
    // Leaves 0 in this slot but keeps its place, so a key after "none" goes into the second slot.
    if (keys[slot] == "none") continue;
    const TKeyName* key = FindKeyName(keys[slot]);
    if (key == nullptr) return "unknown key '" + std::string(keys[slot]) + "'";
    // If a second key is unknown, the first is already stored here; the caller uses the slots only
    // when no problem is returned.
    slots[slot] = key->PadCode;
  }
  return std::nullopt;
}

}  // namespace

TPadKeys DefaultPadKeys() {
  // Starts with all zeros, so an entry the assignment table does not list has no keys.
  TPadKeys keys{};
  for (const TPadKeyAssignment& assignment : PadKeyTable) {
    keys[static_cast<std::size_t>(assignment.Entry)] = {assignment.Slot0Key, assignment.Slot1Key};
  }
  return keys;
}

std::string PadEntryName(int entry) {
  // Directions are tested first because they are numbered after the buttons; below them, entry 5
  // gives "digit5" and entry 12 gives "button12".
  if (entry >= PadEntries::Up && entry < PadEntryCount) {
    return std::string(DirectionNames[static_cast<std::size_t>(entry - PadEntries::Up)]);
  }
  return (entry < 10 ? "digit" : "button") + std::to_string(entry);
}

std::optional<int> FindPadEntry(std::string_view name) {
  for (std::size_t i = 0; i < DirectionNames.size(); ++i) {
    if (name == DirectionNames[i]) return PadEntries::Up + static_cast<int>(i);
  }
  const auto number = [&](std::string_view prefix, int from, int to) -> std::optional<int> {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing stops at the first character that is no digit, so the end is compared as well:
    // "digit5x" fails on that, and a bare "digit" on being empty.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
      return std::nullopt;
    }
    // One spelling per entry: "digit05" is not "digit5".
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    // Keeps the two prefixes apart: "digit12" and "button5" are both refused.
    if (value < from || value > to) return std::nullopt;
    return value;
  };
  if (auto digit = number("digit", 0, 9)) return digit;
  return number("button", 10, PadEntries::ButtonCount - 1);
}

void ApplyKeyBindings(std::string_view text, std::string_view fileName, TPadKeys& keys,
                      std::vector<std::string>& problems) {
  int lineNo = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // file.
    ++lineNo;
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a newline consumes all the remaining text, which ends the loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    line = Trim(line);
    if (line.empty()) continue;

    // Stays -1 if the line fails before its entry is recognised, which selects the wording of the
    // message below.
    int entry = -1;
    std::array<int, 2> slots{};
    const auto problem = ParseLine(line, entry, slots);
    if (!problem) {
      // Both slots are replaced, so a line with a single key also clears the second one.
      keys[static_cast<std::size_t>(entry)] = slots;
      continue;
    }
    std::string message = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + *problem +
                          " in '" + std::string(line) + "'";
    if (entry >= 0) {
      // This is the binding in force now, which may come from an earlier line of the same file.
      const std::array<int, 2>& kept = keys[static_cast<std::size_t>(entry)];
      message +=
          "; keeping " + PadEntryName(entry) + " = " + KeyLabel(kept[0]) + " " + KeyLabel(kept[1]);
    } else {
      message += "; line ignored";
    }
    problems.push_back(std::move(message));
  }
}

// Empty slots are passed on as 0 too, so the pad is told about both slots of every entry.
void AssignPadKeys(const TPadKeys& keys, TPadDevice& pad) {
  for (int entry = 0; entry < PadEntryCount; ++entry) {
    for (int slot = 0; slot < 2; ++slot) {
      pad.AssignKey(slot, entry,
                    keys[static_cast<std::size_t>(entry)][static_cast<std::size_t>(slot)]);
    }
  }
}

}  // namespace quorvanel
