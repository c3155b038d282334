#pragma once

#include "shell/key_pad.h"

namespace quorvanel {

// The key pad fed by the page's key events, with the first gamepad the browser reports read
// through the Gamepad API each time the pad is sampled.
class TWebPad : public TKeyPad {
 public:
  void PollController() override;
};

}  // namespace quorvanel
