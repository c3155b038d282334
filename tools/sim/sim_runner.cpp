#include "sim_runner.h"

#include <cstdint>
#include <iostream>
#include <istream>
#include <ostream>
#include <vector>

#include "core/system_text.h"
#include "files/game_dump.h"
#include "files/output_file.h"
#include "files/png_writer.h"

namespace quorvanel {

TSimRunner::TSimRunner(const TSimOptions& options)
    : Store(options.ProgressPath.empty() ? options.OutDir / "quorvanel.dat" : options.ProgressPath,
            std::cerr),
      Session(Pad, Sound, Surface, Store, {options.Seed, options.Language}),
      Game(Session.Game),
      Ticks(Session.Ticks),
      OutDir(options.OutDir),
      Narration(options.Narration) {
  Session.Painter.PaintEachFrame = !options.PaintForShotsOnly;
  Session.Narrating = Narration != nullptr;
}

// Lines said after the same tick (its own, and a key's before the next) make one line of the
// file: the tick, a tab, the lines joined by " | ".
void TSimRunner::TakeNarration() {
  if (Narration == nullptr) return;
  const std::vector<TNarratedLine> lines = Session.TakeNarration();
  if (lines.empty()) return;
  if (Ticks != NarrationTick) FlushNarration();
  NarrationTick = Ticks;
  for (const TNarratedLine& line : lines) {
    if (!NarrationText.empty()) NarrationText += " | ";
    NarrationText += line.Text;
  }
}

void TSimRunner::FlushNarration() {
  if (Narration == nullptr || NarrationText.empty()) return;
  *Narration << NarrationTick << '\t' << NarrationText << '\n';
  NarrationText.clear();
}

void TSimRunner::Tick(bool drawable) {
  Surface.Drawable = drawable;
  // The cues of the tick about to run carry its number; under the help none runs.
  Sound.Tick = Ticks + 1;
  Session.Tick();
  TakeNarration();
}

void TSimRunner::KeyEvent(const TScriptKey& key, bool down) {
  if (key.Source == TScriptKeySource::Window) {
    // As in the window: the pad never hears of these keys, not even an Esc the help does not
    // take.
    Session.GameKey(key.Code == WindowKeyF1   ? TGameKey::Help
                    : key.Code == WindowKeyF2 ? TGameKey::Language
                    : key.Code == WindowKeyF3 ? TGameKey::Repeat
                    : key.Code == WindowKeyF4 ? TGameKey::Status
                                              : TGameKey::Close,
                    down);
    TakeNarration();
    return;
  }
  if (key.Source == TScriptKeySource::Keyboard) {
    Session.PadKey(key.Code, down);
    return;
  }
  // The controller, like the window's, is only read when the pad is next sampled: at the next
  // tick or key event, which under the help means once it has closed.
  TKeyPad::TController controller = Pad.ControllerState();
  controller.Connected = true;
  if (key.Source == TScriptKeySource::Button) {
    const uint32_t bit = 1u << key.Code;
    controller.Buttons = down ? controller.Buttons | bit : controller.Buttons & ~bit;
  } else if (key.X == 0 && key.Y == 0) {
    controller.X = 0;
    controller.Y = 0;
  } else if (key.X != 0) {
    controller.X = down ? key.X : 0;
  } else {
    controller.Y = down ? key.Y : 0;
  }
  Pad.SetController(controller);
}

std::optional<std::string> TSimRunner::RunLine(std::string_view line) {
  TScriptCommand command;
  if (auto error = ParseScriptLine(line, command)) return error;
  switch (command.Verb) {
    case TScriptVerb::None:
      break;
    case TScriptVerb::Tick:
    case TScriptVerb::Lost:
      for (int64_t i = 0; i < command.Count; ++i) Tick(command.Verb == TScriptVerb::Tick);
      break;
    case TScriptVerb::Seed:
      Game.Rng.Seed = command.Seed;
      break;
    case TScriptVerb::Down:
    case TScriptVerb::Up:
      KeyEvent(command.Key, command.Verb == TScriptVerb::Down);
      break;
    case TScriptVerb::Tap:
      KeyEvent(command.Key, true);
      KeyEvent(command.Key, false);
      break;
    case TScriptVerb::Shot: {
      const auto path = OutDir / (command.Name + ".png");
      Session.Painter.PaintKept();
      const std::vector<uint8_t> png = EncodePng(Surface.LastFrame());
      if (auto reason = WriteOutputFile(path, png)) {
        return "cannot write " + Utf8OfPath(path) + ": " + *reason;
      }
      break;
    }
    case TScriptVerb::Dump: {
      const auto path = OutDir / (command.Name + ".json");
      const std::string text = Dump() + "\n";
      if (auto reason =
              WriteOutputFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()})) {
        return "cannot write " + Utf8OfPath(path) + ": " + *reason;
      }
      break;
    }
  }
  return std::nullopt;
}

bool TSimRunner::RunScript(std::istream& script, std::ostream& errors) {
  std::string line;
  int64_t number = 0;
  for (;;) {
    const TScriptLineRead read = ReadScriptLine(script, line);
    if (read == TScriptLineRead::End) return true;
    ++number;
    if (read == TScriptLineRead::TooLong) {
      errors << "line " << number << ": longer than " << MaxScriptLineBytes << " bytes, starting "
             << QuoteScriptText(line) << "\n";
      return false;
    }
    if (const auto error = RunLine(line)) {
      errors << "line " << number << ": " << *error << "\n";
      return false;
    }
  }
}

TSimSnapshot TSimRunner::Snapshot() const {
  return {Game.State, Game.Rng, Game.Maze, Game.Workers, Game.Enemies, Game.BattleLog, Pad};
}

void TSimRunner::Restore(const TSimSnapshot& snapshot) {
  Game.State = snapshot.State;
  Game.Rng = snapshot.Rng;
  Game.Maze = snapshot.Maze;
  Game.Workers = snapshot.Workers;
  Game.Enemies = snapshot.Enemies;
  Game.BattleLog = snapshot.BattleLog;
  Pad = snapshot.Pad;
  Session.Painter.Forget();
}

std::string TSimRunner::Dump() {
  // A dump reports the cues since the one before, so those it reported are let go.
  std::string dump = DumpGame(Game, Session.Language, Ticks, Sound.Cues);
  Sound.Cues.clear();
  return dump;
}

}  // namespace quorvanel
