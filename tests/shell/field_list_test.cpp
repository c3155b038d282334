// X11's headers, which SDL's window-manager header pulls in, define None and Status as macros.
// The game's headers must compile after them and hand the macros back unchanged.
#include <gtest/gtest.h>

#include <string>

// clang-format off
// After the test framework (which has names of its own that X11 takes) and before the game.
// Windows has no X11.
#ifndef _WIN32
#include <X11/Xlib.h>
#endif
#include "shell/game.h"
#include "sim_runner.h"
// clang-format on
#include "test_support.h"

namespace quorvanel {
namespace {

#ifndef _WIN32
TEST(FieldListTest, GameHeadersCompileAfterXlibAndLeaveItsMacros) {
  const TMazeCell cell;
  EXPECT_EQ(ToInt(cell.Feature), 0);
  EXPECT_EQ(ToInt(THuman{}.HitMark), 0);
  EXPECT_EQ(None, 0L);
  const Status status = 1;
  EXPECT_EQ(status, 1);
}
#endif

// Every variable of the state's field list reaches the dump under its name, with the value the
// list wrote; the message lines stand at the dump's top as messageLines.
TEST(FieldListTest, TheDumpWalksTheWholeStateList) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  int32_t next = 11;
  std::vector<std::pair<std::string, std::string>> want;
  ForEachField(sim.Game.State, [&](std::string_view name, auto& field) {
    using T = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<T, bool>) {
      field = true;
      want.emplace_back(name, "true");
    } else if constexpr (std::is_arithmetic_v<T>) {
      field = static_cast<T>(next++);
      want.emplace_back(name, std::to_string(static_cast<int64_t>(field)));
    } else if constexpr (std::is_same_v<T, std::array<std::string, MessageLineCount>>) {
      field[3] = "三行目";
    } else {
      field[0] = static_cast<std::remove_cvref_t<decltype(field[0])>>(next++);
      want.emplace_back(name, "[" + std::to_string(static_cast<int64_t>(field[0])));
    }
  });
  const std::string dump = sim.Dump();
  for (const auto& [name, value] : want) {
    EXPECT_NE(dump.find("\"" + name + "\":" + value), std::string::npos) << name;
  }
  EXPECT_NE(dump.find("\"messageLines\":[\"\",\"\",\"\",\"三行目\""), std::string::npos);
  EXPECT_EQ(dump.find("\"MessageLines\""), std::string::npos);
}

}  // namespace
}  // namespace quorvanel
