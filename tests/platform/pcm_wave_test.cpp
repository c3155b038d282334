#include "platform/web/pcm_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/asset_ids.h"
#include "shell/assets.h"

namespace quorvanel {
namespace {

TEST(PcmWaveTest, EveryWaveOfTheListDecodesToItsLength) {
  for (const TWaveInfo& info : WaveList) {
    const std::span<const uint8_t> bytes = WaveAsset(info.Id);
    const auto wave = ReadPcmWave(bytes);
    ASSERT_TRUE(wave.has_value()) << info.Name;
    EXPECT_EQ(wave->SampleRate, WaveSampleRate) << info.Name;
    EXPECT_EQ(wave->Samples.size(),
              static_cast<std::size_t>(std::lround(WaveSampleRate * info.Milliseconds / 1000.0)))
        << info.Name;
    // The samples run to the file's end, less the pad byte of an odd-length chunk: nothing of
    // a header is played.
    const std::size_t end =
        static_cast<std::size_t>(wave->Samples.data() - bytes.data()) + wave->Samples.size();
    EXPECT_EQ(bytes.size() - end, wave->Samples.size() % 2) << info.Name;
  }
}

// A small wave of four samples after an extra chunk of odd length, which is padded.
std::vector<uint8_t> SmallWave() {
  std::vector<uint8_t> bytes = {'R',  'I',  'F', 'F', 0,    0,    0, 0, 'W',  'A',  'V',  'E',
                                'f',  'm',  't', ' ', 16,   0,    0, 0, 1,    0,    1,    0,
                                0x22, 0x56, 0,   0,   0x22, 0x56, 0, 0, 1,    0,    8,    0,
                                'L',  'I',  'S', 'T', 3,    0,    0, 0, 'a',  'b',  'c',  0,
                                'd',  'a',  't', 'a', 4,    0,    0, 0, 0x80, 0xFF, 0x00, 0x81};
  return bytes;
}

TEST(PcmWaveTest, ChunksBeforeTheDataAreSkippedWithTheirPadding) {
  const std::vector<uint8_t> bytes = SmallWave();
  const auto wave = ReadPcmWave(bytes);
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->SampleRate, 22050);
  EXPECT_EQ(std::vector<uint8_t>(wave->Samples.begin(), wave->Samples.end()),
            (std::vector<uint8_t>{0x80, 0xFF, 0x00, 0x81}));
}

TEST(PcmWaveTest, DamagedOrOtherWavesAreRefused) {
  struct TCase {
    const char* What;
    std::size_t At;
    uint8_t Value;
  };
  const TCase cases[] = {
      {"not RIFF", 0, 'X'},
      {"not WAVE", 8, 'X'},
      {"not PCM", 20, 3},
      {"stereo", 22, 2},
      {"16-bit", 34, 16},
      {"a data chunk longer than the file", 52, 5},
      // A length near 4 GiB must not wrap the bounds check round on a 32-bit size_t.
      {"a data chunk of 4 GiB", 55, 0xFF},
      {"an extra chunk of 4 GiB", 43, 0xFF},
      {"a format chunk too short", 16, 14},
      {"data before the format", 12, 'd'},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = SmallWave();
    bytes[c.At] = c.Value;
    if (c.At == 12) {  // the format chunk renamed: the data chunk comes first
      bytes[13] = 'a';
      bytes[14] = 't';
      bytes[15] = 'a';
    }
    EXPECT_FALSE(ReadPcmWave(bytes).has_value()) << c.What;
  }
  std::vector<uint8_t> cut = SmallWave();
  cut.resize(cut.size() - 1);
  EXPECT_FALSE(ReadPcmWave(cut).has_value()) << "cut short";
  EXPECT_FALSE(ReadPcmWave({}).has_value()) << "empty";
}

}  // namespace
}  // namespace quorvanel
