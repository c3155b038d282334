/*
 * Finds embedded files by searching the name-sorted table, and decoded pictures by their index in
 * the list. The wave and picture lookups first turn their value into a file name, then use the
 * same search.
 */
#include "shell/assets.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/asset_ids.h"
#include "shell/embedded_files.h"

namespace quorvanel {

std::span<const uint8_t> EmbeddedAsset(std::string_view fileName) {
  const TEmbeddedFile* begin = EmbeddedFiles;
  const TEmbeddedFile* end = EmbeddedFiles + EmbeddedFileCount;
  const TEmbeddedFile* it = std::lower_bound(
      begin, end, fileName,
      [](const TEmbeddedFile& file, std::string_view name) { return file.Name < name; });
  // lower_bound stops at the first name not below the one asked for, so without the comparison a
  // missing name would return its neighbour's bytes.
  if (it == end || it->Name != fileName) return {};
  return {it->Bytes, it->Size};
}

std::span<const uint8_t> WaveAsset(TWave wave) {
  return EmbeddedAsset(WaveFileName(wave));
}

std::span<const uint8_t> PictureAsset(TPicture picture) {
  return EmbeddedAsset(PictureFileName(picture));
}

const TCanvas* TPictureList::Find(TPicture picture) const {
  const auto index = static_cast<std::size_t>(picture);
  // A zero-width canvas counts as missing.
  if (index >= Pictures.size() || Pictures[index].Width() == 0) return nullptr;
  return &Pictures[index];
}

}  // namespace quorvanel
