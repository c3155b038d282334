#include <array>
#include <string_view>

#include "dungeon/map_marks.h"
#include "shell/game.h"
#include "shell/missions.h"
#include "view/screen_layout.h"

namespace quorvanel {

namespace {

constexpr std::array<std::string_view, 3> StairsLines = {"下り階段がある", "(1) 下る",
                                                         "(0) キャンセル"};
constexpr std::array<std::string_view, 3> SearchLines = {"ここに何かある！", "(1) 調べる",
                                                         "(0) キャンセル"};

// The item taken at the goal, by MissionNo; any other number has come to the end.
constexpr std::array<std::string_view, 4> GoalItemTexts = {
    "”お弁当”を手に入れた", "”黒縁メガネ”を手に入れた", "”珍々堂の看板”を手に入れた",
    "”鉄の金庫”を手に入れた"};
constexpr std::string_view GameOverText = "ここでゲームは終わりです";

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

void TGame::PromptStep() {
  TGameState& s = State;
  TMazeInfo& maze = Maze;
  // Three left-aligned lines at the top-left corner.
  const auto showMenu = [this](const std::array<std::string_view, 3>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) State.MessageLines[i] = lines[i];
    ShowMessageWindow(static_cast<int32_t>(lines.size()), false);
    State.MessageSlot = ToInt(TMessageSlot::TopLeft);
  };

  if (s.SearchResult > 0) {
    // The outcome was carried out last frame; the prompt closes now.
    s.EventPrompt = 0;
    s.SearchResult = 0;
  } else if (s.EventPrompt == ToInt(TFeature::StairsDown)) {
    if (s.PadDigit == 1) {
      maze.Descend(Rng, MapFoundBelow(s.Progress, maze.Floor), s.TargetFloor);
      CommandCue();
      s.EventPrompt = 0;
      // Walking looks at the arrival cell next frame.
      s.ExamineCell = true;
    } else if (s.PadDigit == 0) {
      s.EventPrompt = 0;
    }
    showMenu(StairsLines);
  } else if (s.EventPrompt == ToInt(TFeature::SearchSpot)) {
    if (s.PadDigit == 1) {
      CommandCue();
      maze.ClearFeature();
      s.SearchResult = 1 + Rng.Random(SearchOutcomes);
      switch (s.SearchResult) {
        case 1:
          StartWarp();
          break;
        case 2:
          // A pitfall; the goal floor has no floor below to fall to, so it warps instead.
          if (maze.Floor != s.TargetFloor) {
            maze.Descend(Rng, MapFoundBelow(s.Progress, maze.Floor), s.TargetFloor);
            PlayWave(TWave::Oops);
            s.OopsNotice = true;
          } else {
            StartWarp();
          }
          break;
        case 3:
          UseDynamite();
          break;
        case 9:
          TrainingBonus();
          break;
        case 10:
          FloorEvent();
          break;
        default:
          s.Motivation = 100;
          CampHeal();
          break;
      }
      return;
    }
    if (s.PadDigit == 0) s.EventPrompt = 0;
    showMenu(SearchLines);
  } else if (s.EventPrompt == ToInt(TFeature::Goal)) {
    if (s.PadDigit >= 0) {
      s.Progress.MissionNo = MissionNoAfterGoal(s.Progress.MissionNo);
      RequestSave();
      s.EventPrompt = 0;
      s.InGame = false;
      s.TitleTick = 0;
      CommandCue();
      return;
    }
    s.MessageLines[0] = GoalText(s.Progress.MissionNo);
    ShowMessageWindow(1, true);
    s.MessageSlot = ToInt(TMessageSlot::ViewMiddle);
  }

  if (s.ExamineCell) s.InputHold += HoldAfterCommand;
}

void TGame::TrainingBonus() {
  bool levelled = false;
  // Every worker trains, whoever levelled before them.
  for (int32_t k = 0; k < 3; ++k) levelled = Workers.AddExp(Rng, k, TrainingExp) || levelled;
  if (levelled) PlayWave(TWave::Level);
}

void TGame::FloorEvent() {
  TMazeInfo& maze = Maze;
  uint8_t& mark = State.Progress.FloorMarks[maze.Floor];
  if (mark == 0) {
    // The map is found for good: this floor is revealed on arrival in every later game.
    mark = 1;
    maze.RevealFloor(maze.Floor);
    return;
  }
  switch (1 + Rng.Random(FloorEventKinds)) {
    case 1:
      UseDynamite();
      break;
    case 2:
      StartWarp();
      break;
    default:
      // The party loses its bearings.
      for (int32_t x = 0; x < FloorSize; ++x) {
        for (int32_t y = 0; y < FloorSize; ++y) maze.CellAt(maze.Floor, x, y).Seen = 0;
      }
      maze.MarkSeen();
      break;
  }
}

}  // namespace quorvanel
