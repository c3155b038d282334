/*
 * Turns the text of a key-binding file into key codes for the pad, line by line. Feed() takes
 * bytes in pieces, strips a leading byte-order mark and gathers a line; at each newline EndLine()
 * cuts the comment and hands the rest to ParseLine(), which gives either new slots or a complaint.
 * A good line overwrites its entry in the caller's table, so a later line for the same entry wins,
 * while a bad one only adds to the messages. Finish() must follow the last Feed(), or an
 * unterminated last line is lost.
 */
#include "files/key_bindings.h"

#include <charconv>

#include "core/quoted_text.h"
#include "files/key_names.h"
#include "shell/input_pad.h"

namespace quorvanel {

namespace {

// The names of the entries from PadEntries::Up on, in their order.
constexpr std::array<std::string_view, 8> DirectionNames = {
    "up", "down", "left", "right", "up-left", "up-right", "down-left", "down-right"};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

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
  // Zero means an empty slot and is answered before the table is searched; a code the table lacks
  // is shown by number, 84 as "code 84".
  if (padCode == 0) return "none";
  const TKeyName* key = FindKeyByPadCode(padCode);
  return key != nullptr ? std::string(key->Name) : "code " + std::to_string(padCode);
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// What is wrong with a line, or nothing; on success the entry's new slots. Names are matched in
// lower case, but a message quotes them as the file has them.
std::optional<std::string> ParseLine(std::string_view line, int& entry, std::array<int, 2>& slots) {
  const std::string lower = Lowered(line);
  // Maps a piece of the lowered copy back to the same bytes of the original line. This works
  // because Lowered() changes bytes in place and keeps the length, and only for views that point
  // into lower.
  const auto asWritten = [&](std::string_view part) {
    return line.substr(static_cast<std::size_t>(part.data() - lower.data()), part.size());
  };
  const std::string_view text = lower;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return "expected ENTRY = KEY [KEY]";
  const std::string_view name = Trim(text.substr(0, equals));
  const auto found = FindPadEntry(name);
  if (!found) return "no pad entry is called " + QuotedText(asWritten(name));
  // Set before the keys are checked, so that when a key is wrong EndLine() sees an entry of 0 or
  // more and can say which binding it keeps.
  entry = *found;
  const std::vector<std::string_view> keys = Words(text.substr(equals + 1));
  if (keys.empty() || keys.size() > 2) return "expected one or two keys";
  // Both slots start empty, so "none" and a missing second key need no further work: "up = w"
  // gives {0x11, 0}.
  slots = {0, 0};
  for (std::size_t slot = 0; slot < keys.size(); ++slot) {
    if (keys[slot] == "none") continue;
    const TKeyName* key = FindKeyName(keys[slot]);
    if (key == nullptr) return "unknown key " + QuotedText(asWritten(keys[slot]));
    slots[slot] = key->PadCode;
  }
  return std::nullopt;
}

}  // namespace

TPadKeys DefaultPadKeys() {
  TPadKeys keys{};
  // Entries the table does not mention keep the zeros from above, that is, no key in either slot.
  for (const TPadKeyAssignment& assignment : PadKeyTable) {
    keys[static_cast<std::size_t>(assignment.Entry)] = {assignment.Slot0Key, assignment.Slot1Key};
  }
  return keys;
}

std::string PadEntryName(int entry) {
  if (entry >= PadEntries::Up && entry < PadEntryCount) {
    return std::string(DirectionNames[static_cast<std::size_t>(entry - PadEntries::Up)]);
  }
  return (entry < 10 ? "digit" : "button") + std::to_string(entry);
}

// The reverse of PadEntryName(), for names already in lower case. The ranges keep the two prefixes
// apart: entry 5 is "digit5" and never "button5".
std::optional<int> FindPadEntry(std::string_view name) {
  for (std::size_t i = 0; i < DirectionNames.size(); ++i) {
    if (name == DirectionNames[i]) return PadEntries::Up + static_cast<int>(i);
  }
  const auto number = [&](std::string_view prefix, int from, int to) -> std::optional<int> {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit and still reports success, so
    // "button10x" yields 10; comparing end with the end of the text refuses it.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
      return std::nullopt;
    }
    // One spelling per entry: "digit05" is not "digit5".
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    if (value < from || value > to) return std::nullopt;
    return value;
  };
  if (auto digit = number("digit", 0, 9)) return digit;
  return number("button", 10, PadEntries::ButtonCount - 1);
}

// Keeps references to keys and problems, which must outlive the reader, but its own copy of the
// file name.
TKeyBindingsReader::TKeyBindingsReader(std::string_view fileName, TPadKeys& keys,
                                       std::vector<std::string>& problems)
    : FileName(fileName), Keys(keys), Problems(problems) {}

void TKeyBindingsReader::Feed(std::string_view bytes) {
  // The mark may be split over several calls, so MarkBytes carries the number of bytes matched so
  // far. If a file starts EF BB 41, two bytes match, the third does not, and EF BB is put back
  // into Line before 41 is read as ordinary text.
  while (MarkBytes >= 0 && !bytes.empty()) {
    if (bytes.front() != ByteOrderMark[static_cast<std::size_t>(MarkBytes)]) {
      // Not a mark after all: what looked like its start is text of the first line.
      Line.assign(ByteOrderMark.substr(0, static_cast<std::size_t>(MarkBytes)));
      MarkBytes = -1;
      break;
    }
    bytes.remove_prefix(1);
    if (++MarkBytes == static_cast<int>(ByteOrderMark.size())) MarkBytes = -1;
  }
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    const std::string_view part = bytes.substr(0, newline);
    if (!TooLong) {
      // Line never grows past MaxKeyLineBytes, so this cannot wrap below zero. With 250 bytes held
      // and 10 more coming, room is 6: six are kept and TooLong is set. A line of exactly 256
      // bytes still passes.
      const std::size_t room = MaxKeyLineBytes - Line.size();
      Line.append(part.substr(0, room));
      TooLong = part.size() > room;
    }
    // No newline yet: the unfinished line stays in Line for the next Feed() or for Finish().
    if (newline == std::string_view::npos) return;
    bytes.remove_prefix(newline + 1);
    EndLine();
  }
}

void TKeyBindingsReader::Finish() {
  // The file ended inside a possible mark, so the bytes matched so far were text after all.
  if (MarkBytes > 0) Line.assign(ByteOrderMark.substr(0, static_cast<std::size_t>(MarkBytes)));
  MarkBytes = -1;
  if (!Line.empty() || TooLong) EndLine();
}

void TKeyBindingsReader::AddProblem(std::string message) {
  // Counting goes on past the limit so that the closing message appears once: problems 1 to 20 get
  // their own text, the 21st gets the closing one, later ones nothing.
  ++ProblemLines;
  if (ProblemLines <= MaxKeyProblems) {
    Problems.push_back(std::move(message));
  } else if (ProblemLines == MaxKeyProblems + 1) {
    Problems.push_back(FileName + ": more lines cannot be used; not naming them");
  }
}

void TKeyBindingsReader::EndLine() {
  // Advanced ahead of every return, so blank, comment and overlong lines count too and messages
  // give the line's real position in the file.
  const int lineNo = LineNo++;
  const std::string prefix = FileName + ":" + std::to_string(lineNo) + ": ";
  // The kept bytes are only quoted, never parsed, since a cut line could read as a different
  // binding.
  if (TooLong) {
    AddProblem(prefix + "longer than " + std::to_string(MaxKeyLineBytes) + " bytes, starting " +
               QuotedText(Line) + "; line ignored");
    Line.clear();
    TooLong = false;
    return;
  }
  std::string_view line = Line;
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  line = Trim(line);
  if (!line.empty()) {
    int entry = -1;
    std::array<int, 2> slots{};
    const auto problem = ParseLine(line, entry, slots);
    if (!problem) {
      Keys[static_cast<std::size_t>(entry)] = slots;
    } else {
      std::string message = prefix + *problem + " in " + QuotedText(line);
      if (entry >= 0) {
        const std::array<int, 2>& kept = Keys[static_cast<std::size_t>(entry)];
        message += "; keeping " + PadEntryName(entry) + " = " + KeyLabel(kept[0]) + " " +
                   KeyLabel(kept[1]);
      } else {
        message += "; line ignored";
      }
      AddProblem(std::move(message));
    }
  }
  Line.clear();
}

void ApplyKeyBindings(std::string_view text, std::string_view fileName, TPadKeys& keys,
                      std::vector<std::string>& problems) {
  TKeyBindingsReader reader(fileName, keys, problems);
  reader.Feed(text);
  reader.Finish();
}

// Empty slots are passed on as 0 too, so that a key set to "none" also reaches the pad.
void AssignPadKeys(const TPadKeys& keys, TPadDevice& pad) {
  for (int entry = 0; entry < PadEntryCount; ++entry) {
    for (int slot = 0; slot < 2; ++slot) {
      pad.AssignKey(slot, entry,
                    keys[static_cast<std::size_t>(entry)][static_cast<std::size_t>(slot)]);
    }
  }
}

}  // namespace quorvanel
