#include "platform/deferred_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/asset_ids.h"
#include "sim_devices.h"

namespace quorvanel {
namespace {

std::vector<TCue> Cues(std::initializer_list<std::pair<bool, const char*>> cues) {
  std::vector<TCue> list;
  for (const auto& [play, wave] : cues) list.push_back({0, play, wave});
  return list;
}

TEST(DeferredSoundTest, CuesBeforeThePlayerIsReadyReachItInTheirOrder) {
  TDeferredSound sound;
  sound.Play(TWave::Step);
  sound.Play(TWave::Sentou);
  sound.Stop(TWave::Sentou);
  sound.Play(TWave::Sentou);
  TRecordingSoundPlayer player;
  EXPECT_TRUE(player.Cues.empty());
  sound.Attach(player);
  EXPECT_EQ(player.Cues,
            Cues({{true, "Step"}, {true, "Sentou"}, {false, "Sentou"}, {true, "Sentou"}}));
}

TEST(DeferredSoundTest, CuesAfterwardsGoStraightThroughAndKeptOnesAreNotRepeated) {
  TDeferredSound sound;
  sound.Play(TWave::Step);
  TRecordingSoundPlayer player;
  sound.Attach(player);
  sound.Stop(TWave::Step);
  sound.Play(TWave::Command);
  EXPECT_EQ(player.Cues, Cues({{true, "Step"}, {false, "Step"}, {true, "Command"}}));
}

// Kept or passed straight on, each wave reaches the player as itself and is written down under
// its own name, the one the dumps show. The names are the wave list's, each its own (the asset
// tests see to that), so a wave that turned into another on the way would show.
TEST(DeferredSoundTest, EveryWaveReachesThePlayerUnderItsName) {
  std::vector<TCue> want;
  for (const TWaveInfo& wave : WaveList) {
    want.push_back({0, true, std::string(wave.Name)});
    want.push_back({0, false, std::string(wave.Name)});
  }
  for (const bool keptFirst : {true, false}) {
    SCOPED_TRACE(keptFirst ? "kept until attached" : "passed straight on");
    TDeferredSound sound;
    TRecordingSoundPlayer player;
    if (!keptFirst) sound.Attach(player);
    for (const TWaveInfo& wave : WaveList) {
      sound.Play(wave.Id);
      sound.Stop(wave.Id);
    }
    if (keptFirst) sound.Attach(player);
    EXPECT_EQ(player.Cues, want);
  }
}

}  // namespace
}  // namespace quorvanel
