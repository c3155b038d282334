#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "shell/game.h"
#include "shell/key_pad.h"
#include "view/language.h"

namespace quorvanel {

// The keys the help answers to: F1, F2 and Esc, whatever device names them.
enum class THelpKey : uint8_t { Help, Language, Close };

// What the window, the web page and the runner do with keys around the help. F1 opens and
// closes it; while it is open Esc closes it and F2 switches the language and draws it again,
// and no other key reaches the game. The one exception is a key the game saw go down before
// the help opened and that was let go while it was open: the game hears of the release when the
// help closes, so that nothing walks on by itself afterwards.
class THelpKeys {
 public:
  enum class TOutcome : uint8_t { NotTaken, Taken, Closed, LanguageSwitched };

  // An F1, F2 or Esc going down (not a key repeat) or up. NotTaken: the key is not the help's
  // now (an Esc or F2 with the help closed). Closed: the caller hands on TakeReleases().
  TOutcome Key(TGame& game, THelpKey key, bool down) {
    if (key == THelpKey::Help) {
      if (!down) return TOutcome::Taken;
      if (!game.HelpOpen()) {
        game.OpenHelp();
        return TOutcome::Taken;
      }
      game.CloseHelp();
      return TOutcome::Closed;
    }
    if (!game.HelpOpen()) return TOutcome::NotTaken;
    if (!down) return TOutcome::Taken;
    if (key == THelpKey::Close) {
      game.CloseHelp();
      return TOutcome::Closed;
    }
    game.Language = NextLanguage(game.Language);
    game.RedrawHelp();
    return TOutcome::LanguageSwitched;
  }

  // Whether a key for the pad goes on to it: always with the help closed, never while it is
  // open (a release of a key the pad holds is kept for TakeReleases).
  bool Passes(const TGame& game, const TKeyPad& pad, int scanCode, bool down) {
    if (!game.HelpOpen()) return true;
    if (scanCode > 0 && scanCode < static_cast<int>(Released.size())) {
      Released[static_cast<std::size_t>(scanCode)] = !down && pad.Holds(scanCode);
    }
    return false;
  }

  // The keys let go while the help was open, in code order, each once.
  std::vector<int> TakeReleases() {
    std::vector<int> codes;
    for (std::size_t code = 0; code < Released.size(); ++code) {
      if (Released[code]) codes.push_back(static_cast<int>(code));
    }
    Released.fill(false);
    return codes;
  }

 private:
  std::array<bool, 256> Released{};
};

}  // namespace quorvanel
