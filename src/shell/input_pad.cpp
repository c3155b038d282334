#include <algorithm>

#include "shell/form.h"

namespace quorvanel {

void TForm1::SetPadKeys(int slot0Key, int slot1Key, int entry) {
  DDIDEX1.AssignKey(0, entry, slot0Key);
  DDIDEX1.AssignKey(1, entry, slot1Key);
}

void TForm1::SamplePad() {
  TGameState& s = State;
  DDIDEX1.Update();
  const int axisX = DDIDEX1.AxisX();
  const int axisY = DDIDEX1.AxisY();

  if (s.PadX == 0 && s.PadY == 0) s.PadX = axisX;
  if (s.PadX == 0 && s.PadY == 0) s.PadY = axisY;
  if (s.PadX == 0 && s.PadY == 0 && s.PadDigit == -1) {
    for (int button = 0; button < 10; ++button) {
      if (DDIDEX1.Button(button)) {
        s.PadDigit = s.ButtonDigit[button];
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

  if (s.PadDigit >= 0 &&
      std::find(s.InputHistory.begin(), s.InputHistory.end(), s.PadDigit) != s.InputHistory.end()) {
    s.PadDigit = -1;
  }
}

}  // namespace quorvanel
