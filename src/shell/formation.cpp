/*
 * Steps the screen where the party is formed: a briefing, three class choices, then a
 * confirmation. FormationStage keeps the place between ticks and PadDigit moves it. A tick either
 * acts on a digit and returns with no message placed, or fills MessageLines, opens the window and
 * sets MessageSlot, which TGame::Step hides again before each step.
 */
#include <string>

#include "shell/briefings.h"
#include "shell/game.h"
#include "view/screen_layout.h"

namespace quorvanel {

namespace {

constexpr int32_t ChoiceLineCount = 9;
constexpr int32_t ConfirmationLineCount = 7;
constexpr int32_t BriefingStage = 0;
constexpr int32_t ConfirmationStage = 4;

}  // namespace

// The blank second line pushes the rest down by one, so a briefing of 6 lines fills indices 0 to 6
// and returns 7.
int32_t TGame::BriefingText() {
  const auto lines = Briefings[static_cast<std::size_t>(MissionIndex(State.Progress.MissionNo))];
  auto& out = State.MessageLines;
  out[0] = lines[0];
  out[1].clear();
  for (std::size_t i = 1; i < lines.size(); ++i) out[i + 1] = lines[i];
  return static_cast<int32_t>(lines.size() + 1);
}

void TGame::FormationStep() {
  TGameState& s = State;
  auto& lines = s.MessageLines;

  if (s.FormationStage == BriefingStage) {
    if (s.PadDigit >= 0) {
      s.FormationStage = 1;
      CommandCue();
      return;
    }
    ShowMessageWindow(BriefingText(), true);
    s.MessageSlot = ToInt(TMessageSlot::TopLeft);
    return;
  }

  if (s.FormationStage < ConfirmationStage) {
    const int32_t k = s.FormationStage;
    if (s.PadDigit == 0) {
      // From stage 1 this lands on 0, the briefing.
      s.FormationStage = k - 1;
      s.InputHold += HoldAfterCommand;
      return;
    }
    if (s.PadDigit >= 1 && s.PadDigit <= ClassCount) {
      // Stages 1 to 3 fill slots 0 to 2: at stage 2, digit 3 recruits class 3 into slot 1.
      Workers.Recruit(Rng, k - 1, s.PadDigit);
      s.FormationStage = k + 1;
      CommandCue();
      return;
    }
    lines[0] = std::to_string(k) + std::string(ChoiceTitleSuffix);
    for (int32_t i = 1; i <= ClassCount; ++i) {
      lines[static_cast<std::size_t>(i)] =
          "(" + std::to_string(i) + ") " + Workers.ClassNames[static_cast<std::size_t>(i)];
    }
    lines[8] = CancelLine;
    ShowMessageWindow(ChoiceLineCount, false);
    s.MessageSlot = ToInt(TMessageSlot::TopLeft);
    return;
  }

  if (s.PadDigit == 0) {
    // Back to the briefing, not to the third worker: all three are chosen again.
    s.FormationStage = BriefingStage;
    s.InputHold += HoldAfterCommand;
    return;
  }
  if (s.PadDigit == 1) {
    Maze.NewGame(Rng, s.Progress.FloorMarks[1] != 0);
    // ActiveScreen leaves the formation once this is set; a camp menu or battle phase above 0
    // would then win over walking, so both are cleared.
    s.PartyReady = true;
    s.CampMenu = 0;
    s.BattlePhase = 0;
    s.Motivation = 100;
    CommandCue();
    return;
  }
  // No digit, or one other than 0 and 1, leaves the stage alone and shows the question again.
  lines[0] = PartyTitle;
  for (int32_t slot = 0; slot < 3; ++slot) {
    lines[static_cast<std::size_t>(slot + 1)] =
        std::string(PartySlotLabels[static_cast<std::size_t>(slot)]) + Workers.ClassText(slot) +
        "@" + Workers.NameText(slot);
  }
  lines[4] = PartyQuestion;
  lines[5] = PartyAccept;
  lines[6] = CancelLine;
  ShowMessageWindow(ConfirmationLineCount, false);
  s.MessageSlot = ToInt(TMessageSlot::TopLeft);
}

}  // namespace quorvanel
