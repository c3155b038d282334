#include "platform/mixer_sound.h"

#include <SDL.h>

#include <ostream>
#include <string>

namespace quorvanel {

namespace {
constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
// About 23 ms at 44.1 kHz: a cue sounds within half a frame.
constexpr int DeviceChunk = 1024;
constexpr int StartChannels = 16;

using TAlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using TAlsaSetErrorHandler = int (*)(TAlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a missing card in a dozen lines of its own; the game says it in one.
void QuietenAlsa() {
  void* alsa = SDL_LoadObject("libasound.so.2");
  if (alsa == nullptr) {
    SDL_ClearError();
    return;
  }
  auto setHandler =
      reinterpret_cast<TAlsaSetErrorHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaError);
  // The library stays loaded for SDL's own use; the handle is not needed again.
}
}  // namespace

TMixerSound::TMixerSound(std::ostream& log) {
  QuietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log << "sound is off: " << SDL_GetError() << "\n";
    return;
  }
  AudioStarted = true;
  if (Mix_OpenAudio(DeviceRate, MIX_DEFAULT_FORMAT, DeviceChannels, DeviceChunk) != 0) {
    log << "sound is off: " << Mix_GetError() << "\n";
    // Left running until the end: stopping it now would wait for SDL's device watcher, which
    // checks in only every 100 ms, and hold up the first frame as long.
    return;
  }
  Opened = true;
  Mix_AllocateChannels(StartChannels);
  for (std::size_t i = 0; i < WaveList.size(); ++i) {
    const std::span<const uint8_t> bytes = EmbeddedAsset(std::string(WaveList[i].Name) + ".wav");
    if (bytes.empty()) continue;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream != nullptr) Chunks[i] = Mix_LoadWAV_RW(stream, 1);
  }
}

TMixerSound::~TMixerSound() {
  if (Opened) {
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& chunk : Chunks) {
      if (chunk != nullptr) Mix_FreeChunk(chunk);
      chunk = nullptr;
    }
    Mix_CloseAudio();
  }
  if (AudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* TMixerSound::Chunk(std::string_view wave) const {
  for (std::size_t i = 0; i < WaveList.size(); ++i) {
    if (WaveList[i].Name == wave) return Chunks[i];
  }
  return nullptr;
}

int TMixerSound::FreeChannel() {
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_Playing(channel) == 0) return channel;
  }
  // Every copy is still sounding: make room for more rather than cut one off.
  Mix_AllocateChannels(channels * 2);
  return channels;
}

void TMixerSound::Play(std::string_view wave) {
  Mix_Chunk* chunk = Chunk(wave);
  if (chunk == nullptr) return;
  const TWaveInfo* info = FindWave(wave);
  if (info != nullptr && info->Looped) {
    Stop(wave);
    Mix_PlayChannel(FreeChannel(), chunk, -1);
  } else {
    Mix_PlayChannel(FreeChannel(), chunk, 0);
  }
}

void TMixerSound::Stop(std::string_view wave) {
  Mix_Chunk* chunk = Chunk(wave);
  if (chunk == nullptr) return;
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
  }
}

}  // namespace quorvanel
