#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/asset_kinds.h"
#include "view/canvas.h"

namespace quorvanel {

// The bytes of an embedded asset file ("Enemy1.bmp", "Sentou.wav"), empty if there is none.
std::span<const uint8_t> EmbeddedAsset(std::string_view fileName);
// The embedded file of the wave or picture.
std::span<const uint8_t> WaveAsset(TWave wave);
std::span<const uint8_t> PictureAsset(TPicture picture);

// The picture list, decoded once at start-up (files/bmp_reader.h), in PictureList's order.
class TPictureList {
 public:
  TPictureList() = default;
  explicit TPictureList(std::vector<TCanvas> pictures) : Pictures(std::move(pictures)) {}
  // The decoded picture, or nullptr for one missing or a file that did not decode.
  const TCanvas* Find(TPicture picture) const;

 private:
  std::vector<TCanvas> Pictures;
};

}  // namespace quorvanel
