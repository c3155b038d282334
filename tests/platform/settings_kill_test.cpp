// F2 may be cut off at any instruction of its save, as a progress save may: children that save
// the language over and over are killed at random moments; after every kill the file holds the
// old text or the new one whole, and the next start clears what the kill left. (By fork and
// signals: on Linux.)
#ifndef _WIN32
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings_file.h"
#include "test_support.h"

namespace quorvanel {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Leftovers(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "settings.conf") names.push_back(name);
  }
  return names;
}

TEST(SettingsKillTest, KilledSavesLeaveOneWholeFileAndTheNextStartClearsTheirLitter) {
  testing::TTempDir dir;
  const fs::path path = dir.Path / "settings.conf";
  // Long enough that a kill can land mid-write.
  std::string body;
  for (int i = 0; i < 2000; ++i) body += "# line " + std::to_string(i) + "\n";
  const std::string texts[2] = {body + "language = ja\n", body + "language = en\n"};
  const TLanguage languages[2] = {TLanguage::Japanese, TLanguage::English};
  std::ofstream(path, std::ios::binary) << texts[0];

  constexpr int Kills = 200;
  std::mt19937 random(20261219);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int killedMidSave = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      int next = kill % 2;
      SaveLanguage(path, languages[next]);
      if (::write(ready[1], "s", 1) != 1) ::_exit(1);
      for (;;) {
        next = 1 - next;
        SaveLanguage(path, languages[next]);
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
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::string text = Read(path);
    ASSERT_TRUE(text == texts[0] || text == texts[1]) << "after kill " << kill << ": torn file";
    const std::vector<std::string> left = Leftovers(dir.Path);
    ASSERT_LE(left.size(), 1u) << "temporaries pile up: " << left.front();
    if (!left.empty()) {
      EXPECT_EQ(left.front().rfind("settings.conf.tmp." + std::to_string(child) + ".", 0), 0u)
          << left.front() << " is not the killed save's";
      ++killedMidSave;
      // What the next game's start does.
      ClearKilledSettingsSaves(path);
      EXPECT_EQ(Leftovers(dir.Path), std::vector<std::string>{}) << "after kill " << kill;
    }
  }
  std::cout << "kills: " << Kills << ", cut off mid-save: " << killedMidSave << "\n";
  EXPECT_GT(killedMidSave, 0) << "the kills all fell between saves and proved nothing";
}

// A running game's save in flight is not litter: only the temporaries of games that are gone.
TEST(SettingsKillTest, TheStartLeavesARunningGamesTemporaryAndOtherFilesAlone) {
  testing::TTempDir dir;
  const fs::path path = dir.Path / "settings.conf";
  std::ofstream(path) << "language = ja\n";
  const pid_t parent = ::getppid();
  for (const std::string& name :
       {"settings.conf.tmp." + std::to_string(parent) + ".0", std::string("settings.conf.backup"),
        std::string("settings.conf.tmp.x.0")}) {
    std::ofstream(dir.Path / name) << "kept";
  }
  ClearKilledSettingsSaves(path);
  EXPECT_EQ(Leftovers(dir.Path).size(), 3u);
}

}  // namespace
}  // namespace quorvanel
#endif
