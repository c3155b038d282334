#include "shell/game_frame.h"

#include <cstdint>

#include "shell/game.h"
#include "shell/title.h"
#include "view/corridor_palette.h"
#include "view/framed_box.h"
#include "view/message_window.h"
#include "view/screen_layout.h"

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

TPositionScene TGame::PositionScene() const {
  TPositionScene scene;
  scene.Floor = Maze.Floor;
  scene.PosX = Maze.PosX;
  scene.PosY = Maze.PosY;
  scene.Facing = Maze.Facing;
  scene.TargetFloor = State.TargetFloor;
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      scene.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
          Maze.CellAt(Maze.Floor, x, y);
    }
  }
  return scene;
}

TStatusScene TGame::StatusScene() const {
  TStatusScene scene;
  scene.InCamp = State.CampMenu > 0;
  scene.ShowMenu = State.BattlePhase == 0;
  scene.Motivation = State.Motivation;
  const std::size_t rows = scene.InCamp ? MemberRowCount : WalkingMemberRows;
  for (int32_t i = 0; i < 3; ++i) {
    TMemberLines& member = scene.Members[static_cast<std::size_t>(i)];
    for (std::size_t row = 0; row < rows; ++row)
      member.Values[row] = (Workers.*MemberValues[row])(i);
    member.Color = MemberColor(Workers.Members[static_cast<std::size_t>(i)]);
    member.Mark = Workers.HitMarkOf(i);
  }
  return scene;
}

TEnemyScene TGame::EnemyScene() const {
  TEnemyScene scene;
  const std::array<TPicture, 2> pictures = Enemies.Pictures(Maze.Floor > 0);
  for (std::size_t e = 0; e < 2; ++e) {
    TEnemyFigure& figure = scene.Enemies[e];
    figure.Name = Enemies.Name[e];
    figure.Level = Enemies.Level[e];
    figure.State = Enemies.State[e];
    figure.Mark = Enemies.HitMarkOf(static_cast<int32_t>(e));
    figure.Picture = FindPicture(pictures[e]);
  }
  return scene;
}

TMessageScene TGame::MessageScene() const {
  TMessageScene scene;
  scene.Request = MessageShown;
  scene.Slot = State.MessageSlot;
  // Only the lines the window shows belong to the picture.
  for (int32_t i = 0; i < MessageShown.LineCount && i < MessageLineCount; ++i) {
    scene.Lines[static_cast<std::size_t>(i)] = State.MessageLines[static_cast<std::size_t>(i)];
  }
  return scene;
}

void TGame::DrawFrame(const TFrame& frame) {
  TCanvas& canvas = Canvas();
  canvas.ResetFont();
  if (frame.Title) DrawTitleScreen(canvas, Pictures, *frame.Title);
  if (frame.ScreenBox) DrawFramedBox(canvas, ScreenRect);
  if (frame.Corridor) DrawCorridorView(canvas, *frame.Corridor);
  if (frame.Enemies) DrawEnemyPanel(canvas, *frame.Enemies);
  if (frame.Position) DrawPositionPanel(canvas, *frame.Position);
  if (frame.Status) DrawStatusPanel(canvas, *frame.Status);
  if (frame.Message) {
    const TMessageScene& message = *frame.Message;
    if (message.Slot >= 1 && message.Slot <= static_cast<int32_t>(MessageSlotCorners.size())) {
      RenderMessageWindow(MessageImage, message.Lines, message.Request.LineCount,
                          message.Request.Centred);
      CopyMessageWindow(canvas, MessageImage, message.Slot);
    }
  }
}

}  // namespace quorvanel
