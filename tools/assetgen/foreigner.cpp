// Enemy2: a foreign fixer in a slate suit and fedora, sunglasses on, briefcase in hand.
#include "enemy_figures.h"

namespace quorvanel::assetgen {

namespace {

// Each value is both the material number given to the sprite and the row of its colour in Bodies,
// so the two lists must keep the same order.
enum TMaterial {
  Floor,
  Skin,
  Hair,
  Felt,
  Band,
  Suit,
  Shirt,
  Tie,
  Glass,
  Shoes,
  Leather,
  Brass,
  MaterialCount
};

// MaterialCount fixes the length. A row left out at the end would still compile and give its
// material a black body colour, while one too many is an error.
constexpr std::array<TRgb, MaterialCount> Bodies = {{
    {40, 40, 46},     // Floor
    {238, 196, 168},  // Skin
    {226, 190, 112},  // Hair
    {104, 92, 80},    // Felt
    {46, 38, 40},     // Band
    {98, 112, 146},   // Suit
    {236, 238, 240},  // Shirt
    {196, 40, 48},    // Tie
    {44, 48, 62},     // Glass
    {62, 54, 60},     // Shoes
    {132, 82, 46},    // Leather
    {224, 188, 92},   // Brass
}};

// Works from the shadow and legs up through head and hat to the clothes of the chest. The
// coordinates are picture pixels with y downwards, and the figure is built about x = 72.5.
void DrawBody(TSprite& s) {
  DrawFloorShadow(s, Floor, 72, 32);

  s.Begin(Suit, {.Bevel = 6});
  // The legs overlap from x 71 to 73 at the waist and part to a gap from 71 to 74 at the hem.
  // Their tops at 92 reach under the jacket, whose hem is at 98.
  s.Polygon({{57, 92}, {73, 92}, {71, 138}, {58, 138}});
  s.Begin(Suit, {.Bevel = 6});
  s.Polygon({{71, 92}, {88, 92}, {87, 138}, {74, 138}});
  s.Begin(Shoes, {.Bevel = 3});
  // The shoes begin at 135, three rows above the trouser ends at 138, so no gap opens at the
  // ankles.
  s.Polygon({{57, 135}, {71, 135}, {72, 145}, {50, 146}, {51, 141}});
  s.Begin(Shoes, {.Bevel = 3});
  s.Polygon({{74, 135}, {88, 135}, {94, 141}, {94, 146}, {73, 145}});

  s.Begin(Skin);
  s.Rect(67, 36, 78, 47);
  s.Begin(Skin, {.Bevel = 3});
  s.Ellipse(62.5, 30, 2.2, 3.5);
  s.Begin(Skin, {.Bevel = 3});
  s.Ellipse(82.5, 30, 2.2, 3.5);
  // Skull and jaw share one Begin, and with it one material and bevel; the ears each have their
  // own.
  s.Begin(Skin, {.Bevel = 7});
  s.Ellipse(72.5, 29, 9.5, 11.5);
  s.Polygon({{63.5, 30}, {81.5, 30}, {80, 37}, {75, 41}, {70, 41}, {65, 37}});
  s.Begin(Hair, {.Bevel = 2});
  s.Rect(62.5, 22, 65, 31);
  s.Begin(Hair, {.Bevel = 2});
  s.Rect(80, 22, 82.5, 31);

  // The fedora: pinched crown, band, a brim tipped low over the glasses.
  s.Begin(Felt, {.Bevel = 6});
  s.Polygon({{60, 21}, {61, 10}, {65, 6}, {72, 8.5}, {79, 6}, {84, 10}, {85, 21}});
  s.Begin(Band, {.Bevel = 2});
  s.Rect(60.5, 16, 84.5, 20);
  s.Begin(Felt, {.Bevel = 3});
  // The brim runs from x 52 to 93, well past the crown's 60 to 85. Its lowest edge is at 25, so
  // the sunglasses starting at 27 stay clear of it.
  s.Polygon({{52, 22}, {60, 19}, {72, 18.5}, {85, 19}, {93, 22}, {88, 24.5}, {72, 25}, {57, 24.5}});

  s.Begin(Shirt);
  // Shirt and tie reach down to 68 and 69, past the tip of the jacket's opening at 66, so the V is
  // filled to its point.
  s.Polygon({{63, 44}, {82, 44}, {77, 62}, {72.5, 68}, {68, 62}});
  s.Begin(Tie, {.Bevel = 2});
  s.Polygon({{70.5, 45},
             {74.5, 45},
             {75, 48.5},
             {73.6, 50},
             {76, 64},
             {72.5, 69},
             {69, 64},
             {71.4, 50},
             {70, 48.5}});

  s.Begin(Suit, {.Bevel = 9});
  // The outline dips from the collar points at x 63 and 82 to 72.5, 66, leaving the V for shirt
  // and tie. A smaller notch at the hem rises to 92, where the trousers begin.
  s.Polygon({{49, 47},
             {63, 43},
             {72.5, 66},
             {82, 43},
             {96, 47},
             {99, 56},
             {96, 98},
             {76, 98},
             {72.5, 92},
             {69, 98},
             {49, 98},
             {46, 56}});
  // Lapels, each its own fold.
  s.Begin(Suit, {.Bevel = 2});
  s.Polygon({{63, 43}, {72.5, 66}, {69.5, 66}, {61, 53}, {64, 50}, {60, 46}});
  s.Begin(Suit, {.Bevel = 2});
  s.Polygon({{82, 43}, {85, 46}, {81, 50}, {84, 53}, {75.5, 66}, {72.5, 66}});
}

// Each arm goes from shoulder to elbow, elbow to wrist, then cuff and hand. The two sleeve pieces
// share the elbow point and its width of 5.8, so change both together.
void DrawArms(TSprite& s) {
  // His left arm hangs loose.
  s.Begin(Suit, {.Bevel = 4});
  s.Ellipse(93, 52, 6.5, 7);
  s.Capsule({94, 52}, {99, 75}, 6.2, 5.8);
  s.Begin(Suit, {.Bevel = 4});
  s.Capsule({99, 75}, {100, 92}, 5.8, 5.2);
  s.Begin(Shirt, {.Bevel = 2});
  s.Rect(95.5, 92, 105, 95);
  s.Begin(Skin, {.Bevel = 3});
  s.Ellipse(100.5, 99, 4.6, 5.6);

  // His right hand carries the briefcase.
  s.Begin(Leather, {.Bevel = 4});
  // The case comes before the arm that holds it, so that the hand around 45, 99 closes over the
  // handle at x 39 to 49.
  s.Rect(28, 104, 60, 128);
  s.Begin(Leather, {.Bevel = 2});
  s.Rect(28, 104, 60, 108);
  s.Begin(Brass, {.Bevel = 1});
  s.Rect(33, 106, 37, 110);
  s.Begin(Brass, {.Bevel = 1});
  s.Rect(51, 106, 55, 110);
  s.Begin(Leather, {.Bevel = 2});
  s.Rect(39, 99, 49, 104);
  s.Begin(Suit, {.Bevel = 4});
  s.Ellipse(52, 52, 6.5, 7);
  s.Capsule({51, 52}, {46, 76}, 6.2, 5.8);
  s.Begin(Suit, {.Bevel = 4});
  s.Capsule({46, 76}, {45, 92}, 5.8, 5.2);
  s.Begin(Shirt, {.Bevel = 2});
  s.Rect(40.5, 92, 50, 95);
  s.Begin(Skin, {.Bevel = 3});
  s.Ellipse(45, 99, 5, 5.5);
}

// These marks sit at fixed pixels and take nothing from the shapes drawn earlier, so moving a
// shape means moving its details too. Each mark names a material and one of its tones, which keeps
// it within the figure's palette.
void DrawDetails(TSprite& s) {
  // Sunglasses with a glint.
  s.DetailRect(65, 27, 71, 31, Glass, Body);
  // The lenses mirror each other about 72.5: an x on one side pairs with 145 - x on the other, so
  // 65 to 71 answers 80 to 74.
  s.DetailRect(74, 27, 80, 31, Glass, Body);
  s.DetailLine(71, 27, 74, 27, Glass, Rim);
  s.DetailLine(64, 27, 71, 27, Glass, Rim);
  s.DetailLine(74, 27, 81, 27, Glass, Rim);
  s.DetailLine(64, 27, 63, 28, Glass, Rim);
  s.DetailLine(81, 27, 82, 28, Glass, Rim);
  s.DetailLine(66, 31, 70, 31, Glass, Shade);
  s.DetailLine(75, 31, 79, 31, Glass, Shade);
  s.Detail(66, 28, Glass, Light);
  s.Detail(67, 28, Glass, Light);
  s.Detail(75, 28, Glass, Light);
  s.Detail(76, 28, Glass, Light);
  // The glint borrows the shirt's material, whose body colour is near white, where the glass is
  // built on a dark 44, 48, 62.
  s.Detail(66, 29, Shirt, Light);
  s.Detail(75, 29, Shirt, Light);
  // Nose, a trim moustache, a thin smile.
  s.DetailLine(73, 31, 73, 34, Skin, Shade);
  s.Detail(72, 35, Skin, Rim);
  s.Detail(74, 35, Skin, Shade);
  s.DetailLine(69, 36, 76, 36, Hair, Shade);
  s.DetailLine(70, 37, 75, 37, Hair, Body);
  s.DetailLine(70, 38, 75, 38, Skin, Rim);
  s.Detail(76, 37, Skin, Rim);
  s.DetailLine(71, 40, 74, 40, Skin, Shade);
  // A pin in the hat band.
  s.Detail(80, 17, Brass, Light);
  s.Detail(80, 18, Brass, Body);
  // Pocket square, buttons, seams.
  s.DetailLine(85, 55, 90, 55, Shirt, Body);
  s.DetailLine(86, 54, 89, 54, Shirt, Light);
  s.DetailLine(84, 56, 91, 56, Suit, Rim);
  // Each button is a Rim pixel with a Light one to its right. Rows 74 and 82 lie between the tip
  // of the V at 66 and the hem notch at 92.
  s.Detail(72, 74, Suit, Rim);
  s.Detail(72, 82, Suit, Rim);
  s.Detail(73, 74, Suit, Light);
  s.Detail(73, 82, Suit, Light);
  s.DetailLine(54, 80, 62, 80, Suit, Shade);
  s.DetailLine(82, 80, 90, 80, Suit, Shade);
  // The trouser creases start at 102, just below the jacket's hem at 98.
  s.DetailLine(65, 102, 64, 136, Suit, Shade);
  s.DetailLine(81, 102, 82, 136, Suit, Light);
  // Briefcase stitching.
  s.DetailLine(30, 126, 57, 126, Leather, Shade);
  s.DetailLine(30, 110, 30, 125, Leather, Light);
  s.DetailLine(31, 109, 57, 109, Leather, Light);
  // Polished toes and soles.
  s.Detail(55, 140, Shoes, Light);
  s.Detail(56, 140, Shoes, Light);
  s.Detail(88, 140, Shoes, Light);
  s.Detail(89, 140, Shoes, Light);
  // The line under each shoe uses the floor's material, not the shoe's.
  s.DetailLine(50, 145, 71, 145, Floor, Light);
  s.DetailLine(74, 145, 93, 145, Floor, Light);
  s.DetailLine(98, 102, 102, 103, Skin, Shade);
  s.Detail(97, 99, Skin, Light);
  // Knuckles round the handle.
  s.DetailLine(42, 100, 48, 100, Skin, Shade);
}

}  // namespace

// The shapes have to be complete before Finish, and the details follow it as single pixels and
// lines laid on the finished figure. The indices are read last so that they include those details.
// The palette comes from Bodies, whose row numbers are the material numbers used in the drawing.
TFigure DrawForeigner() {
  TSprite sprite(FigureWidth, FigureHeight);
  DrawBody(sprite);
  DrawArms(sprite);
  sprite.Finish();
  DrawDetails(sprite);
  return {sprite.Indices(), MaterialPalette(Bodies)};
}

}  // namespace quorvanel::assetgen
