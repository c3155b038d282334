#pragma once

#include <cstdint>
#include <vector>

#include "core/asset_ids.h"
#include "synth.h"

namespace quorvanel::assetgen {

// The samples of the wave, `length` samples long.
TBuffer RenderWave(TWave wave, int length);

// The battle theme: four bars at 150 beats a minute that repeat without a seam.
TBuffer BattleTheme(int length);

}  // namespace quorvanel::assetgen
