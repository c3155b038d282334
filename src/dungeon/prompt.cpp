/*
 * Runs one frame of the prompt opened by the cell the party stands on: stairs, a search spot or
 * the goal. EventPrompt holds the feature's number and PadDigit the answer; until an answer comes,
 * each frame sets the window's lines again. A search stores its outcome in SearchResult, carries
 * it out at once and leaves the closing of the prompt to the next call. Outcomes may warp or drop
 * the party, heal or train it, or hand over to a floor event.
 */
#include <array>
#include <string_view>

#include "core/asset_ids.h"
#include "core/message_slot.h"
#include "dungeon/dungeon_steps.h"
#include "dungeon/map_marks.h"
#include "dungeon/prompt_lines.h"
#include "rules/missions.h"
#include "rules/world.h"

namespace quorvanel {

namespace {

constexpr std::string_view GoalText(int32_t missionNo) {
  if (missionNo < 0 || missionNo >= static_cast<int32_t>(GoalItemTexts.size())) {
    return GameOverText;
  }
  return GoalItemTexts[static_cast<std::size_t>(missionNo)];
}

constexpr int32_t SearchOutcomes = 10;
constexpr int32_t FloorEventKinds = 3;
constexpr int32_t TrainingExp = 100;

}  // namespace

void PromptStep(TWorld& world) {
  TGameState& s = world.State;
  TMazeInfo& maze = world.Maze;
  // Three left-aligned lines at the top-left corner.
  const auto showMenu = [&world](const std::array<std::string_view, 3>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) world.State.MessageLines[i] = lines[i];
    world.ShowMessageWindow(static_cast<int32_t>(lines.size()), false);
    world.State.MessageSlot = ToInt(TMessageSlot::TopLeft);
  };

  // Tested before the prompts because EventPrompt still names the search spot after an outcome;
  // otherwise a digit 1 still present would search again.
  if (s.SearchResult > 0) {
    // The outcome was carried out last frame; the prompt closes now.
    s.EventPrompt = 0;
    s.SearchResult = 0;
  } else if (s.EventPrompt == ToInt(TFeature::StairsDown)) {
    if (s.PadDigit == 1) {
      // The mark is looked up before Descend changes Floor: on floor 4 it reads the mark of floor
      // 5.
      maze.Descend(world.Rng, MapFoundBelow(s.Progress, maze.Floor), s.TargetFloor);
      world.CommandCue();
      s.EventPrompt = 0;
      // Walking looks at the arrival cell next frame.
      s.ExamineCell = true;
    } else if (s.PadDigit == 0) {
      s.EventPrompt = 0;
    }
    showMenu(StairsPromptLines);
  } else if (s.EventPrompt == ToInt(TFeature::SearchSpot)) {
    if (s.PadDigit == 1) {
      world.CommandCue();
      // Must come before the outcome: after a pitfall Floor has changed, and the feature would be
      // cleared on the floor below.
      maze.ClearFeature();
      // Gives 1..10, never 0, so the next call always recognises a finished search. Outcomes 4 to
      // 8 share the default branch.
      s.SearchResult = 1 + world.Rng.Random(SearchOutcomes);
      switch (s.SearchResult) {
        case 1:
          StartWarp(world);
          break;
        case 2:
          // A pitfall; the goal floor has no floor below to fall to, so it warps instead.
          if (maze.Floor != s.TargetFloor) {
            maze.Descend(world.Rng, MapFoundBelow(s.Progress, maze.Floor), s.TargetFloor);
            world.PlayWave(TWave::Oops);
            s.OopsNotice = true;
          } else {
            StartWarp(world);
          }
          break;
        case 3:
          UseDynamite(world);
          break;
        case 9:
          TrainingBonus(world);
          break;
        case 10:
          FloorEvent(world);
          break;
        default:
          s.Motivation = 100;
          CampHeal(world);
          break;
      }
      return;
    }
    if (s.PadDigit == 0) s.EventPrompt = 0;
    showMenu(SearchPromptLines);
  } else if (s.EventPrompt == ToInt(TFeature::Goal)) {
    // Any digit takes the item. The return keeps the advanced MissionNo from showing the next
    // mission's text in this frame.
    if (s.PadDigit >= 0) {
      s.Progress.MissionNo = MissionNoAfterGoal(s.Progress.MissionNo);
      world.RequestSave();
      s.EventPrompt = 0;
      s.InGame = false;
      s.TitleTick = 0;
      world.CommandCue();
      return;
    }
    s.MessageLines[0] = GoalText(s.Progress.MissionNo);
    world.ShowMessageWindow(1, true);
    s.MessageSlot = ToInt(TMessageSlot::ViewMiddle);
  }

  // Reached after a descent by the stairs, which sets ExamineCell; the returns above skip it.
  if (s.ExamineCell) s.InputHold += HoldAfterCommand;
}

void TrainingBonus(TWorld& world) {
  // AddExp stands to the left of the || so that it runs for each worker; with levelled first, a
  // level gained by worker 0 would skip workers 1 and 2. The sound plays once, however many
  // levelled.
  bool levelled = false;
  // Every worker trains, whoever levelled before them.
  for (int32_t k = 0; k < 3; ++k)
    levelled = world.Workers.AddExp(world.Rng, k, TrainingExp) || levelled;
  if (levelled) world.PlayWave(TWave::Level);
}

void FloorEvent(TWorld& world) {
  TMazeInfo& maze = world.Maze;
  // A reference, so setting it changes the saved progress itself. An unmarked floor uses no random
  // number here.
  uint8_t& mark = world.State.Progress.FloorMarks[maze.Floor];
  if (mark == 0) {
    // The map is found for good: this floor is revealed on arrival in every later game.
    mark = 1;
    maze.RevealFloor(maze.Floor);
    return;
  }
  switch (1 + world.Rng.Random(FloorEventKinds)) {
    case 1:
      UseDynamite(world);
      break;
    case 2:
      StartWarp(world);
      break;
    default:
      // The party loses its bearings.
      for (int32_t x = 0; x < FloorSize; ++x) {
        for (int32_t y = 0; y < FloorSize; ++y) maze.CellAt(maze.Floor, x, y).Seen = 0;
      }
      // Puts back the party's own cell and, where it is visible, the one ahead. Mapped is
      // untouched by the wipe.
      maze.MarkSeen();
      break;
  }
}

}  // namespace quorvanel
