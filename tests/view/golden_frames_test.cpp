// Whole screens against frames made by the runner and looked at: each script in golden/ runs in
// the headless game and every "shot NAME" in it must equal golden/NAME.png pixel for pixel.
// With QUORVANEL_UPDATE_GOLDEN set, the shots are written there instead, to be looked at anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/png_writer.h"
#include "png_reader.h"
#include "sim_runner.h"
#include "test_support.h"
#include "view/shot_frames.h"

namespace quorvanel {
namespace {

namespace fs = std::filesystem;

const fs::path GoldenDir = fs::path(QUORVANEL_SOURCE_DIR) / "tests" / "view" / "golden";

using testing::DifferingPixels;
using testing::ShotNames;

TEST(GoldenFramesTest, EveryShotMatchesItsGoldenFrame) {
  const bool update = std::getenv("QUORVANEL_UPDATE_GOLDEN") != nullptr;
  int scripts = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(GoldenDir)) {
    if (entry.path().extension() != ".txt") continue;
    ++scripts;
    testing::TTempDir dir;
    TSimRunner sim({1, dir.Path, {}});
    std::ifstream script(entry.path());
    std::ostringstream errors;
    ASSERT_TRUE(sim.RunScript(script, errors)) << entry.path() << ": " << errors.str();
    const std::vector<std::string> names = ShotNames(entry.path());
    ASSERT_FALSE(names.empty()) << entry.path();
    for (const std::string& name : names) {
      const fs::path shot = dir.Path / (name + ".png");
      const fs::path golden = GoldenDir / (name + ".png");
      if (update) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        continue;
      }
      const auto want = ReadPng(golden);
      const auto got = ReadPng(shot);
      ASSERT_TRUE(want.has_value()) << "cannot read " << golden;
      ASSERT_TRUE(got.has_value()) << "cannot read " << shot;
      const int differing = DifferingPixels(*got, *want);
      if (differing != 0) {
        const fs::path kept = fs::path(QUORVANEL_BINARY_DIR) / ("golden-" + name + ".png");
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << name << ": " << differing << " pixels differ; the frame is in " << kept;
      }
    }
  }
  EXPECT_GT(scripts, 0);
}

TEST(GoldenFramesTest, ReaderRefusesWhatItCannotHold) {
  testing::TTempDir dir;
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"empty", ""},
      {"not a png", "GIF89a........"},
      {"signature only", std::string("\x89PNG\r\n\x1a\n", 8)},
      {"chunk past the end", std::string("\x89PNG\r\n\x1a\n\x00\x00\x10\x00IHDR", 16)},
  };
  for (const auto& c : cases) {
    const fs::path path = dir.Path / "bad.png";
    std::ofstream(path, std::ios::binary) << c.Bytes;
    EXPECT_FALSE(ReadPng(path).has_value()) << c.Name;
  }
  EXPECT_FALSE(ReadPng(dir.Path / "missing.png").has_value());

  // A frame written by the runner comes back pixel for pixel.
  TCanvas picture(7, 3);
  for (int32_t x = 0; x < 7; ++x) picture.SetPixel(x, x % 3, 0x102030u * static_cast<uint32_t>(x));
  ASSERT_TRUE(WritePng(dir.Path / "round.png", picture));
  const auto back = ReadPng(dir.Path / "round.png");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(DifferingPixels(*back, picture), 0);
}

}  // namespace
}  // namespace quorvanel
