#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pixel_art.h"

namespace quorvanel::assetgen {

// An uncompressed 8-bit Windows bitmap: bottom-up rows, a full 256-entry colour table.
std::vector<uint8_t> EncodeBmp8(int width, int height, std::span<const uint8_t> indices,
                                const TPalette& palette);

// A RIFF/WAVE file of unsigned 8-bit mono PCM samples.
std::vector<uint8_t> EncodeWav8(int sampleRate, std::span<const uint8_t> samples);

// A PNG of 8-bit RGBA pixels, rows top first. The image data goes in stored deflate blocks: an
// icon is small, and the bytes then depend on nothing but the pixels.
std::vector<uint8_t> EncodePngRgba(int width, int height, std::span<const uint8_t> rgba);

// One image of an icon file: a square side and the PNG of that size.
struct TIconImage {
  int Side = 0;
  std::vector<uint8_t> Png;
};

// A Windows icon file (.ico) holding the images as they are, PNG in every entry, as Windows
// reads them since Vista. Sides from 1 to 256.
std::vector<uint8_t> EncodeIco(std::span<const TIconImage> images);

}  // namespace quorvanel::assetgen
