// Enemy4: a bearded revolutionary in a beret and fatigues, red armband on his raised fist's arm,
// the movement's flag on a pole in his other hand.
#include "enemy_figures.h"

namespace quorvanel::assetgen {

namespace {

// The values serve as material numbers in the sprite and as positions in Bodies, so a new material
// needs an entry at the same place in both.
enum TMaterial {
  Floor,
  Skin,
  Hair,
  Beret,
  Star,
  Jacket,
  Trousers,
  Boots,
  Belt,
  Armband,
  Flag,
  Pole,
  Eye,
  MaterialCount
};

// MaterialCount fixes the size but not the order, and a forgotten last row would silently become
// black.
constexpr std::array<TRgb, MaterialCount> Bodies = {{
    {40, 40, 46},     // Floor
    {206, 150, 110},  // Skin
    {64, 46, 38},     // Hair
    {150, 36, 44},    // Beret
    {246, 206, 64},   // Star
    {104, 120, 66},   // Jacket
    {146, 130, 90},   // Trousers
    {108, 72, 48},    // Boots
    {90, 62, 40},     // Belt
    {214, 40, 40},    // Armband
    {206, 34, 38},    // Flag
    {170, 128, 80},   // Pole
    {242, 240, 232},  // Eye
}};

// Drawn first, so the body and the gripping hand get higher part numbers and lie in front of the
// pole and cloth.
void DrawFlag(TSprite& s) {
  s.Begin(Pole, {.Bevel = 2});
  s.Capsule({42, 6}, {42, 144}, 1.7, 1.9);
  // The cloth ripples out from the pole.
  s.Begin(Flag, {.Bevel = 4});
  s.Polygon({{41, 7},
             {34, 5},
             {26, 7},
             {18, 10},
             {10, 9},
             {3, 7},
             {4, 24},
             {5, 42},
             {12, 45},
             {20, 46},
             {28, 43},
             {35, 41},
             {41, 43}});
  // The movement's colours: a gold star at the hoist and a gold stripe along the foot.
  s.Begin(Star, {.Bevel = 2});
  // The stripe repeats the ripple: at x 34, 26, 18 and 10 its upper edge lies 28 pixels below the
  // top of the cloth, and it is 3 pixels deep. Change both outlines together.
  s.Polygon({{40.5, 35},
             {34, 33},
             {26, 35},
             {18, 38},
             {10, 37},
             {5, 35.5},
             {5, 38.5},
             {10, 40},
             {18, 41},
             {26, 38},
             {34, 36},
             {40.5, 38}});
  // The same material again, but a new Begin makes the star a volume with its own bevel and rim.
  s.Begin(Star, {.Bevel = 2});
  s.Polygon({{29, 10},
             {30.8, 15.4},
             {36.5, 15.4},
             {31.9, 18.8},
             {33.6, 24.2},
             {29, 20.9},
             {24.4, 24.2},
             {26.1, 18.8},
             {21.5, 15.4},
             {27.2, 15.4}});
  // Flat and without outline, because a rim would eat up most of a shape this small.
  s.Begin(Star, {.Shaded = false, .FlatTone = Light, .Bevel = 1, .Outlined = false});
  s.Ellipse(42, 5, 2.6, 2.6);
}

void DrawBody(TSprite& s) {
  DrawFloorShadow(s, Floor, 80, 34);

  // Each leg and boot has its own Begin; one shared part would be lit as a single volume, with no
  // crease between overlapping pieces.
  s.Begin(Trousers, {.Bevel = 6});
  s.Polygon({{64, 92}, {82, 92}, {80, 104}, {76, 134}, {62, 134}, {62, 110}});
  s.Begin(Trousers, {.Bevel = 6});
  s.Polygon({{80, 92}, {100, 92}, {102, 110}, {102, 134}, {87, 134}, {84, 104}});
  // The boots start at row 126 and cover the trouser ends, which run down to 134.
  s.Begin(Boots, {.Bevel = 3});
  s.Rect(61, 126, 77, 139);
  s.Polygon({{61, 136}, {77, 136}, {78, 145}, {56, 146}, {56, 141}});
  s.Begin(Boots, {.Bevel = 3});
  s.Rect(87, 126, 103, 139);
  s.Polygon({{87, 136}, {103, 136}, {109, 141}, {109, 146}, {86, 145}});

  // Long hair behind the head, then neck and face.
  s.Begin(Hair, {.Bevel = 4});
  // Shares its centre with the face drawn later but is 2.5 pixels wider on each side, which leaves
  // a frame of hair.
  s.Ellipse(82, 30, 12, 13);
  s.Rect(71, 30, 93, 44);
  // The neck is a separate part behind the face, so the jaw can leave a crease on it.
  s.Begin(Skin);
  s.Rect(76, 38, 88, 48);
  s.Begin(Skin, {.Bevel = 8});
  s.Ellipse(82, 30, 9.5, 11.5);
  s.Polygon({{73, 31}, {91, 31}, {90, 38}, {85, 42.5}, {79, 42.5}, {74, 38}});
  // Full beard and moustache.
  s.Recolour(Skin, Hair, 82, 41, 10.5, 8.5);

  s.Begin(Beret, {.Bevel = 4});
  s.Ellipse(80.5, 20.5, 12.5, 5);
  s.Ellipse(86, 16.5, 10, 5.5);
  s.Begin(Beret, {.Bevel = 1});
  s.Rect(85, 9.5, 87, 12);

  s.Begin(Jacket, {.Bevel = 9});
  s.Polygon({{63, 48},
             {77, 45},
             {82, 54},
             {87, 45},
             {101, 48},
             {104, 58},
             {102, 94},
             {62, 94},
             {60, 58}});
  // Fills the notch of the jacket. It has to come after the beard's Recolour, whose ellipse
  // reaches down to 49.5 and would turn the top of this patch into hair.
  s.Begin(Skin, {.Bevel = 2});
  s.Polygon({{78, 46}, {86, 46}, {82, 54}});
  // Breast pockets.
  s.Begin(Jacket, {.Bevel = 2});
  // Pockets share the jacket's material, so only their own part numbers make them visible, through
  // bevel and crease.
  s.Rect(66, 58, 76, 69);
  s.Begin(Jacket, {.Bevel = 2});
  s.Rect(88, 58, 98, 69);
  s.Begin(Belt, {.Bevel = 2});
  s.Rect(62, 88, 102, 93);
  s.Begin(Star, {.Bevel = 1});
  s.Rect(79, 88, 85, 93);
}

// Runs after DrawBody so that sleeves and hands lie over the torso and the pole.
void DrawArms(TSprite& s) {
  // His left fist raised, armband on the upper arm.
  s.Begin(Jacket, {.Bevel = 4});
  s.Ellipse(100, 53, 7, 7.5);
  s.Capsule({101, 53}, {110, 35}, 6.5, 6);
  s.Begin(Armband, {.Bevel = 3});
  // About half a pixel wider than the sleeve under it, so the band wraps the arm and shows at the
  // silhouette.
  s.Capsule({103.5, 48}, {106.6, 42}, 6.9, 6.7);
  s.Begin(Jacket, {.Bevel = 4});
  s.Capsule({110, 35}, {109, 19}, 5.8, 5.2);
  s.Begin(Skin, {.Bevel = 4});
  s.Ellipse(109, 13, 6.5, 7);

  // His right hand grips the pole.
  s.Begin(Jacket, {.Bevel = 4});
  s.Ellipse(63, 53, 7, 7.5);
  s.Capsule({62, 54}, {54, 72}, 6.5, 6);
  s.Begin(Jacket, {.Bevel = 4});
  s.Capsule({54, 72}, {45, 82}, 6, 5.2);
  s.Begin(Skin, {.Bevel = 3});
  // Centred almost on the pole's axis at x 42, so the fist covers it on both sides.
  s.Ellipse(42.5, 84, 5, 5.5);
}

// Must follow Finish, since the folds below depend on the tones it computed.
void DrawDetails(TSprite& s) {
  // Folds of the cloth.
  for (int y = 7; y <= 42; ++y) {
    // Each triple holds the column at y 7, a tone and the sideways drift over 35 rows. Columns 34
    // and 35 together make a fold two pixels wide.
    for (const auto& fold : {std::array<int, 3>{34, Shade, 0},
                             {35, Shade, 1},
                             {12, Shade, 0},
                             {6, Light, 0},
                             {27, Light, 0}}) {
      const int x = fold[0] + (y - 7) * fold[2] / 35;
      const int material = s.MaterialAt(x, y);
      // Limits the folds to bare cloth: stripe, star and background have another material, and the
      // dark outline is kept.
      if (material == Flag && s.ToneAt(x, y) != Rim) {
        s.Detail(x, y, material, fold[1]);
      }
    }
  }
  // Star badge on the beret.
  s.Detail(76, 19, Star, Light);
  s.Detail(75, 20, Star, Body);
  s.Detail(76, 20, Star, Light);
  s.Detail(77, 20, Star, Body);
  s.Detail(76, 21, Star, Body);
  s.Detail(75, 22, Star, Shade);
  s.Detail(77, 22, Star, Shade);
  // Determined eyes and brows.
  s.DetailLine(76, 27, 80, 28, Hair, Body);
  s.DetailLine(84, 28, 88, 27, Hair, Body);
  // Three pale pixels per eye; the four dark ones written next replace all but the outer pixel of
  // each, so the order matters.
  for (int x : {77, 78, 79, 85, 86, 87}) s.Detail(x, 30, Eye, Body);
  s.Detail(79, 30, Hair, Rim);
  s.Detail(85, 30, Hair, Rim);
  s.Detail(78, 30, Hair, Rim);
  s.Detail(86, 30, Hair, Rim);
  s.DetailLine(77, 31, 79, 31, Skin, Shade);
  s.DetailLine(85, 31, 87, 31, Skin, Shade);
  s.DetailLine(82, 30, 81, 34, Skin, Light);
  s.DetailLine(83, 31, 83, 34, Skin, Shade);
  s.Detail(81, 35, Skin, Rim);
  s.Detail(83, 35, Skin, Rim);
  // Mouth open in a shout inside the beard.
  s.DetailRect(79, 37, 86, 40, Hair, Rim);
  // Goes over the top row of the dark rectangle, which covers columns 79 to 85 and rows 37 to 39.
  s.DetailLine(80, 37, 84, 37, Eye, Shade);
  s.DetailLine(79, 36, 85, 36, Hair, Light);
  // Knuckles of the raised fist.
  s.DetailLine(105, 9, 113, 9, Skin, Light);
  s.DetailLine(105, 12, 112, 12, Skin, Shade);
  s.DetailLine(107, 10, 107, 11, Skin, Shade);
  s.DetailLine(110, 10, 110, 11, Skin, Shade);
  // Buttons, pocket flaps, the armband's stripe.
  for (int y : {60, 72, 82}) {
    s.Detail(82, y, Star, Shade);
    // A dark pixel under each button sets it off from the jacket.
    s.Detail(82, y + 1, Jacket, Rim);
  }
  s.DetailLine(66, 61, 75, 61, Jacket, Rim);
  s.DetailLine(88, 61, 97, 61, Jacket, Rim);
  s.Detail(71, 63, Star, Shade);
  s.Detail(93, 63, Star, Shade);
  s.DetailLine(100, 45, 107, 49, Armband, Light);
  s.DetailLine(72, 104, 70, 132, Trousers, Shade);
  s.DetailLine(93, 104, 95, 132, Trousers, Light);
  s.DetailLine(56, 145, 77, 145, Floor, Light);
  s.DetailLine(87, 145, 108, 145, Floor, Light);
  // Four rows per boot, at y 128, 130, 132 and 134, with the boot showing between them.
  for (int y = 128; y < 136; y += 2) {
    s.DetailLine(66, y, 71, y, Belt, Shade);
    s.DetailLine(92, y, 97, y, Belt, Shade);
  }
}

}  // namespace

// The calls run from back to front, then lighting, then details. Indices is read last because it
// merges the details into the lit volumes.
TFigure DrawRevolutionary() {
  TSprite sprite(FigureWidth, FigureHeight);
  DrawFlag(sprite);
  DrawBody(sprite);
  DrawArms(sprite);
  sprite.Finish();
  DrawDetails(sprite);
  return {sprite.Indices(), MaterialPalette(Bodies)};
}

}  // namespace quorvanel::assetgen
