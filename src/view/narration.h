#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/c_macros_off.h"
#include "core/maze_cell.h"
#include "view/help_page.h"
#include "view/language.h"

namespace quorvanel {

// The screen a tick stepped, as the narration tells them apart.
enum class TNarratedScreen : uint8_t { Title, Formation, Walking, Prompt, Camp, Battle };

// A worker as the status panel and the dump show them; the name and the class come translated.
struct TNarratedWorker {
  std::string Name;
  std::string Class;
  int32_t HP = 0;
  int32_t MaxHP = 0;
  int32_t Level = 0;
  bool Dead = false;

  bool operator==(const TNarratedWorker&) const = default;
};

// One tick as the narration reads it: the texts the frame shows, and a summary of what the dump
// already shows of the state, in plain data (the game builds it; view/ knows no rules).
struct TNarrationView {
  TNarratedScreen Screen = TNarratedScreen::Title;
  TLanguage Language = TLanguage::Japanese;
  // The title's start prompt is up.
  bool TitlePrompt = false;
  // The message window's lines as shown, translated; none while it is hidden.
  std::vector<std::string> MessageLines;
  // A party walks the dungeon: the place, the cell and the workers below mean something.
  bool InDungeon = false;
  // The walking choices stand in the status panel.
  bool WalkingMenu = false;
  int32_t Floor = 0;
  int32_t PosX = 0;
  int32_t PosY = 0;
  TFacing Facing = TFacing::North;
  int32_t TargetFloor = 0;
  // The party's own cell: its sides, feature and darkness.
  TMazeCell Here;
  // How many cells of this floor the map knows.
  int32_t MappedCells = 0;
  std::array<TNarratedWorker, 3> Workers;
  int32_t Motivation = 0;
  int32_t MissionNo = 0;
  int32_t BattlePhase = 0;
  int32_t SearchResult = 0;

  bool operator==(const TNarrationView&) const = default;
};

// How a line is said. A speaker cancels what it still has queued when a tick brings a menu, a
// step told or an answer (as a screen reader does on a new focus), and queues the rest, so that
// battle pages follow each other. Captions show only the outcomes: the rest the frame shows.
enum class TNarratedKind : uint8_t {
  // New message-window lines or a battle-log page, as shown.
  Message,
  // A menu as it opens: a message with options, or the walking choices.
  Menu,
  // Where the party stands after a step or a turn.
  Place,
  // What the frame does not put in words: a search's outcome, a heal, a battle beginning, ...
  Outcome,
  // What the repeat and status keys asked for, and the speech key's word.
  Answer,
};

struct TNarratedLine {
  TNarratedKind Kind = TNarratedKind::Message;
  std::string Text;

  bool operator==(const TNarratedLine&) const = default;
};

// The lines that cancel what a speaker still has queued.
constexpr bool Interrupts(TNarratedKind kind) {
  return kind == TNarratedKind::Menu || kind == TNarratedKind::Place ||
         kind == TNarratedKind::Answer;
}

// Whether a batch of lines (one tick's, or one key's) cancels what is queued before it.
bool InterruptsQueue(const std::vector<TNarratedLine>& lines);

// Whether each batch a speaker is handed cuts off what it still says. A batch that interrupts
// does, except the batch of the tick right after the tick said last (no player acts within a
// tick, so both tell one moment: a step, then the walking choices that show a tick later) and
// the first batch after an announcement such as "Speech on.", which it follows.
class TCutIns {
 public:
  bool OfTick(const std::vector<TNarratedLine>& lines, int64_t tick);
  // A key's batch (the repeat, the status, the help) between ticks.
  bool OfKey(const std::vector<TNarratedLine>& lines);
  void Announced() { AfterAnnouncement = true; }

 private:
  std::optional<int64_t> SaidTick;
  bool AfterAnnouncement = false;
};

// The lines' texts, in order.
std::vector<std::string> LineTexts(const std::vector<TNarratedLine>& lines);

// What the player should hear of the tick that led from `before` (none: the first tick) to
// `now`, in now's language. `hpHeard` holds the hit points last told, worker by worker, and is
// brought up to date when they are told again: in a battle only once its pages are read, so that
// the numbers never run ahead of the log.
std::vector<TNarratedLine> Narrate(const TNarrationView* before, const TNarrationView& now,
                                   std::array<int32_t, 3>& hpHeard);

// The whole status on demand: each worker, Morale, the place.
std::vector<TNarratedLine> NarrateStatus(const TNarrationView& now);

// The help page read out, a line for each of its lines: "label: text".
std::vector<TNarratedLine> NarrateHelp(const std::vector<THelpLine>& page, TLanguage language);

// Said when the repeat key finds nothing said yet.
std::string NothingToRepeat(TLanguage language);

// The message window's lines read as one sentence: "(1) X" options as "1 X", joined.
std::string ReadMessageLines(const std::vector<std::string>& lines, TLanguage language);

}  // namespace quorvanel

#include "core/c_macros_restore.h"
