#pragma once

#include <SDL_mixer.h>

#include <array>
#include <iosfwd>
#include <string_view>

#include "shell/assets.h"
#include "shell/platform_io.h"

namespace quorvanel {

// The wave list played through SDL_mixer, one mixer channel per sounding copy of a wave. When
// the audio device cannot be opened, it says so once on the log and stays silent.
class TMixerSound : public TSoundPlayer {
 public:
  explicit TMixerSound(std::ostream& log);
  ~TMixerSound() override;
  TMixerSound(const TMixerSound&) = delete;
  TMixerSound& operator=(const TMixerSound&) = delete;

  void Play(std::string_view wave) override;
  void Stop(std::string_view wave) override;

 private:
  Mix_Chunk* Chunk(std::string_view wave) const;
  int FreeChannel();

  bool AudioStarted = false;
  bool Opened = false;
  std::array<Mix_Chunk*, WaveList.size()> Chunks{};
};

}  // namespace quorvanel
