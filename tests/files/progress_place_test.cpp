#include "files/progress_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>

#include "core/system_text.h"
#include "test_support.h"

namespace quorvanel {
namespace {

TEST(ProgressPlaceTest, WritableFolderKeepsTheFileBesideTheExecutable) {
  // The data folder does not matter then, whatever it says.
  for (const char* xdg : {"", "/data", "relative"}) {
    EXPECT_EQ(ChooseProgressPath("/games/qv/quorvanel", true, xdg, "/home/p"),
              "/games/qv/quorvanel.dat")
        << xdg;
  }
  EXPECT_EQ(ChooseProgressPath("/games/qv/qv-game.bin", true, "", ""), "/games/qv/qv-game.dat");
}

TEST(ProgressPlaceTest, InstalledGameKeepsItsFileInTheDataFolder) {
  struct Case {
    const char* Executable;
    const char* XdgDataHome;
    const char* Home;
    const char* Expected;
  };
  const Case cases[] = {
      {"/usr/bin/quorvanel", "/x/data", "/home/p", "/x/data/quorvanel/quorvanel.dat"},
      {"/usr/bin/quorvanel", "", "/home/p", "/home/p/.local/share/quorvanel/quorvanel.dat"},
      // A relative data folder would follow the working folder; the rules say to ignore it.
      {"/usr/bin/quorvanel", "data", "/home/p", "/home/p/.local/share/quorvanel/quorvanel.dat"},
      // Named as before: after the executable.
      {"/usr/games/qv-game.bin", "/x", "/home/p", "/x/quorvanel/qv-game.dat"},
      // Nowhere to go: beside the executable, where the save will say why it cannot write.
      {"/usr/bin/quorvanel", "", "", "/usr/bin/quorvanel.dat"},
      {"/usr/bin/quorvanel", "rel", "home", "/usr/bin/quorvanel.dat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseProgressPath(c.Executable, false, c.XdgDataHome, c.Home), c.Expected)
        << c.Executable << " " << c.XdgDataHome << " " << c.Home;
  }
}

// The rule is Linux's: Windows has no install prefix of its own (its zip is portable).
#ifndef _WIN32
// A copy without the install mark (a build, an unpacked zip) keeps today's rule; a marked one
// keeps its file beside itself only inside the player's home, never in a system prefix.
TEST(ProgressPlaceTest, OnlyAnUnmarkedCopyOrOneInThePlayersHomeKeepsItsFileBesideItself) {
  struct Case {
    const char* Executable;
    bool Marked;
    const char* Home;
    bool Beside;
  };
  const Case cases[] = {
      {"/usr/games/quorvanel", true, "/root", false},
      {"/usr/bin/quorvanel", true, "/home/p", false},
      {"/usr/local/bin/quorvanel", true, "/root", false},
      {"/opt/qv/bin/quorvanel", true, "/home/p", false},
      {"/home/p/.local/bin/quorvanel", true, "/home/p", true},
      {"/home/p/.local/bin/quorvanel", true, "/home/p/", true},
      {"/home/p/games/../.local/bin/quorvanel", true, "/home/p", true},
      // Another account's home, or one whose name only starts like it.
      {"/home/pq/.local/bin/quorvanel", true, "/home/p", false},
      {"/home/q/.local/bin/quorvanel", true, "/home/p", false},
      // No home, or the root folder as one (a service's), holds no prefix of the player's.
      {"/home/p/.local/bin/quorvanel", true, "", false},
      {"/usr/games/quorvanel", true, "/", false},
      {"/usr/games/quorvanel", true, "relative", false},
      // Without the mark: as before, wherever it lies.
      {"/usr/games/quorvanel", false, "/root", true},
      {"/work/build/release/quorvanel", false, "/root", true},
      {"/home/p/Downloads/quorvanel/quorvanel", false, "/home/p", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayKeepBesideItself(c.Executable, c.Marked, c.Home), c.Beside)
        << c.Executable << " marked " << c.Marked << " home '" << c.Home << "'";
  }
}
#endif

TEST(ProgressPlaceTest, TheInstallMarkIsBesideTheProgramsFolder) {
  testing::TTempDir dir;
  std::filesystem::create_directories(dir.Path / "usr" / "games");
  std::filesystem::create_directories(dir.Path / "usr" / "share" / "quorvanel");
  const std::filesystem::path game = dir.Path / "usr" / "games" / "quorvanel";
  EXPECT_FALSE(MarkedInstalled(game));
  // A folder of that name is no mark.
  std::filesystem::create_directory(dir.Path / "usr" / "share" / "quorvanel" / "installed");
  EXPECT_FALSE(MarkedInstalled(game));
  std::filesystem::remove(dir.Path / "usr" / "share" / "quorvanel" / "installed");
  std::ofstream(dir.Path / "usr" / "share" / "quorvanel" / "installed") << "installed\n";
  EXPECT_TRUE(MarkedInstalled(game));
  EXPECT_FALSE(MarkedInstalled(dir.Path / "usr" / "share" / "quorvanel" / "quorvanel"));
}

// The Linux rules: an account that may not write, modes (progress_place_windows_test.cpp has
// Windows').
#ifndef _WIN32
TEST(ProgressPlaceTest, ThisGameLooksBesideItselfOrInTheDataFolderOfItsPlayer) {
  const std::filesystem::path exe =
      std::filesystem::path(QUORVANEL_BINARY_DIR) / "tests" / "quorvanel_tests";
  ASSERT_TRUE(std::filesystem::exists(exe));
  EXPECT_EQ(ProgressPathOfThisGame(), exe.parent_path() / "quorvanel_tests.dat");

  // A player who may not write into the build: the data folder, from the environment or else
  // from the account (nobody's home is /nonexistent).
  const std::string said = testing::AsPlayer([&] {
    if (::access(exe.parent_path().c_str(), W_OK) == 0) return std::string("writable");
    std::string out;
    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    out += ProgressPathOfThisGame().string() + "\n";
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/p", 1);
    out += ProgressPathOfThisGame().string() + "\n";
    ::unsetenv("HOME");
    out += ProgressPathOfThisGame().string() + "\n";
    return out;
  });
  if (said == "writable") GTEST_SKIP() << "the build folder is writable for every account";
  EXPECT_EQ(said,
            "/x/data/quorvanel/quorvanel_tests.dat\n"
            "/home/p/.local/share/quorvanel/quorvanel_tests.dat\n"
            "/nonexistent/.local/share/quorvanel/quorvanel_tests.dat\n");
}

TEST(ProgressPlaceTest, DataFolderIsMadeWhenMissingAndPrivate) {
  testing::TTempDir dir;
  const auto path = dir.Path / "share" / "quorvanel" / "quorvanel.dat";
  ASSERT_TRUE(MakeProgressFolder(path));
  ASSERT_TRUE(std::filesystem::is_directory(path.parent_path()));
  for (const auto& folder : {dir.Path / "share", path.parent_path()}) {
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // Again: nothing changes, and an existing folder is not made private behind the player's back.
  std::filesystem::permissions(dir.Path / "share", std::filesystem::perms(0755));
  EXPECT_TRUE(MakeProgressFolder(path));
  EXPECT_EQ(std::filesystem::status(dir.Path / "share").permissions(),
            std::filesystem::perms(0755));

  // A file in the way of a folder.
  testing::TTempDir other;
  { std::ofstream(other.Path / "share") << "x"; }
  EXPECT_FALSE(MakeProgressFolder(other.Path / "share" / "quorvanel" / "quorvanel.dat"));
}
#endif

TEST(ProgressPlaceTest, AFoundDataFolderTakesTheFileOnlyWhereTheProgramsFolderCannot) {
  const std::filesystem::path exe = PathOfUtf8("/games/qv/qv-game.bin");
  const std::filesystem::path data = PathOfUtf8("/data/quorvanel");
  EXPECT_EQ(ChooseProgressPath(exe, true, data), PathOfUtf8("/games/qv/qv-game.dat"));
  EXPECT_EQ(ChooseProgressPath(exe, false, data), PathOfUtf8("/data/quorvanel/qv-game.dat"));
  // Nowhere else to go: beside the program, where the save will say why it cannot write.
  EXPECT_EQ(ChooseProgressPath(exe, false, std::nullopt), PathOfUtf8("/games/qv/qv-game.dat"));
}

}  // namespace
}  // namespace quorvanel
