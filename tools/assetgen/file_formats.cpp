#include "file_formats.h"

#include <string_view>

namespace quorvanel::assetgen {

namespace {

class TByteWriter {
 public:
  void Tag(std::string_view fourCc) {
    for (char c : fourCc) Bytes.push_back(static_cast<uint8_t>(c));
  }
  void U16(uint32_t value) { Le(value, 2); }
  void U32(uint32_t value) { Le(value, 4); }
  void U8(uint8_t value) { Bytes.push_back(value); }
  std::vector<uint8_t> Bytes;

 private:
  void Le(uint32_t value, int size) {
    for (int i = 0; i < size; ++i) Bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
};

}  // namespace

std::vector<uint8_t> EncodeBmp8(int width, int height, std::span<const uint8_t> indices,
                                const TPalette& palette) {
  constexpr uint32_t FileHeaderSize = 14;
  constexpr uint32_t InfoHeaderSize = 40;
  constexpr uint32_t PaletteSize = 256 * 4;
  constexpr uint32_t PixelsPerMetre = 2835;  // 72 dpi
  const auto stride = static_cast<uint32_t>((width + 3) & ~3);
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  const uint32_t dataOffset = FileHeaderSize + InfoHeaderSize + PaletteSize;

  TByteWriter out;
  out.Tag("BM");
  out.U32(dataOffset + imageSize);
  out.U32(0);
  out.U32(dataOffset);

  out.U32(InfoHeaderSize);
  out.U32(static_cast<uint32_t>(width));
  out.U32(static_cast<uint32_t>(height));  // positive: rows stored bottom-up
  out.U16(1);
  out.U16(8);
  out.U32(0);  // BI_RGB
  out.U32(imageSize);
  out.U32(PixelsPerMetre);
  out.U32(PixelsPerMetre);
  out.U32(256);
  out.U32(0);

  for (const TRgb& colour : palette) {
    out.U8(colour.B);
    out.U8(colour.G);
    out.U8(colour.R);
    out.U8(0);
  }
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < static_cast<int>(stride); ++x) {
      out.U8(x < width ? indices[static_cast<std::size_t>(row * width + x)] : 0);
    }
  }
  return out.Bytes;
}

std::vector<uint8_t> EncodeWav8(int sampleRate, std::span<const uint8_t> samples) {
  const auto count = static_cast<uint32_t>(samples.size());
  // RIFF chunks are word aligned: an odd data chunk is followed by one pad byte.
  const uint32_t pad = count & 1u;
  TByteWriter out;
  out.Tag("RIFF");
  out.U32(4 + (8 + 16) + (8 + count + pad));
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(1);  // mono
  out.U32(static_cast<uint32_t>(sampleRate));
  out.U32(static_cast<uint32_t>(sampleRate));  // bytes per second
  out.U16(1);                                  // block align
  out.U16(8);
  out.Tag("data");
  out.U32(count);
  out.Bytes.insert(out.Bytes.end(), samples.begin(), samples.end());
  if (pad != 0) out.U8(0);
  return out.Bytes;
}

}  // namespace quorvanel::assetgen
