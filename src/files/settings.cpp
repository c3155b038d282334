/*
 * Turns the text of a settings file into values, and gives back that text with one setting
 * changed; opening and saving the file is left to the caller. Both paths cut the text with Lines
 * and judge each line with ReadLine, so the line a rewrite replaces is the very one whose value a
 * read would return. Nothing is kept between calls. The pieces passed around inside are views into
 * the caller's text, which must outlive them.
 */
#include "files/settings.h"

#include "core/quoted_text.h"

namespace quorvanel {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LanguageName = "language";
constexpr std::string_view SpeechName = "speech";
constexpr std::string_view CaptionsName = "captions";

// CR counts as blank, so a CR LF file reads the same as an LF one.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Changes only ASCII letters, whatever the locale; bytes of longer UTF-8 characters pass through
// untouched.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = Lower(c);
  return lower;
}

// The text's lines without their newlines, the byte-order mark before the first one left out.
std::vector<std::string_view> Lines(std::string_view text) {
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  std::vector<std::string_view> lines;
  // A closing newline starts no further line: "a\nb" and "a\nb\n" both give two lines, while
  // "a\n\nb" gives three, so blank lines still count in the numbering.
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    lines.push_back(text.substr(0, newline));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// What one line sets, or why it cannot be used; a blank or comment line sets nothing.
struct TLineReading {
  // The setting's name, lowered, where the line sets it.
  std::string Name;
  std::optional<TLanguage> Language;
  std::optional<bool> Switch;
  std::optional<std::string> Problem;
};

// `speech` and `captions` are switched on or off.
bool IsSwitch(std::string_view name) {
  return name == SpeechName || name == CaptionsName;
}

std::optional<bool> SwitchValue(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return std::nullopt;
}

TLineReading ReadLine(std::string_view raw) {
  TLineReading reading;
  // Measured on the raw line, so a comment, blanks and the CR all count toward the limit.
  if (raw.size() > MaxSettingsLineBytes) {
    reading.Problem = "longer than " + std::to_string(MaxSettingsLineBytes) + " bytes, starting " +
                      QuotedText(raw.substr(0, MaxSettingsLineBytes)) + "; line ignored";
    return reading;
  }
  std::string_view line = raw.substr(0, raw.find('#'));
  line = Trim(line);
  if (line.empty()) return reading;
  // Only the first '=' splits: "speech = on = off" has the value "on = off", which is refused.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    reading.Problem = "no '=' in " + QuotedText(line) + "; line ignored";
    return reading;
  }
  const std::string name = Lowered(Trim(line.substr(0, equals)));
  const std::string_view value = Trim(line.substr(equals + 1));
  if (name == LanguageName) {
    reading.Language = LanguageFromCode(Lowered(value));
    if (!reading.Language) {
      reading.Problem =
          "unknown language " + QuotedText(value) + " in " + QuotedText(line) + "; line ignored";
    }
  } else if (IsSwitch(name)) {
    reading.Switch = SwitchValue(Lowered(value));
    if (!reading.Switch) {
      reading.Problem = name + " takes on or off, not " + QuotedText(value) + ", in " +
                        QuotedText(line) + "; line ignored";
    }
  } else {
    reading.Problem = "unknown setting " + QuotedText(Trim(line.substr(0, equals))) + " in " +
                      QuotedText(line) + "; line ignored";
  }
  // A refused line keeps an empty Name, so WithSetting never takes it for the line to replace.
  if (!reading.Problem) reading.Name = name;
  return reading;
}

// The text with `name = value` in place of the last good line of that name, every other line
// kept; a line added at the end where there was none.
std::string WithSetting(std::string_view text, std::string_view name, std::string_view value) {
  const std::string wanted = std::string(name) + " = " + std::string(value);
  const bool marked = text.starts_with(ByteOrderMark);
  std::vector<std::string_view> lines = Lines(text);
  std::optional<std::size_t> counted;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // No break here: a later good line must overwrite the index of an earlier one. The name passed
    // in has to be lower case, as ReadLine gives it.
    if (ReadLine(lines[i]).Name == name) counted = i;
  }
  // A line keeps its CR; a new one ends as the file's first line does.
  const auto ending = [](std::string_view line) { return line.ends_with('\r') ? "\r" : ""; };
  // Lines dropped the mark, so it is put back here.
  std::string out(marked ? ByteOrderMark : "");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (counted == i) {
      out += wanted + ending(lines[i]);
    } else {
      out += lines[i];
    }
    // The last line gets a newline even if it had none, so that an added setting starts on its own
    // line.
    out += '\n';
  }
  // An empty text has no first line to copy the ending from, hence the check before front().
  if (!counted) out += wanted + (lines.empty() ? "" : ending(lines.front())) + "\n";
  return out;
}

}  // namespace

TSettings ReadSettings(std::string_view text, std::string_view fileName,
                       std::vector<std::string>& problems) {
  TSettings settings;
  std::size_t named = 0;
  std::size_t lineNo = 0;
  for (const std::string_view line : Lines(text)) {
    ++lineNo;
    const TLineReading reading = ReadLine(line);
    // A refused line leaves its value empty, so an earlier good one stands.
    if (reading.Language) settings.Language = reading.Language;
    if (reading.Switch && reading.Name == SpeechName) settings.Speech = reading.Switch;
    if (reading.Switch && reading.Name == CaptionsName) settings.Captions = reading.Switch;
    if (!reading.Problem) continue;
    // With 25 bad lines, 20 are named, the 21st adds the closing notice, and the last four add
    // nothing.
    ++named;
    if (named <= MaxSettingsProblems) {
      problems.push_back(std::string(fileName) + ":" + std::to_string(lineNo) + ": " +
                         *reading.Problem);
    } else if (named == MaxSettingsProblems + 1) {
      problems.push_back(std::string(fileName) + ": more lines cannot be used; not naming them");
    }
  }
  return settings;
}

std::string WithLanguage(std::string_view text, TLanguage language) {
  return WithSetting(text, LanguageName, LanguageCode(language));
}

std::string WithSpeech(std::string_view text, bool on) {
  return WithSetting(text, SpeechName, on ? "on" : "off");
}

}  // namespace quorvanel
