#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>

#include "shell/game_state.h"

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

// Reads the record over `record`. A missing file, one of another size or one whose tag is not
// 100 leaves the defaults silently (byte 0 as read). Anything else in the way (a folder, a pipe,
// a file that cannot be opened or read) leaves the defaults too and is reported on `log` in one
// line with the reason.
void ReadProgressFile(const std::filesystem::path& path, TProgressRecord& record,
                      std::ostream& log);

// Writes the record to a temporary file beside `path`, flushes it to disk and renames it over
// the old file, so an interrupted save never leaves a short file. Reports a failure on `log`
// in one line and returns false; the old file is then left as it was. A successful save also
// removes the temporaries that killed saves left beside the file, but never one of a process
// that still runs.
bool WriteProgressFile(const std::filesystem::path& path, const TProgressRecord& record,
                       std::ostream& log);

}  // namespace quorvanel
