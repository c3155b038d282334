/*
 * Writes a game's recorded input as lines of text, reads such text back and feeds it into a game
 * again by tick. The text is a header in fixed order (format, version, seed, progress, keys), then
 * events in tick order and perhaps an end line. TRecordingWriter puts out the header when
 * constructed; TRecordingReader needs ReadStart before Next, since both read on through the same
 * stream. TReplayCursor takes its events from a loaded recording or straight from a reader,
 * holding one event ahead.
 */
#include "files/recording.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <string_view>

#include "core/quoted_text.h"
#include "shell/game.h"
#include "shell/progress_file.h"
#include "view/language.h"

namespace quorvanel {

namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";

struct TEventWord {
  std::string_view Word;
  TRecordedKind Kind;
};
// Searched by word when parsing and by kind when writing, so the two directions agree. A kind left
// out here would be written without its word and tick, and the reader would refuse the line.
constexpr TEventWord EventWords[] = {
    {"down", TRecordedKind::KeyDown},   {"up", TRecordedKind::KeyUp},
    {"focus", TRecordedKind::Focus},    {"draw", TRecordedKind::Drawable},
    {"pad", TRecordedKind::Controller}, {"lang", TRecordedKind::Language},
};

// Splits at runs of spaces and carriage returns, so a file with Windows line ends reads the same;
// tabs do not separate. The words are views into the line and hold only while it is unchanged.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\r')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\r') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: from_chars reads 12 from "12x" and stops, and the check on
  // where it ended refuses that. A number too large for the type comes back as an error.
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

std::string HexOf(const TProgressBytes& bytes) {
  std::string hex;
  for (const uint8_t byte : bytes) {
    // High half first: 100 gives 6 and 4, written "64".
    hex += HexDigits[byte >> 4];
    hex += HexDigits[byte & 15];
  }
  return hex;
}

bool BytesOf(std::string_view hex, TProgressBytes& bytes) {
  // This check also keeps the index 2 * i + 1 below inside the text. Capital digits are refused,
  // and after a refusal the bytes may be partly filled.
  if (hex.size() != bytes.size() * 2) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t high = HexDigits.find(hex[2 * i]);
    const std::size_t low = HexDigits.find(hex[2 * i + 1]);
    if (high == std::string_view::npos || low == std::string_view::npos) return false;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

std::string TickOverLimit(std::string_view tick) {
  return "tick " + QuotedText(tick) + " is over the limit of " + std::to_string(MaxRecordedTicks) +
         " (a week of play)";
}

enum class TLineRead : uint8_t { Line, End, TooLong };

// The next line without its newline, as getline reads it, but never more than
// MaxRecordingLineBytes of it.
TLineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  for (;;) {
    const std::istream::int_type c = in.get();
    if (c == std::istream::traits_type::eof()) {
      return line.empty() ? TLineRead::End : TLineRead::Line;
    }
    if (c == '\n') return TLineRead::Line;
    // Tested after the newline, so a line of exactly the limit still passes. The rest of a longer
    // line stays unread in the stream.
    if (line.size() == MaxRecordingLineBytes) return TLineRead::TooLong;
    line += static_cast<char>(c);
  }
}

// The reason a line cannot be read into an event, or nothing.
std::optional<std::string> ParseEvent(const std::vector<std::string_view>& words,
                                      TRecordedEvent& event) {
  const TEventWord* found = nullptr;
  for (const TEventWord& candidate : EventWords) {
    if (candidate.Word == words[0]) found = &candidate;
  }
  if (found == nullptr) return "unknown line " + QuotedText(words[0]);
  event.Kind = found->Kind;
  // The count includes the word itself: "down 120 65" has three fields, "pad 120 1 0 0 0" six.
  const std::size_t wanted = event.Kind == TRecordedKind::Controller ? 6 : 3;
  if (words.size() != wanted) return "wrong number of fields";
  if (!ParseNumber(words[1], event.Tick) || event.Tick < 0) return "bad tick";
  if (event.Tick > MaxRecordedTicks) return TickOverLimit(words[1]);
  if (event.Kind != TRecordedKind::Controller) {
    if (!ParseNumber(words[2], event.Value)) return "bad value";
    const bool flag = event.Kind == TRecordedKind::Focus || event.Kind == TRecordedKind::Drawable;
    if (flag && event.Value != 0 && event.Value != 1) return "bad value";
    if (event.Kind == TRecordedKind::Language) {
      // TReplayCursor::Apply indexes Languages with this value without a check of its own.
      if (event.Value < 0 || event.Value >= static_cast<int>(Languages.size())) {
        return "bad language";
      }
    } else if (!flag && (event.Value < 0 || event.Value > 255)) {
      return "bad key code";
    }
    return std::nullopt;
  }
  int connected = 0;
  if (!ParseNumber(words[2], connected) || (connected != 0 && connected != 1) ||
      !ParseNumber(words[3], event.Controller.X) || !ParseNumber(words[4], event.Controller.Y) ||
      !ParseNumber(words[5], event.Controller.Buttons)) {
    return "bad controller state";
  }
  event.Controller.Connected = connected == 1;
  return std::nullopt;
}

}  // namespace

const char* GameVersion() {
  return QUORVANEL_VERSION;
}

// The order of these lines must match ReadStart, which accepts no other and no blank lines between
// them. Flushing here and after each event passes on what was recorded so far, even if the game
// then dies.
TRecordingWriter::TRecordingWriter(std::ostream& out, const TRecording& start) : Out(out) {
  Out << RecordingMagic << " " << RecordingFormat << "\n"
      << "version " << start.GameVersion << "\n"
      << "seed " << start.Seed << "\n"
      << "progress " << HexOf(EncodeProgress(start.Progress)) << "\n"
      << "keys";
  for (const auto& slots : start.Keys) Out << " " << slots[0] << " " << slots[1];
  Out << "\n" << std::flush;
  for (const TRecordedEvent& event : start.Events) Write(event);
}

void TRecordingWriter::Write(const TRecordedEvent& event) {
  // The reader refuses a whole recording for one tick over the limit, so such an event is dropped
  // and only noted.
  if (event.Tick > MaxRecordedTicks) {
    WentPast = true;
    return;
  }
  for (const TEventWord& word : EventWords) {
    if (word.Kind == event.Kind) Out << word.Word << " " << event.Tick;
  }
  if (event.Kind == TRecordedKind::Controller) {
    Out << " " << (event.Controller.Connected ? 1 : 0) << " " << event.Controller.X << " "
        << event.Controller.Y << " " << event.Controller.Buttons;
  } else {
    Out << " " << event.Value;
  }
  Out << "\n" << std::flush;
}

void TRecordingWriter::End(int64_t tick) {
  if (tick > MaxRecordedTicks) {
    WentPast = true;
    return;
  }
  Out << "end " << tick << "\n" << std::flush;
}

bool TRecordingWriter::Good() const {
  return static_cast<bool>(Out);
}

std::string TRecordingReader::At(const std::string& problem) const {
  return "line " + std::to_string(LineNo) + ": " + problem;
}

// Nothing is returned both at the end of the stream and for an overlong line; the caller tells
// them apart by TooLong. The words point into Text, which the next call overwrites, so what is to
// be kept must be copied first.
std::optional<std::vector<std::string_view>> TRecordingReader::NextWords() {
  const TLineRead read = ReadLine(In, Text);
  if (read == TLineRead::End) return std::nullopt;
  ++LineNo;
  if (read == TLineRead::TooLong) {
    TooLong = true;
    return std::nullopt;
  }
  return Words(Text);
}

std::optional<std::string> TRecordingReader::ReadStart(TRecording& recording) {
  recording = TRecording{};
  const auto tooLongLine = [&] {
    return At("longer than " + std::to_string(MaxRecordingLineBytes) + " bytes");
  };

  auto words = NextWords();
  if (TooLong || !words || words->size() != 2 || (*words)[0] != RecordingMagic) {
    return std::string("not a Quorvanel recording");
  }
  int format = 0;
  // Checked before anything else is read, as another format may lay out the following lines
  // differently.
  if (!ParseNumber((*words)[1], format) || format != RecordingFormat) {
    return "recording format " + EscapedText((*words)[1]) + " is not this game's format " +
           std::to_string(RecordingFormat);
  }
  words = NextWords();
  if (TooLong) return tooLongLine();
  if (!words || words->size() != 2 || (*words)[0] != "version") return At("expected the version");
  recording.GameVersion = std::string((*words)[1]);
  if (recording.GameVersion != GameVersion()) {
    return "recorded by Quorvanel " + EscapedText(recording.GameVersion) + "; this is Quorvanel " +
           GameVersion() + ", whose game may differ: it cannot be replayed";
  }
  words = NextWords();
  if (TooLong) return tooLongLine();
  if (!words || words->size() != 2 || (*words)[0] != "seed" ||
      !ParseNumber((*words)[1], recording.Seed)) {
    return At("expected the seed");
  }
  words = NextWords();
  if (TooLong) return tooLongLine();
  TProgressBytes bytes{};
  if (!words || words->size() != 2 || (*words)[0] != "progress" || !BytesOf((*words)[1], bytes)) {
    return At("expected the progress record");
  }
  recording.Progress = DecodeProgress(bytes);
  words = NextWords();
  if (TooLong) return tooLongLine();
  if (!words || words->size() != 1 + 2 * PadEntryCount || (*words)[0] != "keys") {
    return At("expected the key bindings");
  }
  for (std::size_t i = 0; i < 2 * PadEntryCount; ++i) {
    int code = 0;
    if (!ParseNumber((*words)[1 + i], code) || code < 0 || code > 255) return At("bad key code");
    // Undoes the writer's flat list of pairs: i = 5 is the second slot of entry 2.
    recording.Keys[i / 2][i % 2] = code;
  }
  return std::nullopt;
}

bool TRecordingReader::Next(TRecordedEvent& event) {
  if (Why) return false;
  const auto fail = [&](std::string problem) {
    Why = std::move(problem);
    return false;
  };
  while (const auto words = NextWords()) {
    if (words->empty()) continue;
    if (End) return fail(At("nothing may follow the end"));
    if ((*words)[0] == "end") {
      int64_t end = 0;
      if (words->size() != 2 || !ParseNumber((*words)[1], end) || end < LastTick) {
        return fail(At("bad end"));
      }
      if (end > MaxRecordedTicks) return fail(At(TickOverLimit((*words)[1])));
      // Reading goes on after the end line, so that anything but blank lines behind it is
      // reported.
      End = end;
      continue;
    }
    event = TRecordedEvent{};
    if (auto problem = ParseEvent(*words, event)) return fail(At(*problem));
    // Equal ticks are allowed and keep the order they have in the file.
    if (event.Tick < LastTick) return fail(At("events out of order"));
    LastTick = event.Tick;
    return true;
  }
  // The loop stops alike for an overlong line, a failed read and the plain end; only the last
  // leaves no problem set.
  if (TooLong) return fail(At("longer than " + std::to_string(MaxRecordingLineBytes) + " bytes"));
  if (In.bad()) return fail("read error");
  return false;
}

std::optional<std::string> ReadRecording(std::istream& in, TRecording& recording) {
  TRecordingReader reader(in);
  if (auto problem = reader.ReadStart(recording)) return problem;
  TRecordedEvent event;
  while (reader.Next(event)) recording.Events.push_back(event);
  if (reader.Problem()) {
    // A recording that breaks off in an error must not be played in part.
    recording.Events.clear();
    return reader.Problem();
  }
  recording.EndTick = reader.EndTick();
  return std::nullopt;
}

// Goes through the whole recording without keeping its events, then rewinds the stream so that a
// new reader can play from it. Recording ends up with the header and the end tick, its events
// empty.
std::optional<std::string> CheckRecording(std::istream& in, TRecording& recording) {
  TRecordingReader reader(in);
  if (auto problem = reader.ReadStart(recording)) return problem;
  TRecordedEvent event;
  while (reader.Next(event)) {
  }
  if (reader.Problem()) return reader.Problem();
  recording.EndTick = reader.EndTick();
  // Reading to the end leaves the fail bit set, and seekg does nothing on a failed stream. A pipe
  // cannot seek and is refused below.
  in.clear();
  in.seekg(0);
  if (!in) return std::string("not a file that can be read again to play it");
  return std::nullopt;
}

void TReplayCursor::Begin(TGame& game, TKeyPad& pad) const {
  game.State.Progress = Recording.Progress;
  AssignPadKeys(Recording.Keys, pad);
}

// Shows the next event without using it up; Apply does that. From a stream one event is read into
// Pending and stays there, so repeated calls return the same one.
const TRecordedEvent* TReplayCursor::Peek() {
  if (Stream == nullptr) return Next < Recording.Events.size() ? &Recording.Events[Next] : nullptr;
  if (!Pending && !StreamOver) {
    TRecordedEvent event;
    if (Stream->Next(event)) {
      Pending = event;
    } else {
      StreamOver = true;
    }
  }
  return Pending ? &*Pending : nullptr;
}

// Takes what is due up to and including this tick: with events at 5, 5 and 9, a call with 7
// applies the first two in order and leaves the third.
void TReplayCursor::Apply(int64_t ticks, TGame& game, TKeyPad& pad, TLanguage& language) {
  for (const TRecordedEvent* event = Peek(); event != nullptr && event->Tick <= ticks;
       event = Peek()) {
    Apply(*event, game, pad, language);
    if (Stream == nullptr) {
      ++Next;
    } else {
      // Dropped only after it was applied, since event points into Pending.
      Pending.reset();
    }
  }
}

void TReplayCursor::Apply(const TRecordedEvent& event, TGame& game, TKeyPad& pad,
                          TLanguage& language) {
  switch (event.Kind) {
    case TRecordedKind::KeyDown:
      // Code 0 is kept from the pad, yet the game is still told that a key changed.
      if (event.Value != 0) pad.KeyDown(event.Value);
      game.KeyChanged();
      break;
    case TRecordedKind::KeyUp:
      if (event.Value != 0) pad.KeyUp(event.Value);
      game.KeyChanged();
      break;
    case TRecordedKind::Focus:
      if (event.Value == 0) pad.ReleaseKeys();
      pad.SetFocused(event.Value != 0);
      break;
    case TRecordedKind::Drawable:
      CanDraw = event.Value != 0;
      break;
    case TRecordedKind::Controller:
      pad.SetController(event.Controller);
      break;
    case TRecordedKind::Language:
      language = Languages[static_cast<std::size_t>(event.Value)].Language;
      break;
  }
}

bool TReplayCursor::Finished(int64_t ticks) const {
  if (Stream != nullptr) {
    // Apply has looked one event ahead: none is left once the stream is over.
    if (Stream->Problem()) return true;
    // With an end tick the replay runs on past the last event until that tick.
    if (Recording.EndTick) return ticks >= *Recording.EndTick;
    return StreamOver && !Pending;
  }
  if (Recording.EndTick) return ticks >= *Recording.EndTick;
  // Without an end tick it is over once all events are applied and the last one's tick is reached;
  // with no events, at once.
  return Next >= Recording.Events.size() &&
         (Recording.Events.empty() || ticks >= Recording.Events.back().Tick);
}

}  // namespace quorvanel
