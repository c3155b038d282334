/*
 * Builds whole BMP, WAV, PNG and ICO files in memory and returns their bytes, leaving the writing
 * to the caller. Nothing is patched afterwards, so sizes and offsets are worked out before the
 * bytes they describe and must agree with what is then appended. BMP, WAV and ICO numbers go out
 * low byte first, while PNG lengths and checksums go high byte first. The icon encoder copies
 * finished PNG bytes in unchanged, so they have to be encoded beforehand.
 */
#include "file_formats.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace quorvanel::assetgen {

namespace {

// Appends to one growing buffer, so the order of the calls is the layout of the file. Tag adds the
// bare characters, with no length or terminator.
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
  // Shifting gives the same bytes on any host: 0x1234 in two bytes becomes 34 12. Bits above the
  // given size are dropped, so U16 keeps the low 16.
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
  // Bitmap rows must fill whole groups of four bytes: a width of 140 stays 140, 141 becomes 144.
  const auto stride = static_cast<uint32_t>((width + 3) & ~3);
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  // 14 + 40 + 1024 = 1078; a 140 by 150 picture then makes a file of 1078 + 21000 = 22078 bytes.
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

  // Entries are stored blue first with a zero fourth byte. The loop has to write 256 of them,
  // because dataOffset already counts 1024 bytes of table.
  for (const TRgb& colour : palette) {
    out.U8(colour.B);
    out.U8(colour.G);
    out.U8(colour.R);
    out.U8(0);
  }
  // The input has its top row first, so walking the rows backwards gives the bottom-up order.
  // Columns from width up to stride are zero padding, and indices must hold at least width *
  // height bytes.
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
  // Counts what follows this field: the WAVE tag, the 24-byte format chunk, and the data chunk
  // with its header and pad. Three samples give 4 + 24 + 8 + 3 + 1 = 40.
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
  // The pad byte is left out here though the RIFF size includes it, so a reader does not play it
  // as a sample.
  out.U32(count);
  out.Bytes.insert(out.Bytes.end(), samples.begin(), samples.end());
  if (pad != 0) out.U8(0);
  return out.Bytes;
}

}  // namespace quorvanel::assetgen

namespace quorvanel::assetgen {

namespace {

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) {
    crc ^= byte;
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied just when a one is shifted out.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half. The single byte
// 97 gives a = 98 and b = 98, hence 0x00620062.
uint32_t Adler32(std::span<const uint8_t> bytes) {
  constexpr uint32_t Modulus = 65521;
  uint32_t a = 1;
  uint32_t b = 0;
  for (uint8_t byte : bytes) {
    a = (a + byte) % Modulus;
    b = (b + a) % Modulus;
  }
  return (b << 16) | a;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, but the checksum covers type and data, so typeAt is taken
// after the length is written. The data must not point into out, whose storage may move as it
// grows.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  for (char c : type) out.push_back(static_cast<uint8_t>(c));
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(std::span<const uint8_t>(out).subspan(typeAt)));
}

}  // namespace

std::vector<uint8_t> EncodePngRgba(int width, int height, std::span<const uint8_t> rgba) {
  constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> out(std::begin(Signature), std::end(Signature));

  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(width));
  PutBe32(header, static_cast<uint32_t>(height));
  // 8 bits per channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(out, "IHDR", header);

  // Each row: filter type 0, then its pixels.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    // The caller must supply width * height * 4 bytes, or the subspan runs past the end of the
    // pixels.
    const auto row = rgba.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  // A zlib stream of stored blocks of at most 65535 bytes.
  std::vector<uint8_t> data = {0x78, 0x01};
  constexpr std::size_t BlockLimit = 65535;
  std::size_t at = 0;
  // Testing at the end writes one final block even when there is no raw data, which a valid stream
  // needs. A 256 by 256 icon has 256 * 1025 = 262400 raw bytes, making four full blocks and a last
  // one of 260.
  do {
    const std::size_t length = std::min(BlockLimit, raw.size() - at);
    const bool last = at + length == raw.size();
    data.push_back(last ? 1 : 0);
    const auto size = static_cast<uint16_t>(length);
    // A stored block carries its length and the complement of it, both low byte first. A length of
    // 260 is written 04 01 FB FE.
    const auto check = static_cast<uint16_t>(~size);
    data.insert(data.end(), {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(check), static_cast<uint8_t>(check >> 8)});
    data.insert(data.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // The checksum is taken over the raw rows, not over the blocks with their headers.
  PutBe32(data, Adler32(raw));
  PutChunk(out, "IDAT", data);
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> EncodeIco(std::span<const TIconImage> images) {
  std::vector<uint8_t> out;
  const auto put16 = [&](uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
  };
  const auto put32 = [&](uint32_t value) {
    put16(value & 0xFFFF);
    put16(value >> 16);
  };
  // Reserved, type 1 (an icon), the number of images.
  put16(0);
  put16(1);
  put16(static_cast<uint32_t>(images.size()));
  constexpr uint32_t HeaderSize = 6;
  constexpr uint32_t EntrySize = 16;
  // The first image starts right after the directory: two images give 6 + 32 = 38, and the second
  // begins at 38 plus the size of the first PNG.
  uint32_t offset = HeaderSize + EntrySize * static_cast<uint32_t>(images.size());
  for (const TIconImage& image : images) {
    // Width and height, 0 standing for 256; no palette; one plane of 32 bits a pixel.
    const auto side = static_cast<uint8_t>(image.Side == 256 ? 0 : image.Side);
    out.insert(out.end(), {side, side, 0, 0});
    put16(1);
    put16(32);
    put32(static_cast<uint32_t>(image.Png.size()));
    put32(offset);
    offset += static_cast<uint32_t>(image.Png.size());
  }
  // The images must follow in directory order, since the offsets were added up in that order.
  for (const TIconImage& image : images) out.insert(out.end(), image.Png.begin(), image.Png.end());
  return out;
}

}  // namespace quorvanel::assetgen
