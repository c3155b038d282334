/*
 * Merges held keyboard keys and the controller's state into one reading: a sign for each axis and
 * a mask of buttons. KeyDown and KeyUp only mark codes in Held; Update turns those marks into the
 * reading, which AxisX, AxisY and Button then report unchanged until the next Update.
 */
#include "shell/key_pad.h"

namespace quorvanel {

void TKeyPad::AssignKey(int slot, int entry, int scanCode) {
  if (slot < 0 || slot > 1 || entry < 0 || entry >= static_cast<int>(Keys.size())) return;
  // The mask keeps the code within Held's 256 places, since EntryActive indexes with it unchecked:
  // 0x1C8 is stored as 0xC8.
  Keys[static_cast<std::size_t>(entry)][static_cast<std::size_t>(slot)] = scanCode & 0xFF;
}

void TKeyPad::KeyDown(int scanCode) {
  if (scanCode > 0 && scanCode < 256) Held[static_cast<std::size_t>(scanCode)] = true;
}

void TKeyPad::KeyUp(int scanCode) {
  if (scanCode > 0 && scanCode < 256) Held[static_cast<std::size_t>(scanCode)] = false;
}

bool TKeyPad::EntryActive(int entry) const {
  for (int key : Keys[static_cast<std::size_t>(entry)]) {
    if (key != 0 && Held[static_cast<std::size_t>(key)]) return true;
  }
  return false;
}

bool TKeyPad::Button(int button) const {
  return button >= 0 && button < PadEntries::ButtonCount && (CurrentButtons & (1u << button)) != 0;
}

void TKeyPad::Update() {
  PollController();
  CurrentX = 0;
  CurrentY = 0;
  CurrentButtons = 0;
  // The reading is already zeroed here, so losing the focus lets go of everything.
  if (!Focused) return;

  // Each source deflects an axis; opposite deflections cancel, as up and down keys do.
  int x = 0;
  int y = 0;
  if (Controller.Connected) {
    x += AxisSign(Controller.X);
    y += AxisSign(Controller.Y);
    CurrentButtons = Controller.Buttons;
  }
  using namespace PadEntries;
  const bool up = EntryActive(Up) || EntryActive(UpLeft) || EntryActive(UpRight);
  const bool down = EntryActive(Down) || EntryActive(DownLeft) || EntryActive(DownRight);
  const bool left = EntryActive(Left) || EntryActive(UpLeft) || EntryActive(DownLeft);
  const bool right = EntryActive(Right) || EntryActive(UpRight) || EntryActive(DownRight);
  y += (down ? 1 : 0) - (up ? 1 : 0);
  x += (right ? 1 : 0) - (left ? 1 : 0);
  // Stick and key together can sum to 2, which still counts as 1.
  CurrentX = x > 0 ? 1 : x < 0 ? -1 : 0;
  CurrentY = y > 0 ? 1 : y < 0 ? -1 : 0;
  for (int button = 0; button < ButtonCount; ++button) {
    if (EntryActive(button)) CurrentButtons |= 1u << button;
  }
}

}  // namespace quorvanel
