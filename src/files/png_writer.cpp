/*
 * Encodes a canvas as a PNG in memory and can save it to a file. The pixel rows, three bytes a
 * pixel, are gathered with a filter byte before each, packed by zlib into a single IDAT chunk and
 * framed by the header and end chunks. An empty result means that packing failed, and WritePng()
 * then leaves the path untouched.
 */
#include "files/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/output_file.h"

namespace quorvanel {

namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, but the CRC starts at typeAt and covers type and data. IEND
// therefore has length 0 and a CRC over its four letters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBe32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(const TCanvas& canvas) {
  const auto width = static_cast<uint32_t>(canvas.Width());
  const auto height = static_cast<uint32_t>(canvas.Height());
  std::vector<uint8_t> raw;
  // One extra byte per row holds the filter: a 2 by 2 canvas takes (2 * 3 + 1) * 2 = 14 bytes.
  raw.reserve((width * 3 + 1) * height);
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const uint8_t* row = canvas.Pixels() + static_cast<std::size_t>(y) * width * 3;
    raw.insert(raw.end(), row, row + width * 3);
  }
  // Starts as the worst-case size and is overwritten by compress2 with the real one; the resize
  // below then cuts the unused tail so that it stays out of IDAT.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
      Z_OK) {
    // Only out of memory; the caller's allocation would have failed first.
    return {};
  }
  packed.resize(packedSize);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBe32(header, width);
  PutBe32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});

  return png;
}

bool WritePng(const std::filesystem::path& path, const TCanvas& canvas) {
  const std::vector<uint8_t> png = EncodePng(canvas);
  // WriteOutputFile() returns a reason on failure and nothing on success, hence the negation.
  return !png.empty() && !WriteOutputFile(path, png);
}

}  // namespace quorvanel
