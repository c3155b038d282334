// X11's headers, which SDL's window-manager header pulls in, define None and Status as macros.
// The game's headers must compile after them and hand the macros back unchanged.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <utility>

// clang-format off
// After the test framework (which has names of its own that X11 takes) and before the game.
// Windows has no X11.
#ifndef _WIN32
#include <X11/Xlib.h>
#endif
#include "shell/game.h"
#include "sim_runner.h"
// clang-format on
#include "core/maze_cell.h"
#include "dungeon/maze_info.h"
#include "party/enemies.h"
#include "party/player.h"
#include "rules/game_state.h"
#include "test_support.h"
#include "view/corridor_palette.h"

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

// Stands for a value of any field's type, so that Record{TAnyField{}, ...} compiles with as
// many of them as the record has fields and with no more: each one initialises a field whole,
// whatever its type, and there is no field left for one more. Only ever named unevaluated.
struct TAnyField {
  template <typename T>
  operator T() const;
};

template <typename TRecord, std::size_t... I>
constexpr bool InitialisableWith(std::index_sequence<I...>) {
  return requires {
    TRecord{(static_cast<void>(I), TAnyField{})...};
  };
}

// The number of fields of an aggregate, counted from its declaration rather than any list.
template <typename TRecord, std::size_t N = 0>
constexpr std::size_t DeclaredFieldCount() {
  if constexpr (!InitialisableWith<TRecord>(std::make_index_sequence<N + 1>{})) {
    return N;
  } else {
    return DeclaredFieldCount<TRecord, N + 1>();
  }
}

// The counter itself, on records whose fields it cannot miss: a field of an aggregate type, an
// array and a string each count once.
struct TCounterCheck {
  TProgressRecord Record;
  std::array<std::string, 2> Texts;
  bool Flag;
};
static_assert(DeclaredFieldCount<TCounterCheck>() == 3);

// What a record's field list visits: every visit, the distinct fields and names among them, and
// whether each visited field lies inside the record.
struct TVisits {
  std::size_t Visits = 0;
  std::set<const void*> Fields;
  std::set<std::string> Names;
  bool AllInside = true;
  // The visited fields inside `part` (a field of the record listed by its own fields).
  std::size_t InPart = 0;
};

template <typename TRecord, typename TPart = std::byte>
TVisits VisitAll(TRecord& record, const TPart* part = nullptr) {
  TVisits visits;
  const auto* begin = reinterpret_cast<const std::byte*>(&record);
  ForEachField(record, [&](std::string_view name, auto& field) {
    const auto* at = reinterpret_cast<const std::byte*>(&field);
    ++visits.Visits;
    visits.Fields.insert(&field);
    visits.Names.emplace(name);
    visits.AllInside = visits.AllInside && !name.empty() && at >= begin &&
                       at + sizeof(field) <= begin + sizeof(TRecord);
    if (part != nullptr) {
      const auto* partBegin = reinterpret_cast<const std::byte*>(part);
      if (at >= partBegin && at < partBegin + sizeof(TPart)) ++visits.InPart;
    }
  });
  return visits;
}

// Each field list visits every field of its record once, under a name of its own: a field
// added to the record and not to its list would be missing from the dump and the comparisons
// without a word. The count comes from the record's declaration, not from any list.
template <typename TRecord>
void ExpectEveryFieldVisitedOnce(TRecord& record, const char* what) {
  SCOPED_TRACE(what);
  const TVisits visits = VisitAll(record);
  EXPECT_EQ(visits.Visits, DeclaredFieldCount<TRecord>());
  EXPECT_EQ(visits.Fields.size(), visits.Visits) << "a field visited twice";
  EXPECT_EQ(visits.Names.size(), visits.Visits) << "a name given twice";
  EXPECT_TRUE(visits.AllInside);
}

TEST(FieldListTest, EachListVisitsEveryFieldOfItsRecordOnce) {
  THuman human;
  ExpectEveryFieldVisitedOnce(human, "THuman");
  TNowEnemys enemies;
  ExpectEveryFieldVisitedOnce(enemies, "TNowEnemys");
  TTurnEntry entry;
  ExpectEveryFieldVisitedOnce(entry, "TTurnEntry");
  const auto maze = std::make_unique<TMazeInfo>();
  ExpectEveryFieldVisitedOnce(*maze, "TMazeInfo");
  TMazeCell cell;
  ExpectEveryFieldVisitedOnce(cell, "TMazeCell");
  TPalette palette{};
  ExpectEveryFieldVisitedOnce(palette, "TPalette");
}

// The state's list names the progress record's fields in its place.
TEST(FieldListTest, TheStateListVisitsEveryVariableAndEveryProgressFieldOnce) {
  TGameState state;
  const TVisits visits = VisitAll(state, &state.Progress);
  EXPECT_EQ(visits.InPart, DeclaredFieldCount<TProgressRecord>());
  EXPECT_EQ(visits.Visits - visits.InPart, DeclaredFieldCount<TGameState>() - 1);
  EXPECT_EQ(visits.Fields.size(), visits.Visits) << "a field visited twice";
  EXPECT_EQ(visits.Names.size(), visits.Visits) << "a name given twice";
  EXPECT_TRUE(visits.AllInside);
}

}  // namespace
}  // namespace quorvanel
