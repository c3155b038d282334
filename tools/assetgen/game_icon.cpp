#include "game_icon.h"

#include <algorithm>
#include <cmath>

namespace quorvanel::assetgen {

namespace {

struct TColour {
  double R, G, B;
};

// The tile and the corridor, in the screen's own colours where it has them.
constexpr TColour Tile = {0.02, 0.02, 0.06};
constexpr TColour Ceiling = {0.05, 0.05, 0.12};
constexpr TColour Floor = {0.16, 0.12, 0.08};
constexpr TColour Wall = {0.0, 0.5, 0.0};  // Green
constexpr TColour Edge = {0.0, 1.0, 0.0};  // Lime
constexpr TColour Door = {0.5, 0.0, 0.0};  // Maroon
constexpr TColour Glow = {1.0, 1.0, 0.0};  // Yellow, the door's handle

// The picture on a unit square, y downwards. The corridor's near frame and its far wall.
constexpr double Near0 = 0.12, Near1 = 0.88;
constexpr double Far0 = 0.36, Far1 = 0.64;
constexpr double Corner = 0.2;  // the tile's corner radius

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool InsideTile(double x, double y) {
  const double cx = std::clamp(x, Corner, 1 - Corner);
  const double cy = std::clamp(y, Corner, 1 - Corner);
  return x >= 0 && x <= 1 && y >= 0 && y <= 1 && std::hypot(x - cx, y - cy) <= Corner;
}

// The colour at one point of the picture, or nothing (transparent) outside the tile.
bool Sample(double x, double y, double lineWidth, TColour& colour) {
  if (!InsideTile(x, y)) return false;
  colour = Tile;
  const bool inNear = x > Near0 && x < Near1 && y > Near0 && y < Near1;
  if (inNear) {
    // Which of the four faces of the corridor the point lies on.
    const double u = x - 0.5;
    const double v = y - 0.5;
    if (std::abs(u) <= Far1 - 0.5 && std::abs(v) <= Far1 - 0.5) {
      colour = Wall;
      // A door in the far wall, with its handle.
      if (x > 0.43 && x < 0.57 && y > 0.44) colour = Door;
      if (std::hypot(x - 0.545, y - 0.54) < 0.012 + lineWidth / 4) colour = Glow;
    } else if (std::abs(v) >= std::abs(u)) {
      colour = v > 0 ? Floor : Ceiling;
    } else {
      // The side walls, a shade darker than the one ahead.
      colour = {Wall.R * 0.6, Wall.G * 0.6, Wall.B * 0.6};
    }
  }
  // The wire frame: near frame, far wall and the four corner edges.
  const double lines[][4] = {
      {Near0, Near0, Near1, Near0}, {Near1, Near0, Near1, Near1}, {Near1, Near1, Near0, Near1},
      {Near0, Near1, Near0, Near0}, {Far0, Far0, Far1, Far0},     {Far1, Far0, Far1, Far1},
      {Far1, Far1, Far0, Far1},     {Far0, Far1, Far0, Far0},     {Near0, Near0, Far0, Far0},
      {Near1, Near0, Far1, Far0},   {Near1, Near1, Far1, Far1},   {Near0, Near1, Far0, Far1},
  };
  for (const auto& line : lines) {
    if (SegmentDistance(x, y, line[0], line[1], line[2], line[3]) <= lineWidth / 2) {
      colour = Edge;
      break;
    }
  }
  return true;
}

uint8_t ToByte(double value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

}  // namespace

std::vector<uint8_t> DrawGameIcon(int size) {
  // Lines at least a pixel wide, so that the small sizes keep their frame.
  const double lineWidth = std::max(1.0 / size, 0.025);
  constexpr int Samples = 4;  // per pixel and axis
  std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
          TColour colour{};
          const double x = (px + (sx + 0.5) / Samples) / size;
          const double y = (py + (sy + 0.5) / Samples) / size;
          if (!Sample(x, y, lineWidth, colour)) continue;
          r += colour.R;
          g += colour.G;
          b += colour.B;
          ++covered;
        }
      }
      uint8_t* pixel = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      if (covered > 0) {
        pixel[0] = ToByte(r / covered);
        pixel[1] = ToByte(g / covered);
        pixel[2] = ToByte(b / covered);
      }
      pixel[3] = ToByte(static_cast<double>(covered) / (Samples * Samples));
    }
  }
  return rgba;
}

}  // namespace quorvanel::assetgen
