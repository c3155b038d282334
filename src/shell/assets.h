#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "view/canvas.h"

namespace quorvanel {

// The picture list, in list order: 140 x 150 8-bit BMPs, file assets/<name>.bmp.
inline constexpr std::array<std::string_view, 8> PictureList = {
    "Enemy1", "Enemy2", "Enemy1a", "Enemy2a", "Enemy4", "Enemy4a", "Enemy3", "Enemy3a"};
inline constexpr int32_t PictureWidth = 140;
inline constexpr int32_t PictureHeight = 150;

struct TWaveInfo {
  std::string_view Name;
  bool Looped;
  // Length in milliseconds; the file holds round(22050 * ms / 1000) samples.
  int32_t Milliseconds;
};

// The wave list, in list order: 8-bit mono PCM at 22 050 Hz, file assets/<name>.wav.
inline constexpr int32_t WaveSampleRate = 22050;
inline constexpr std::array<TWaveInfo, 12> WaveList = {{
    {"Command", false, 96},
    {"Sentou", true, 6400},
    {"Step", false, 50},
    {"oops", false, 150},
    {"Happa", false, 252},
    {"Kaihuku", false, 130},
    {"Warp", false, 207},
    {"Elec", false, 164},
    {"Level", false, 946},
    {"Attack", false, 195},
    {"Damage", false, 129},
    {"Damage2", false, 212},
}};

// The wave's entry in the list, or nullptr for a name the game does not have.
const TWaveInfo* FindWave(std::string_view name);

// The bytes of an embedded asset file ("Enemy1.bmp", "Sentou.wav"), empty if there is none.
std::span<const uint8_t> EmbeddedAsset(std::string_view fileName);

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

// The picture list, decoded once at start-up.
class TPictureList {
 public:
  void Load();
  // The picture of that name, or nullptr.
  const TCanvas* Find(std::string_view name) const;

 private:
  std::vector<TCanvas> Pictures;
};

}  // namespace quorvanel
