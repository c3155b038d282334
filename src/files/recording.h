#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/key_bindings.h"
#include "rules/game_state.h"
#include "shell/key_pad.h"
#include "view/language.h"

namespace quorvanel {

class TGame;

// A recorded game: what it started from and everything from outside that reached the game, each
// stamped with the number of frames run before it. Played again on the same version, it gives
// the same game frame for frame.
//
// The file is text, a line each: the magic and format version, the game's version, the seed,
// the progress it started with, the key bindings, then the events and the closing tick.
inline constexpr const char* RecordingMagic = "quorvanel-recording";
inline constexpr int RecordingFormat = 1;

// A recording holds at most a week of play (at 20 frames a second): a tick beyond it is a
// damaged line, not a game to replay for years.
inline constexpr int64_t MaxRecordedTicks = int64_t{7} * 24 * 60 * 60 * 20;
// The longest line a recording may hold; the longest line written is under 250 bytes. A longer
// one is refused as soon as it passes the limit, without being read whole.
inline constexpr std::size_t MaxRecordingLineBytes = 1024;

enum class TRecordedKind : uint8_t {
  KeyDown,     // Value: the key's pad code (0 for a key the pad has no code for)
  KeyUp,       // as KeyDown
  Focus,       // Value: 1 gained, 0 lost (held keys are let go)
  Drawable,    // Value: whether the frames from here on can be drawn
  Controller,  // Controller: its state as the pad read it from here on
  Language,    // Value: the language the texts are shown in from here on, as its place in Languages
};

struct TRecordedEvent {
  int64_t Tick = 0;
  TRecordedKind Kind = TRecordedKind::KeyDown;
  int Value = 0;
  TKeyPad::TController Controller;

  bool operator==(const TRecordedEvent&) const = default;
};

struct TRecording {
  std::string GameVersion;
  uint32_t Seed = 0;
  TProgressRecord Progress;
  TPadKeys Keys{};
  std::vector<TRecordedEvent> Events;
  // The frames run when the game was closed; missing when it was not closed normally.
  std::optional<int64_t> EndTick;
};

// This build's version, as recordings name it.
const char* GameVersion();

// Writes a recording as it happens, each line flushed, so that a game that ends abruptly keeps
// everything up to there. Past MaxRecordedTicks it writes nothing more: what it holds stays a
// recording that can be replayed.
class TRecordingWriter {
 public:
  TRecordingWriter(std::ostream& out, const TRecording& start);
  void Write(const TRecordedEvent& event);
  void End(int64_t tick);
  bool Good() const;
  // Whether the game went on past what a recording may hold.
  bool Full() const { return WentPast; }

 private:
  std::ostream& Out;
  bool WentPast = false;
};

// Reads a recording a line at a time, so that what it holds is one line (at most
// MaxRecordingLineBytes) however long the file: first the lines before the events, then one
// event after another, then the end.
class TRecordingReader {
 public:
  explicit TRecordingReader(std::istream& in) : In(in) {}

  // The lines before the events into `recording` (its events and end left empty); the reason,
  // as ReadRecording gives it, when they cannot be replayed.
  std::optional<std::string> ReadStart(TRecording& recording);
  // The next event, or false at the end of the file or at a line that cannot be replayed
  // (Problem then says why).
  bool Next(TRecordedEvent& event);
  const std::optional<std::string>& Problem() const { return Why; }
  // The closing tick, once Next has returned false on a file that has one.
  const std::optional<int64_t>& EndTick() const { return End; }

 private:
  // The words of the next line; nothing at the end of the file or past a line too long.
  std::optional<std::vector<std::string_view>> NextWords();
  std::string At(const std::string& problem) const;

  std::istream& In;
  std::string Text;
  int64_t LineNo = 0;
  bool TooLong = false;
  int64_t LastTick = 0;
  std::optional<int64_t> End;
  std::optional<std::string> Why;
};

// Reads a whole recording; the reason, naming the line, when it cannot be replayed (another
// format or game version, a damaged line: a tick past MaxRecordedTicks or before the one above
// it, a line longer than MaxRecordingLineBytes). The reason quotes the file's text only as
// QuotedText does.
std::optional<std::string> ReadRecording(std::istream& in, TRecording& recording);

// Reads the whole recording as ReadRecording does, but keeps none of its events: `recording`
// gets its start and its end. Then it puts `in` back at its beginning, so that a
// TRecordingReader can play the events from there (a file, not a pipe). The reason when it
// cannot be replayed.
std::optional<std::string> CheckRecording(std::istream& in, TRecording& recording);

// Plays a recording's events into a game: a game built on a key pad with the recording's seed,
// made by its constructor and then Begin.
class TReplayCursor {
 public:
  // The events in recording.Events.
  explicit TReplayCursor(const TRecording& recording) : Recording(recording) {}
  // The events as `events` reads them, one at a time, after its ReadStart; recording holds the
  // start and the end, as CheckRecording gives them.
  TReplayCursor(const TRecording& recording, TRecordingReader& events)
      : Recording(recording), Stream(&events) {}

  // The recorded progress and key bindings in place of the player's.
  void Begin(TGame& game, TKeyPad& pad) const;
  // Applies every event that came after ticks frames, in order: key events as the window's key
  // handlers deliver them, focus and controller changes to the pad, the language to the game.
  void Apply(int64_t ticks, TGame& game, TKeyPad& pad, TLanguage& language);
  // Whether the frame after ticks frames could be drawn.
  bool Drawable() const { return CanDraw; }
  // Whether ticks frames are all the recording holds; a streamed recording is over, too, at a
  // line that can no longer be read (the file changed since it was checked).
  bool Finished(int64_t ticks) const;
  // Why a streamed recording stopped before its end.
  std::optional<std::string> Problem() const {
    return Stream != nullptr ? Stream->Problem() : std::nullopt;
  }

 private:
  // The next event not yet applied, or nothing once all are.
  const TRecordedEvent* Peek();
  void Apply(const TRecordedEvent& event, TGame& game, TKeyPad& pad, TLanguage& language);

  const TRecording& Recording;
  TRecordingReader* Stream = nullptr;
  std::optional<TRecordedEvent> Pending;
  bool StreamOver = false;
  std::size_t Next = 0;
  bool CanDraw = true;
};

}  // namespace quorvanel
