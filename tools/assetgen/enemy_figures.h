#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pixel_art.h"

namespace quorvanel::assetgen {

inline constexpr int FigureWidth = 140;
inline constexpr int FigureHeight = 150;

// A finished enemy picture: palette indices, rows top to bottom, and its colour table.
struct TFigure {
  std::vector<uint8_t> Indices;
  TPalette Palette{};
};

TFigure DrawThug();
TFigure DrawForeigner();
TFigure DrawTerrorist();
TFigure DrawRevolutionary();

// The "a" pictures: the same figure met by night, lit by a cold moon.
TPalette NightTint(const TPalette& day);

// A colour table with the materials' tones filled in from their body colours.
TPalette MaterialPalette(std::span<const TRgb> bodies);

// The floor shadow every figure stands on.
void DrawFloorShadow(TSprite& sprite, int material, double cx, double halfWidth);

}  // namespace quorvanel::assetgen
