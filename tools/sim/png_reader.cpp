/*
 * Decodes a PNG held wholly in memory into a canvas. It walks the chunks to get the size and
 * collect the compressed data, inflates that in one call, then undoes the row filters straight
 * into the canvas pixels. Any failed check returns nothing, so a caller never gets a partly
 * decoded picture.
 */
#include "png_reader.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace quorvanel {

namespace {

// PNG numbers are big-endian: 00 00 01 00 is 256. Widening before the shift keeps a high first
// byte out of the sign bit of an int.
uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Picks the neighbour nearest to a + b - c. Ties go to a, then b, an order the format fixes. With
// 10, 20 and 15 the estimate is 15, so c wins.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

std::optional<TCanvas> ReadPng(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  constexpr std::array<uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < signature.size() ||
      std::memcmp(bytes.data(), signature.data(), signature.size()) != 0) {
    return std::nullopt;
  }

  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> packed;
  // A chunk has 12 bytes besides its data: length, type and checksum.
  for (std::size_t at = signature.size(); at + 12 <= bytes.size();) {
    const uint32_t length = Be32(&bytes[at]);
    // The loop condition keeps this subtraction from wrapping; adding length to the offset instead
    // could overflow where size_t is 32 bits.
    if (length > bytes.size() - at - 12) return std::nullopt;
    const uint8_t* type = &bytes[at + 4];
    const uint8_t* data = &bytes[at + 8];
    if (std::memcmp(type, "IHDR", 4) == 0) {
      // 8-bit RGB, deflate, standard filters, no interlace; and small enough to hold.
      if (length != 13 || data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 ||
          data[12] != 0) {
        return std::nullopt;
      }
      width = Be32(data);
      height = Be32(data + 4);
      if (width == 0 || height == 0 || width > 8192 || height > 8192) return std::nullopt;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // One zlib stream may be split over several IDAT chunks, so they are joined before
      // inflating.
      packed.insert(packed.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + std::size_t{length};
  }
  if (width == 0) return std::nullopt;

  const std::size_t stride = std::size_t{width} * 3;
  // Each row has a filter byte in front: 2 x 2 pixels need 2 * (6 + 1) = 14 bytes.
  std::vector<uint8_t> raw((stride + 1) * height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    return std::nullopt;
  }

  TCanvas canvas(static_cast<int32_t>(width), static_cast<int32_t>(height));
  uint8_t* out = canvas.Pixels();
  for (std::size_t y = 0; y < height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* row = out + y * stride;
    // Filters predict from decoded bytes, so neighbours come from the canvas, not from raw.
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= 3 ? row[i - 3] : 0;
      const int b = up ? up[i] : 0;
      const int c = up && i >= 3 ? up[i - 3] : 0;
      int value = in[i];
      switch (filter) {
        case 0:
          break;
        case 1:
          value += a;
          break;
        case 2:
          value += b;
          break;
        case 3:
          value += (a + b) / 2;
          break;
        case 4:
          value += Paeth(a, b, c);
          break;
        default:
          return std::nullopt;
      }
      // The sum wraps modulo 256, as the filters require: 250 + 10 is stored as 4.
      row[i] = static_cast<uint8_t>(value);
    }
  }
  return canvas;
}

}  // namespace quorvanel
