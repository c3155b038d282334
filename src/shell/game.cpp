#include "shell/game.h"

#include <utility>

#include "core/kinds.h"
#include "dungeon/dungeon_steps.h"
#include "party/battle_steps.h"
#include "party/battle_terms.h"
#include "shell/input_pad.h"
#include "shell/title.h"
#include "view/screen_layout.h"

namespace quorvanel {

TGame::TGame(TPadDevice& pad, TSoundPlayer& sound, const TPictureList& pictures,
             std::optional<uint32_t> seed)
    : TWorld(sound), PadDevice(pad), Pictures(pictures) {
  if (seed) {
    Rng.Seed = *seed;
  } else {
    Rng.Randomize();
  }

  State.PartyReady = false;
  State.BattlePhase = 0;
  State.EventPrompt = 0;
  State.CampMenu = 0;
  State.InGame = false;
  State.TitleTick = 0;
  State.OopsNotice = false;
  State.WarpPending = false;

  for (const TPadKeyAssignment& keys : PadKeyTable) {
    SetPadKeys(keys.Slot0Key, keys.Slot1Key, keys.Entry);
  }
  for (std::size_t n = 0; n < State.ButtonDigit.size(); ++n) {
    State.ButtonDigit[n] = static_cast<int32_t>(n);
  }

  State.PadX = 0;
  State.PadY = 0;
  State.PadDigit = -1;
  State.PadCode = -1;
  State.InputHistory.fill(-1);
  State.InputHold = HoldAtStart;
}

TFrame TGame::Step(TLanguage language) {
  if (RecordFrameInput(State) >= 0) State.OopsNotice = false;

  State.MessageSlot = ToInt(TMessageSlot::Hidden);

  // Each part is taken where it shows the state: the panels beside a prompt, a camp menu or a
  // battle as the state was before the step, the rest as the step leaves it. A panel that shows
  // the hit marks clears them once taken, so each mark is seen in one frame.
  TFrame frame;
  const bool inGame = State.InGame;
  switch (ActiveScreen(State)) {
    case TScreen::Title: {
      const TTitleScene title = TitleSceneAt(State.TitleTick);
      if (TitleStep()) frame.Title = title;
      break;
    }
    case TScreen::Formation:
      frame.ScreenBox = true;
      FormationStep();
      break;
    case TScreen::Camp:
      PutCorridorScene(frame);
      PutPositionScene(frame, language);
      PutStatusScene(frame, language);
      Workers.ClearHitMarks();
      CampStep(*this);
      break;
    case TScreen::Prompt:
      PutCorridorScene(frame);
      PutPositionScene(frame, language);
      PromptStep(*this);
      PutStatusScene(frame, language);
      Workers.ClearHitMarks();
      break;
    case TScreen::Battle: {
      PutCorridorScene(frame);
      // The opening line stands beside the position panel; after it the enemies take its place.
      const bool opening = State.BattlePhase == ToInt(TBattlePhase::Opening);
      if (!opening) {
        frame.Enemies = EnemyScene(language);
        Enemies.ClearHitMarks();
      } else if (BattleLog.empty()) {
        PutPositionScene(frame, language);
      }
      BattleStep(*this);
      PutStatusScene(frame, language);
      Workers.ClearHitMarks();
      break;
    }
    case TScreen::Walking:
      if (WalkStep(*this)) {
        PutCorridorScene(frame);
        PutPositionScene(frame, language);
      }
      PutStatusScene(frame, language);
      Workers.ClearHitMarks();
      break;
  }
  // Never on the title screen, whatever MessageSlot holds.
  if (inGame) frame.Message = MessageScene(language);

  FinishFrameInput(State);
  return frame;
}

}  // namespace quorvanel
