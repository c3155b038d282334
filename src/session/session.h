#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/game_key.h"
#include "shell/assets.h"
#include "shell/frame_painter.h"
#include "shell/game.h"
#include "shell/help_overlay.h"
#include "shell/key_pad.h"
#include "shell/platform_io.h"
#include "view/language.h"
#include "view/narration.h"

namespace quorvanel {

// What a driver may want to keep of what the session did: a recording notes both, the window's
// settings file keeps the language.
class TSessionEvents {
 public:
  virtual ~TSessionEvents() = default;
  // A key reached the pad and the pad was sampled; code 0 is a key the pad has no name for.
  virtual void PadKeyChanged(int code, bool down) {
    (void)code;
    (void)down;
  }
  // The language key switched the language.
  virtual void LanguageSwitched(TLanguage language) { (void)language; }
  // A tick's frame, scene by scene, as the painter is handed it.
  virtual void FrameTaken(const TFrame& frame) { (void)frame; }
};

struct TSessionOptions {
  // Without a seed the generator starts from the clock.
  std::optional<uint32_t> Seed;
  TLanguage Language = TLanguage::Japanese;
};

// One game as a player meets it, whoever drives it: the window loop, the web page and the
// headless runner hand it their ticks and keys and take the frames from the surface, the cues
// from the sound player and the progress from the store they gave it. It owns the game, its
// pictures and frame painter, the help over it, the language the texts are shown in, the save
// after the tick and what the game's own keys do.
//
// While the help is open the game stands still: no tick runs and no key reaches the pad, except
// that a key the pad holds and that was let go meanwhile is let go when the help closes, so that
// nothing walks on by itself afterwards.
class TSession {
 public:
  // Loads the progress from `store`.
  TSession(TKeyPad& pad, TSoundPlayer& sound, TSurface& surface, TProgressStore& store,
           const TSessionOptions& options);
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // One 50 ms frame: the pad sampled, and where the surface can be drawn the screen stepped, its
  // frame painted and handed on, and a save the rules asked for made. False under the help,
  // where nothing runs and nothing is counted.
  bool Tick();
  // A key for the pad (a set 1 scan code, 0 for one it has no name for) went down or up; false
  // when it did not reach the game.
  bool PadKey(int code, bool down);
  // One of the session's own keys went down or up (repeat: a key held down again); false when it
  // is not the session's now and may go on to the pad: Esc without the help, F1 or F2 where the
  // driver gave them to the pad.
  bool GameKey(TGameKey key, bool down, bool repeat = false);
  // Something else the pad reads changed (a touch button): sampled at once, as a key is, but not
  // under the help.
  void PadChanged() {
    if (!Help.IsOpen()) Game.KeyChanged();
  }

  bool HelpOpen() const { return Help.IsOpen(); }

  // The lines narrated since the last call: each tick's, and what the repeat and status keys
  // asked for. Nothing is narrated (nor paid for) until Narrating is set.
  std::vector<TNarratedLine> TakeNarration();
  bool Narrating = false;
  // The next tick is narrated as a first one, whole: for a driver whose listener joins now (speech
  // switched on), which must not hear the changes since some tick long ago.
  void RestartNarration();
  // The tick narrated last as the narration read it, for checks that narrate it again.
  const std::optional<TNarrationView>& NarratedTick() const { return NarratedView; }

  // The language the frames show the game's texts in, and the dump writes them in: a setting, not
  // a part of the state, so the rules never read it. A change shows from the next frame, every
  // text already on screen included.
  TLanguage Language;

  // F1 is the help's key; off, it is the pad's (keys.conf gave it to an entry).
  bool HelpKey = true;
  // F2 switches the language; off, it is the pad's.
  bool LanguageKey = true;
  // A replay: the pad hears only the recorded keys and the language only the recorded switches.
  bool Replaying = false;
  TSessionEvents* Events = nullptr;

  TPictureList Pictures;
  TGame Game;
  TFramePainter Painter;
  // The ticks run so far.
  int64_t Ticks = 0;

 private:
  void OpenHelp();
  void CloseHelp();
  void SwitchLanguage();
  void NarrateTick(const TFrame& frame);
  void NarrateHelpPage();
  TNarrationView CurrentView() const;

  TKeyPad& Pad;
  TSurface& Surface;
  TProgressStore& Store;
  THelpOverlay Help;
  // The keys the pad holds that were let go under the help, by scan code.
  std::array<bool, 256> Released{};
  // The narration: the view of the tick narrated last, the hit points told, the lines said last
  // (for the repeat key) and those not yet taken.
  std::optional<TNarrationView> NarratedView;
  std::array<int32_t, 3> HPHeard{};
  std::vector<TNarratedLine> LastSaid;
  std::vector<TNarratedLine> Unheard;
  // What was said last when the help opened, said again when it closes.
  std::vector<TNarratedLine> SaidBeforeHelp;
};

}  // namespace quorvanel
