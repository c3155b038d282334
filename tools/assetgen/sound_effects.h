#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "synth.h"

namespace quorvanel::assetgen {

// The samples of the named wave, `length` samples long; empty for a name there is no sound for.
TBuffer RenderWave(std::string_view name, int length);

// The battle theme: four bars at 150 beats a minute that repeat without a seam.
TBuffer BattleTheme(int length);

}  // namespace quorvanel::assetgen
