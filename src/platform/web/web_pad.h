#pragma once

#include <cstdint>

#include "shell/key_pad.h"

namespace quorvanel {

// The key pad fed by the page's key events, with the first gamepad the browser reports read
// through the Gamepad API each time the pad is sampled, while the browser says one is there.
class TWebPad : public TKeyPad {
 public:
  // Follows the browser's word on gamepads coming and going: until one comes, sampling the pad
  // asks the browser nothing.
  void Watch();
  void PollController() override;

 private:
  // The browser's gamepad slots that hold a pad, a bit each.
  uint32_t Attached = 0;
};

}  // namespace quorvanel
