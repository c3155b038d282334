/*
 * Turns script text into commands one line at a time, without running them. ReadScriptLine takes a
 * line of bounded length from the stream; ParseScriptLine drops the comment, splits the rest into
 * words, looks up the verb and checks the arguments that verb takes. Success is an empty optional
 * and failure is a message for the user. The words are views into the caller's line, so it must
 * stay unchanged during the parse.
 */
#include "script_parser.h"

#include <charconv>
#include <vector>

#include "shell/key_pad.h"

namespace quorvanel {

namespace {

// Counting the carriage return as blank lets a script with CRLF line ends parse like any other.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    // Trailing blanks leave pos equal to start, so they add no empty word.
    if (pos > start) words.push_back(line.substr(start, pos - start));
  }
  return words;
}

// Digits only; the caller tells a number too large from one that is no number.
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Writes count only on success. Checking the digits first means from_chars can't stop halfway:
// "12x" and "-5" are bad counts, while "100001" is over the limit.
std::optional<std::string> ParseCount(std::string_view text, int64_t& count) {
  if (!IsDigits(text)) return "bad tick count " + QuoteScriptText(text);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int64_t leaves value at 0, so the limit test alone would let it
  // through.
  if (error != std::errc{} || value > MaxScriptTicks) {
    return "tick count " + QuoteScriptText(text) + " is over the limit of " +
           std::to_string(MaxScriptTicks);
  }
  count = value;
  return std::nullopt;
}

// Shot and dump names become file names in the output folder: nothing that could leave it.
bool IsSafeName(std::string_view name) {
  // Refusing a leading dot rules out "." and "..", and the list below has no slash, backslash or
  // colon. A later dot, as in "a.b", is accepted.
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Indexed by digit, here and in KeypadCodes, so the entries must stay in order from 0 to 9.
constexpr int MainRowCodes[10] = {
    ScanCodes::Main0, ScanCodes::Main1, ScanCodes::Main2, ScanCodes::Main3, ScanCodes::Main4,
    ScanCodes::Main5, ScanCodes::Main6, ScanCodes::Main7, ScanCodes::Main8, ScanCodes::Main9};
constexpr int KeypadCodes[10] = {ScanCodes::Pad0, ScanCodes::Pad1, ScanCodes::Pad2, ScanCodes::Pad3,
                                 ScanCodes::Pad4, ScanCodes::Pad5, ScanCodes::Pad6, ScanCodes::Pad7,
                                 ScanCodes::Pad8, ScanCodes::Pad9};

struct TNamedKey {
  std::string_view Name;
  TScriptKey Key;
};

// Name, the key it stands for.
constexpr TNamedKey NamedKeys[] = {
    {"up", {TScriptKeySource::Keyboard, ScanCodes::Up, 0, 0}},
    {"down", {TScriptKeySource::Keyboard, ScanCodes::Down, 0, 0}},
    {"left", {TScriptKeySource::Keyboard, ScanCodes::Left, 0, 0}},
    {"right", {TScriptKeySource::Keyboard, ScanCodes::Right, 0, 0}},
    {"stick-left", {TScriptKeySource::Stick, 0, -AxisFull, 0}},
    {"stick-right", {TScriptKeySource::Stick, 0, AxisFull, 0}},
    {"stick-up", {TScriptKeySource::Stick, 0, 0, -AxisFull}},
    {"stick-down", {TScriptKeySource::Stick, 0, 0, AxisFull}},
    {"stick-center", {TScriptKeySource::Stick, 0, 0, 0}},
    {"f1", {TScriptKeySource::Window, WindowKeyF1, 0, 0}},
    {"f2", {TScriptKeySource::Window, WindowKeyF2, 0, 0}},
    {"f3", {TScriptKeySource::Window, WindowKeyF3, 0, 0}},
    {"f4", {TScriptKeySource::Window, WindowKeyF4, 0, 0}},
    {"esc", {TScriptKeySource::Window, WindowKeyEsc, 0, 0}},
};

std::optional<int> DigitOf(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return std::nullopt;
}

// The prefix chooses the device: "7" is the main row, "kp7" the keypad and "pad7" controller
// button 7. Exactly one digit must follow, so "kp12" falls through to the table and ends up
// unknown. Matching is case-sensitive.
std::optional<TScriptKey> ParseKey(std::string_view name) {
  if (const auto digit = DigitOf(name)) {
    return TScriptKey{TScriptKeySource::Keyboard, MainRowCodes[*digit], 0, 0};
  }
  if (name.starts_with("kp")) {
    if (const auto digit = DigitOf(name.substr(2))) {
      return TScriptKey{TScriptKeySource::Keyboard, KeypadCodes[*digit], 0, 0};
    }
  }
  if (name.starts_with("pad")) {
    if (const auto digit = DigitOf(name.substr(3))) {
      return TScriptKey{TScriptKeySource::Button, *digit, 0, 0};
    }
  }
  for (const TNamedKey& key : NamedKeys) {
    if (name == key.Name) return key.Key;
  }
  return std::nullopt;
}

struct TVerbName {
  std::string_view Name;
  TScriptVerb Verb;
};

// "up" and "down" are also key names. They don't clash, because verbs are looked up only in the
// first word and keys only in the second: "down down" presses the down key.
constexpr TVerbName VerbNames[] = {
    {"down", TScriptVerb::Down}, {"up", TScriptVerb::Up},     {"tap", TScriptVerb::Tap},
    {"tick", TScriptVerb::Tick}, {"lost", TScriptVerb::Lost}, {"seed", TScriptVerb::Seed},
    {"shot", TScriptVerb::Shot}, {"dump", TScriptVerb::Dump},
};

}  // namespace

std::optional<std::string> ParseScriptLine(std::string_view line, TScriptCommand& command) {
  // Clears what an earlier line left. Verb is set last, so after an error it is still None even if
  // another field was filled: "seed 12x" leaves Seed at 12.
  command = TScriptCommand{};
  // The hash cuts anywhere, even inside a word: "shot a#b" names the shot "a".
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  const std::vector<std::string_view> words = SplitWords(line);
  if (words.empty()) return std::nullopt;
  const std::string_view name = words[0];
  TScriptVerb verb = TScriptVerb::None;
  for (const TVerbName& entry : VerbNames) {
    if (name == entry.Name) verb = entry.Verb;
  }
  if (verb == TScriptVerb::None) return "unknown command " + QuoteScriptText(name);
  const std::string verbName(name);

  switch (verb) {
    case TScriptVerb::Tick:
    case TScriptVerb::Lost: {
      if (words.size() > 2) return "too many arguments to " + verbName;
      // Without a number one frame is run; "tick 0" is valid and gives 0.
      int64_t count = 1;
      if (words.size() == 2) {
        if (auto error = ParseCount(words[1], count)) return error;
      }
      command.Count = count;
      break;
    }
    case TScriptVerb::Seed: {
      if (words.size() != 2) return "seed needs one number";
      const std::string_view text = words[1];
      const auto [end, error] =
          std::from_chars(text.data(), text.data() + text.size(), command.Seed);
      // from_chars stops at the first character that is no digit, so the end must be checked to
      // refuse "12x". A minus sign or a value above 4294967295 sets error.
      if (error != std::errc{} || end != text.data() + text.size()) {
        return "bad seed " + QuoteScriptText(text);
      }
      break;
    }
    case TScriptVerb::Down:
    case TScriptVerb::Up:
    case TScriptVerb::Tap: {
      if (words.size() != 2) return verbName + " needs one key";
      const auto key = ParseKey(words[1]);
      if (!key) return "unknown key " + QuoteScriptText(words[1]);
      command.Key = *key;
      break;
    }
    case TScriptVerb::Shot:
    case TScriptVerb::Dump:
      if (words.size() != 2) return verbName + " needs one name";
      if (!IsSafeName(words[1])) return "bad file name " + QuoteScriptText(words[1]);
      if (words[1].size() > MaxScriptNameBytes) {
        return "file name " + QuoteScriptText(words[1]) + " is longer than " +
               std::to_string(MaxScriptNameBytes) + " bytes";
      }
      command.Name = words[1];
      break;
    case TScriptVerb::None:
      break;
  }
  command.Verb = verb;
  return std::nullopt;
}

// Uses line itself as the read buffer, then trims it to the text. After TooLong the stream's fail
// bit stays set, so another call without clearing it gives TooLong again, with an empty line.
TScriptLineRead ReadScriptLine(std::istream& script, std::string& line) {
  line.resize(MaxScriptLineBytes + 1);
  // Stores at most MaxScriptLineBytes bytes; a line of just that many still ends at its newline
  // or the end of the text, a longer one fails with its rest unread.
  script.getline(line.data(), static_cast<std::streamsize>(line.size()));
  const auto got = static_cast<std::size_t>(script.gcount());
  if (script.bad()) {
    line.clear();
    return TScriptLineRead::End;
  }
  // A full buffer sets fail without eof; running out of text with nothing read sets both, and that
  // is the End case below. An empty line is neither, since its newline counts as one byte read.
  if (script.fail() && !script.eof()) {
    line.resize(got);
    return TScriptLineRead::TooLong;
  }
  if (got == 0 && script.eof()) {
    line.clear();
    return TScriptLineRead::End;
  }
  // The newline was taken with the line unless the text ended first.
  line.resize(script.eof() ? got : got - 1);
  return TScriptLineRead::Line;
}

std::string QuoteScriptText(std::string_view text) {
  return QuotedText(text);
}

}  // namespace quorvanel
