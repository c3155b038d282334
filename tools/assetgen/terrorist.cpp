// Enemy3: a masked bomber in desert camouflage, a bundle of dynamite raised with its fuse lit.
#include <algorithm>

#include "enemy_figures.h"
#include "noise.h"

namespace quorvanel::assetgen {

namespace {

enum TMaterial {
  Floor,
  Skin,
  Mask,
  Camo,
  CamoDark,
  CamoPale,
  Vest,
  Webbing,
  Boots,
  Glove,
  Dynamite,
  Fuse,
  Spark,
  Flame,
  Eye,
  MaterialCount
};

constexpr std::array<TRgb, MaterialCount> Bodies = {{
    {40, 40, 46},     // Floor
    {200, 146, 108},  // Skin
    {62, 62, 70},     // Mask
    {184, 158, 108},  // Camo
    {128, 104, 70},   // CamoDark
    {214, 196, 150},  // CamoPale
    {88, 96, 62},     // Vest
    {54, 54, 50},     // Webbing
    {66, 60, 58},     // Boots
    {58, 56, 56},     // Glove
    {206, 48, 40},    // Dynamite
    {214, 206, 186},  // Fuse
    {255, 236, 120},  // Spark
    {244, 128, 40},   // Flame
    {242, 240, 232},  // Eye
}};

void DrawBody(TSprite& s) {
  DrawFloorShadow(s, Floor, 66, 34);

  s.Begin(Camo, {.Bevel = 6});
  s.Polygon({{47, 90}, {66, 90}, {64, 104}, {61, 134}, {46, 134}, {45, 110}});
  s.Begin(Camo, {.Bevel = 6});
  s.Polygon({{64, 90}, {84, 90}, {87, 110}, {86, 134}, {71, 134}, {68, 104}});
  // Cargo pockets on the thighs.
  s.Begin(Camo, {.Bevel = 2});
  s.Rect(44, 108, 52, 121);
  s.Begin(Camo, {.Bevel = 2});
  s.Rect(79, 108, 87, 121);

  s.Begin(Boots, {.Bevel = 3});
  s.Rect(45, 126, 61, 139);
  s.Polygon({{45, 136}, {61, 136}, {62, 145}, {39, 146}, {39, 141}});
  s.Begin(Boots, {.Bevel = 3});
  s.Rect(71, 126, 87, 139);
  s.Polygon({{71, 136}, {87, 136}, {93, 141}, {93, 146}, {70, 145}});

  // Jacket, then the balaclava pulled down over the neck.
  s.Begin(Camo, {.Bevel = 9});
  s.Polygon({{48, 42}, {82, 42}, {88, 52}, {86, 92}, {46, 92}, {44, 52}});
  s.Begin(Mask, {.Bevel = 4});
  s.Rect(57, 32, 74, 45);
  s.Begin(Mask, {.Bevel = 8});
  s.Ellipse(65.5, 23, 11, 13);
  s.Ellipse(65.5, 32, 9.5, 7);
  // The eye slit.
  s.Begin(Skin, {.Bevel = 2});
  s.Polygon({{57, 19}, {74, 19}, {73.5, 25}, {57.5, 25}});

  s.Begin(Vest, {.Bevel = 4});
  s.Polygon({{50, 44}, {59, 44}, {66, 58}, {73, 44}, {82, 44}, {84, 88}, {48, 88}});
  for (int k = 0; k < 3; ++k) {
    const double left = 50.5 + k * 11;
    s.Begin(Vest, {.Bevel = 3});
    s.Rect(left, 68, left + 9, 84);
    s.Begin(Vest, {.Bevel = 2});
    s.Rect(left - 0.5, 66, left + 9.5, 71);
  }
  s.Begin(Webbing, {.Bevel = 2});
  s.Rect(46, 86, 86, 92);
  s.Begin(Fuse, {.Bevel = 1});
  s.Rect(63, 87, 69, 91);
}

void DrawArms(TSprite& s) {
  // His right arm hangs with a gloved fist.
  s.Begin(Camo, {.Bevel = 4});
  s.Ellipse(45, 50, 7.5, 8);
  s.Capsule({44, 52}, {38, 72}, 6.8, 6);
  s.Begin(Camo, {.Bevel = 4});
  s.Capsule({38, 72}, {35, 88}, 6, 5.2);
  s.Begin(Glove, {.Bevel = 3});
  s.Ellipse(34.5, 93, 5.8, 6.2);

  // His left arm holds the bundle high.
  s.Begin(Camo, {.Bevel = 4});
  s.Ellipse(85, 50, 7.5, 8);
  s.Capsule({86, 50}, {103, 50}, 6.6, 6);
  s.Begin(Camo, {.Bevel = 4});
  s.Capsule({103, 51}, {103, 40}, 6, 5.4);
  // Three sticks, the middle one pushed up, each a paper cylinder with a rounded cap.
  constexpr std::array<double, 3> StickTops = {14, 10, 15};
  for (int k = 0; k < 3; ++k) {
    const double left = 95.5 + k * 5;
    s.Begin(Dynamite, {.Bevel = 3});
    s.Rect(left, StickTops[k] + 1.5, left + 5, 41);
    s.Ellipse(left + 2.5, StickTops[k] + 2, 2.5, 2);
  }
  s.Begin(Webbing, {.Bevel = 1});
  s.Rect(94.5, 19, 111.5, 22);
  s.Begin(Webbing, {.Bevel = 1});
  s.Rect(94.5, 38, 111.5, 41);
  // Gloved fingers wrapped round the bundle, thumb over the front.
  s.Begin(Glove, {.Bevel = 3});
  s.Capsule({97, 33.5}, {109.5, 33.5}, 3.6, 3.6);
  s.Begin(Glove, {.Bevel = 2});
  s.Ellipse(95.5, 30.5, 2.6, 3.4);
}

void DrawDetails(TSprite& s) {
  // Camouflage blotches, scattered the same way every time.
  TNoise noise(0x7E44A1u);
  for (int k = 0; k < 260; ++k) {
    const int x = 28 + noise.Below(84);
    const int y = 38 + noise.Below(100);
    const int kind = noise.Below(3);
    const int length = 3 + noise.Below(4);
    const int rows = 2 + noise.Below(2);
    for (int dy = 0; dy < rows; ++dy) {
      const int start = (dy == 0 || dy == rows - 1) ? 1 : 0;
      for (int dx = start; dx < length - start; ++dx) {
        const int px = x + dx;
        const int py = y + dy;
        if (s.MaterialAt(px, py) != Camo || s.ToneAt(px, py) == Rim) continue;
        const int tone = std::min(s.ToneAt(px, py), static_cast<int>(Body));
        s.Detail(px, py, kind == 0 ? CamoPale : CamoDark, kind == 2 ? Shade : tone);
      }
    }
  }
  // Knitted ribs on the balaclava.
  for (int y = 8; y < 46; ++y) {
    for (int x = 53; x < 79; x += 3) {
      if (s.MaterialAt(x, y) != Mask || s.ToneAt(x, y) == Rim) continue;
      s.Detail(x, y, Mask, s.ToneAt(x, y) + (s.ToneAt(x, y) < Light ? 1 : 0));
    }
  }
  // Eyes narrowed under the rim of the slit.
  s.DetailLine(57, 19, 74, 19, Mask, Rim);
  s.DetailLine(59, 20, 63, 21, Skin, Rim);
  s.DetailLine(68, 21, 72, 20, Skin, Rim);
  for (int x : {60, 61, 62, 69, 70, 71}) s.Detail(x, 22, Eye, Body);
  s.Detail(61, 22, Mask, Rim);
  s.Detail(70, 22, Mask, Rim);
  s.Detail(62, 22, Skin, Rim);
  s.Detail(69, 22, Skin, Rim);
  s.DetailLine(60, 23, 62, 23, Skin, Shade);
  s.DetailLine(69, 23, 71, 23, Skin, Shade);
  s.DetailLine(65, 22, 65, 24, Skin, Light);
  s.DetailLine(66, 23, 66, 24, Skin, Shade);
  // The mouth hole, a grimace inside it.
  s.DetailRect(62, 31, 70, 35, Mask, Rim);
  s.DetailRect(63, 32, 69, 34, Skin, Shade);
  s.DetailLine(63, 33, 68, 33, Eye, Shade);
  s.DetailLine(64, 32, 68, 32, Skin, Body);
  // Pouch flaps and vest seams.
  for (int k = 0; k < 3; ++k) {
    const int left = 51 + k * 11;
    s.Detail(left + 4, 70, Fuse, Body);
    s.DetailLine(left, 72, left + 8, 72, Vest, Rim);
  }
  s.DetailLine(52, 48, 52, 64, Vest, Light);
  // Laces.
  for (int y = 128; y < 136; y += 2) {
    s.DetailLine(50, y, 55, y, Fuse, Shade);
    s.DetailLine(76, y, 81, y, Fuse, Shade);
  }
  s.DetailLine(39, 145, 61, 145, Floor, Light);
  s.DetailLine(71, 145, 92, 145, Floor, Light);
  // Paper caps of the sticks.
  for (int k = 0; k < 3; ++k) {
    const int left = 96 + k * 5;
    const int top = k == 1 ? 10 : k == 0 ? 14 : 15;
    s.DetailLine(left + 1, top + 1, left + 2, top + 1, Fuse, Body);
    s.Detail(left + 2, top + 2, Fuse, Shade);
    s.DetailLine(left + 1, top + 6, left + 1, 28, Dynamite, Light);
  }
  // Knuckle lines.
  for (int x : {99, 102, 105, 108}) s.DetailLine(x, 31, x, 33, Glove, Rim);
  s.DetailLine(98, 30, 110, 30, Glove, Light);
  // The fuse, burning.
  s.DetailLine(103, 10, 104, 8, Fuse, Shade);
  s.DetailLine(104, 7, 106, 5, Fuse, Body);
  s.Detail(107, 5, Flame, Shade);
  constexpr std::array<std::array<int, 2>, 8> Rays = {
      {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}};
  constexpr int SparkX = 110;
  constexpr int SparkY = 4;
  for (std::size_t r = 0; r < Rays.size(); ++r) {
    const int reach = r < 4 ? 4 : 3;
    for (int k = 1; k <= reach; ++k) {
      const int tone = k == 1 ? Light : k == 2 ? Body : Shade;
      s.Detail(SparkX + Rays[r][0] * k, SparkY + Rays[r][1] * k, k <= 2 ? Spark : Flame, tone);
    }
  }
  s.Detail(SparkX, SparkY, Eye, Light);
  s.Detail(SparkX - 6, SparkY - 3, Flame, Light);
  s.Detail(SparkX + 5, SparkY + 5, Spark, Body);
  s.Detail(SparkX + 6, SparkY - 2, Flame, Body);
}

}  // namespace

TFigure DrawTerrorist() {
  TSprite sprite(FigureWidth, FigureHeight);
  DrawBody(sprite);
  DrawArms(sprite);
  sprite.Finish();
  DrawDetails(sprite);
  return {sprite.Indices(), MaterialPalette(Bodies)};
}

}  // namespace quorvanel::assetgen
