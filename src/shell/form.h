#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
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

// The game's one window and all of its logic. Each method lives with its subsystem (walking in
// dungeon/, battle in party/, panels in view/); this declaration is the table of contents.
class TForm1 {
 public:
  // DDIDEX1 reads the pad, DXSound1 plays the waves, DXDraw1 is the surface. The progress file
  // lives at progressPath. Without a seed, FormCreate seeds from the clock.
  TForm1(TPadDevice& pad, TSoundPlayer& sound, TSurface& surface,
         std::filesystem::path progressPath, std::optional<uint32_t> seed = std::nullopt);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Lifecycle (shell/form.cpp).
  void FormCreate();
  void FormDestroy();
  void Timer1Timer();
  void FormKeyDown();
  void FormKeyUp();

  // Input pad (shell/input_pad.cpp).
  void SetPadKeys(int slot0Key, int slot1Key, int entry);
  void SamplePad();

  // Assets and cues (shell/cues.cpp).
  void PlayWave(std::string_view wave);
  void StopWave(std::string_view wave);
  void CommandCue();
  const TCanvas* FindPicture(std::string_view name) const;

  // Progress file (shell/progress.cpp).
  void LoadProgress();
  void SaveProgress();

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
  // Renders MessageLines 0..n-1 into DXDIB1, each line centred or left-aligned.
  void ShowMessageWindow(int32_t lineCount, bool centred);  // view/message_window.cpp
  // Copies DXDIB1 onto the surface at the corner MessageSlot names (shell/form.cpp).
  void CopyMessageWindow();

  // The surface canvas of the frame being drawn.
  TCanvas& Canvas() { return DXDraw1.Canvas(); }

  TGameState State;
  TRandom Rng;

  std::unique_ptr<TMazeInfo> Maze;
  std::unique_ptr<TPlayer> Workers;
  std::unique_ptr<TNowEnemys> Enemies;
  std::unique_ptr<TStringList> BattleLog;

  // The message window image.
  TCanvas DXDIB1;
  TPictureList DXImageList1;

  TPadDevice& DDIDEX1;
  TSoundPlayer& DXSound1;
  TSurface& DXDraw1;

  std::filesystem::path ProgressPath;
  std::optional<uint32_t> FixedSeed;
  // Where the few things worth a player's notice go (a progress file that cannot be saved).
  std::ostream* ErrorLog = &std::cerr;
};

}  // namespace quorvanel
