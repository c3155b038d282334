/*
 * Converts the progress record to and from a fixed byte layout, independent of the machine's byte
 * order and struct padding. Loading falls back to the defaults unless both the length and the tag
 * are right.
 */
#include <algorithm>

#include "shell/progress_file.h"

namespace quorvanel {

namespace {

// Floor marks fill bytes 0 to 100, the mission number 101 to 104 and the tag 105 to 108, 109 in
// all.
constexpr std::size_t MissionAt = 101;
constexpr std::size_t TagAt = 105;

void PutLe32(TProgressBytes& bytes, std::size_t at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // Lowest byte first: 100 is written as 0x64, 0, 0, 0.
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetLe32(const TProgressBytes& bytes, std::size_t at) {
  uint32_t bits = 0;
  // Widened to unsigned before the shift, so a high top byte cannot overflow a signed int.
  for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

}  // namespace

TProgressBytes EncodeProgress(const TProgressRecord& record) {
  TProgressBytes bytes{};
  std::copy(record.FloorMarks.begin(), record.FloorMarks.end(), bytes.begin());
  PutLe32(bytes, MissionAt, record.MissionNo);
  PutLe32(bytes, TagAt, record.ProgressTag);
  return bytes;
}

TProgressRecord DecodeProgress(const TProgressBytes& bytes) {
  TProgressRecord record;
  std::copy(bytes.begin(), bytes.begin() + MissionAt, record.FloorMarks.begin());
  record.MissionNo = GetLe32(bytes, MissionAt);
  record.ProgressTag = GetLe32(bytes, TagAt);
  return record;
}

void SetProgressDefaults(TProgressRecord& record) {
  std::fill(record.FloorMarks.begin() + 1, record.FloorMarks.end(), uint8_t{0});
  record.MissionNo = 0;
  record.ProgressTag = ValidProgressTag;
}

void LoadProgressBytes(std::span<const uint8_t> bytes, TProgressRecord& record) {
  SetProgressDefaults(record);
  // Must come before the copy, as the target array has a fixed size.
  if (bytes.size() != ProgressFileSize) return;
  TProgressBytes exact{};
  std::copy(bytes.begin(), bytes.end(), exact.begin());
  record = DecodeProgress(exact);
  if (record.ProgressTag != ValidProgressTag) SetProgressDefaults(record);
}

}  // namespace quorvanel
