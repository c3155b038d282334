#include "shell/game.h"

#include "shell/input_pad.h"
#include "view/screen_layout.h"

namespace quorvanel {

TGame::TGame(TPadDevice& pad, TSoundPlayer& sound, TSurface& surface, TProgressStore& store,
             std::optional<uint32_t> seed)
    : PadDevice(pad), Sound(sound), Surface(surface), Store(store) {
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

  MessageImage.SetSize(MessageImageWidth, MessageImageStartHeight);
  MessageImage.ResetFont();
  Pictures.Load();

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
  State.InputHold = 5;

  Store.Load(State.Progress);
}

void TGame::CopyMessageWindow() {
  const int32_t slot = State.MessageSlot;
  if (slot < 1 || slot > static_cast<int32_t>(MessageSlotCorners.size())) return;
  const TPoint corner = MessageSlotCorners[static_cast<std::size_t>(slot - 1)];
  Canvas().Draw(corner.X, corner.Y, MessageImage);
}

void TGame::KeyChanged() {
  SamplePad();
}

void TGame::Tick() {
  SamplePad();
  // An undrawable frame keeps the latched input and counts nothing down.
  if (!Surface.CanDraw()) return;

  TCanvas& canvas = Canvas();
  canvas.ResetFont();

  if (RecordFrameInput(State) >= 0) State.OopsNotice = false;

  State.MessageSlot = 0;

  const bool inGame = State.InGame;
  if (!inGame) {
    TitleStep();
  } else if (State.CampMenu > 0) {
    CampStep();
  } else if (State.PartyReady) {
    if (State.BattlePhase > 0) {
      BattleStep();
    } else if (State.EventPrompt != 0) {
      PromptStep();
    } else {
      WalkStep();
    }
    DrawStatusPanel();
  } else {
    FormationStep();
  }

  // Never on the title screen, whatever MessageSlot holds.
  if (inGame) CopyMessageWindow();

  Surface.Present();

  FinishFrameInput(State);

  if (SavePending) {
    SavePending = false;
    Store.Save(State.Progress);
  }
}

}  // namespace quorvanel
