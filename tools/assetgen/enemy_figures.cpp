/*
 * Turns material body colours into a palette, recolours a finished palette for night, and draws
 * the shadow under a figure. One set of pixel indices can then serve both pictures, as the tint
 * changes the colour table alone.
 */
#include "enemy_figures.h"

#include <algorithm>
#include <cmath>

namespace quorvanel::assetgen {

TPalette NightTint(const TPalette& day) {
  TPalette night{};
  for (std::size_t i = 1; i < day.size(); ++i) {
    const TRgb c = day[i];
    // Black entries stay zero; without this skip the lifts would turn them into 2, 6, 20.
    if (c.R == 0 && c.G == 0 && c.B == 0) continue;
    // Half the colour is lost to the dark; what is left leans to a moonlit blue.
    const double grey = 0.30 * c.R + 0.59 * c.G + 0.11 * c.B;
    auto channel = [&](double colour, double gain, double lift) {
      const double mixed = 0.45 * colour + 0.55 * grey;
      return static_cast<uint8_t>(std::clamp(std::floor(mixed * gain + lift + 0.5), 0.0, 255.0));
    };
    night[i] = {channel(c.R, 0.50, 2), channel(c.G, 0.62, 6), channel(c.B, 0.86, 20)};
  }
  return night;
}

TPalette MaterialPalette(std::span<const TRgb> bodies) {
  TPalette palette{};
  for (std::size_t m = 0; m < bodies.size() && m < MaterialLimit; ++m) {
    SetMaterial(palette, static_cast<int>(m), bodies[m]);
  }
  return palette;
}

void DrawFloorShadow(TSprite& sprite, int material, double cx, double halfWidth) {
  sprite.Begin(material, {.Shaded = false, .FlatTone = Body, .Outlined = false, .Backdrop = true});
  // The centre at 145.5 and reach of 3.5 keep it within rows 142 to 149 of the 150.
  sprite.Ellipse(cx, 145.5, halfWidth, 3.5);
}

}  // namespace quorvanel::assetgen
