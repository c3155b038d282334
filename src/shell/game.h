#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/random.h"
#include "dungeon/maze_info.h"
#include "party/enemies.h"
#include "party/player.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/platform_io.h"
#include "view/canvas.h"
#include "view/corridor_geometry.h"

namespace quorvanel {

// The game: its state, its models and one tick of its rules. Each method lives with its
// subsystem (walking in dungeon/, battle in party/, panels in view/); this declaration is the
// table of contents.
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

  // Screen steps: one of them runs each frame.
  void TitleStep();      // shell/title.cpp
  void FormationStep();  // shell/formation.cpp
  void CampStep();       // dungeon/camp.cpp
  void PromptStep();     // dungeon/prompt.cpp
  void WalkStep();       // dungeon/walk.cpp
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

  // Panels (view/).
  void DrawStatusPanel();    // view/status_panel.cpp
  void DrawPositionPanel();  // view/position_panel.cpp
  void DrawEnemyPanel();     // view/enemy_panel.cpp
  // The first-person view of the cells around the party (view/corridor_view.cpp).
  void DrawCorridorView();
  void DrawViewCell(int32_t slot, bool drawLeft, bool drawRight);
  void DrawFace(TSide kind, const TQuad& face, const TQuad& inset, bool dark);
  // Takes the tile and inset by reference: they come back mirrored onto the ceiling.
  void DrawFloorAndCeiling(TFeature feature, TQuad& tile, TQuad& inset, bool dark);
  // Renders MessageLines 0..n-1 into MessageImage, each line centred or left-aligned.
  void ShowMessageWindow(int32_t lineCount, bool centred);  // view/message_window.cpp
  // Copies MessageImage onto the surface at the corner MessageSlot names (shell/game.cpp).
  void CopyMessageWindow();

  // The surface canvas of the frame being drawn.
  TCanvas& Canvas() { return Surface.Canvas(); }

  TGameState State;
  TRandom Rng;

  TMazeInfo Maze;
  TPlayer Workers;
  TNowEnemys Enemies;
  TStringList BattleLog;

  // The message window image.
  TCanvas MessageImage;
  TPictureList Pictures;

  TPadDevice& PadDevice;
  TSoundPlayer& Sound;
  TSurface& Surface;

  TProgressStore& Store;

 private:
  bool SavePending = false;
};

}  // namespace quorvanel
