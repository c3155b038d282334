// Enemy1: a street thug in a tank top and jeans, a baseball bat raised over his shoulder.
#include "enemy_figures.h"

namespace quorvanel::assetgen {

namespace {

enum TMaterial {
  Floor,
  Skin,
  Hair,
  Shirt,
  Jeans,
  Belt,
  Gold,
  Boots,
  Wood,
  Tape,
  Eye,
  Tattoo,
  MaterialCount
};

constexpr std::array<TRgb, MaterialCount> Bodies = {{
    {40, 40, 46},     // Floor
    {214, 152, 112},  // Skin
    {72, 58, 52},     // Hair
    {226, 224, 214},  // Shirt
    {72, 106, 170},   // Jeans
    {78, 56, 44},     // Belt
    {228, 186, 72},   // Gold
    {112, 78, 52},    // Boots
    {204, 156, 96},   // Wood
    {70, 62, 84},     // Tape
    {240, 240, 234},  // Eye
    {54, 96, 108},    // Tattoo
}};

void DrawBody(TSprite& s) {
  DrawFloorShadow(s, Floor, 74, 36);

  // Legs planted wide.
  s.Begin(Jeans);
  s.Polygon({{57, 86}, {75, 86}, {73, 100}, {67, 137}, {52, 137}, {54, 110}});
  s.Begin(Jeans);
  s.Polygon({{72, 86}, {92, 86}, {95, 110}, {99, 137}, {84, 137}, {78, 100}});
  s.Begin(Boots);
  s.Polygon({{51, 133}, {67, 133}, {68, 145}, {43, 146}, {43, 141}});
  s.Begin(Boots);
  s.Polygon({{84, 133}, {100, 133}, {107, 141}, {107, 146}, {83, 145}});

  // Bare shoulders under the tank top, a bull neck.
  s.Begin(Skin);
  s.Polygon({{57, 38}, {91, 38}, {103, 46}, {101, 58}, {47, 58}, {45, 46}});
  s.Begin(Skin);
  s.Rect(66, 28, 83, 42);

  s.Begin(Skin, {.Bevel = 3});
  s.Ellipse(62.5, 24, 2.5, 4);
  s.Begin(Skin, {.Bevel = 3});
  s.Ellipse(85.5, 24, 2.5, 4);
  s.Begin(Skin, {.Bevel = 8});
  s.Ellipse(74, 22, 11, 13);
  s.Polygon({{63, 24}, {85, 24}, {84.5, 32}, {79, 37.5}, {69, 37.5}, {63.5, 32}});
  // Buzz cut.
  s.Recolour(Skin, Hair, 74, 14.5, 12.5, 8);

  s.Begin(Shirt, {.Bevel = 10});
  s.Polygon({{55, 58},
             {58, 40},
             {64, 40},
             {68, 50},
             {74, 52},
             {80, 50},
             {84, 40},
             {90, 40},
             {93, 58},
             {92, 72},
             {89, 87},
             {58, 87},
             {55, 72}});
  s.Begin(Belt);
  s.Rect(57, 84, 91, 89);
  s.Begin(Gold, {.Bevel = 2});
  s.Rect(71, 84, 77, 89);
}

void DrawArms(TSprite& s) {
  // His left arm hangs, fist clenched.
  s.Begin(Skin);
  s.Ellipse(97, 49, 8, 8);
  s.Capsule({98, 50}, {102, 70}, 7, 6);
  s.Begin(Skin);
  s.Capsule({102, 70}, {104, 89}, 6, 5);
  s.Begin(Skin, {.Bevel = 4});
  s.Ellipse(104.5, 93, 6, 6.5);

  // His right arm cocks the bat over his shoulder.
  s.Begin(Skin);
  s.Ellipse(51, 49, 8, 8);
  s.Capsule({50, 50}, {35, 64}, 7, 6);
  s.Begin(Skin);
  s.Capsule({35, 64}, {39, 51}, 6, 5);
  s.Begin(Wood, {.Bevel = 3});
  s.Capsule({41, 58}, {17, 8}, 2.2, 5.6);
  s.Begin(Wood, {.Bevel = 2});
  s.Ellipse(42, 60.5, 3.4, 2.4);
  s.Begin(Tape, {.Bevel = 2});
  s.Capsule({40.6, 57}, {36.5, 48.5}, 2.6, 2.8);
  s.Begin(Skin, {.Bevel = 4});
  s.Ellipse(39, 50, 6, 6);
}

void DrawDetails(TSprite& s) {
  // Heavy, scowling brows over small eyes.
  s.DetailLine(66, 19, 72, 21, Hair, Rim);
  s.DetailLine(76, 21, 82, 19, Hair, Rim);
  s.DetailLine(67, 20, 72, 22, Hair, Shade);
  s.DetailLine(76, 22, 81, 20, Hair, Shade);
  for (int x : {68, 69, 70, 78, 79, 80}) s.Detail(x, 23, Skin, Rim);
  s.Detail(69, 23, Eye, Body);
  s.Detail(79, 23, Eye, Body);
  s.Detail(70, 23, Hair, Rim);
  s.Detail(78, 23, Hair, Rim);
  // A broken nose and a sneer.
  s.DetailLine(74, 23, 73, 27, Skin, Light);
  s.DetailLine(75, 24, 75, 27, Skin, Shade);
  s.Detail(72, 28, Skin, Rim);
  s.Detail(76, 28, Skin, Rim);
  s.Detail(74, 28, Skin, Shade);
  s.DetailLine(70, 32, 78, 31, Skin, Rim);
  s.Detail(69, 33, Skin, Rim);
  s.Detail(77, 32, Skin, Shade);
  // Stubble along the jaw and chin.
  for (int y = 29; y <= 37; ++y) {
    for (int x = 63; x <= 85; ++x) {
      if ((x + y * 3) % 4 != 0 || (x * 5 + y) % 3 == 0) continue;
      if (y < 31 && x > 66 && x < 82) continue;
      if (y == 31 || y == 32) continue;
      if (s.MaterialAt(x, y) == Skin && s.MaterialAt(x, y + 1) != Shirt) {
        s.Detail(x, y, Hair, Shade);
      }
    }
  }
  // A scar across the scalp.
  s.DetailLine(79, 11, 83, 16, Skin, Light);

  // Gold chain on the chest.
  for (int k = 0; k <= 16; k += 2) {
    const int x = 66 + k;
    const int sag = (k <= 8 ? k : 16 - k) / 2;
    s.Detail(x, 42 + sag, Gold, k % 4 == 0 ? Light : Body);
  }
  // Tattoo on the hanging arm.
  s.DetailLine(97, 58, 102, 60, Tattoo, Body);
  s.DetailLine(97, 61, 102, 63, Tattoo, Shade);
  s.Detail(99, 59, Tattoo, Light);
  s.DetailLine(97, 64, 101, 66, Tattoo, Body);
  // Knuckles.
  s.DetailLine(101, 97, 107, 97, Skin, Shade);
  s.DetailLine(35, 47, 35, 53, Skin, Shade);
  s.DetailLine(36, 47, 41, 47, Skin, Light);
  // Wood grain and a worn patch on the barrel.
  s.DetailLine(22, 15, 30, 28, Wood, Shade);
  s.DetailLine(19, 12, 21, 15, Wood, Light);
  // The chest and belly straining the tank top.
  s.DetailLine(62, 62, 66, 64, Shirt, Shade);
  s.DetailLine(67, 64, 72, 63, Shirt, Shade);
  s.DetailLine(77, 63, 81, 64, Shirt, Shade);
  s.DetailLine(82, 64, 86, 62, Shirt, Shade);
  s.DetailLine(74, 66, 74, 74, Shirt, Shade);
  s.DetailLine(66, 78, 71, 80, Shirt, Shade);
  s.DetailLine(78, 80, 84, 78, Shirt, Shade);
  s.DetailLine(63, 54, 66, 57, Shirt, Light);
  // Tank-top seams, jeans seams and pockets.
  s.DetailLine(60, 86, 60, 72, Shirt, Shade);
  s.DetailLine(74, 90, 74, 98, Jeans, Shade);
  s.DetailLine(62, 92, 66, 96, Jeans, Shade);
  s.DetailLine(86, 92, 82, 96, Jeans, Shade);
  s.DetailLine(60, 112, 64, 112, Jeans, Light);
  s.DetailLine(87, 114, 91, 114, Jeans, Light);
  // Soles.
  s.DetailLine(43, 145, 67, 145, Floor, Light);
  s.DetailLine(84, 145, 106, 145, Floor, Light);
  s.Detail(73, 86, Gold, Light);
}

}  // namespace

TFigure DrawThug() {
  TSprite sprite(FigureWidth, FigureHeight);
  DrawBody(sprite);
  DrawArms(sprite);
  sprite.Finish();
  DrawDetails(sprite);
  return {sprite.Indices(), MaterialPalette(Bodies)};
}

}  // namespace quorvanel::assetgen
