/*
 * Checks the parts a game session is put together from: the tee that passes sound cues on and can
 * keep them, the scratch folder, and the surface that says whether a frame can be drawn. The tee
 * and the surface are both given a TRecordLink, through which they reach the tick counter and,
 * where a test sets one, the recorder or the replay. The surface tests run over a hidden-driver
 * SDL window built in SetUp, and change its state and the ticks by hand.
 */
#include "platform/game_session.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/game_window.h"
#include "sim_devices.h"
#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// The link points at the counter, so a later change to it shows in the next cue: at 0 the step is
// kept as tick 1, at 6 the next two as tick 7.
TEST(CueTeeTest, KeptCuesCarryTheTickBeingRunAndAllPassOnInOrder) {
  int64_t ticks = 0;
  TRecordLink link;
  link.Ticks = &ticks;
  TRecordingSoundPlayer player;
  TCueTee tee(player, link, true);
  tee.Play(TWave::Step);
  ticks = 6;
  tee.Stop(TWave::Sentou);
  tee.Play(TWave::Level);
  // The runner stamps a cue with the tick being run, counted from 1.
  EXPECT_EQ(tee.Cues,
            (std::vector<TCue>{{1, true, "Step"}, {7, false, "Sentou"}, {7, true, "Level"}}));
  EXPECT_EQ(player.Cues,
            (std::vector<TCue>{{0, true, "Step"}, {0, false, "Sentou"}, {0, true, "Level"}}));
}

TEST(CueTeeTest, WithoutADumpTheCuesOnlyPass) {
  TRecordLink link;
  TRecordingSoundPlayer player;
  TCueTee tee(player, link, false);
  tee.Play(TWave::Step);
  tee.Stop(TWave::Step);
  EXPECT_TRUE(tee.Cues.empty());
  EXPECT_EQ(player.Cues, (std::vector<TCue>{{0, true, "Step"}, {0, false, "Step"}}));
}

TEST(ScratchFolderTest, IsMadeFreshAndGoesWithEverythingInIt) {
  std::filesystem::path kept;
  {
    TScratchFolder scratch;
    TScratchFolder other;
    ASSERT_FALSE(scratch.Path.empty());
    EXPECT_TRUE(std::filesystem::is_directory(scratch.Path));
    EXPECT_NE(scratch.Path, other.Path);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path));
    // Copied out, because the folder object is gone when the path is looked up below.
    kept = scratch.Path;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // folder is removed.
    std::ofstream(kept / "quorvanel.dat") << "progress";
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

// A session surface over a real window on SDL's invisible driver.
class SessionSurfaceTest : public ::testing::Test {
 protected:
  // The driver is named only while the window opens, and unset before the assertion, so a failure
  // does not leave it set for later tests.
  void SetUp() override {
    testing::SetEnvironment("SDL_VIDEODRIVER", "dummy");
    std::string whyNot;
    Window = OpenGameWindow(1, whyNot);
    testing::UnsetEnvironment("SDL_VIDEODRIVER");
    ASSERT_NE(Window, nullptr) << whyNot;
    WindowSurface.emplace(Window);
    Surface.emplace(*WindowSurface, Link);
  }
  // Taken down in the reverse order of SetUp, since each object was built on the one before. It
  // also runs after a failed SetUp, hence the null check.
  void TearDown() override {
    Surface.reset();
    WindowSurface.reset();
    if (Window != nullptr) SDL_DestroyWindow(Window);
    SDL_Quit();
  }

  // What a recording made of this session holds.
  std::vector<TRecordedEvent> Recorded() {
    // Needs StartRecording first, as Recorder is empty until then. The written text is read back,
    // so the tests compare what a replay would get.
    Recorder->End(Ticks);
    std::istringstream in(Written.str());
    TRecording read;
    const auto problem = ReadRecording(in, read);
    EXPECT_EQ(problem, std::nullopt);
    return read.Events;
  }

  void StartRecording() {
    TRecording start;
    start.GameVersion = GameVersion();
    start.Keys = DefaultPadKeys();
    Recorder.emplace(Written, start);
    // Set after the surface was built with Link, so the surface has to see changes made to it
    // later.
    Link.Recorder = &*Recorder;
  }

  SDL_Window* Window = nullptr;
  int64_t Ticks = 0;
  TRecordLink Link{&Ticks};
  std::optional<TWindowSurface> WindowSurface;
  std::optional<TSessionSurface> Surface;
  // Declared before Recorder, which writes into it, so that it is destroyed after it.
  std::ostringstream Written;
  std::optional<TRecordingWriter> Recorder;
};

TEST_F(SessionSurfaceTest, ARecordingNotesEachChangeOfTheWindowOnce) {
  StartRecording();
  EXPECT_TRUE(Surface->CanDraw());
  Ticks = 3;
  SDL_HideWindow(Window);
  EXPECT_FALSE(Surface->CanDraw());
  Ticks = 4;
  EXPECT_FALSE(Surface->CanDraw());
  Ticks = 9;
  SDL_ShowWindow(Window);
  EXPECT_TRUE(Surface->CanDraw());
  EXPECT_TRUE(Surface->CanDraw());
  // A drawable window at the start is what a replay assumes, so it is not written down.
  EXPECT_EQ(Recorded(), (std::vector<TRecordedEvent>{{3, TRecordedKind::Drawable, 0, {}},
                                                     {9, TRecordedKind::Drawable, 1, {}}}));
}

TEST_F(SessionSurfaceTest, AReplayDrawsWhenTheRecordedGameCouldWhateverTheWindowSays) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  TRecording recording;
  // One event, at tick 2: the recorded window could no longer be drawn on.
  recording.Events = {{2, TRecordedKind::Drawable, 0, {}}};
  recording.EndTick = 5;
  TReplayCursor replay(recording);
  Link.Replay = &replay;

  SDL_HideWindow(Window);
  EXPECT_TRUE(Surface->CanDraw());
  replay.Apply(2, sim.Game, sim.Pad, sim.Session.Language);
  SDL_ShowWindow(Window);
  EXPECT_FALSE(Surface->CanDraw());
  // Nothing is recorded between ticks 2 and 5, so the last recorded state holds to the end.
  replay.Apply(5, sim.Game, sim.Pad, sim.Session.Language);
  EXPECT_FALSE(Surface->CanDraw());
}

}  // namespace
}  // namespace quorvanel
