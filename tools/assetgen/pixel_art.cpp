/*
 * Builds a palettised picture in per-pixel grids of part number, material and tone. Begin stores a
 * style and selects the part and material that the filled shapes then stamp through Plot, with
 * part 0 meaning background. Finish works out tones from the finished part grid, so it has to run
 * after the shapes and any Recolour. Details live in a separate Override grid, which Finish
 * neither reads nor clears and which wins when Indices merges the layers.
 */
#include "pixel_art.h"

#include <algorithm>
#include <cmath>

namespace quorvanel::assetgen {

namespace {

// Rounds to the nearest integer and saturates, so mixes may run past the range: the light tone of
// a red of 255 comes to 263 and is stored as 255.
uint8_t Channel(double value) {
  return static_cast<uint8_t>(std::clamp(std::floor(value + 0.5), 0.0, 255.0));
}

// Light from the upper left and in front of the figure.
constexpr double LightX = -0.52;
// Rows count downward, so a negative Y points up; positive Z points at the viewer. The vector is
// almost of unit length, so Finish can treat the dot product as a cosine.
constexpr double LightY = -0.62;
constexpr double LightZ = 0.58;

struct TStep {
  int Dx;
  int Dy;
  bool TowardLight;
};
// Finish reads its distances by position in this table: 0 left, 1 right, 2 up, 3 down. Reordering
// the rows would turn the computed normals.
constexpr std::array<TStep, 4> Steps = {
    {{-1, 0, true}, {1, 0, false}, {0, -1, true}, {0, 1, false}}};

}  // namespace

// A red of 206 gives rim 78, shade 138, body 206 and light 234. Blue gets the larger offsets in
// the dark tones and the smallest lift in the light one, which is what tints them.
void SetMaterial(TPalette& palette, int material, TRgb body) {
  const double r = body.R;
  const double g = body.G;
  const double b = body.B;
  palette[PaletteIndex(material, Rim)] = {Channel(r * 0.36 + 4), Channel(g * 0.36 + 4),
                                          Channel(b * 0.44 + 12)};
  palette[PaletteIndex(material, Shade)] = {Channel(r * 0.66 + 2), Channel(g * 0.66 + 2),
                                            Channel(b * 0.72 + 10)};
  palette[PaletteIndex(material, Body)] = body;
  palette[PaletteIndex(material, Light)] = {Channel(r + (255 - r) * 0.40 + 8),
                                            Channel(g + (255 - g) * 0.36 + 4),
                                            Channel(b + (255 - b) * 0.28)};
}

// Styles starts with one entry for the background, so a part number indexes it directly. An
// Override of -1 means no detail on that pixel.
TSprite::TSprite(int width, int height)
    : W(width),
      H(height),
      Part(static_cast<std::size_t>(width * height), 0),
      Material(static_cast<std::size_t>(width * height), 0),
      Tone(static_cast<std::size_t>(width * height), Body),
      Override(static_cast<std::size_t>(width * height), -1),
      Styles(1) {}

// The first call yields part 1. Clamping the material to 62 keeps the highest palette index at 1 +
// 62 * 4 + 3 = 252, within a byte.
void TSprite::Begin(int material, TPartStyle style) {
  Styles.push_back(style);
  CurrentPart = static_cast<int>(Styles.size()) - 1;
  CurrentMaterial = std::clamp(material, 0, MaterialLimit - 1);
}

// Shapes now stamp part 0 until the next Begin.
void TSprite::BeginErase() {
  CurrentPart = 0;
  CurrentMaterial = 0;
}

// The last shape to cover a pixel owns it. Pixels off the canvas are dropped here, so shapes may
// hang over the border.
void TSprite::Plot(int x, int y) {
  if (!Inside(x, y)) return;
  Part[At(x, y)] = static_cast<uint16_t>(CurrentPart);
  Material[At(x, y)] = static_cast<uint8_t>(CurrentMaterial);
}

// A pixel is filled when its centre lies in the ellipse. The early return also keeps the divisions
// below away from a zero radius.
void TSprite::Ellipse(double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(cy + ry); ++y) {
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(cx + rx); ++x) {
      const double u = (x + 0.5 - cx) / rx;
      const double v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) Plot(x, y);
    }
  }
}

// Winding direction doesn't matter, and areas that the outline covers twice stay unfilled.
void TSprite::Polygon(std::initializer_list<TVec> points) {
  if (points.size() < 3) return;
  double top = H;
  double bottom = 0;
  for (const TVec& p : points) {
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  const TVec* first = points.begin();
  const std::size_t count = points.size();
  for (int y = std::max(0, static_cast<int>(std::floor(top)));
       y <= std::min(H - 1, static_cast<int>(bottom)); ++y) {
    const double sy = y + 0.5;
    for (int x = 0; x < W; ++x) {
      const double sx = x + 0.5;
      // Even-odd rule on pixel centres.
      bool inside = false;
      for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const TVec& a = first[i];
        const TVec& b = first[j];
        // The first test is true only if the edge crosses this scanline. Horizontal edges fail it,
        // so the division never sees a zero height, and a vertex lying exactly on the line isn't
        // counted twice.
        if ((a.Y > sy) != (b.Y > sy) && sx < (b.X - a.X) * (sy - a.Y) / (b.Y - a.Y) + a.X) {
          inside = !inside;
        }
      }
      if (inside) Plot(x, y);
    }
  }
}

void TSprite::Capsule(TVec a, TVec b, double ra, double rb) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double lengthSquared = dx * dx + dy * dy;
  const double reach = std::max(ra, rb) + 1;
  const int left = static_cast<int>(std::floor(std::min(a.X, b.X) - reach));
  const int right = static_cast<int>(std::max(a.X, b.X) + reach);
  const int top = static_cast<int>(std::floor(std::min(a.Y, b.Y) - reach));
  const int bottom = static_cast<int>(std::max(a.Y, b.Y) + reach);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const double px = x + 0.5 - a.X;
      const double py = y + 0.5 - a.Y;
      // Position of the nearest point on the axis, 0 at a and 1 at b. Clamping makes the round
      // ends, and coinciding ends leave a disc of radius ra.
      const double t =
          lengthSquared > 0 ? std::clamp((px * dx + py * dy) / lengthSquared, 0.0, 1.0) : 0.0;
      const double ex = px - t * dx;
      const double ey = py - t * dy;
      const double radius = ra + (rb - ra) * t;
      if (ex * ex + ey * ey <= radius * radius) Plot(x, y);
    }
  }
}

// Edges widen outward to whole pixels, with right and bottom exclusive: top 9.5 and bottom 12 fill
// rows 9 to 11.
void TSprite::Rect(double left, double top, double right, double bottom) {
  for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(bottom)); ++y) {
    for (int x = static_cast<int>(std::floor(left)); x < static_cast<int>(std::ceil(right)); ++x) {
      Plot(x, y);
    }
  }
}

void TSprite::Recolour(int from, int to, double cx, double cy, double rx, double ry) {
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const double u = (x + 0.5 - cx) / rx;
      const double v = (y + 0.5 - cy) / ry;
      if (u * u + v * v > 1.0) continue;
      const std::size_t i = At(x, y);
      // Background pixels carry material 0 too, so the part test stops them from matching when
      // `from` is 0.
      if (Part[i] != 0 && Material[i] == from) Material[i] = static_cast<uint8_t>(to);
    }
  }
}

void TSprite::Finish() {
  // Off-canvas counts as empty, so a volume cut by the border is shaded and outlined there as at a
  // real edge.
  auto isEmpty = [&](int x, int y) {
    if (!Inside(x, y)) return true;
    const int part = Part[At(x, y)];
    return part == 0 || Styles[static_cast<std::size_t>(part)].Backdrop;
  };

  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::size_t i = At(x, y);
      const int part = Part[i];
      if (part == 0) continue;
      const TPartStyle& style = Styles[static_cast<std::size_t>(part)];
      if (!style.Shaded) {
        Tone[i] = static_cast<uint8_t>(style.FlatTone);
        continue;
      }
      // Distance to this volume's own edge in each direction; a volume in front does not end it,
      // but one just beside it on the light side casts a shadow.
      std::array<int, 4> reach{};
      bool shadowed = false;
      for (std::size_t s = 0; s < Steps.size(); ++s) {
        // If no edge lies within the bevel, all four distances stay equal and the surface faces
        // the viewer.
        reach[s] = style.Bevel;
        for (int k = 1; k <= style.Bevel; ++k) {
          const int qx = x + Steps[s].Dx * k;
          const int qy = y + Steps[s].Dy * k;
          if (isEmpty(qx, qy)) {
            reach[s] = k;
            break;
          }
          const int other = Part[At(qx, qy)];
          if (other == part) continue;
          // A lower part number lies behind, so this volume ends here. A higher one merely hides
          // the rest, and the distance keeps its full bevel value.
          if (other < part) {
            reach[s] = k;
          } else if (Steps[s].TowardLight && k <= 2) {
            shadowed = true;
          }
          break;
        }
      }
      // The nearer edge pulls the normal toward itself. With bevel 5, a pixel on the left edge has
      // distances 1 and 5, so nx is -4 / 6. A bevel of at least 1 keeps the sums above zero.
      const double nx = static_cast<double>(reach[0] - reach[1]) / (reach[0] + reach[1]);
      const double ny = static_cast<double>(reach[2] - reach[3]) / (reach[2] + reach[3]);
      // Near corners nx and ny together can exceed unit length, so the root gets a floor and the
      // result is divided by the length.
      const double nz = std::sqrt(std::max(0.05, 1.0 - nx * nx - ny * ny));
      const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
      const double lit = (nx * LightX + ny * LightY + nz * LightZ) / length;
      // A flat area scores about 0.58 and gets Body. At bevel 5 a straight left edge scores about
      // 0.78, Light, and a right edge about 0.09, Shade.
      int tone = lit > 0.74 ? Light : lit > 0.30 ? Body : lit > -0.12 ? Shade : Rim;
      if (shadowed) tone = std::min(tone, static_cast<int>(Shade));
      Tone[i] = static_cast<uint8_t>(tone);
    }
  }

  // Rims and creases: a dark line along each outlined volume where it meets the background or
  // passes behind another outlined volume.
  std::vector<uint8_t> lined = Tone;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::size_t i = At(x, y);
      const int part = Part[i];
      if (part == 0 || !Styles[static_cast<std::size_t>(part)].Outlined) continue;
      bool edge = false;
      for (const TStep& step : Steps) {
        const int qx = x + step.Dx;
        const int qy = y + step.Dy;
        if (isEmpty(qx, qy)) {
          edge = true;
          break;
        }
        const int other = Part[At(qx, qy)];
        // Only the volume behind is darkened, so a crease is one pixel wide instead of two.
        if (other > part && Styles[static_cast<std::size_t>(other)].Outlined) {
          edge = true;
          break;
        }
      }
      if (edge) lined[i] = Rim;
    }
  }
  Tone = lined;
}

// Leaves part, material and tone alone, so MaterialAt and ToneAt still report what lies beneath. A
// later detail on the same pixel replaces this one.
void TSprite::Detail(int x, int y, int material, int tone) {
  if (!Inside(x, y)) return;
  Override[At(x, y)] = static_cast<int16_t>(PaletteIndex(material, tone));
}

// Both ends are drawn, and equal ends give one pixel. From (76, 27) to (80, 28) the rows are 27,
// 27, 28, 28, 28. The half-step follows the direction because integer division truncates toward
// zero.
void TSprite::DetailLine(int x0, int y0, int x1, int y1, int material, int tone) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int k = 0; k <= steps; ++k) {
    // Integer interpolation, rounded to nearest, so lines land on the same pixels every time.
    const int x =
        steps == 0 ? x0 : x0 + ((x1 - x0) * 2 * k + (x1 >= x0 ? steps : -steps)) / (2 * steps);
    const int y =
        steps == 0 ? y0 : y0 + ((y1 - y0) * 2 * k + (y1 >= y0 ? steps : -steps)) / (2 * steps);
    Detail(x, y, material, tone);
  }
}

// Right and bottom are exclusive here, unlike the end point of DetailLine.
void TSprite::DetailRect(int left, int top, int right, int bottom, int material, int tone) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) Detail(x, y, material, tone);
  }
}

int TSprite::MaterialAt(int x, int y) const {
  if (!Inside(x, y) || Part[At(x, y)] == 0) return -1;
  return Material[At(x, y)];
}

// Before Finish, a drawn pixel still reports the initial Body.
int TSprite::ToneAt(int x, int y) const {
  if (!Inside(x, y) || Part[At(x, y)] == 0) return Rim;
  return Tone[At(x, y)];
}

// One byte per pixel, row by row from the top; pixels with neither detail nor part stay 0.
std::vector<uint8_t> TSprite::Indices() const {
  std::vector<uint8_t> indices(Part.size(), 0);
  for (std::size_t i = 0; i < Part.size(); ++i) {
    if (Override[i] >= 0) {
      indices[i] = static_cast<uint8_t>(Override[i]);
    } else if (Part[i] != 0) {
      indices[i] = PaletteIndex(Material[i], Tone[i]);
    }
  }
  return indices;
}

}  // namespace quorvanel::assetgen
