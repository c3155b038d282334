#include "platform/web/web_sound.h"

#include <emscripten/emscripten.h>

#include "core/asset_ids.h"
#include "platform/web/pcm_wave.h"
#include "shell/assets.h"

namespace quorvanel {

namespace {

// The page keeps the decoded waves and the sounding sources in Module.quorvanelAudio; the
// context is made at the first key, as browsers allow no sound before one.
// clang-format off
EM_JS(void, WebAudioDefine, (int index, const char* name, const uint8_t* samples, int length,
                            int rate), {
  var audio = Module.quorvanelAudio;
  if (!audio) {
    audio = Module.quorvanelAudio = {context: null, waves: [], playing: [], names: {}};
    // The copies of a wave still sounding, which a stop would end: a short one is let go once
    // its time is up, without an ended event for each (the page would be called back for every
    // sound).
    audio.sounding = function(index) {
      var now = audio.context ? audio.context.currentTime : 0;
      var playing = audio.playing[index];
      var kept = 0;
      for (var i = 0; i < playing.length; ++i) {
        if (playing[i].ends > now) playing[kept++] = playing[i];
      }
      playing.length = kept;
      return playing;
    };
  }
  audio.names[UTF8ToString(name)] = index;
  var data = new Float32Array(length);
  for (var i = 0; i < length; ++i) data[i] = (HEAPU8[samples + i] - 128) / 128;
  audio.waves[index] = {data: data, rate: rate, buffer: null};
  audio.playing[index] = [];
});

EM_JS(void, WebAudioUnlock, (), {
  var audio = Module.quorvanelAudio;
  if (!audio) return;
  try {
    if (!audio.context) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio.context = new Context();
    }
    if (audio.context.state === 'suspended') audio.context.resume();
  } catch (e) {
    console.warn('sound is off: ' + e);
  }
});

EM_JS(void, WebAudioPlay, (int index, int looped), {
  var audio = Module.quorvanelAudio;
  if (!audio || !audio.context || !audio.waves[index]) return;
  var wave = audio.waves[index];
  var context = audio.context;
  if (!wave.buffer) {
    wave.buffer = context.createBuffer(1, wave.data.length, wave.rate);
    wave.buffer.copyToChannel(wave.data, 0);
  }
  var source = context.createBufferSource();
  source.buffer = wave.buffer;
  source.loop = looped !== 0;
  source.connect(context.destination);
  audio.sounding(index).push(
      { source: source, ends: looped ? Infinity : context.currentTime + wave.buffer.duration + 0.1 });
  source.start();
  audio.started = (audio.started || 0) + 1;
});

EM_JS(void, WebAudioStop, (int index), {
  var audio = Module.quorvanelAudio;
  if (!audio || !audio.playing[index]) return;
  var playing = audio.playing[index];
  audio.playing[index] = [];
  for (var i = 0; i < playing.length; ++i) playing[i].source.stop();
});
// clang-format on

}  // namespace

void TWebSound::Unlock() {
  if (!Defined) {
    Defined = true;
    for (const TWaveInfo& info : WaveList) {
      const auto wave = ReadPcmWave(WaveAsset(info.Id));
      if (!wave) continue;
      WebAudioDefine(static_cast<int>(info.Id), std::string(WaveName(info.Id)).c_str(),
                     wave->Samples.data(), static_cast<int>(wave->Samples.size()),
                     wave->SampleRate);
    }
  }
  WebAudioUnlock();
}

void TWebSound::Play(TWave wave) {
  if (Recording) Cues.push_back({Tick, true, std::string(WaveName(wave))});
  const int index = static_cast<int>(wave);
  const TWaveInfo& info = WaveInfo(wave);
  // A looped wave restarts from its beginning; a short one starts a further copy.
  if (info.Looped) WebAudioStop(index);
  WebAudioPlay(index, info.Looped ? 1 : 0);
}

void TWebSound::Stop(TWave wave) {
  if (Recording) Cues.push_back({Tick, false, std::string(WaveName(wave))});
  WebAudioStop(static_cast<int>(wave));
}

}  // namespace quorvanel
