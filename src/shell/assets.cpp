#include "shell/assets.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "shell/embedded_files.h"

namespace quorvanel {

namespace {

uint32_t ReadLe(std::span<const uint8_t> bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

}  // namespace

const TWaveInfo* FindWave(std::string_view name) {
  for (const TWaveInfo& wave : WaveList) {
    if (wave.Name == name) return &wave;
  }
  return nullptr;
}

std::span<const uint8_t> EmbeddedAsset(std::string_view fileName) {
  const TEmbeddedFile* begin = EmbeddedFiles;
  const TEmbeddedFile* end = EmbeddedFiles + EmbeddedFileCount;
  const TEmbeddedFile* it = std::lower_bound(
      begin, end, fileName,
      [](const TEmbeddedFile& file, std::string_view name) { return file.Name < name; });
  if (it == end || it->Name != fileName) return {};
  return {it->Bytes, it->Size};
}

TCanvas DecodeBmp(std::span<const uint8_t> bytes) {
  constexpr std::size_t FileHeader = 14;
  constexpr std::size_t InfoHeader = 40;
  if (bytes.size() < FileHeader + InfoHeader || bytes[0] != 'B' || bytes[1] != 'M') return {};
  const uint32_t dataOffset = ReadLe(bytes, 10, 4);
  const uint32_t headerSize = ReadLe(bytes, 14, 4);
  const auto width = static_cast<int32_t>(ReadLe(bytes, 18, 4));
  const auto rawHeight = static_cast<int32_t>(ReadLe(bytes, 22, 4));
  const uint32_t bitCount = ReadLe(bytes, 28, 2);
  const uint32_t compression = ReadLe(bytes, 30, 4);
  uint32_t colours = ReadLe(bytes, 46, 4);
  if (colours == 0) colours = 256;
  // INT32_MIN has no positive counterpart: a top-down height must be negatable.
  if (headerSize < InfoHeader || bitCount != 8 || compression != 0 || width <= 0 ||
      rawHeight == 0 || rawHeight == INT32_MIN || colours > 256) {
    return {};
  }
  const bool bottomUp = rawHeight > 0;
  const int32_t height = bottomUp ? rawHeight : -rawHeight;
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  const std::size_t paletteAt = FileHeader + headerSize;
  if (paletteAt + 4 * colours > bytes.size() ||
      dataOffset + stride * static_cast<std::size_t>(height) > bytes.size()) {
    return {};
  }

  TCanvas picture(width, height);
  for (int32_t row = 0; row < height; ++row) {
    const int32_t y = bottomUp ? height - 1 - row : row;
    const std::size_t rowAt = dataOffset + stride * static_cast<std::size_t>(row);
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t index = bytes[rowAt + static_cast<std::size_t>(x)];
      if (index >= colours) continue;
      const std::size_t entry = paletteAt + 4 * std::size_t{index};
      // Colour table entries are blue, green, red, reserved.
      picture.SetPixel(
          x, y, (TColor{bytes[entry + 2]} << 16) | (TColor{bytes[entry + 1]} << 8) | bytes[entry]);
    }
  }
  return picture;
}

void TPictureList::Load() {
  Pictures.clear();
  Pictures.reserve(PictureList.size());
  for (std::string_view name : PictureList) {
    Pictures.push_back(DecodeBmp(EmbeddedAsset(std::string(name) + ".bmp")));
  }
}

const TCanvas* TPictureList::Find(std::string_view name) const {
  for (std::size_t i = 0; i < PictureList.size() && i < Pictures.size(); ++i) {
    if (PictureList[i] == name && Pictures[i].Width() > 0) return &Pictures[i];
  }
  return nullptr;
}

}  // namespace quorvanel
