// Writes the enemy pictures and the waves into the directory given on the command line; with
// --icons, the desktop icon in the sizes given instead (the build makes those for installing);
// with --icon-rgba, one size of it as bare RGBA rows (the build embeds that in the window); and
// with --ico the sizes given in one Windows icon file (for the Windows program's resources).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "enemy_figures.h"
#include "file_formats.h"
#include "game_icon.h"
#include "shell/assets.h"
#include "sound_effects.h"

namespace {

using namespace quorvanel::assetgen;

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// One figure, drawn once and written in its own colours and in the night tint.
struct TFigureJob {
  quorvanel::TPicture Plain;
  quorvanel::TPicture Night;
  TFigure (*Draw)();
};

constexpr TFigureJob FigureJobs[] = {
    {quorvanel::TPicture::Enemy1, quorvanel::TPicture::Enemy1a, DrawThug},
    {quorvanel::TPicture::Enemy2, quorvanel::TPicture::Enemy2a, DrawForeigner},
    {quorvanel::TPicture::Enemy3, quorvanel::TPicture::Enemy3a, DrawTerrorist},
    {quorvanel::TPicture::Enemy4, quorvanel::TPicture::Enemy4a, DrawRevolutionary},
};

// The side an icon size names, nothing if it names none; at most `largest`.
std::optional<int> IconSize(const char* text, long largest = 1024) {
  char* end = nullptr;
  const long size = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || size < 1 || size > largest) {
    std::fprintf(stderr, "quorvanel-assetgen: %s is no icon size\n", text);
    return std::nullopt;
  }
  return static_cast<int>(size);
}

int WriteIcons(const std::string& dir, std::span<char*> sizes) {
  for (const char* text : sizes) {
    const std::optional<int> side = IconSize(text);
    if (!side) return 2;
    const std::string path = dir + "/quorvanel-" + std::to_string(*side) + ".png";
    if (!WriteFile(path, EncodePngRgba(*side, *side, DrawGameIcon(*side)))) {
      std::fprintf(stderr, "quorvanel-assetgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

int WriteIco(const std::string& path, std::span<char*> sizes) {
  std::vector<TIconImage> images;
  for (const char* text : sizes) {
    // An icon file cannot say more than 256.
    const std::optional<int> side = IconSize(text, 256);
    if (!side) return 2;
    images.push_back({*side, EncodePngRgba(*side, *side, DrawGameIcon(*side))});
  }
  if (!WriteFile(path, EncodeIco(images))) {
    std::fprintf(stderr, "quorvanel-assetgen: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--icons") {
    return WriteIcons(argv[2], std::span<char*>(argv + 3, static_cast<std::size_t>(argc - 3)));
  }
  if (argc == 4 && std::string(argv[1]) == "--icon-rgba") {
    const std::optional<int> side = IconSize(argv[3]);
    if (!side) return 2;
    if (!WriteFile(argv[2], DrawGameIcon(*side))) {
      std::fprintf(stderr, "quorvanel-assetgen: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc >= 4 && std::string(argv[1]) == "--ico") {
    return WriteIco(argv[2], std::span<char*>(argv + 3, static_cast<std::size_t>(argc - 3)));
  }
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: quorvanel-assetgen OUTDIR\n       quorvanel-assetgen --icons OUTDIR "
                 "SIZE...\n       quorvanel-assetgen --icon-rgba FILE SIZE\n"
                 "       quorvanel-assetgen --ico FILE SIZE...\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = true;
  for (const TFigureJob& job : FigureJobs) {
    const TFigure figure = job.Draw();
    ok = ok && WriteFile(dir + "/" + quorvanel::PictureFileName(job.Plain),
                         EncodeBmp8(FigureWidth, FigureHeight, figure.Indices, figure.Palette));
    ok = ok && WriteFile(dir + "/" + quorvanel::PictureFileName(job.Night),
                         EncodeBmp8(FigureWidth, FigureHeight, figure.Indices,
                                    NightTint(figure.Palette)));
  }
  for (const quorvanel::TWaveInfo& wave : quorvanel::WaveList) {
    // round(22050 * ms / 1000), exactly, in integers.
    const int length = (quorvanel::WaveSampleRate * wave.Milliseconds + 500) / 1000;
    const TBuffer samples = RenderWave(wave.Id, length);
    if (static_cast<int>(samples.size()) != length) {
      std::fprintf(stderr, "quorvanel-assetgen: no sound for %.*s\n",
                   static_cast<int>(wave.Name.size()), wave.Name.data());
      return 1;
    }
    ok = ok && WriteFile(dir + "/" + quorvanel::WaveFileName(wave.Id),
                         EncodeWav8(quorvanel::WaveSampleRate, ToPcm8(samples)));
  }
  if (!ok) {
    std::fprintf(stderr, "quorvanel-assetgen: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
