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
#ifdef _WIN32
// Beside the game, as the zip holds it.
constexpr const char* MixerLibrary = "SDL2_mixer.dll";
#else
// The library's name by its ABI version, as Debian's libsdl2-mixer-2.0-0 installs it.
constexpr const char* MixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif

#ifndef _WIN32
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
#endif
template <typename TFunction>
bool Resolve(void* library, const char* name, TFunction& function) {
  function = reinterpret_cast<TFunction>(SDL_LoadFunction(library, name));
  return function != nullptr;
}
}  // namespace

bool TMixerSound::LoadMixer(std::string& whyNot) {
  // Kept loaded to the end: SDL and the codec libraries may still have handlers registered
  // with it, and the process ends soon after the game does anyway.
  void* library = SDL_LoadObject(MixerLibrary);
  if (library == nullptr) {
    whyNot = SDL_GetError();
    return false;
  }
  TMixerApi api;
  if (!Resolve(library, "Mix_OpenAudio", api.OpenAudio) ||
      !Resolve(library, "Mix_CloseAudio", api.CloseAudio) ||
      !Resolve(library, "Mix_AllocateChannels", api.AllocateChannels) ||
      !Resolve(library, "Mix_LoadWAV_RW", api.LoadWavRw) ||
      !Resolve(library, "Mix_FreeChunk", api.FreeChunk) ||
      !Resolve(library, "Mix_PlayChannel", api.PlayChannel) ||
      !Resolve(library, "Mix_HaltChannel", api.HaltChannel) ||
      !Resolve(library, "Mix_Playing", api.Playing) ||
      !Resolve(library, "Mix_GetChunk", api.GetChunk)) {
    whyNot = SDL_GetError();
    SDL_UnloadObject(library);
    return false;
  }
  Mixer = api;
  return true;
}

TMixerSound::TMixerSound(std::ostream& log) {
  std::string whyNot;
  if (!LoadMixer(whyNot)) {
    log << "sound is off: " << whyNot << "\n";
    return;
  }
#ifndef _WIN32
  QuietenAlsa();
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log << "sound is off: " << SDL_GetError() << "\n";
    return;
  }
  AudioStarted = true;
  if (Mixer.OpenAudio(DeviceRate, MIX_DEFAULT_FORMAT, DeviceChannels, DeviceChunk) != 0) {
    log << "sound is off: " << SDL_GetError() << "\n";
    // Left running for now: stopping it waits for SDL's device watcher, which checks in only
    // every 100 ms, and would hold the game's first frames up as long (StopUnusedDevice).
    return;
  }
  Opened = true;
  Mixer.AllocateChannels(StartChannels);
  for (const TWaveInfo& wave : WaveList) {
    const std::span<const uint8_t> bytes = WaveAsset(wave.Id);
    if (bytes.empty()) continue;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream != nullptr) Chunks[static_cast<std::size_t>(wave.Id)] = Mixer.LoadWavRw(stream, 1);
  }
}

TMixerSound::~TMixerSound() {
  if (Opened) {
    Mixer.HaltChannel(-1);
    for (Mix_Chunk*& chunk : Chunks) {
      if (chunk != nullptr) Mixer.FreeChunk(chunk);
      chunk = nullptr;
    }
    Mixer.CloseAudio();
  }
  if (AudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TMixerSound::StopUnusedDevice() {
  if (Opened || !AudioStarted) return;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  AudioStarted = false;
}

Mix_Chunk* TMixerSound::Chunk(TWave wave) const {
  return Chunks[static_cast<std::size_t>(wave)];
}

int TMixerSound::FreeChannel() {
  const int channels = Mixer.AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mixer.Playing(channel) == 0) return channel;
  }
  // Every copy is still sounding: make room for more rather than cut one off.
  Mixer.AllocateChannels(channels * 2);
  return channels;
}

void TMixerSound::Play(TWave wave) {
  Mix_Chunk* chunk = Chunk(wave);
  if (chunk == nullptr) return;
  if (WaveInfo(wave).Looped) {
    Stop(wave);
    Mixer.PlayChannel(FreeChannel(), chunk, -1);
  } else {
    Mixer.PlayChannel(FreeChannel(), chunk, 0);
  }
}

void TMixerSound::Stop(TWave wave) {
  Mix_Chunk* chunk = Chunk(wave);
  if (chunk == nullptr) return;
  const int channels = Mixer.AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mixer.Playing(channel) != 0 && Mixer.GetChunk(channel) == chunk) Mixer.HaltChannel(channel);
  }
}

}  // namespace quorvanel
