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

TPositionScene TGame::PositionScene() const {
  TPositionScene scene;
  scene.Text.Floor = Maze.Floor;
  scene.Text.PosX = Maze.PosX;
  scene.Text.PosY = Maze.PosY;
  scene.Text.Facing = Maze.Facing;
  scene.Text.TargetFloor = State.TargetFloor;
  scene.Text.Language = Language;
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

TStatusScene TGame::StatusScene() const {
  TStatusScene scene;
  scene.InCamp = State.CampMenu > 0;
  scene.ShowMenu = State.BattlePhase == 0;
  scene.Motivation = State.Motivation;
  scene.Language = Language;
  const std::size_t rows = scene.InCamp ? MemberRowCount : WalkingMemberRows;
  for (int32_t i = 0; i < 3; ++i) {
    TMemberLines& member = scene.Members[static_cast<std::size_t>(i)];
    for (std::size_t row = 0; row < rows; ++row)
      member.Values[row] = (Workers.*MemberValues[row])(i);
    // The name and the class are the only words; the other rows are numbers and ASCII.
    for (std::size_t row = 0; row < TranslatedMemberRows; ++row)
      member.Values[row] = Translate(Language, member.Values[row]);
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
    figure.Name = Translate(Language, Enemies.Name[e]);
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
  // Only the lines the window shows belong to the picture, and only a shown window has any.
  if (MessageSlotShown(scene.Slot)) {
    const auto count =
        static_cast<std::size_t>(std::clamp(MessageShown.LineCount, 0, MessageLineCount));
    scene.Lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      scene.Lines.push_back(Translate(Language, State.MessageLines[i]));
    }
  }
  return scene;
}

namespace {

// The parts of a frame in painting order; the position panel's two boxes are parts of their own.
enum class TPart : std::size_t {
  Title,
  ScreenBox,
  Corridor,
  Enemies,
  PositionText,
  Compass,
  FloorMap,
  StatusMembers,
  StatusMenu,
  Message
};
constexpr std::size_t PartCount = 10;

// Where a part writes: at most a few rectangles, nothing outside them; Whole when it paints each
// of them entirely, whatever lay there.
struct TShape {
  std::array<TRect, 5> Rects{};
  std::size_t Count = 0;
  bool Whole = true;

  void Add(const TRect& rect) { Rects[Count++] = rect; }
};

// The corridor view's outlines reach one pixel into the row and the column beyond its square,
// where the panels beside and below it paint over them.
constexpr TRect CorridorReach = {0, 0, CorridorViewRect.Right + 1, CorridorViewRect.Bottom + 1};

// Whether later parts of the frame paint over the corridor view's reach beyond its square: the
// right-hand box (position panel or enemies) and the status panel below.
bool CorridorSpillCovered(const TFrame& frame) {
  return (frame.Position || frame.Enemies) && frame.Status;
}

// The corridor view's spill: the column right of its square and the row below it, 601 pixels.
class TCorridorSpill {
 public:
  void Save(const TCanvas& canvas) {
    std::size_t n = 0;
    for (int32_t y = 0; y <= CorridorViewRect.Bottom; ++y) Pixels[n++] = canvas.Pixel(Column, y);
    for (int32_t x = 0; x < Column; ++x) Pixels[n++] = canvas.Pixel(x, Row);
  }
  void Restore(TCanvas& canvas) const {
    std::size_t n = 0;
    for (int32_t y = 0; y <= CorridorViewRect.Bottom; ++y) canvas.SetPixel(Column, y, Pixels[n++]);
    for (int32_t x = 0; x < Column; ++x) canvas.SetPixel(x, Row, Pixels[n++]);
  }

 private:
  static constexpr int32_t Column = CorridorViewRect.Right;
  static constexpr int32_t Row = CorridorViewRect.Bottom;
  std::array<TColor, (Column + 1) + Row> Pixels{};
};

// The shape of a part of the frame, or nothing when the frame does not paint it.
std::optional<TShape> PartShape(const TFrame& frame, TPart part) {
  TShape shape;
  switch (part) {
    case TPart::Title:
      if (!frame.Title) return std::nullopt;
      shape.Add(ScreenRect);
      break;
    case TPart::ScreenBox:
      if (!frame.ScreenBox) return std::nullopt;
      shape.Add(ScreenRect);
      break;
    case TPart::Corridor:
      if (!frame.Corridor) return std::nullopt;
      // Where later parts cover the spill, the view is painted inside its square alone.
      if (CorridorSpillCovered(frame)) {
        shape.Add(CorridorViewRect);
      } else {
        shape.Add(CorridorReach);
        shape.Whole = false;
      }
      break;
    case TPart::Enemies: {
      if (!frame.Enemies) return std::nullopt;
      const TEnemyPanelShape panel = EnemyPanelShape(*frame.Enemies);
      for (std::size_t i = 0; i < panel.Count; ++i) shape.Add(panel.Rects[i]);
      shape.Whole = panel.Whole;
      break;
    }
    case TPart::PositionText:
      if (!frame.Position) return std::nullopt;
      shape.Add(PositionTextRect);
      break;
    case TPart::Compass: {
      if (!frame.Position) return std::nullopt;
      const TCompassShape compass = CompassShape(frame.Position->Text.Facing);
      for (std::size_t i = 0; i < compass.Count; ++i) shape.Add(compass.Rects[i]);
      break;
    }
    case TPart::FloorMap:
      if (!frame.Position) return std::nullopt;
      shape.Add(MapRect);
      break;
    case TPart::StatusMembers:
      if (!frame.Status) return std::nullopt;
      shape.Add({0, frame.Status->InCamp ? CampStatusPanelTop : StatusPanelTop, MenuBoxLeft,
                 ScreenHeight});
      break;
    case TPart::StatusMenu:
      if (!frame.Status) return std::nullopt;
      shape.Add({MenuBoxLeft, frame.Status->InCamp ? CampStatusPanelTop : StatusPanelTop,
                 ScreenWidth, ScreenHeight});
      break;
    case TPart::Message: {
      if (!frame.Message) return std::nullopt;
      const TMessageScene& message = *frame.Message;
      if (!MessageSlotShown(message.Slot)) return std::nullopt;
      const TPoint corner = MessageSlotCorner(message.Slot);
      shape.Add({corner.X, corner.Y, corner.X + MessageImageWidth,
                 corner.Y + MessageImageHeight(message.Request.LineCount)});
      break;
    }
  }
  return shape;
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
    case TPart::PositionText:
      // The compass is a part of its own.
      return a.Position.has_value() == b.Position.has_value() &&
             (!a.Position || (a.Position->Text.Floor == b.Position->Text.Floor &&
                              a.Position->Text.PosX == b.Position->Text.PosX &&
                              a.Position->Text.PosY == b.Position->Text.PosY &&
                              a.Position->Text.TargetFloor == b.Position->Text.TargetFloor &&
                              a.Position->Text.Language == b.Position->Text.Language));
    case TPart::Compass:
      return a.Position.has_value() == b.Position.has_value() &&
             (!a.Position || a.Position->Text.Facing == b.Position->Text.Facing);
    case TPart::FloorMap:
      return a.Position.has_value() == b.Position.has_value() &&
             (!a.Position || a.Position->Map == b.Position->Map);
    case TPart::StatusMembers:
      return a.Status.has_value() == b.Status.has_value() &&
             (!a.Status ||
              (a.Status->Members == b.Status->Members && a.Status->InCamp == b.Status->InCamp &&
               a.Status->Language == b.Status->Language));
    case TPart::StatusMenu:
      return a.Status.has_value() == b.Status.has_value() &&
             (!a.Status ||
              (a.Status->InCamp == b.Status->InCamp && a.Status->ShowMenu == b.Status->ShowMenu &&
               a.Status->Motivation == b.Status->Motivation &&
               a.Status->Language == b.Status->Language));
    case TPart::Message:
      return a.Message == b.Message;
  }
  return false;
}

TRect Bounds(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Whether painting `now` wholly covers every pixel `before` wrote.
bool Covers(const TShape& now, const TShape& before) {
  if (!now.Whole) return false;
  for (std::size_t i = 0; i < before.Count; ++i) {
    bool covered = false;
    for (std::size_t k = 0; k < now.Count && !covered; ++k) {
      covered = Inside(before.Rects[i], now.Rects[k]);
    }
    if (!covered) return false;
  }
  return true;
}

// The pixels that must be painted again, as rectangles: the screen once too many pile up.
class TDirty {
 public:
  void Add(const TShape& shape) {
    for (std::size_t i = 0; i < shape.Count; ++i) Add(shape.Rects[i]);
  }
  void Add(const TRect& rect) {
    if (Count == Rects.size()) {
      Rects[0] = ScreenRect;
      Count = 1;
      return;
    }
    Rects[Count++] = rect;
  }
  // Where the dirty pixels meet the shape, as at most a few rectangles that do not overlap (their
  // bounds when there would be more); none when they do not meet.
  TShape Reach(const TShape& shape) const {
    TShape reach;
    for (std::size_t i = 0; i < shape.Count; ++i) {
      for (std::size_t d = 0; d < Count; ++d) {
        const TRect& a = shape.Rects[i];
        const TRect& b = Rects[d];
        if (!Overlap(a, b)) continue;
        TRect meet = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                      std::min(a.Bottom, b.Bottom)};
        // Whatever overlaps the new piece joins it, so the pieces stay apart.
        for (std::size_t k = 0; k < reach.Count;) {
          if (!Overlap(reach.Rects[k], meet)) {
            ++k;
            continue;
          }
          meet = Bounds(meet, reach.Rects[k]);
          reach.Rects[k] = reach.Rects[--reach.Count];
          k = 0;
        }
        if (reach.Count == reach.Rects.size()) {
          for (std::size_t k = 1; k < reach.Count; ++k) meet = Bounds(meet, reach.Rects[k]);
          meet = Bounds(meet, reach.Rects[0]);
          reach.Count = 0;
        }
        reach.Add(meet);
      }
    }
    return reach;
  }

 private:
  std::array<TRect, 24> Rects{};
  std::size_t Count = 0;
};

}  // namespace

void TGame::DrawFrame(TFrame frame) {
  // Every part paints only inside its shape and the same pixels whatever lies under it, so a
  // frame equal to the one on the surface needs no painting, and a pixel that no changed part
  // reaches already shows what painting the whole frame gives it. A changed part is painted
  // with every later part it reaches; what it wrote last time is painted over from below too,
  // unless its new picture covers all of it.
  std::array<std::optional<TShape>, PartCount> shapes{};
  std::array<bool, PartCount> changed{};
  TDirty dirty;
  for (std::size_t i = 0; i < PartCount; ++i) {
    const auto part = static_cast<TPart>(i);
    shapes[i] = PartShape(frame, part);
    if (Painted && SamePart(*Painted, frame, part)) continue;
    changed[i] = true;
    if (!Painted) continue;
    const std::optional<TShape> before = PartShape(*Painted, part);
    if (before && !(shapes[i] && Covers(*shapes[i], *before))) dirty.Add(*before);
  }

  TCanvas& canvas = Canvas();
  canvas.ResetFont();
  const auto changedBand = [this](std::size_t i, const TFrame& now) -> std::optional<TRect> {
    if (!Painted) return std::nullopt;
    switch (static_cast<TPart>(i)) {
      case TPart::PositionText:
        if (!Painted->Position || !now.Position) return std::nullopt;
        return PositionTextBand(now.Position->Text, Painted->Position->Text);
      case TPart::StatusMenu:
        if (!Painted->Status || !now.Status) return std::nullopt;
        return StatusMenuBand(*now.Status, *Painted->Status);
      case TPart::StatusMembers:
        if (!Painted->Status || !now.Status) return std::nullopt;
        return StatusMembersBand(*now.Status, *Painted->Status);
      default:
        return std::nullopt;
    }
  };
  const auto paint = [&](std::size_t i, bool reached) {
    switch (static_cast<TPart>(i)) {
      case TPart::Title:
        DrawTitleScreen(canvas, Pictures, *frame.Title);
        break;
      case TPart::ScreenBox:
        DrawFramedBox(canvas, ScreenRect);
        break;
      case TPart::Corridor:
        if (CorridorSpillCovered(frame)) {
          // What the later parts put there stands, whether they are painted now or not.
          TCorridorSpill spill;
          spill.Save(canvas);
          DrawCorridorView(canvas, *frame.Corridor);
          spill.Restore(canvas);
        } else {
          DrawCorridorView(canvas, *frame.Corridor);
        }
        break;
      case TPart::Enemies:
        DrawEnemyPanel(canvas, *frame.Enemies);
        break;
      case TPart::PositionText:
        DrawPositionText(canvas, frame.Position->Text);
        break;
      case TPart::Compass:
        DrawCompass(canvas, frame.Position->Text.Facing);
        break;
      case TPart::FloorMap:
        // A map that only changed itself, over its own picture, needs only its changed cells.
        if (!reached && Painted && Painted->Position) {
          DrawFloorMapChanges(canvas, Painted->Position->Map, frame.Position->Map);
        } else {
          DrawFloorMap(canvas, frame.Position->Map);
        }
        break;
      case TPart::StatusMembers:
        DrawStatusMembers(canvas, *frame.Status);
        break;
      case TPart::StatusMenu:
        DrawStatusMenu(canvas, *frame.Status);
        break;
      case TPart::Message:
        RenderMessageWindow(MessageImage, frame.Message->Lines, frame.Message->Request.LineCount,
                            frame.Message->Request.Centred);
        CopyMessageWindow(canvas, MessageImage, frame.Message->Slot);
        break;
    }
  };
  for (std::size_t i = 0; i < PartCount; ++i) {
    if (!shapes[i]) continue;
    const TShape reach = dirty.Reach(*shapes[i]);
    const bool reached = reach.Count > 0;
    if (!changed[i] && !reached) continue;
    if (changed[i]) {
      // A box of lines of which only some changed, over its own picture, needs only those.
      if (const std::optional<TRect> band = reached ? std::nullopt : changedBand(i, frame)) {
        canvas.SetClip(*band);
        paint(i, reached);
        canvas.ResetClip();
        dirty.Add(*band);
        Surface.NoteDrawn(*band);
        continue;
      }
      if (static_cast<TPart>(i) == TPart::StatusMembers) Covered.Keep(canvas, frame, Painted);
      paint(i, reached);
      dirty.Add(*shapes[i]);
      for (std::size_t r = 0; r < shapes[i]->Count; ++r) Surface.NoteDrawn(shapes[i]->Rects[r]);
      continue;
    }
    // A part painted over only where others changed needs painting there alone: inside a clip
    // its pixels are those of painting it whole.
    for (std::size_t r = 0; r < reach.Count; ++r) {
      const auto part = static_cast<TPart>(i);
      const bool below = part == TPart::Corridor || part == TPart::Enemies ||
                         part == TPart::PositionText || part == TPart::Compass ||
                         part == TPart::FloorMap;
      if (!below || !Covered.Restore(canvas, frame, reach.Rects[r])) {
        canvas.SetClip(reach.Rects[r]);
        paint(i, reached);
        canvas.ResetClip();
      }
      dirty.Add(reach.Rects[r]);
      Surface.NoteDrawn(reach.Rects[r]);
    }
  }
  Painted = std::move(frame);
}

void TGame::DrawFrameWhole(TFrame frame) {
  Painted.reset();
  DrawFrame(std::move(frame));
}

}  // namespace quorvanel
