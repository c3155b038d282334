#include "shell/form.h"

#include <utility>

namespace quorvanel {

namespace {
constexpr int32_t MessageImageWidth = 300;
constexpr int32_t MessageImageStartHeight = 80;
}  // namespace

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

  SetPadKeys(0, 0, 36);
  SetPadKeys(0, 0, 39);
  SetPadKeys(0, 0, 38);
  SetPadKeys(0, 0, 37);
  SetPadKeys(0xC8, 0, 32);
  SetPadKeys(0xD0, 0, 33);
  SetPadKeys(0xCB, 0, 34);
  SetPadKeys(0xCD, 0, 35);
  SetPadKeys(0x0B, 0x52, 0);
  SetPadKeys(0x02, 0x4F, 1);
  SetPadKeys(0x03, 0x50, 2);
  SetPadKeys(0x04, 0x51, 3);
  SetPadKeys(0x05, 0x4B, 4);
  SetPadKeys(0x06, 0x4C, 5);
  SetPadKeys(0x07, 0x4D, 6);
  SetPadKeys(0x08, 0x47, 7);
  SetPadKeys(0x09, 0x48, 8);
  SetPadKeys(0x0A, 0x49, 9);
  for (int32_t n = 0; n < 10; ++n) State.ButtonDigit[n] = n;

  State.PadX = 0;
  State.PadY = 0;
  State.PadDigit = -1;
  State.PadCode = -1;
  State.InputHistory.fill(-1);
  State.InputHold = 5;

  LoadProgress();
}

void TForm1::FormDestroy() {
  Maze.reset();
  Workers.reset();
  Enemies.reset();
  BattleLog.reset();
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

  for (std::size_t i = State.InputHistory.size() - 1; i > 0; --i) {
    State.InputHistory[i] = State.InputHistory[i - 1];
  }
  State.InputHistory[0] = State.PadDigit >= 0 ? State.PadDigit
                          : State.PadX != 0   ? 10
                          : State.PadY != 0   ? 11
                                              : -1;
  if (State.InputHistory[0] >= 0) {
    State.InputHold = 3;
    State.OopsNotice = false;
  }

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

  if (inGame) {
    switch (State.MessageSlot) {
      case 1:
        canvas.Draw(0, 0, DXDIB1);
        break;
      case 2:
        canvas.Draw(0, 140, DXDIB1);
        break;
      case 3:
        canvas.Draw(300, 0, DXDIB1);
        break;
      default:
        break;
    }
  }

  DXDraw1.Present();

  State.PadX = 0;
  State.PadY = 0;
  State.PadDigit = -1;
  State.PadCode = -1;
  if (State.InputHold > 0) --State.InputHold;
}

}  // namespace quorvanel
