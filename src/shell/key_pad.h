#pragma once

#include <array>
#include <cstdint>

#include "shell/platform_io.h"
#include "shell/scan_codes.h"

namespace quorvanel {

// The controller's full deflection; within 5 per cent of it either way the stick counts as
// centred.
inline constexpr int32_t AxisFull = 32767;
inline constexpr int32_t AxisDeadZone = AxisFull * 5 / 100;

// The pad device over a keyboard whose keys are fed in as they go down and up, merged with the
// first game controller's state. The window and the headless runner both drive one of these.
class TKeyPad : public TPadDevice {
 public:
  void AssignKey(int slot, int entry, int scanCode) override;
  void Update() override;
  int AxisX() const override { return CurrentX; }
  int AxisY() const override { return CurrentY; }
  bool Button(int button) const override;

  void KeyDown(int scanCode);
  void KeyUp(int scanCode);
  // Whether the pad holds the key down.
  bool Holds(int scanCode) const {
    return scanCode > 0 && scanCode < 256 && Held[static_cast<std::size_t>(scanCode)];
  }
  // Forgets every held key (the window lost the focus and will not see their releases).
  void ReleaseKeys() { Held.fill(false); }
  // While unfocused the pad reads nothing at all.
  void SetFocused(bool focused) { Focused = focused; }

  // The controller as last polled: raw axes -32768..32767 and its buttons as bits.
  struct TController {
    bool Connected = false;
    int32_t X = 0;
    int32_t Y = 0;
    uint32_t Buttons = 0;

    bool operator==(const TController&) const = default;
  };
  void SetController(const TController& controller) { Controller = controller; }
  const TController& ControllerState() const { return Controller; }

  // Called first by Update: lets a real device poll its controller.
  virtual void PollController() {}

 private:
  bool EntryActive(int entry) const;

  std::array<std::array<int, 2>, PadEntryCount> Keys{};
  std::array<bool, 256> Held{};
  TController Controller;
  bool Focused = true;
  int CurrentX = 0;
  int CurrentY = 0;
  uint32_t CurrentButtons = 0;
};

// The sign of a raw controller axis, with the dead zone around the centre.
inline int AxisSign(int32_t raw) {
  if (raw > AxisDeadZone) return 1;
  if (raw < -AxisDeadZone) return -1;
  return 0;
}

}  // namespace quorvanel
