/*
 * Copies the game's live state into plain scene values, one for each region of the screen, which a
 * frame can carry and be painted from later. The Put methods construct a scene directly in the
 * frame's optional slot, while the others return one by value; for the corridor and the position
 * both forms share one filling function. The status scene instead goes through a cache held in
 * TGame, where StatusBuiltFrom records the inputs that StatusBuilt was made from, so even a const
 * call may write there. Names and message lines are translated while their scene is built, whereas
 * the position scene carries the language along with its numbers.
 */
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

// Death is tested first, so a dead member with no HP left is red and not yellow. Exactly a quarter
// still counts as white: of 50 MaxHP, 12 gives 48 < 50 and yellow, 13 gives 52 and white.
TColor MemberColor(const THuman& worker) {
  if (worker.Status == TWorkerStatus::Dead) return Colors::Red;
  // Widened so that no HP the model can hold overflows the quarter test.
  if (4 * int64_t{worker.HP} < worker.MaxHP) return Colors::Yellow;
  return Colors::White;
}

// The values of a member's rows, top to bottom, beside the status panel's labels.
using TMemberValue = std::string (TPlayer::*)(int32_t slot) const;
// The index here is the row on the panel, and outside the camp only the first WalkingMemberRows
// entries are read, so moving an entry also changes what is shown while walking.
constexpr std::array<TMemberValue, MemberRowCount> MemberValues = {
    &TPlayer::NameText,   &TPlayer::ClassText,   &TPlayer::HPText,
    &TPlayer::StatusText, &TPlayer::LevelText,   &TPlayer::ExpText,
    &TPlayer::AttackText, &TPlayer::DefenceText, &TPlayer::SpeedText};
// Counted from the top of MemberValues; a row of words placed below these two would stay
// untranslated.
constexpr std::size_t TranslatedMemberRows = 2;

}  // namespace

namespace {

void FillCorridorScene(const TGame& game, TCorridorScene& scene) {
  const TMazeInfo& maze = game.Maze;
  for (std::size_t slot = 0; slot < scene.Cells.size(); ++slot) {
    scene.Cells[slot] = maze.ViewCell(static_cast<int32_t>(slot));
  }
  scene.Facing = maze.Facing;
  scene.Palette = PaletteOf(maze.ColourScheme);
  // Looks at the cell the party stands on, and only the value 1 counts as dark.
  scene.DarkHere = maze.CellAt(maze.Floor, maze.PosX, maze.PosY).Dark == 1;
  scene.Oops = game.State.OopsNotice;
}

void FillPositionScene(const TGame& game, TPositionScene& scene, TLanguage language) {
  const TMazeInfo& maze = game.Maze;
  scene.Text.Floor = maze.Floor;
  scene.Text.PosX = maze.PosX;
  scene.Text.PosY = maze.PosY;
  scene.Text.Facing = maze.Facing;
  scene.Text.TargetFloor = game.State.TargetFloor;
  scene.Text.Language = language;
  scene.Map.PosX = maze.PosX;
  scene.Map.PosY = maze.PosY;
  // The whole current floor is copied, x as the outer index, so the scene needs nothing from the
  // maze once it is filled.
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      scene.Map.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
          maze.CellAt(maze.Floor, x, y);
    }
  }
}

// Decides whether the cached status scene may be reused. A worker field that starts to affect the
// panel must be compared here too, or the panel keeps showing its old value.
bool SameWorker(const THuman& a, const THuman& b) {
  return a.Name == b.Name && a.ClassNo == b.ClassNo && a.Level == b.Level && a.Exp == b.Exp &&
         a.HP == b.HP && a.MaxHP == b.MaxHP && a.Attack == b.Attack && a.Defence == b.Defence &&
         a.Speed == b.Speed && a.Status == b.Status && a.HitMark == b.HitMark;
}

}  // namespace

TCorridorScene TGame::CorridorScene() const {
  TCorridorScene scene;
  FillCorridorScene(*this, scene);
  return scene;
}

TPositionScene TGame::PositionScene(TLanguage language) const {
  TPositionScene scene;
  FillPositionScene(*this, scene, language);
  return scene;
}

void TGame::PutCorridorScene(TFrame& frame) const {
  // emplace starts from a fresh scene even if the slot was filled before, and filling it in place
  // saves copying a finished one.
  FillCorridorScene(*this, frame.Corridor.emplace());
}

void TGame::PutPositionScene(TFrame& frame, TLanguage language) const {
  FillPositionScene(*this, frame.Position.emplace(), language);
}

void TGame::PutStatusScene(TFrame& frame, TLanguage language) const {
  // The frame gets its own copy, so a later rebuild of the cache does not alter it.
  frame.Status.emplace(BuiltStatusScene(language));
}

TStatusScene TGame::StatusScene(TLanguage language) const {
  return BuiltStatusScene(language);
}

// The reference points at the cache itself, and the next call with other inputs overwrites it; a
// caller that keeps the scene must copy it, as both callers here do.
const TStatusScene& TGame::BuiltStatusScene(TLanguage language) const {
  // What the scene reads: the three workers, the camp and battle modes, the motivation and the
  // language; the rest comes from constant tables.
  const bool inCamp = State.CampMenu > 0;
  const bool showMenu = State.BattlePhase == 0;
  // Null until the first build, which makes the comparison fail and the scene get built.
  const TStatusSource* from = StatusBuiltFrom ? &*StatusBuiltFrom : nullptr;
  if (from != nullptr && from->InCamp == inCamp && from->ShowMenu == showMenu &&
      from->Motivation == State.Motivation && from->Language == language &&
      SameWorker(from->Members[0], Workers.Members[0]) &&
      SameWorker(from->Members[1], Workers.Members[1]) &&
      SameWorker(from->Members[2], Workers.Members[2])) {
    return StatusBuilt;
  }
  TStatusScene& scene = StatusBuilt;
  // Cleared first because walking fills fewer rows than the camp; without this, the camp's extra
  // rows would survive after leaving it.
  scene = TStatusScene{};
  scene.InCamp = inCamp;
  scene.ShowMenu = showMenu;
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
  // Holds the same inputs that are compared at the top; a new input of the scene needs a place in
  // both.
  StatusBuiltFrom = TStatusSource{Workers.Members, inCamp, showMenu, State.Motivation, language};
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

// The request and the slot are copied even when no window is shown; Lines is then left empty.
TMessageScene TGame::MessageScene(TLanguage language) const {
  TMessageScene scene;
  scene.Request = MessageShown;
  scene.Slot = State.MessageSlot;
  // Only the lines the window shows belong to the picture, and only a shown window has any.
  if (MessageSlotShown(scene.Slot)) {
    // Clamped before the cast, since a negative count would become a huge size_t: -1 gives no
    // lines, and anything above MessageLineCount gives MessageLineCount.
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
