#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace quorvanel::assetgen {

struct TRgb {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
};
using TPalette = std::array<TRgb, 256>;

struct TVec {
  double X = 0;
  double Y = 0;
};

// Every material has four tones, darkest first: rim and crease, shade, body, light.
inline constexpr int ToneCount = 4;
inline constexpr int MaterialLimit = 63;
inline constexpr int Rim = 0;
inline constexpr int Shade = 1;
inline constexpr int Body = 2;
inline constexpr int Light = 3;

// Palette entry 0 is the black background; material m, tone t lives at 1 + 4m + t.
constexpr uint8_t PaletteIndex(int material, int tone) {
  return static_cast<uint8_t>(1 + material * ToneCount + tone);
}

// Fills the four entries of a material from its body colour, with cool shades and warm light.
void SetMaterial(TPalette& palette, int material, TRgb body);

// How one volume of a sprite is lit and outlined.
struct TPartStyle {
  // Tones follow the volume's shape (light from the upper left); otherwise FlatTone throughout.
  bool Shaded = true;
  int FlatTone = Body;
  // How far from its edge, in pixels, a volume still curves away from the viewer.
  int Bevel = 5;
  // Gets a dark rim on its silhouette and a crease where a volume in front of it begins.
  bool Outlined = true;
  // Counts as empty background for the volumes over it (a floor shadow).
  bool Backdrop = false;
};

// A palettised picture built from filled shapes. Shapes are grouped into volumes (parts); a part
// begun later lies in front of the earlier ones. Finish() lights every volume from its own shape,
// then details (eyes, buttons, glints) are set pixel by pixel on top.
class TSprite {
 public:
  TSprite(int width, int height);

  void Begin(int material, TPartStyle style = {});
  // Shapes drawn after this cut holes into what is there, back to the background.
  void BeginErase();
  void Ellipse(double cx, double cy, double rx, double ry);
  void Polygon(std::initializer_list<TVec> points);
  // A stroke with round ends whose radius runs from ra at a to rb at b.
  void Capsule(TVec a, TVec b, double ra, double rb);
  void Rect(double left, double top, double right, double bottom);
  // Repaints pixels of material `from` inside the ellipse with `to`, keeping their volumes.
  void Recolour(int from, int to, double cx, double cy, double rx, double ry);

  void Finish();

  void Detail(int x, int y, int material, int tone);
  void DetailLine(int x0, int y0, int x1, int y1, int material, int tone);
  void DetailRect(int left, int top, int right, int bottom, int material, int tone);

  // The material at a pixel, or -1 for background.
  int MaterialAt(int x, int y) const;
  // The tone Finish() gave a pixel (Rim for background).
  int ToneAt(int x, int y) const;
  std::vector<uint8_t> Indices() const;
  int Width() const { return W; }
  int Height() const { return H; }

 private:
  void Plot(int x, int y);
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
  std::size_t At(int x, int y) const { return static_cast<std::size_t>(y * W + x); }

  int W;
  int H;
  std::vector<uint16_t> Part;
  std::vector<uint8_t> Material;
  std::vector<uint8_t> Tone;
  std::vector<int16_t> Override;
  std::vector<TPartStyle> Styles;
  int CurrentPart = 0;
  int CurrentMaterial = 0;
};

}  // namespace quorvanel::assetgen
