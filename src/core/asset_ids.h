#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvanel {

// The waves and pictures by id, each id indexing one table. Kept apart from assets.h, which
// decodes into canvases, so that the models can name a picture without including view/.

// The wave list, in list order.
enum class TWave : uint8_t {
  Command,
  Sentou,
  Step,
  Oops,
  Happa,
  Kaihuku,
  Warp,
  Elec,
  Level,
  Attack,
  Damage,
  Damage2,
};

struct TWaveInfo {
  TWave Id;
  // The file is assets/<Name>.wav; cues are recorded under this name too.
  std::string_view Name;
  bool Looped;
  // Length in milliseconds; the file holds round(22050 * ms / 1000) samples.
  int32_t Milliseconds;
};

// 8-bit mono PCM at 22 050 Hz.
inline constexpr int32_t WaveSampleRate = 22050;
inline constexpr auto WaveList = std::to_array<TWaveInfo>({
    {TWave::Command, "Command", false, 96},
    {TWave::Sentou, "Sentou", true, 6400},
    {TWave::Step, "Step", false, 50},
    {TWave::Oops, "oops", false, 150},
    {TWave::Happa, "Happa", false, 252},
    {TWave::Kaihuku, "Kaihuku", false, 130},
    {TWave::Warp, "Warp", false, 207},
    {TWave::Elec, "Elec", false, 164},
    {TWave::Level, "Level", false, 946},
    {TWave::Attack, "Attack", false, 195},
    {TWave::Damage, "Damage", false, 129},
    {TWave::Damage2, "Damage2", false, 212},
});

// The picture list, in list order: 140 x 150 8-bit BMPs.
enum class TPicture : uint8_t {
  Enemy1,
  Enemy2,
  Enemy1a,
  Enemy2a,
  Enemy4,
  Enemy4a,
  Enemy3,
  Enemy3a,
};

struct TPictureInfo {
  TPicture Id;
  // The file is assets/<Name>.bmp.
  std::string_view Name;
};

inline constexpr auto PictureList = std::to_array<TPictureInfo>({
    {TPicture::Enemy1, "Enemy1"},
    {TPicture::Enemy2, "Enemy2"},
    {TPicture::Enemy1a, "Enemy1a"},
    {TPicture::Enemy2a, "Enemy2a"},
    {TPicture::Enemy4, "Enemy4"},
    {TPicture::Enemy4a, "Enemy4a"},
    {TPicture::Enemy3, "Enemy3"},
    {TPicture::Enemy3a, "Enemy3a"},
});
inline constexpr int32_t PictureWidth = 140;
inline constexpr int32_t PictureHeight = 150;

// Entry i of a list is the one of id i, and the last id has one: an id indexes its list. (An id
// added with its row makes the build name this check, to be told the new last id.)
template <typename TList>
constexpr bool IndexedById(const TList& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (static_cast<std::size_t>(list[i].Id) != i) return false;
  }
  return true;
}
static_assert(IndexedById(WaveList) && WaveList.back().Id == TWave::Damage2);
static_assert(IndexedById(PictureList) && PictureList.back().Id == TPicture::Enemy3a);

constexpr const TWaveInfo& WaveInfo(TWave wave) {
  return WaveList[static_cast<std::size_t>(wave)];
}
constexpr std::string_view WaveName(TWave wave) {
  return WaveInfo(wave).Name;
}
// The name of its file in assets/, which is also the name it is embedded under.
inline std::string WaveFileName(TWave wave) {
  return std::string(WaveName(wave)) + ".wav";
}

constexpr std::string_view PictureName(TPicture picture) {
  return PictureList[static_cast<std::size_t>(picture)].Name;
}
inline std::string PictureFileName(TPicture picture) {
  return std::string(PictureName(picture)) + ".bmp";
}

}  // namespace quorvanel
