#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/game_state.h"
#include "rules/world.h"
#include "shell/assets.h"
#include "shell/game_frame.h"
#include "shell/platform_io.h"
#include "view/canvas.h"
#include "view/language.h"

namespace quorvanel {

// The screen a tick steps, named once from the mode variables (see ActiveScreen).
enum class TScreen : uint8_t { Title, Formation, Walking, Prompt, Camp, Battle };

// Each screen's name, for reports; the compiler asks for the name of a screen added above.
constexpr std::string_view ScreenName(TScreen screen) {
  switch (screen) {
    case TScreen::Title:
      return "title";
    case TScreen::Formation:
      return "formation";
    case TScreen::Walking:
      return "walking";
    case TScreen::Prompt:
      return "prompt";
    case TScreen::Camp:
      return "camp";
    case TScreen::Battle:
      return "battle";
  }
  return {};
}

// How many screens there are: those with a name, numbered from 0.
inline constexpr std::size_t ScreenCount = [] {
  std::size_t count = 0;
  while (!ScreenName(static_cast<TScreen>(count)).empty()) ++count;
  return count;
}();

constexpr std::size_t ScreenIndex(TScreen screen) {
  return static_cast<std::size_t>(screen);
}

// The mode variables decide the screen in this order: off the game it is the title; the open
// camp menu wins over everything else in the game; with the party formed a battle wins over a
// prompt, and a prompt over walking; before that it is the formation.
constexpr TScreen ActiveScreen(const TGameState& s) {
  if (!s.InGame) return TScreen::Title;
  if (s.CampMenu > 0) return TScreen::Camp;
  if (!s.PartyReady) return TScreen::Formation;
  if (s.BattlePhase > 0) return TScreen::Battle;
  if (s.EventPrompt != 0) return TScreen::Prompt;
  return TScreen::Walking;
}

// The game: the world the rules change, the screen switch and one tick of its rules. Each step
// lives with its subsystem (walking in dungeon/, battle in party/); the steps change the state
// and draw nothing. What a tick shows is gathered into a TFrame, which whoever drives the game
// paints (shell/frame_painter.h).
class TGame : public TWorld {
 public:
  // The game reads `pad`, plays cues on `sound` and shows `pictures`, which it does not own.
  // Without a seed the generator starts from the clock.
  TGame(TPadDevice& pad, TSoundPlayer& sound, const TPictureList& pictures,
        std::optional<uint32_t> seed = std::nullopt);
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // One 50 ms frame in two halves: the pad is sampled, and then, where the frame can be drawn,
  // the active screen is stepped and what it shows is handed back with its texts in `language`
  // (shell/game.cpp). An undrawable frame stops after the sample: it keeps the latched input
  // and counts nothing down.
  void SamplePad();
  TFrame Step(TLanguage language);
  // A key went down or up: the pad is sampled at once, so a tap between two ticks is seen.
  void KeyChanged() { SamplePad(); }

  const TCanvas* FindPicture(TPicture picture) const { return Pictures.Find(picture); }
  const TPictureList& PictureList() const { return Pictures; }

  // The screens of shell/: the title's step says whether the title is still shown.
  bool TitleStep();      // shell/title.cpp
  void FormationStep();  // shell/formation.cpp

  // Input pad (shell/input_pad.cpp).
  void SetPadKeys(int slot0Key, int slot1Key, int entry);

  // Fills MessageLines with the briefing of the next mission; returns its line count
  // (shell/formation.cpp).
  int32_t BriefingText();

  // What the parts of the screen would show now, their texts in `language`
  // (shell/game_frame.cpp).
  TCorridorScene CorridorScene() const;
  TPositionScene PositionScene(TLanguage language) const;
  TStatusScene StatusScene(TLanguage language) const;
  TEnemyScene EnemyScene(TLanguage language) const;
  TMessageScene MessageScene(TLanguage language) const;
  // The same, built in the frame's own slot.
  void PutCorridorScene(TFrame& frame) const;
  void PutPositionScene(TFrame& frame, TLanguage language) const;
  void PutStatusScene(TFrame& frame, TLanguage language) const;

  TPadDevice& PadDevice;

 private:
  const TPictureList& Pictures;
  // The status scene built last and what it was built from: a tick with the same members,
  // modes and language takes it again instead of writing out every line anew.
  struct TStatusSource {
    std::array<THuman, 3> Members;
    bool InCamp = false;
    bool ShowMenu = false;
    int32_t Motivation = 0;
    TLanguage Language = TLanguage::Japanese;
  };
  const TStatusScene& BuiltStatusScene(TLanguage language) const;
  mutable std::optional<TStatusSource> StatusBuiltFrom;
  mutable TStatusScene StatusBuilt;
};

}  // namespace quorvanel
