#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/kinds.h"
#include "view/canvas.h"

namespace quorvanel {

// One enemy slot as the panel shows it; the picture is one of the picture list's, or none.
struct TEnemyFigure {
  std::string Name;
  int32_t Level = 0;
  TEnemyState State = TEnemyState::Absent;
  THitMark Mark = THitMark::None;
  const TCanvas* Picture = nullptr;

  bool operator==(const TEnemyFigure&) const = default;
};

struct TEnemyScene {
  std::array<TEnemyFigure, 2> Enemies;

  bool operator==(const TEnemyScene&) const = default;
};

// Paints the right-hand box (300, 0)-(600, 300) whole and the enemies over the corridor view.
void DrawEnemyPanel(TCanvas& canvas, const TEnemyScene& scene);

// Where the panel paints: the right-hand box and each shown enemy's name strip and picture,
// nothing outside them, and each of them whole unless a picture is missing.
struct TEnemyPanelShape {
  std::array<TRect, 5> Rects{};
  std::size_t Count = 0;
  bool Whole = true;
};
TEnemyPanelShape EnemyPanelShape(const TEnemyScene& scene);

}  // namespace quorvanel
