/*
 * Turns uncompressed 8-bit BMP bytes into canvases. DecodeBmp reads the raw header fields,
 * LayOutBmp checks them against the file size, and only then are the colour table and rows read,
 * without further bounds checks. A file that fails gives an empty canvas.
 */
#include "files/bmp_reader.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "core/asset_ids.h"

namespace quorvanel {

namespace {

// Starts from the last byte, so the first ends up lowest: 36 04 00 00 (hex) gives 0x436, or 1078.
// The caller must make sure that at + size lies within the bytes.
uint32_t ReadLe(std::span<const uint8_t> bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

}  // namespace

std::optional<TBmpLayout> LayOutBmp(const TBmpFields& fields, uint64_t fileSize) {
  constexpr uint64_t FileHeader = 14;
  constexpr uint64_t InfoHeader = 40;
  const auto width = static_cast<int32_t>(fields.Width);
  const auto rawHeight = static_cast<int32_t>(fields.Height);
  const uint64_t colours = fields.Colours == 0 ? 256 : fields.Colours;
  // INT32_MIN has no positive counterpart: a top-down height must be negatable.
  if (fields.HeaderSize < InfoHeader || fields.BitCount != 8 || fields.Compression != 0 ||
      width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || colours > 256) {
    return std::nullopt;
  }
  const int32_t height = rawHeight > 0 ? rawHeight : -rawHeight;
  // Each term is below 2^32 and the product below 2^63: none of these can wrap.
  const uint64_t stride = (uint64_t{fields.Width} + 3) & ~uint64_t{3};
  // The colour table follows the info header, whatever its declared size. With 40 bytes it starts
  // at 54, and 256 entries of 4 bytes end at 1078.
  const uint64_t paletteAt = FileHeader + fields.HeaderSize;
  const uint64_t dataEnd = fields.DataOffset + stride * static_cast<uint64_t>(height);
  if (fileSize < FileHeader + InfoHeader || paletteAt + 4 * colours > fileSize ||
      dataEnd > fileSize) {
    return std::nullopt;
  }
  // Everything now lies inside the file, whose size fits a size_t.
  TBmpLayout layout;
  layout.Width = width;
  layout.Height = height;
  layout.BottomUp = rawHeight > 0;
  layout.Colours = static_cast<uint32_t>(colours);
  layout.PaletteAt = static_cast<std::size_t>(paletteAt);
  layout.DataAt = fields.DataOffset;
  // Rows are padded to a multiple of four bytes: a width of 5 gives (5 + 3) & ~3 = 8.
  layout.Stride = static_cast<std::size_t>(stride);
  return layout;
}

TCanvas DecodeBmp(std::span<const uint8_t> bytes) {
  // 54 bytes are the file header and the smallest accepted info header, which covers every field
  // read below.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
  TBmpFields fields;
  fields.DataOffset = ReadLe(bytes, 10, 4);
  fields.HeaderSize = ReadLe(bytes, 14, 4);
  fields.Width = ReadLe(bytes, 18, 4);
  fields.Height = ReadLe(bytes, 22, 4);
  fields.BitCount = ReadLe(bytes, 28, 2);
  fields.Compression = ReadLe(bytes, 30, 4);
  fields.Colours = ReadLe(bytes, 46, 4);
  const std::optional<TBmpLayout> layout = LayOutBmp(fields, bytes.size());
  if (!layout) return {};

  TCanvas picture(layout->Width, layout->Height);
  for (int32_t row = 0; row < layout->Height; ++row) {
    // Rows are read in file order. In a bottom-up picture of height 3, row 0 goes to y 2.
    const int32_t y = layout->BottomUp ? layout->Height - 1 - row : row;
    const std::size_t rowAt = layout->DataAt + layout->Stride * static_cast<std::size_t>(row);
    for (int32_t x = 0; x < layout->Width; ++x) {
      const uint8_t index = bytes[rowAt + static_cast<std::size_t>(x)];
      // An index past the colour table would read outside the range that was checked, so the pixel
      // keeps the canvas's initial value.
      if (index >= layout->Colours) continue;
      const std::size_t entry = layout->PaletteAt + 4 * std::size_t{index};
      // Colour table entries are blue, green, red, reserved.
      picture.SetPixel(
          x, y, (TColor{bytes[entry + 2]} << 16) | (TColor{bytes[entry + 1]} << 8) | bytes[entry]);
    }
  }
  return picture;
}

TPictureList DecodePictures() {
  std::vector<TCanvas> pictures;
  pictures.reserve(PictureList.size());
  for (const TPictureInfo& picture : PictureList) {
    // A picture that cannot be decoded still takes its place as an empty canvas, so positions keep
    // matching PictureList.
    pictures.push_back(DecodeBmp(PictureAsset(picture.Id)));
  }
  return TPictureList(std::move(pictures));
}

}  // namespace quorvanel
