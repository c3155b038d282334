#pragma once

#include "files/key_names.h"

namespace quorvanel {

// SDL names physical keys by their USB HID keyboard usage; the pad wants PC set 1 codes. Only
// keys a player can bind have a pad code; what the pad does with one depends on the bindings.
constexpr int PadScanCode(int usage) {
  for (const TKeyName& key : KeyNames) {
    if (key.Usage == usage) return key.PadCode;
  }
  return 0;
}

}  // namespace quorvanel
