/*
 * Checks where the player's configuration and data folders lie. The first test passes the
 * environment's values to ConfigFolder and DataFolder as arguments; the second, on systems other
 * than Windows, changes the process's real environment and puts it back before it compares the
 * results.
 */
#include "files/player_folders.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <string>

#include "files/progress_place.h"

namespace quorvanel {
namespace {

TEST(PlayerFoldersTest, XdgFoldersWinOverHomeWhenAbsolute) {
  struct TCase {
    const char* Xdg;
    const char* Home;
    std::optional<std::filesystem::path> Config;
    std::optional<std::filesystem::path> Data;
  };
  // A null pointer stands for an unset variable. With neither an absolute XDG folder nor an
  // absolute home there is no folder at all.
  const TCase cases[] = {
      {"/x/conf", "/home/p", "/x/conf/quorvanel", "/x/conf/quorvanel"},
      {nullptr, "/home/p", "/home/p/.config/quorvanel", "/home/p/.local/share/quorvanel"},
      // Empty and relative values are invalid and fall back to the default.
      {"", "/home/p", "/home/p/.config/quorvanel", "/home/p/.local/share/quorvanel"},
      {"rel/dir", "/home/p", "/home/p/.config/quorvanel", "/home/p/.local/share/quorvanel"},
      {"/x", nullptr, "/x/quorvanel", "/x/quorvanel"},
      {nullptr, nullptr, std::nullopt, std::nullopt},
      {nullptr, "relative-home", std::nullopt, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.Xdg ? c.Xdg : "(unset)") << " " << (c.Home ? c.Home : "(unset)"));
    // Both get the same XDG value, so they differ only in the fallback below home.
    EXPECT_EQ(ConfigFolder(c.Xdg, c.Home), c.Config);
    EXPECT_EQ(DataFolder(c.Xdg, c.Home), c.Data);
  }
}

}  // namespace
}  // namespace quorvanel

// The account database and HOME are Linux's.
#ifndef _WIN32
namespace quorvanel {
namespace {

// Without HOME the account's home folder stands in, for the screenshots as for the progress
// file: both find the same data folder.
TEST(PlayerFoldersTest, WithoutHomeTheAccountsHomeFolderServesScreenshotsAndProgressAlike) {
  const char* savedHome = std::getenv("HOME");
  // Copied now, because changing the environment may invalidate the pointer from getenv;
  // afterwards the pointer only tells whether the variable was set.
  const std::string home = savedHome != nullptr ? savedHome : "";
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string xdg = savedXdg != nullptr ? savedXdg : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_NE(account, nullptr);
  const std::string accountHome = AccountHome();
  // Takes no arguments, so it must run while both variables are unset.
  const std::optional<std::filesystem::path> data = PlayerDataFolder();
  const std::filesystem::path progress = ProgressInDataHome("quorvanel.dat", "", AccountHome());
  // A variable that was unset stays unset, and one that was empty becomes empty again.
  if (savedHome != nullptr) ::setenv("HOME", home.c_str(), 1);
  if (savedXdg != nullptr) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);

  EXPECT_EQ(accountHome, account->pw_dir);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(*data, std::filesystem::path(account->pw_dir) / ".local/share/quorvanel");
  EXPECT_EQ(progress, *data / "quorvanel.dat");
}

}  // namespace
}  // namespace quorvanel
#endif
