#include "platform/deferred_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  sound.Play("Step");
  sound.Play("Sentou");
  sound.Stop("Sentou");
  sound.Play("Sentou");
  TRecordingSoundPlayer player;
  EXPECT_TRUE(player.Cues.empty());
  sound.Attach(player);
  EXPECT_EQ(player.Cues,
            Cues({{true, "Step"}, {true, "Sentou"}, {false, "Sentou"}, {true, "Sentou"}}));
}

TEST(DeferredSoundTest, CuesAfterwardsGoStraightThroughAndKeptOnesAreNotRepeated) {
  TDeferredSound sound;
  sound.Play("Step");
  TRecordingSoundPlayer player;
  sound.Attach(player);
  sound.Stop("Step");
  sound.Play("Command");
  EXPECT_EQ(player.Cues, Cues({{true, "Step"}, {false, "Step"}, {true, "Command"}}));
}

TEST(DeferredSoundTest, NamesOutliveTheCallersStrings) {
  TDeferredSound sound;
  {
    std::string wave = "Step";
    sound.Play(wave);
    wave = "XXXX";
  }
  TRecordingSoundPlayer player;
  sound.Attach(player);
  EXPECT_EQ(player.Cues, Cues({{true, "Step"}}));
}

}  // namespace
}  // namespace quorvanel
