#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "shell/assets.h"
#include "view/canvas.h"

namespace quorvanel {

// The header fields of a BMP that say where its parts lie, as read from the file.
struct TBmpFields {
  uint32_t DataOffset = 0;
  uint32_t HeaderSize = 0;
  uint32_t Width = 0;
  uint32_t Height = 0;  // negative (as int32) for top-down rows
  uint32_t BitCount = 0;
  uint32_t Compression = 0;
  uint32_t Colours = 0;  // 0 for all 256
};

// Where an 8-bit picture's colour table and rows are, all inside the file.
struct TBmpLayout {
  int32_t Width = 0;
  int32_t Height = 0;
  bool BottomUp = true;
  uint32_t Colours = 0;
  std::size_t PaletteAt = 0;
  std::size_t DataAt = 0;
  std::size_t Stride = 0;
};

// The layout of an uncompressed 8-bit BMP of fileSize bytes, or nothing if the fields do not
// describe one that fits. The sums are taken in 64 bits: with a 32-bit size_t (wasm32) a
// damaged offset or width would otherwise wrap them and pass.
std::optional<TBmpLayout> LayOutBmp(const TBmpFields& fields, uint64_t fileSize);

// Decodes an uncompressed 8-bit BMP with its colour table; an empty canvas if it is not one.
TCanvas DecodeBmp(std::span<const uint8_t> bytes);

// The embedded pictures of PictureList, decoded.
TPictureList DecodePictures();

}  // namespace quorvanel
