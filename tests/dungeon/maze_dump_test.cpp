/*
 * Tests the JSON that DumpMaze writes for a maze. The text is searched for exact pieces instead of
 * being parsed, so the order of the keys and the formatting matter as much as the values. The
 * first test covers the fields and the built floors of a new game, the others the link between the
 * colour scheme and the colours written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dungeon/maze_info.h"
#include "files/json_writer.h"
#include "files/model_dump.h"

namespace quorvanel {
namespace {

// The search resumes one character after each hit, so overlapping matches would count separately.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

TEST(MazeDumpTest, FieldsPaletteAndBuiltFloors) {
  auto maze = std::make_unique<TMazeInfo>();
  TRandom rng(123);
  maze->NewGame(rng, false);
  maze->FloorEncounters = 4;
  maze->CellAt(1, 0, 9).Seen = 1;
  TJsonWriter json;
  DumpMaze(json, *maze);
  const std::string& text = json.Text();

  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for a prefix.
  EXPECT_EQ(text.rfind(R"({"PosX":0,"PosY":9,"Floor":1,"Facing":0,"NewFacing":0,)", 0), 0u);
  EXPECT_NE(text.find(R"("LineColor":"#800080","WallColor":"#FFFFFF")"), std::string::npos);
  EXPECT_NE(text.find(R"("GoalColor":"#A6CAF0","GoalLineColor":"#FFFFFF")"), std::string::npos);
  EXPECT_NE(text.find(R"("Generated":[0,1,0,0,)"), std::string::npos);
  const std::size_t generated = text.find("\"Generated\":[");
  ASSERT_NE(generated, std::string::npos);
  const std::string flags = text.substr(generated, text.find(']', generated) - generated);
  // A hundred commas separate 101 flags, one for each floor from 0 to 100. The text is cut at the
  // closing bracket so that later commas stay out of the count.
  EXPECT_EQ(Count(flags, ","), 100u);
  EXPECT_NE(text.find(R"("DestX":0,"DestY":9,"FloorEncounters":4,"cells":[[[)"), std::string::npos);
  // Floor 0 (the seed) and floor 1 are written out, the 99 floors not built are null.
  EXPECT_EQ(Count(text, "{\"WallN\""), 200u);
  EXPECT_EQ(Count(text, "null"), 99u);
  EXPECT_TRUE(text.ends_with(",null]}"));
  // Floor 0's seed staircase, then floor 1's arrival in the south-west corner: X 0, Y 9.
  const TMazeCell& a = maze->CellAt(1, 0, 9);
  // Only the north and east sides depend on the draws; south and west are outer walls, written as
  // 1. The closing bracket shows that Y 9 is the last cell of its column.
  const std::string arrival = "{\"WallN\":" + std::to_string(ToInt(a.WallN)) +
                              ",\"WallS\":1,\"WallE\":" + std::to_string(ToInt(a.WallE)) +
                              ",\"WallW\":1,\"Dark\":0,\"Feature\":1,\"Seen\":1,\"Mapped\":0}]";
  EXPECT_NE(text.find(arrival), std::string::npos);
  EXPECT_NE(
      text.find(
          R"({"WallN":0,"WallS":0,"WallE":0,"WallW":0,"Dark":0,"Feature":2,"Seen":0,"Mapped":0}],[)"),
      std::string::npos);
  EXPECT_EQ(Count(text, "["), Count(text, "]"));
  EXPECT_EQ(Count(text, "{"), Count(text, "}"));
}

TEST(MazeDumpTest, TheColoursShownAreThoseOfTheFloorsScheme) {
  auto maze = std::make_unique<TMazeInfo>();
  TRandom rng(123);
  maze->NewGame(rng, false);
  // Changed after the build, so the colours expected below can only come from a lookup at the time
  // of the dump.
  maze->ColourScheme = TColourScheme::Plaza;
  TJsonWriter json;
  DumpMaze(json, *maze);
  // All ten, in the palette's order, where the scheme stands in the maze's field list.
  EXPECT_NE(json.Text().find(R"("NewFacing":0,"LineColor":"#FFFF00","WallColor":"#C0C0C0",)"
                             R"("DoorColor":"#C0C0C0","DoorLineColor":"#FFFF00",)"
                             R"("FloorColor":"#00FF00","CeilingColor":"#00FF00",)"
                             R"("HoleColor":"#000000","HoleLineColor":"#FFFFFF",)"
                             R"("GoalColor":"#A6CAF0","GoalLineColor":"#FFFFFF","Generated":[)"),
            std::string::npos);
  // The scheme gets no key of its own; only its colours are written.
  EXPECT_EQ(json.Text().find("ColourScheme"), std::string::npos);
}

// Without NewGame the scheme still has its initial value, and all ten colours for that are black.
TEST(MazeDumpTest, BeforeAnyFloorIsBuiltTheColoursAreBlack) {
  auto maze = std::make_unique<TMazeInfo>();
  TJsonWriter json;
  DumpMaze(json, *maze);
  EXPECT_NE(json.Text().find(R"("NewFacing":0,"LineColor":"#000000","WallColor":"#000000",)"
                             R"("DoorColor":"#000000","DoorLineColor":"#000000",)"
                             R"("FloorColor":"#000000","CeilingColor":"#000000",)"
                             R"("HoleColor":"#000000","HoleLineColor":"#000000",)"
                             R"("GoalColor":"#000000","GoalLineColor":"#000000","Generated":[)"),
            std::string::npos);
}

}  // namespace
}  // namespace quorvanel
