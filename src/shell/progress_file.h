#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "rules/game_state.h"

namespace quorvanel {

// The progress file holds the record alone: 109 bytes, little-endian, no header.
inline constexpr std::size_t ProgressFileSize = 109;
inline constexpr int32_t ValidProgressTag = 100;

using TProgressBytes = std::array<uint8_t, ProgressFileSize>;

TProgressBytes EncodeProgress(const TProgressRecord& record);
TProgressRecord DecodeProgress(const TProgressBytes& bytes);

// All floor marks 0, MissionNo 0, ProgressTag 100; the unused byte 0 is left alone.
void SetProgressDefaults(TProgressRecord& record);

// The record held by a progress file's bytes, over `record`: exactly 109 bytes whose tag is 100,
// or else the defaults (byte 0 left alone).
void LoadProgressBytes(std::span<const uint8_t> bytes, TProgressRecord& record);

}  // namespace quorvanel
