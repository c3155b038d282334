#include "shell/input_pad.h"

#include <algorithm>

#include "shell/game.h"

namespace quorvanel {

void SamplePadState(TGameState& s, TPadDevice& device) {
  device.Update();
  const int axisX = device.AxisX();
  const int axisY = device.AxisY();

  // The first direction found in a frame stays latched; X wins over Y, any direction over a digit.
  if (s.PadX == 0 && s.PadY == 0) s.PadX = axisX;
  if (s.PadX == 0 && s.PadY == 0) s.PadY = axisY;
  if (s.PadX == 0 && s.PadY == 0 && s.PadDigit == -1) {
    for (int button = 0; button < 10; ++button) {
      if (device.Button(button)) {
        s.PadDigit = s.ButtonDigit[static_cast<std::size_t>(button)];
        break;
      }
    }
  }

  if (axisX != 0) {
    s.PadCode = 10;
  } else if (axisY != 0) {
    s.PadCode = 11;
  } else if (s.PadDigit >= 0) {
    s.PadCode = s.PadDigit;
  } else {
    // Everything released: the next press is delivered at once.
    s.PadCode = -1;
    s.InputHold = 0;
    s.InputHistory.fill(-1);
  }

  if (s.InputHold > 0) {
    s.PadDigit = -1;
    s.PadX = 0;
    s.PadY = 0;
  }

  // A digit seen in the last seven drawn frames is not delivered again.
  if (s.PadDigit >= 0 &&
      std::find(s.InputHistory.begin(), s.InputHistory.end(), s.PadDigit) != s.InputHistory.end()) {
    s.PadDigit = -1;
  }
}

int32_t RecordFrameInput(TGameState& s) {
  std::copy_backward(s.InputHistory.begin(), s.InputHistory.end() - 1, s.InputHistory.end());
  s.InputHistory[0] = s.PadDigit >= 0 ? s.PadDigit : s.PadX != 0 ? 10 : s.PadY != 0 ? 11 : -1;
  if (s.InputHistory[0] >= 0) s.InputHold = HoldAfterInput;
  return s.InputHistory[0];
}

void FinishFrameInput(TGameState& s) {
  s.PadX = 0;
  s.PadY = 0;
  s.PadDigit = -1;
  s.PadCode = -1;
  s.InputHold = std::max(s.InputHold - 1, 0);
}

void TGame::SetPadKeys(int slot0Key, int slot1Key, int entry) {
  PadDevice.AssignKey(0, entry, slot0Key);
  PadDevice.AssignKey(1, entry, slot1Key);
}

void TGame::SamplePad() {
  SamplePadState(State, PadDevice);
}

}  // namespace quorvanel
