#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "dungeon/maze_info.h"
#include "party/enemies.h"
#include "party/player.h"
#include "shell/assets.h"
#include "shell/covered_band.h"
#include "shell/game_frame.h"
#include "shell/game_state.h"
#include "shell/platform_io.h"
#include "view/canvas.h"
#include "view/language.h"

namespace quorvanel {

// The screen a tick steps, named once from the mode variables (see ActiveScreen).
enum class TScreen : uint8_t { Title, Formation, Walking, Prompt, Camp, Battle };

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

// The game: its state, its models and one tick of its rules. Each step lives with its
// subsystem (walking in dungeon/, battle in party/); the steps change the state and draw
// nothing. What a tick shows is gathered into a TFrame and drawn from it (shell/game_frame.h).
class TGame {
 public:
  // The game reads `pad`, plays cues on `sound`, draws on `surface` and keeps its progress in
  // `store`, which it loads here. Without a seed the generator starts from the clock.
  TGame(TPadDevice& pad, TSoundPlayer& sound, TSurface& surface, TProgressStore& store,
        std::optional<uint32_t> seed = std::nullopt);
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // One 50 ms frame (shell/game.cpp); a save the rules asked for is made once it is over.
  void Tick();
  // A key went down or up: the pad is sampled at once, so a tap between two ticks is seen.
  void KeyChanged();

  // Input pad (shell/input_pad.cpp).
  void SetPadKeys(int slot0Key, int slot1Key, int entry);
  void SamplePad();

  // Assets and cues (shell/cues.cpp).
  void PlayWave(TWave wave);
  void StopWave(TWave wave);
  void CommandCue();
  const TCanvas* FindPicture(TPicture picture) const;

  // The rules ask for the progress record to be kept; it is saved after the tick.
  void RequestSave() { SavePending = true; }

  // Screen steps: one of them runs each frame. The title's says whether the title is still
  // shown; walking's whether the party stands in the corridor at the end of it.
  bool TitleStep();      // shell/title.cpp
  void FormationStep();  // shell/formation.cpp
  void CampStep();       // dungeon/camp.cpp
  void PromptStep();     // dungeon/prompt.cpp
  bool WalkStep();       // dungeon/walk.cpp
  void BattleStep();     // party/battle.cpp

  // Fills MessageLines with the briefing of the next mission; returns its line count
  // (shell/formation.cpp).
  int32_t BriefingText();

  // Walking's rolls, 1..6 and 1..50 (dungeon/walk.cpp).
  int32_t RollDie();
  int32_t RollEncounter();

  // The camp's abilities, also used by search outcomes and the battle (dungeon/camp.cpp).
  void CampHeal();
  void UseDynamite();
  void StartWarp();

  // Search outcomes 9 and 10 (dungeon/prompt.cpp).
  void TrainingBonus();
  void FloorEvent();

  // One worker's and one enemy's turn in a battle round (party/party_actions.cpp,
  // party/enemy_actions.cpp).
  void PartyAct(int32_t slot);
  void EnemyAct(int32_t slot);

  // The message window shows MessageLines 0..lineCount-1, centred or left-aligned, in this
  // frame if MessageSlot names a corner.
  void ShowMessageWindow(int32_t lineCount, bool centred) { MessageShown = {lineCount, centred}; }

  // What the parts of the screen would show now (shell/game_frame.cpp).
  TCorridorScene CorridorScene() const;
  TPositionScene PositionScene() const;
  TStatusScene StatusScene() const;
  TEnemyScene EnemyScene() const;
  TMessageScene MessageScene() const;

  // Brings the surface from the frame painted last to this one, painting only the parts that
  // changed and those they reach (shell/game_frame.cpp); the pixels are those of painting the
  // whole frame.
  void DrawFrame(TFrame frame);
  // Paints every part of the frame, whatever the surface shows.
  void DrawFrameWhole(TFrame frame);
  // Whether each tick paints its whole frame instead of what changed: the measure against which
  // the changes are checked.
  bool PaintWhole = false;

  // Paints each frame as its tick ends (the window), or keeps the frames and paints them only
  // when somebody is about to look (the headless runner): the rules never read a pixel, so
  // either way every frame comes out the same.
  bool PaintEachFrame = true;
  // Paints the frames kept since the surface was last brought up to date.
  void PaintKeptFrames();
  // The surface no longer shows the frame painted last (the game was set back): the next frame
  // is painted whole.
  void ForgetPainted() { Painted.reset(); }

  // The language the frames show the game's texts in, and the dump writes them in: a setting, not
  // a part of the state, so the rules never read it. A change shows from the next frame, every
  // text already on screen included.
  TLanguage Language = TLanguage::Japanese;

  // The help page (shell/help_overlay.cpp), drawn over the frame on the surface, which it keeps
  // and puts back pixel for pixel when it closes. While it is open the game stands still: Tick
  // and KeyChanged do nothing, so whoever drives the game neither counts nor records those
  // frames. Like the language it is a setting of the window, not a part of the state.
  void OpenHelp();
  void CloseHelp();
  // Draws the open help again, in the language now set.
  void RedrawHelp();
  bool HelpOpen() const { return !HelpUnder.empty(); }

  // The surface canvas of the frame being drawn.
  TCanvas& Canvas() { return Surface.Canvas(); }

  TGameState State;
  TRandom Rng;

  TMazeInfo Maze;
  TPlayer Workers;
  TNowEnemys Enemies;
  TStringList BattleLog;

  // The message window image, and what it was last asked to show.
  TCanvas MessageImage;
  TMessageRequest MessageShown;
  TPictureList Pictures;

  TPadDevice& PadDevice;
  TSoundPlayer& Sound;
  TSurface& Surface;

  TProgressStore& Store;

 private:
  bool SavePending = false;
  // The frames not painted yet, oldest first, from the last one that covers the whole screen.
  std::vector<TFrame> KeptFrames;
  // The frame the surface shows, unless something else was drawn on it since.
  std::optional<TFrame> Painted;
  // The view and the map under the camp's status panel, put back when it goes.
  TCoveredBand Covered;
  // The surface's pixels under the open help; empty while it is closed.
  std::vector<uint8_t> HelpUnder;
  void DrawHelp();
};

}  // namespace quorvanel
