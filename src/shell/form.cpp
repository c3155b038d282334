/*
 * Sets the game up and runs its frames. FormCreate must come first, as it makes the models and
 * fills the pad tables. Each timer call then samples the pad, records the input, runs one screen
 * step, copies the message window and presents the surface; key events only sample the pad.
 */
#include "shell/form.h"

#include <utility>

#include "shell/input_pad.h"
#include "view/screen_layout.h"

namespace quorvanel {

TForm1::TForm1(TPadDevice& pad, TSoundPlayer& sound, TSurface& surface,
               std::filesystem::path progressPath, std::optional<uint32_t> seed)
    : DDIDEX1(pad),
      DXSound1(sound),
      DXDraw1(surface),
      ProgressPath(std::move(progressPath)),
      FixedSeed(seed) {}

void TForm1::FormCreate() {
  if (FixedSeed) {
    Rng.Seed = *FixedSeed;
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

  DXDIB1.SetSize(MessageImageWidth, MessageImageStartHeight);
  DXDIB1.ResetFont();
  DXImageList1.Load();

  Maze = std::make_unique<TMazeInfo>();
  Workers = std::make_unique<TPlayer>();
  Enemies = std::make_unique<TNowEnemys>();
  BattleLog = std::make_unique<TStringList>();

  for (const TPadKeyAssignment& keys : PadKeyTable) {
    SetPadKeys(keys.Slot0Key, keys.Slot1Key, keys.Entry);
  }
  // Button n starts out as digit n.
  for (std::size_t n = 0; n < State.ButtonDigit.size(); ++n) {
    State.ButtonDigit[n] = static_cast<int32_t>(n);
  }

  State.PadX = 0;
  State.PadY = 0;
  // -1 stands for no input, because 0 is a digit of its own.
  State.PadDigit = -1;
  State.PadCode = -1;
  State.InputHistory.fill(-1);
  State.InputHold = 5;

  LoadProgress();
}

// The four model pointers are null from here until FormCreate makes them again.
void TForm1::FormDestroy() {
  Maze.reset();
  Workers.reset();
  Enemies.reset();
  BattleLog.reset();
}

void TForm1::CopyMessageWindow() {
  const int32_t slot = State.MessageSlot;
  // Slots count from 1: slot 1 uses corner 0, and slot 0 shows no window.
  if (slot < 1 || slot > static_cast<int32_t>(MessageSlotCorners.size())) return;
  const TPoint corner = MessageSlotCorners[static_cast<std::size_t>(slot - 1)];
  Canvas().Draw(corner.X, corner.Y, DXDIB1);
}

void TForm1::FormKeyDown() {
  SamplePad();
}

void TForm1::FormKeyUp() {
  SamplePad();
}

void TForm1::Timer1Timer() {
  SamplePad();
  // An undrawable frame keeps the latched input and counts nothing down.
  if (!DXDraw1.CanDraw()) return;

  TCanvas& canvas = Canvas();
  canvas.ResetFont();

  if (RecordFrameInput(State) >= 0) State.OopsNotice = false;

  // Cleared before the step, so a window stays up only while a step names its slot in each frame.
  State.MessageSlot = 0;

  // Read once before the step, so a step that changes InGame does not alter whether this frame
  // copies the window.
  const bool inGame = State.InGame;
  if (!inGame) {
    TitleStep();
  } else if (State.CampMenu > 0) {
    CampStep();
  } else if (State.PartyReady) {
    // Battle goes before a prompt and a prompt before walking; all three share the status panel
    // drawn afterwards.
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

  DXDraw1.Present();

  FinishFrameInput(State);
}

}  // namespace quorvanel
