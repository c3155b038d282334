#include "shell/game_frame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "shell/game.h"
#include "shell/title.h"
#include "view/corridor_palette.h"
#include "view/framed_box.h"
#include "view/message_window.h"
#include "view/screen_layout.h"
#include "view/translation.h"

namespace quorvanel {

namespace {

TColor MemberColor(const THuman& worker) {
  if (worker.Status == TWorkerStatus::Dead) return Colors::Red;
  // Widened so that no HP the model can hold overflows the quarter test.
  if (4 * int64_t{worker.HP} < worker.MaxHP) return Colors::Yellow;
  return Colors::White;
}

// The values of a member's rows, top to bottom, beside the status panel's labels.
using TMemberValue = std::string (TPlayer::*)(int32_t slot) const;
constexpr std::array<TMemberValue, MemberRowCount> MemberValues = {
    &TPlayer::NameText,   &TPlayer::ClassText,   &TPlayer::HPText,
    &TPlayer::StatusText, &TPlayer::LevelText,   &TPlayer::ExpText,
    &TPlayer::AttackText, &TPlayer::DefenceText, &TPlayer::SpeedText};
constexpr std::size_t TranslatedMemberRows = 2;

}  // namespace

TCorridorScene TGame::CorridorScene() const {
  TCorridorScene scene;
  for (std::size_t slot = 0; slot < scene.Cells.size(); ++slot) {
    scene.Cells[slot] = Maze.ViewCell(static_cast<int32_t>(slot));
  }
  scene.Facing = Maze.Facing;
  scene.Palette = PaletteOf(Maze.ColourScheme);
  scene.DarkHere = Maze.CellAt(Maze.Floor, Maze.PosX, Maze.PosY).Dark == 1;
  scene.Oops = State.OopsNotice;
  return scene;
}

TPositionScene TGame::PositionScene(TLanguage language) const {
  TPositionScene scene;
  scene.Text.Floor = Maze.Floor;
  scene.Text.PosX = Maze.PosX;
  scene.Text.PosY = Maze.PosY;
  scene.Text.Facing = Maze.Facing;
  scene.Text.TargetFloor = State.TargetFloor;
  scene.Text.Language = language;
  scene.Map.PosX = Maze.PosX;
  scene.Map.PosY = Maze.PosY;
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      scene.Map.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
          Maze.CellAt(Maze.Floor, x, y);
    }
  }
  return scene;
}

TStatusScene TGame::StatusScene(TLanguage language) const {
  TStatusScene scene;
  scene.InCamp = State.CampMenu > 0;
  scene.ShowMenu = State.BattlePhase == 0;
  scene.Motivation = State.Motivation;
  scene.Language = language;
  const std::size_t rows = scene.InCamp ? MemberRowCount : WalkingMemberRows;
  for (int32_t i = 0; i < 3; ++i) {
    TMemberLines& member = scene.Members[static_cast<std::size_t>(i)];
    for (std::size_t row = 0; row < rows; ++row)
      member.Values[row] = (Workers.*MemberValues[row])(i);
    // The name and the class are the only words; the other rows are numbers and ASCII.
    for (std::size_t row = 0; row < TranslatedMemberRows; ++row)
      member.Values[row] = Translate(language, member.Values[row]);
    member.Color = MemberColor(Workers.Members[static_cast<std::size_t>(i)]);
    member.Mark = Workers.HitMarkOf(i);
  }
  return scene;
}

TEnemyScene TGame::EnemyScene(TLanguage language) const {
  TEnemyScene scene;
  const std::array<TPicture, 2> pictures = Enemies.Pictures(Maze.Floor > 0);
  for (std::size_t e = 0; e < 2; ++e) {
    TEnemyFigure& figure = scene.Enemies[e];
    figure.Name = Translate(language, Enemies.Name[e]);
    figure.Level = Enemies.Level[e];
    figure.State = Enemies.State[e];
    figure.Mark = Enemies.HitMarkOf(static_cast<int32_t>(e));
    figure.Picture = FindPicture(pictures[e]);
  }
  return scene;
}

TMessageScene TGame::MessageScene(TLanguage language) const {
  TMessageScene scene;
  scene.Request = MessageShown;
  scene.Slot = State.MessageSlot;
  // Only the lines the window shows belong to the picture, and only a shown window has any.
  if (MessageSlotShown(scene.Slot)) {
    const auto count =
        static_cast<std::size_t>(std::clamp(MessageShown.LineCount, 0, MessageLineCount));
    scene.Lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      scene.Lines.push_back(Translate(language, State.MessageLines[i]));
    }
  }
  return scene;
}

}  // namespace quorvanel
