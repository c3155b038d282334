#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "core/c_macros_off.h"
#include "core/quoted_text.h"

namespace quorvanel {

// The most frames one `tick` or `lost` line may run: 100 000 frames are 83 minutes of play.
// A longer run repeats the line; a typo of a few digits too many must not hold a test for hours.
inline constexpr int64_t MaxScriptTicks = 100000;

// The longest script line, in bytes without its newline: a longer one stops the run as soon as
// it is read that far, so the runner never holds more of it.
inline constexpr std::size_t MaxScriptLineBytes = 1024;

// The longest shot or dump name: the file name with its extension stays under the 255 bytes a
// folder entry may have, and a message naming the file stays one line.
inline constexpr std::size_t MaxScriptNameBytes = 200;

enum class TScriptVerb : uint8_t { None, Down, Up, Tap, Tick, Lost, Seed, Shot, Dump };

enum class TScriptKeySource : uint8_t { Keyboard, Button, Stick, Window };

// The window's own keys, which never reach the pad: F1 opens and closes the help, F2 switches
// the language, Esc closes the help, F3 and F4 repeat the narration and tell the status.
inline constexpr int WindowKeyF1 = 1;
inline constexpr int WindowKeyF2 = 2;
inline constexpr int WindowKeyEsc = 3;
inline constexpr int WindowKeyF3 = 4;
inline constexpr int WindowKeyF4 = 5;

// A key of the script: a keyboard scan code, a controller button number, a window key, or a
// stick position (both axes 0 centres the stick; otherwise only the axis that is not 0 moves).
struct TScriptKey {
  TScriptKeySource Source = TScriptKeySource::Keyboard;
  int Code = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

// One script line, understood but not yet run.
struct TScriptCommand {
  TScriptVerb Verb = TScriptVerb::None;
  // Tick, Lost: frames to run, 0 to MaxScriptTicks.
  int64_t Count = 0;
  // Seed.
  uint32_t Seed = 0;
  // Down, Up, Tap.
  TScriptKey Key;
  // Shot, Dump: a file name without extension that cannot leave the output folder.
  std::string Name;
};

// Parses one line (comment and blanks allowed) into `command`; the reason if it is not a valid
// line. A blank or comment line gives verb None. The reason quotes the line's text only through
// QuoteScriptText.
std::optional<std::string> ParseScriptLine(std::string_view line, TScriptCommand& command);

// `text` in single quotes for a one-line message, as QuotedText gives it.
std::string QuoteScriptText(std::string_view text);

enum class TScriptLineRead : uint8_t { Line, End, TooLong };

// The next line of `script` into `line` without its newline; End at the end of the text (or a
// failed read, which the caller tells apart); TooLong once more than MaxScriptLineBytes of a
// line have been read, with no more of it taken.
TScriptLineRead ReadScriptLine(std::istream& script, std::string& line);

}  // namespace quorvanel

#include "core/c_macros_restore.h"
