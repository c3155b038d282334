#include "shell/game_frame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "shell/game.h"
#include "shell/title.h"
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
  scene.Palette = Maze.Palette;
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

namespace {

// The parts of a frame in painting order.
enum class TPart : std::size_t { Title, ScreenBox, Corridor, Enemies, Position, Status, Message };
constexpr std::size_t PartCount = 7;

// Where a part of a frame may write, or nothing when the frame does not paint it. The corridor
// view's shapes reach one pixel into the row and the column beyond its square; the enemies stand
// over the corridor view as well as in the right-hand box.
std::optional<TRect> PartRegion(const TFrame& frame, TPart part) {
  switch (part) {
    case TPart::Title:
      if (frame.Title) return ScreenRect;
      break;
    case TPart::ScreenBox:
      if (frame.ScreenBox) return ScreenRect;
      break;
    case TPart::Corridor:
      if (frame.Corridor)
        return TRect{0, 0, CorridorViewRect.Right + 1, CorridorViewRect.Bottom + 1};
      break;
    case TPart::Enemies:
      if (frame.Enemies) return TRect{0, 0, ScreenWidth, EnemyPanelRect.Bottom};
      break;
    case TPart::Position:
      if (frame.Position) return TRect{PositionTextRect.Left, 0, ScreenWidth, MapRect.Bottom};
      break;
    case TPart::Status:
      if (frame.Status) {
        return TRect{0, frame.Status->InCamp ? CampStatusPanelTop : StatusPanelTop, ScreenWidth,
                     ScreenHeight};
      }
      break;
    case TPart::Message:
      if (frame.Message) {
        const TMessageScene& message = *frame.Message;
        if (message.Slot < 1 || message.Slot > static_cast<int32_t>(MessageSlotCorners.size())) {
          break;
        }
        const TPoint corner = MessageSlotCorners[static_cast<std::size_t>(message.Slot - 1)];
        return TRect{corner.X, corner.Y, corner.X + MessageImageWidth,
                     corner.Y + MessageImageHeight(message.Request.LineCount)};
      }
      break;
  }
  return std::nullopt;
}

// Whether a part shows the same in both frames (absent in both counts as the same).
bool SamePart(const TFrame& a, const TFrame& b, TPart part) {
  switch (part) {
    case TPart::Title:
      return a.Title == b.Title;
    case TPart::ScreenBox:
      return a.ScreenBox == b.ScreenBox;
    case TPart::Corridor:
      return a.Corridor == b.Corridor;
    case TPart::Enemies:
      return a.Enemies == b.Enemies;
    case TPart::Position:
      return a.Position == b.Position;
    case TPart::Status:
      return a.Status == b.Status;
    case TPart::Message:
      return a.Message == b.Message;
  }
  return false;
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

void TGame::DrawFrame(const TFrame& frame) {
  // Every part paints its whole region whatever lies under it, so painting a frame again over
  // its own picture changes nothing, and a pixel that no changed part reaches already shows
  // what painting the whole frame would give it. Only the parts that changed are painted, with
  // every part after them that they reach, and the parts those reach in turn.
  std::array<TRect, 2 * PartCount> dirty{};
  std::size_t dirtyCount = 0;
  std::array<bool, PartCount> paint{};
  for (std::size_t i = 0; i < PartCount; ++i) {
    const auto part = static_cast<TPart>(i);
    if (Painted && SamePart(*Painted, frame, part)) continue;
    paint[i] = true;
    if (Painted) {
      if (const auto old = PartRegion(*Painted, part)) dirty[dirtyCount++] = *old;
    }
  }
  const auto reaches = [&](const TRect& region) {
    for (std::size_t d = 0; d < dirtyCount; ++d) {
      if (Overlap(dirty[d], region)) return true;
    }
    return false;
  };

  TCanvas& canvas = Canvas();
  canvas.ResetFont();
  for (std::size_t i = 0; i < PartCount; ++i) {
    const auto part = static_cast<TPart>(i);
    const std::optional<TRect> region = PartRegion(frame, part);
    if (!region || !(paint[i] || reaches(*region))) continue;
    if (dirtyCount < dirty.size()) {
      dirty[dirtyCount++] = *region;
    } else {
      dirty[dirty.size() - 1] = ScreenRect;
    }
    switch (part) {
      case TPart::Title:
        DrawTitleScreen(canvas, Pictures, *frame.Title);
        break;
      case TPart::ScreenBox:
        DrawFramedBox(canvas, ScreenRect);
        break;
      case TPart::Corridor:
        DrawCorridorView(canvas, *frame.Corridor);
        break;
      case TPart::Enemies:
        DrawEnemyPanel(canvas, *frame.Enemies);
        break;
      case TPart::Position:
        DrawPositionPanel(canvas, *frame.Position);
        break;
      case TPart::Status:
        DrawStatusPanel(canvas, *frame.Status);
        break;
      case TPart::Message:
        RenderMessageWindow(MessageImage, frame.Message->Lines, frame.Message->Request.LineCount,
                            frame.Message->Request.Centred);
        CopyMessageWindow(canvas, MessageImage, frame.Message->Slot);
        break;
    }
  }
  Painted = frame;
}

void TGame::DrawFrameWhole(const TFrame& frame) {
  Painted.reset();
  DrawFrame(frame);
}

}  // namespace quorvanel
