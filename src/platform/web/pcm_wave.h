#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace quorvanel {

// The samples of an uncompressed 8-bit mono RIFF wave, the only kind the game ships.
struct TPcmWave {
  int32_t SampleRate = 0;
  std::span<const uint8_t> Samples;
};

// The wave's samples, or nothing for a file that is not 8-bit mono PCM or whose chunks run past
// its end.
inline std::optional<TPcmWave> ReadPcmWave(std::span<const uint8_t> bytes) {
  const auto le16 = [&](std::size_t at) -> uint32_t { return bytes[at] | (bytes[at + 1] << 8); };
  const auto le32 = [&](std::size_t at) -> uint32_t {
    return le16(at) | (static_cast<uint32_t>(le16(at + 2)) << 16);
  };
  const auto tagAt = [&](std::size_t at, const char* tag) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (bytes[at + i] != static_cast<uint8_t>(tag[i])) return false;
    }
    return true;
  };
  if (bytes.size() < 12 || !tagAt(0, "RIFF") || !tagAt(8, "WAVE")) return std::nullopt;

  std::optional<TPcmWave> wave;
  bool formatSeen = false;
  TPcmWave found;
  // Sizes are compared in 64 bits so that a huge chunk length cannot wrap the bounds check.
  uint64_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint64_t size = le32(static_cast<std::size_t>(at + 4));
    const uint64_t body = at + 8;
    if (body + size > bytes.size()) return std::nullopt;
    const auto start = static_cast<std::size_t>(body);
    if (tagAt(static_cast<std::size_t>(at), "fmt ")) {
      if (size < 16) return std::nullopt;
      const bool pcm = le16(start) == 1;
      const bool mono = le16(start + 2) == 1;
      const bool eightBit = le16(start + 14) == 8;
      if (!pcm || !mono || !eightBit) return std::nullopt;
      found.SampleRate = static_cast<int32_t>(le32(start + 4));
      formatSeen = true;
    } else if (tagAt(static_cast<std::size_t>(at), "data")) {
      if (!formatSeen) return std::nullopt;
      found.Samples = bytes.subspan(start, static_cast<std::size_t>(size));
      wave = found;
      break;
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1);
  }
  if (wave && wave->SampleRate <= 0) return std::nullopt;
  return wave;
}

}  // namespace quorvanel
