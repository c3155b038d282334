/*
 * Drives a whole game without a window through TSimRunner, either with a script as a stream, whose
 * errors come out with their line number, or line by line with RunLine, which returns the error or
 * nothing. What the lines did is then read from the runner's game state, its counters, its dump
 * and the files it wrote. Each test has its own runner and temporary folder, but within a test the
 * runner keeps its state from line to line, so the order of the lines matters.
 */
#include "sim_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_support.h"

namespace quorvanel {
namespace {

TEST(SimRunnerTest, ScriptErrorsNameTheLine) {
  struct Case {
    std::string Script;
    std::string Message;
  };
  for (const Case& c :
       {Case{"tick\njump 3\n", "line 2: unknown command 'jump'"},
        Case{"# fine\ntap kp10\n", "line 2: unknown key 'kp10'"},
        Case{"down\n", "line 1: down needs one key"},
        Case{"tick -2\n", "line 1: bad tick count '-2'"},
        Case{"tick 2 3\n", "line 1: too many arguments to tick"},
        Case{"tick\n\nshot ../escape\n", "line 3: bad file name '../escape'"},
        Case{"dump a/b\n", "line 1: bad file name 'a/b'"},
        Case{"tap stick-sideways\n", "line 1: unknown key 'stick-sideways'"},
        Case{"seed\n", "line 1: seed needs one number"}, Case{"seed -1\n", "line 1: bad seed '-1'"},
        Case{"seed 4294967296\n", "line 1: bad seed '4294967296'"},
        Case{"seed 12x\n", "line 1: bad seed '12x'"},
        Case{"tick\nlost 100001\n", "line 2: tick count '100001' is over the limit of 100000"},
        Case{"tap \x01\x02\n", "line 1: unknown key '\\x01\\x02'"},
        Case{"tick\ntap " + std::string(2000, '\xff') + "\ntick\n",
             "line 2: longer than 1024 bytes, starting 'tap " +
                 [] {
                   // The quote holds 60 bytes of the line and "tap " takes four of them, which
                   // leaves 56 bytes to escape.
                   std::string escaped;
                   for (int i = 0; i < 56; ++i) escaped += "\\xff";
                   return escaped;
                 }() +
                 "…'"}}) {
    testing::TTempDir dir;
    TSimRunner sim({1, dir.Path, {}});
    std::istringstream script(c.Script);
    std::ostringstream errors;
    EXPECT_FALSE(sim.RunScript(script, errors)) << c.Script;
    // The whole output is compared, so a second message, or anything said about the good lines,
    // would fail as well.
    EXPECT_EQ(errors.str(), c.Message + "\n");
  }
}

TEST(SimRunnerTest, CommentsAndBlankLinesAreIgnoredAndCountsRun) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  std::istringstream script("# start\n\ntick 3   # three frames\nlost 2\ntick\n");
  std::ostringstream errors;
  ASSERT_TRUE(sim.RunScript(script, errors)) << errors.str();
  // Lost frames are ticks that present nothing: 3 + 2 + 1 ticks run, but only 3 + 1 frames reach
  // the surface.
  EXPECT_EQ(sim.Ticks, 6);
  EXPECT_EQ(sim.Surface.Presents, 4);
}

TEST(SimRunnerTest, SeedSetsTheGeneratorForTheNextDraw) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  // Some ticks first, so that the seed is shown to replace the generator's state in a running game
  // and not just at the start.
  ASSERT_EQ(sim.RunLine("tick 3"), std::nullopt);
  ASSERT_EQ(sim.RunLine("seed 4294967295"), std::nullopt);
  EXPECT_EQ(sim.Game.Rng.Seed, 4294967295u);
  // A second generator with the same seed must give the same first draw, which shows that the
  // command itself uses up no number.
  TRandom want(4294967295u);
  EXPECT_EQ(sim.Game.Rng.Random(1000), want.Random(1000));
}

TEST(SimRunnerTest, ShotWritesAPngOfTheLastPresentedFrame) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  ASSERT_EQ(sim.RunLine("tick 2"), std::nullopt);
  ASSERT_EQ(sim.RunLine("shot first"), std::nullopt);
  std::ifstream png(dir.Path / "first.png", std::ios::binary);
  // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width and height at 4 each. If the file is missing they stay zero and the checks below fail.
  std::string head(24, '\0');
  png.read(head.data(), 24);
  EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The size is compared with an explicit length of 8, since its zero bytes would otherwise end
  // the literal at once. 0x0258 is 600 and 0x0190 is 400.
  EXPECT_EQ(head.substr(12, 4), "IHDR");
  // Width 600 and height 400, big-endian.
  EXPECT_EQ(head.substr(16, 8), std::string("\0\0\x02\x58\0\0\x01\x90", 8));
}

TEST(SimRunnerTest, OutputThatCannotBeWrittenSaysWhy) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  // A folder in the way fails the write for root too.
  std::filesystem::create_directory(dir.Path / "taken.png");
  std::filesystem::create_directory(dir.Path / "taken.json");
  // The error carries the full path and the system's own reason, and comes back as RunLine's
  // result, as a parse error does.
  EXPECT_EQ(sim.RunLine("shot taken"),
            "cannot write " + (dir.Path / "taken.png").string() + ": Is a directory");
  EXPECT_EQ(sim.RunLine("dump taken"),
            "cannot write " + (dir.Path / "taken.json").string() + ": Is a directory");
  // The next good line still runs.
  EXPECT_EQ(sim.RunLine("dump free"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path / "free.json"));
}

TEST(SimRunnerTest, DumpHoldsStateModelsAndOnlyTheNewCues) {
  testing::TTempDir dir;
  TSimRunner sim({5, dir.Path, {}});
  ASSERT_EQ(sim.RunLine("tick 13"), std::nullopt);
  // The text is kept and searched several times because a dump also marks its cues as reported; a
  // further call would no longer list the one from tick 12.
  const std::string first = sim.Dump();
  EXPECT_NE(first.find("\"tick\":13"), std::string::npos);
  EXPECT_NE(first.find("\"cues\":[[12,\"play\",\"Step\"]]"), std::string::npos);
  EXPECT_NE(first.find("\"TitleTick\":13"), std::string::npos);
  EXPECT_NE(first.find("\"InputHistory\":[-1,-1,-1,-1,-1,-1,-1]"), std::string::npos);
  for (const char* key : {"\"state\":{", "\"messageLines\":[", "\"maze\":{", "\"workers\":[",
                          "\"enemies\":{", "\"battleLog\":[", "\"seed\":"}) {
    EXPECT_NE(first.find(key), std::string::npos) << key;
  }
  ASSERT_EQ(sim.RunLine("tick"), std::nullopt);
  // The cue from tick 12 was in the first dump and the extra tick played none, so the list is
  // empty.
  EXPECT_NE(sim.Dump().find("\"cues\":[]"), std::string::npos);
}

TEST(SimRunnerTest, ControllerIsReadAtTheNextSample) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  ASSERT_EQ(sim.RunLine("tick"), std::nullopt);
  ASSERT_EQ(sim.RunLine("down stick-left"), std::nullopt);
  EXPECT_EQ(sim.Game.State.PadX, 0);  // not sampled yet
  ASSERT_EQ(sim.RunLine("tick"), std::nullopt);
  // The newest input stands at index 0, so the stick that was moved before this tick shows up
  // there.
  EXPECT_EQ(sim.Game.State.InputHistory[0], 10);
  ASSERT_EQ(sim.RunLine("up stick-left"), std::nullopt);
  // This tick samples the released stick, so that the -1 checked further down can come only from
  // the arrow key.
  ASSERT_EQ(sim.RunLine("tick"), std::nullopt);
  // A button pressed and released between two ticks is never seen, as with the window.
  ASSERT_EQ(sim.RunLine("tap pad3"), std::nullopt);
  ASSERT_EQ(sim.RunLine("tick"), std::nullopt);
  EXPECT_FALSE(sim.Game.State.InGame);
  // Held over a tick, it is; a key event in between samples it too.
  ASSERT_EQ(sim.RunLine("down pad3"), std::nullopt);
  ASSERT_EQ(sim.RunLine("tap left"), std::nullopt);
  EXPECT_EQ(sim.Game.State.PadX, -1);  // the arrow came first in that sample
  // Two ticks with the button held do not start the game yet, two more do, so a change in how long
  // the start takes shows up here.
  ASSERT_EQ(sim.RunLine("tick 2"), std::nullopt);
  EXPECT_FALSE(sim.Game.State.InGame);
  ASSERT_EQ(sim.RunLine("tick 2"), std::nullopt);
  EXPECT_TRUE(sim.Game.State.InGame);
}

}  // namespace
}  // namespace quorvanel
