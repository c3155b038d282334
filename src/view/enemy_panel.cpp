#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "shell/game.h"
#include "view/framed_box.h"
#include "view/screen_layout.h"

namespace quorvanel {

namespace {

// Where one enemy stands in the corridor view: its name strip across the top, the picture
// below it, and the highlight that covers exactly that picture.
struct TEnemyPlace {
  TRect NameStrip;
  TPoint NameAt;
  int32_t LevelEnd;
  TPoint PictureAt;
  TRect Highlight;
};

// The single layout first, then the two-slot layout's halves for slots 0 and 1.
// clang-format off
// Name strip          Name at    Level end  Picture at  Highlight
constexpr std::array<TEnemyPlace, 3> Places = {{
  {{0,   0, 300, 35},  {79,  4},  221,       {80,  100}, {80,  100, 220, 250}},
  {{0,   0, 150, 35},  {4,   4},  146,       {5,   100}, {5,   100, 145, 250}},
  {{150, 0, 300, 35},  {154, 4},  296,       {155, 100}, {155, 100, 295, 250}},
}};
// clang-format on
constexpr const TEnemyPlace& CentrePlace = Places[0];
constexpr const TEnemyPlace& HalfPlace(std::size_t slot) {
  return Places[1 + slot];
}

// The level text's top; its right end is the place's LevelEnd.
constexpr int32_t LevelTop = 19;

bool Fighting(TEnemyState state) {
  return state == TEnemyState::Active || state == TEnemyState::Shocked;
}

bool Marked(THitMark mark) {
  return mark == THitMark::Hit || mark == THitMark::Shocked;
}

// A defeated enemy without a mark has had its last blow shown already.
bool GoneForGood(TEnemyState state, THitMark mark) {
  return state == TEnemyState::Defeated && !Marked(mark);
}

}  // namespace

void TGame::DrawEnemyPanel() {
  TCanvas& canvas = Canvas();
  const TNowEnemys& enemies = Enemies;
  const std::array<TPicture, 2> pictures = enemies.Pictures(Maze.Floor > 0);
  DrawFramedBox(canvas, EnemyPanelRect);

  // The texts keep the font colour the corridor view left, and lie on the strip's black.
  const auto drawEnemy = [&](std::size_t slot, const TEnemyPlace& place) {
    DrawFramedBox(canvas, place.NameStrip);
    canvas.TextOut(place.NameAt.X, place.NameAt.Y, enemies.Name[slot]);
    const std::string level = "Lv" + std::to_string(enemies.Level[slot]);
    canvas.TextOut(place.LevelEnd - canvas.TextWidth(level), LevelTop, level);
    if (const TCanvas* picture = FindPicture(pictures[slot])) {
      canvas.Draw(place.PictureAt.X, place.PictureAt.Y, *picture);
    }
    const THitMark mark = enemies.HitMarkOf(static_cast<int32_t>(slot));
    for (const auto& [shown, color] :
         {std::pair{THitMark::Hit, Colors::Red}, std::pair{THitMark::Shocked, Colors::Yellow}}) {
      canvas.PenColor = color;
      canvas.FillColor = color;
      if (mark != shown) continue;
      canvas.Rectangle(place.Highlight.Left, place.Highlight.Top, place.Highlight.Right,
                       place.Highlight.Bottom);
    }
  };

  const std::array<TEnemyState, 2>& state = enemies.State;
  if (state[0] == TEnemyState::Absent && !GoneForGood(state[1], enemies.HitMarkOf(1))) {
    drawEnemy(1, CentrePlace);
  } else if (state[1] == TEnemyState::Absent && !GoneForGood(state[0], enemies.HitMarkOf(0))) {
    drawEnemy(0, CentrePlace);
  } else {
    // Each keeps its half even when the other is gone, so nobody jumps mid-battle.
    for (std::size_t slot = 0; slot < 2; ++slot) {
      if (Fighting(state[slot]) || Marked(enemies.HitMarkOf(static_cast<int32_t>(slot)))) {
        drawEnemy(slot, HalfPlace(slot));
      }
    }
  }
  Enemies.ClearHitMarks();
}

}  // namespace quorvanel
