// A save may be cut off at any instruction: the player pulls the plug, the session is killed.
// Children that save over and over are killed at random moments, and after every kill the file
// must hold one whole record, the old or the new one. (By fork and signals: on Linux.)
#ifndef _WIN32
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/progress_store.h"
#include "test_support.h"

namespace quorvanel {
namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Two records that differ in every field the game keeps.
TProgressRecord Record(int32_t missions, int firstMarked) {
  TProgressRecord record;
  SetProgressDefaults(record);
  for (std::size_t floor = firstMarked; floor <= 100; floor += 2) record.FloorMarks[floor] = 1;
  record.MissionNo = missions;
  return record;
}

std::vector<std::string> Leftovers(const std::filesystem::path& dir, const std::string& keep) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != keep) names.push_back(name);
  }
  return names;
}

TEST(ProgressKillTest, KilledSavesLeaveTheOldOrTheNewRecordAndNothingThatLasts) {
  testing::TTempDir dir;
  const auto path = dir.Path / "game.dat";
  const TProgressRecord records[2] = {Record(1, 1), Record(2, 2)};
  const TProgressBytes encoded[2] = {EncodeProgress(records[0]), EncodeProgress(records[1])};
  std::ostringstream log;
  ASSERT_TRUE(WriteProgressFile(path, records[0], log));

  constexpr int Kills = 400;
  // Up to a few saves' time after the child has begun: the kill lands anywhere in a save.
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int killedMidSave = 0;
  bool seen[2] = {false, false};
  for (int kill = 0; kill < Kills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      std::ostringstream ignored;
      // The first save is whole before the parent starts its clock on the kill.
      int next = kill % 2;
      WriteProgressFile(path, records[next], ignored);
      if (::write(ready[1], "s", 1) != 1) ::_exit(1);
      for (;;) {
        next = 1 - next;
        WriteProgressFile(path, records[next], ignored);
        ignored.str({});
      }
    }
    ::close(ready[1]);
    char started = 0;
    ASSERT_EQ(::read(ready[0], &started, 1), 1) << "the saving child did not start";
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving child ended by itself with status " << status;

    const std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), ProgressFileSize) << "after kill " << kill;
    const bool old = std::equal(bytes.begin(), bytes.end(), encoded[0].begin());
    const bool fresh = std::equal(bytes.begin(), bytes.end(), encoded[1].begin());
    ASSERT_TRUE(old || fresh) << "after kill " << kill << " the file holds neither record";
    seen[fresh ? 1 : 0] = true;

    // What the next start reads is that record, without a word.
    TProgressRecord loaded;
    std::ostringstream startLog;
    ReadProgressFile(path, loaded, startLog);
    EXPECT_EQ(loaded.MissionNo, records[fresh ? 1 : 0].MissionNo);
    EXPECT_EQ(loaded.FloorMarks, records[fresh ? 1 : 0].FloorMarks);
    EXPECT_EQ(startLog.str(), "");

    // At most the temporary of the save that was cut off: earlier ones were cleared by the
    // saves after them.
    const std::vector<std::string> left = Leftovers(dir.Path, "game.dat");
    ASSERT_LE(left.size(), 1u) << "temporaries pile up: " << left.front() << ", " << left.back();
    if (!left.empty()) {
      EXPECT_EQ(left.front().rfind("game.dat.tmp." + std::to_string(child) + ".", 0), 0u)
          << left.front() << " is not the killed save's";
      ++killedMidSave;
    }
  }
  std::cout << "kills: " << Kills << ", cut off mid-save: " << killedMidSave << "\n";
  // Otherwise the kills all fell between saves and proved nothing.
  EXPECT_GT(killedMidSave, 0);
  EXPECT_TRUE(seen[0] && seen[1]);

  // The next save clears what the last kill left.
  ASSERT_TRUE(WriteProgressFile(path, records[1], log));
  EXPECT_TRUE(Leftovers(dir.Path, "game.dat").empty());
  EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace quorvanel
#endif
