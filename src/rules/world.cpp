/*
 * Lengthens the pad hold and plays the command wave.
 */
#include "rules/world.h"

#include "core/asset_ids.h"

namespace quorvanel {

void TWorld::CommandCue() {
  State.InputHold += HoldAfterCommand;
  PlayWave(TWave::Command);
}

}  // namespace quorvanel
