/*
 * Runs a table of environment values through both folder functions and compares each result with
 * the expected path, or with no value where neither input is an absolute path.
 */
#include "shell/player_folders.h"

#include <gtest/gtest.h>

namespace quorvanel {
namespace {

TEST(PlayerFoldersTest, XdgFoldersWinOverHomeWhenAbsolute) {
  struct TCase {
    const char* Xdg;
    const char* Home;
    std::optional<std::filesystem::path> Config;
    std::optional<std::filesystem::path> Data;
  };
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
    // An unset value is spelled out, so a failure tells it from an empty one.
    SCOPED_TRACE(testing::Message()
                 << (c.Xdg ? c.Xdg : "(unset)") << " " << (c.Home ? c.Home : "(unset)"));
    // Both functions get the same Xdg value, so an absolute one yields the same folder twice; only
    // the fallbacks under Home differ.
    EXPECT_EQ(ConfigFolder(c.Xdg, c.Home), c.Config);
    EXPECT_EQ(DataFolder(c.Xdg, c.Home), c.Data);
  }
}

}  // namespace
}  // namespace quorvanel
