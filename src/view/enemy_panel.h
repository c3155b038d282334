#pragma once

#include <array>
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

}  // namespace quorvanel
