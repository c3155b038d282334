#include "view/enemy_panel.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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

struct TShownEnemy {
  std::size_t Slot;
  const TEnemyPlace* Place;
};

// Which slots the panel shows, and where.
std::vector<TShownEnemy> ShownEnemies(const TEnemyScene& scene) {
  const TEnemyFigure& first = scene.Enemies[0];
  const TEnemyFigure& second = scene.Enemies[1];
  if (first.State == TEnemyState::Absent && !GoneForGood(second.State, second.Mark)) {
    return {{1, &CentrePlace}};
  }
  if (second.State == TEnemyState::Absent && !GoneForGood(first.State, first.Mark)) {
    return {{0, &CentrePlace}};
  }
  // Each keeps its half even when the other is gone, so nobody jumps mid-battle.
  std::vector<TShownEnemy> shown;
  for (std::size_t slot = 0; slot < 2; ++slot) {
    const TEnemyFigure& enemy = scene.Enemies[slot];
    if (Fighting(enemy.State) || Marked(enemy.Mark)) shown.push_back({slot, &HalfPlace(slot)});
  }
  return shown;
}

}  // namespace

TEnemyPanelShape EnemyPanelShape(const TEnemyScene& scene) {
  TEnemyPanelShape shape;
  shape.Rects[shape.Count++] = EnemyPanelRect;
  for (const TShownEnemy& shown : ShownEnemies(scene)) {
    shape.Rects[shape.Count++] = shown.Place->NameStrip;
    // The picture covers the highlight's rectangle; without one only a mark paints it.
    shape.Rects[shape.Count++] = shown.Place->Highlight;
    if (scene.Enemies[shown.Slot].Picture == nullptr) shape.Whole = false;
  }
  return shape;
}

void DrawEnemyPanel(TCanvas& canvas, const TEnemyScene& scene) {
  DrawFramedBox(canvas, EnemyPanelRect);

  // White texts on the strip's black.
  canvas.Font.Color = Colors::White;
  const auto drawEnemy = [&](std::size_t slot, const TEnemyPlace& place) {
    const TEnemyFigure& enemy = scene.Enemies[slot];
    DrawFramedBox(canvas, place.NameStrip);
    canvas.TextOut(place.NameAt.X, place.NameAt.Y, enemy.Name);
    const std::string level = "Lv" + std::to_string(enemy.Level);
    canvas.TextOut(place.LevelEnd - canvas.TextWidth(level), LevelTop, level);
    if (enemy.Picture != nullptr) canvas.Draw(place.PictureAt.X, place.PictureAt.Y, *enemy.Picture);
    const THitMark mark = enemy.Mark;
    for (const auto& [shown, color] :
         {std::pair{THitMark::Hit, Colors::Red}, std::pair{THitMark::Shocked, Colors::Yellow}}) {
      canvas.PenColor = color;
      canvas.FillColor = color;
      if (mark != shown) continue;
      canvas.Rectangle(place.Highlight.Left, place.Highlight.Top, place.Highlight.Right,
                       place.Highlight.Bottom);
    }
  };

  for (const TShownEnemy& shown : ShownEnemies(scene)) drawEnemy(shown.Slot, *shown.Place);
}

}  // namespace quorvanel
