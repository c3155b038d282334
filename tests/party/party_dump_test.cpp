/*
 * Checks the exact JSON text written for the party's workers and for an enemy group, key order
 * included. Enums come out as their numbers, and the worker's fields hold different figures so
 * that two swapped ones would show.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/json_writer.h"
#include "files/model_dump.h"
#include "party/enemies.h"
#include "party/player.h"

namespace quorvanel {
namespace {

TEST(PartyDumpTest, WorkersAreAnArrayOfThreeRecords) {
  TPlayer party;
  THuman& w = party.Members[1];
  w.Name = "タロウ";
  w.ClassNo = 7;
  w.Level = 3;
  w.Exp = 45;
  w.HP = 12;
  w.MaxHP = 61;
  w.Attack = 73;
  w.Defence = 48;
  w.Speed = 121;
  w.Status = TWorkerStatus::Shock;
  w.HitMark = THitMark::Shocked;
  TJsonWriter json;
  DumpWorkers(json, party);
  // A worker never filled in is still written, with an empty name and zeros, so the array keeps
  // three entries and slot 1 stays at index 1.
  const std::string empty =
      R"({"Name":"","ClassNo":0,"Level":0,"Exp":0,"HP":0,"MaxHP":0,"Attack":0,"Defence":0,)"
      R"("Speed":0,"Status":0,"HitMark":0})";
  // Shock is 3 for a worker, while an enemy's Shocked is 2 below: the two enums number it
  // differently.
  const std::string full =
      R"({"Name":"タロウ","ClassNo":7,"Level":3,"Exp":45,"HP":12,"MaxHP":61,"Attack":73,)"
      R"("Defence":48,"Speed":121,"Status":3,"HitMark":2})";
  EXPECT_EQ(json.Text(), "[" + empty + "," + full + "," + empty + "]");
}

TEST(PartyDumpTest, EnemiesWithTheirTurnOrder) {
  TNowEnemys group;
  group.Kind = {0, 1};
  group.Level = {4, 5};
  // The HP of -3 goes out as it is, not raised to 0.
  group.HP = {-3, 70};
  group.MaxHP = {61, 73};
  group.Attack = {64, 70};
  group.Defence = {64, 70};
  group.Speed = {51, 84};
  group.Name = {"暴漢", "外人"};
  group.State = {TEnemyState::Defeated, TEnemyState::Shocked};
  group.PartyCommand = {1, 7, 2};
  group.HitMark = {THitMark::Hit, THitMark::Shocked};
  for (int32_t i = 0; i < 5; ++i) group.TurnOrder[static_cast<std::size_t>(i)] = {4 - i, 90 - i};
  TJsonWriter json;
  DumpEnemies(json, group);
  EXPECT_EQ(json.Text(),
            R"({"Kind":[0,1],"Level":[4,5],"HP":[-3,70],"MaxHP":[61,73],"Attack":[64,70],)"
            R"("Defence":[64,70],"Speed":[51,84],"Name":["暴漢","外人"],"State":[3,2],)"
            R"("PartyCommand":[1,7,2],"HitMark":[1,2],"TurnOrder":[{"Actor":4,"Initiative":90},)"
            R"({"Actor":3,"Initiative":89},{"Actor":2,"Initiative":88},)"
            R"({"Actor":1,"Initiative":87},{"Actor":0,"Initiative":86}]})");
}

}  // namespace
}  // namespace quorvanel
