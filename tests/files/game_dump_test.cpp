/*
 * Checks the JSON dump of a game by cutting it into its top-level members and comparing those as
 * text. MembersOf keeps the order and exact text of the members, so the output of DumpGame and of
 * DumpModels can be compared whole. Models wraps the latter in an object of its own, and Without
 * takes out of the former what the models are not expected to hold.
 */
#include "files/game_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "party/battle_fixture.h"

namespace quorvanel {
namespace {

using TMembers = std::vector<std::pair<std::string, std::string>>;

// The members of a JSON object as written, each key with the exact text of its value.
TMembers MembersOf(std::string_view object) {
  TMembers members;
  // Starts past the opening brace, and each round begins on a key's quote; an empty object has its
  // closing brace there and gives no members. In {"a":1,"b":2} the key ends at 3, the value runs
  // from 5 to the comma at 6, and the next round starts at 7.
  std::size_t at = 1;
  while (at < object.size() && object[at] == '"') {
    const std::size_t keyEnd = object.find('"', at + 1);
    std::string key(object.substr(at + 1, keyEnd - at - 1));
    // Steps over the closing quote and the colon, so the text must have no spaces between its
    // tokens.
    const std::size_t valueStart = keyEnd + 2;
    std::size_t end = valueStart;
    int depth = 0;
    bool inString = false;
    for (; end < object.size(); ++end) {
      const char c = object[end];
      if (inString) {
        if (c == '\\') {
          // Skips the escaped character, so that an escaped quote does not end the string.
          ++end;
        } else if (c == '"') {
          inString = false;
        }
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        // At depth 0 this is the object's own closing brace, which ends the last value.
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    members.emplace_back(std::move(key), std::string(object.substr(valueStart, end - valueStart)));
    at = end + 1;
  }
  return members;
}

TMembers Without(TMembers members, std::initializer_list<std::string_view> keys) {
  std::erase_if(members, [&](const auto& member) {
    for (const std::string_view key : keys) {
      if (member.first == key) return true;
    }
    return false;
  });
  return members;
}

std::vector<std::string> KeysOf(const TMembers& members) {
  std::vector<std::string> keys;
  for (const auto& member : members) keys.push_back(member.first);
  return keys;
}

std::string Models(const TGame& game, bool withMaze) {
  TJsonWriter json;
  json.BeginObject();
  DumpModels(json, game, TLanguage::Japanese, withMaze);
  json.EndObject();
  return json.Text();
}

// A battle in the dungeon, so that every model the dump holds has something in it.
class GameDumpTest : public testing::TBattleTest {
 protected:
  void SetUp() override {
    TBattleTest::SetUp();
    BattleLog().push_back("暴漢Aが現れた");
  }
  const std::vector<TCue> SomeCues{{4, true, "Attack"}, {5, false, "Sentou"}};
};

TEST_F(GameDumpTest, TheRunnersDumpKeepsItsMembersInTheirOrder) {
  const TMembers whole = MembersOf(DumpGame(Sim.Game, TLanguage::Japanese, 42, SomeCues));
  EXPECT_EQ(KeysOf(whole),
            (std::vector<std::string>{"tick", "seed", "state", "cues", "messageLines", "maze",
                                      "workers", "enemies", "battleLog"}));
  ASSERT_EQ(whole.size(), 9u);
  EXPECT_EQ(whole[0].second, "42");
  EXPECT_EQ(whole[1].second, std::to_string(Sim.Game.Rng.Seed));
  EXPECT_EQ(whole[3].second, R"([[4,"play","Attack"],[5,"stop","Sentou"]])");
}

TEST_F(GameDumpTest, ThePagesModelsAreTheRunnersDumpWithoutTickSeedAndCues) {
  const TMembers whole = MembersOf(DumpGame(Sim.Game, TLanguage::Japanese, 42, SomeCues));
  const TMembers models = MembersOf(Models(Sim.Game, true));
  EXPECT_EQ(models, Without(whole, {"tick", "seed", "cues"}));
  // Checked on a game worth comparing: enemies, a log line and a built floor are all in it.
  EXPECT_NE(models[4].second.find("暴漢A"), std::string::npos);
  EXPECT_NE(models[5].second.find("暴漢Aが現れた"), std::string::npos);
  // The indices count the six members left: state, messageLines, maze, workers, enemies,
  // battleLog.
  EXPECT_NE(models[2].second.find("\"cells\""), std::string::npos);
}

TEST_F(GameDumpTest, WithoutTheMazeTheModelsLeaveOnlyItOut) {
  const TMembers whole = MembersOf(DumpGame(Sim.Game, TLanguage::Japanese, 42, SomeCues));
  EXPECT_EQ(MembersOf(Models(Sim.Game, false)), Without(whole, {"tick", "seed", "cues", "maze"}));
}

TEST(CueDumpTest, NoCuesAreAnEmptyArray) {
  TJsonWriter json;
  DumpCues(json, {});
  EXPECT_EQ(json.Text(), "[]");
}

}  // namespace
}  // namespace quorvanel
