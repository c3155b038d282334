#pragma once

#include <SDL_mixer.h>

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/asset_ids.h"
#include "shell/assets.h"
#include "shell/platform_io.h"

namespace quorvanel {

// The wave list played through SDL_mixer, one mixer channel per sounding copy of a wave. When
// the audio device cannot be opened, it says so once on the log and stays silent.
//
// SDL_mixer is loaded when this is made, not linked: with the codec libraries it pulls in (a
// MIDI synthesiser with GLib, JACK, and more) it took longer to load than SDL takes to open the
// window, and the game's first frame would wait for it.
class TMixerSound : public TSoundPlayer {
 public:
  explicit TMixerSound(std::ostream& log);
  ~TMixerSound() override;
  TMixerSound(const TMixerSound&) = delete;
  TMixerSound& operator=(const TMixerSound&) = delete;

  void Play(TWave wave) override;
  void Stop(TWave wave) override;
  // Without a device, ends SDL's audio subsystem and the device watcher it keeps running; it
  // waits for the watcher, up to a tenth of a second.
  void StopUnusedDevice();

 private:
  // The few SDL_mixer functions the game calls.
  struct TMixerApi {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWavRw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
  };

  // Fills Mixer from the shared library; false and the reason when it is missing.
  bool LoadMixer(std::string& whyNot);
  Mix_Chunk* Chunk(TWave wave) const;
  int FreeChannel();

  TMixerApi Mixer;

  bool AudioStarted = false;
  bool Opened = false;
  std::array<Mix_Chunk*, WaveList.size()> Chunks{};
};

}  // namespace quorvanel
