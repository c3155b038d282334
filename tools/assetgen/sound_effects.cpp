/*
 * Synthesises the game's short sounds into sample buffers, with RenderWave picking the renderer
 * from a table. The renderers here take a length in samples, turn each sample index into seconds
 * and mix oscillators, in many cases with filtered noise, under envelopes. They finish with
 * FadeEdges and then Normalize. Oscillators, filters and noise generators carry state from sample
 * to sample, so the number and order of their calls shape the sound. Noise seeds are constants, so
 * a sound draws the same noise on each run.
 */
#include "sound_effects.h"

#include <array>
#include <cmath>

#include "noise.h"

namespace quorvanel::assetgen {

namespace {

// The index becomes a double before the division, so fractions of a second survive.
double Time(int i) {
  return static_cast<double>(i) / SampleRate;
}

// A quick rise over `attack` seconds, then an exponential fall with time constant `decay`.
double Envelope(double t, double attack, double decay) {
  // Silence before zero lets callers delay a sound by passing t minus its start time.
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // Starts from 1, where the attack ended, so there is no jump; after one `decay` about 37 percent
  // is left.
  return Exp(-(t - attack) / decay);
}

// Release ramp: 1 until `end`, then down to 0 over `release` seconds.
double Release(double t, double end, double release) {
  if (t <= end) return 1;
  return t >= end + release ? 0 : 1 - (t - end) / release;
}

// Menu blip: two bright square tones a fourth apart.
TBuffer Command(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  TOscillator low;
  TOscillator high;
  const double lowHz = NoteHz(83);
  const double highHz = NoteHz(88);
  constexpr double Second = 0.038;
  for (int i = 0; i < length; ++i) {
    const double t = Time(i);
    // The first tone is released between 0.033 and 0.037 s, just before the second enters at
    // 0.038, so the two don't overlap.
    const double first = 0.8 * Envelope(t, 0.002, 0.05) * Release(t, Second - 0.005, 0.004);
    const double second = Envelope(t - Second, 0.002, 0.028);
    // This oscillator has been running since sample 0, so the tone enters at an arbitrary phase;
    // the envelope's rise from zero covers that.
    out[static_cast<std::size_t>(i)] = first * BandSquare(low.Advance(lowHz), lowHz, 7) +
                                       second * BandSquare(high.Advance(highHz), highHz, 7);
  }
  FadeEdges(out, 22, 200);
  Normalize(out, 0.72);
  return out;
}

// Footstep: a heel thud and the scuff of the sole, then the toe a moment later.
TBuffer Step(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  TNoise noise(0x51E9u);
  TLowPass scuff(1000);
  TOscillator thud;
  for (int i = 0; i < length; ++i) {
    const double t = Time(i);
    // The pitch drops from 125 Hz toward 55 and is near 81 after 10 ms.
    const double hz = 55 + 70 * Exp(-t / 0.010);
    const double body = Envelope(t, 0.0015, 0.011) * Sine(thud.Advance(hz));
    // Filtered on each sample, even while the envelopes are near zero, so the toe picks up a
    // filter that is already running.
    const double grit = scuff.Step(noise.Bipolar());
    // The second envelope is the toe, 19 ms later at half strength.
    const double sole =
        (Envelope(t, 0.001, 0.006) + 0.5 * Envelope(t - 0.019, 0.001, 0.005)) * grit;
    out[static_cast<std::size_t>(i)] = 0.9 * body + 1.6 * sole;
  }
  FadeEdges(out, 22, 180);
  Normalize(out, 0.78);
  return out;
}

// Dull bump: a soft low thump that sags in pitch, with a muffled knock.
TBuffer Oops(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  TNoise noise(0x0095u);
  TLowPass muffle(380);
  TOscillator thump;
  for (int i = 0; i < length; ++i) {
    const double t = Time(i);
    // Falls from 172 Hz toward 52 and passes about 96 after 35 ms.
    const double hz = 52 + 120 * Exp(-t / 0.035);
    const double body = Envelope(t, 0.003, 0.05) * (Sine(thump.Advance(hz)) * 1.0);
    const double knock = Envelope(t, 0.001, 0.012) * muffle.Step(noise.Bipolar());
    out[static_cast<std::size_t>(i)] = Saturate(1.2 * body + 2.5 * knock);
  }
  FadeEdges(out, 22, 300);
  Normalize(out, 0.84);
  return out;
}

// Explosion: a blast of noise whose brightness dies away, a falling sub boom and crackle.
TBuffer Happa(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  TNoise noise(0xBA5Du);
  // Crackle has its own generator because it draws an uneven number of values; sharing one would
  // change the noise of the blast.
  TNoise crackle(0xC4AC);
  TLowPass blast(6000);
  TLowPass rumble(900);
  TOscillator boom;
  for (int i = 0; i < length; ++i) {
    const double t = Time(i);
    // The cutoff sinks from 5450 toward 250 and is near 2160 after 40 ms, which takes the
    // brightness out of the roar.
    blast.SetCutoff(250 + 5200 * Exp(-t / 0.04));
    // Both filters get the same noise value, so roar and rumble are two bands of one blast.
    const double white = noise.Bipolar();
    const double roar = blast.Step(white) * Envelope(t, 0.002, 0.075);
    const double low = rumble.Step(white) * Envelope(t, 0.004, 0.12);
    const double hz = 32 + 75 * Exp(-t / 0.05);
    const double sub = Sine(boom.Advance(hz)) * Envelope(t, 0.003, 0.10);
    double pops = 0;
    // About 3 samples in 100 get a pop. After 0.17 s the first condition fails and the generator
    // is no longer advanced.
    if (t < 0.17 && crackle.Below(100) < 3) pops = crackle.Bipolar() * Exp(-t / 0.08);
    out[static_cast<std::size_t>(i)] = Saturate(1.6 * roar + 1.5 * low + 0.9 * sub + 0.6 * pops);
  }
  FadeEdges(out, 22, 440);
  Normalize(out, 0.88);
  return out;
}

// Healing chime: a rising arpeggio of bell tones that ring on into each other.
TBuffer Kaihuku(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  constexpr std::array<double, 4> Notes = {84, 88, 91, 96};
  constexpr double Spacing = 0.024;
  for (std::size_t n = 0; n < Notes.size(); ++n) {
    const double hz = NoteHz(Notes[n]);
    const double start = Spacing * static_cast<double>(n);
    TOscillator fundamental;
    TOscillator partial;
    // Each note begins at its own sample and is added to the buffer, so earlier notes keep ringing
    // underneath.
    for (int i = Samples(start); i < length; ++i) {
      const double t = Time(i) - start;
      // The second partial is not a whole multiple of the fundamental, which gives the tone its
      // metallic, bell-like colour.
      const double bell = Sine(fundamental.Advance(hz)) + 0.28 * Sine(partial.Advance(hz * 2.76));
      // The last factor makes the notes grow louder as they rise: 0.8, 0.9, 1.0, 1.1.
      out[static_cast<std::size_t>(i)] += Envelope(t, 0.002, 0.06) * bell * (0.8 + 0.1 * n);
    }
  }
  FadeEdges(out, 22, 320);
  Normalize(out, 0.74);
  return out;
}

// Warp: a wobbling tone sweeping up through three octaves, swelling and fading.
TBuffer Warp(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  TOscillator carrier;
  TOscillator modulator;
  TOscillator wobble;
  const double duration = Time(length);
  for (int i = 0; i < length; ++i) {
    const double t = Time(i);
    // Runs from 0 to just under 1 whatever the length, so the sweep stretches to fit the buffer.
    const double progress = t / duration;
    // Climbs from 220 Hz to about 1985, passing 661 halfway, so the rise is even in pitch rather
    // than in hertz.
    const double hz = 220 * Exp(progress * 2.2);
    const double vibrato = 1 + 0.06 * Sine(wobble.Advance(24));
    // The modulator runs at half the carrier's base pitch, and its depth shrinks from 2.5 to 0.5,
    // so the tone gets purer as it rises.
    const double fm = (2.5 - 2 * progress) * Sine(modulator.Advance(hz * 0.5));
    const double swell = Sine(progress * 0.5);
    out[static_cast<std::size_t>(i)] =
        swell * (0.7 + 0.3 * progress) * Sine(carrier.Advance(hz * vibrato) + fm * 0.16);
  }
  FadeEdges(out, 22, 220);
  Normalize(out, 0.76);
  return out;
}

// Electric shock: a rough mains-hum buzz, ring-modulated, flickering, with sparks.
TBuffer Elec(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  TNoise noise(0xE1ECu);
  TOscillator hum;
  TOscillator ring;
  TLowPass spark(5000);
  double flicker = 1;
  for (int i = 0; i < length; ++i) {
    const double t = Time(i);
    // A new loudness between 0.55 and 1 is drawn every 160 samples and held. It uses the same
    // generator as the sparks, so another interval would change their noise too.
    if (i % 160 == 0) flicker = 0.55 + 0.45 * (noise.Bipolar() * 0.5 + 0.5);
    const double hz = 118 + 8 * Sine(t * 13);
    const double buzz = BandSaw(hum.Advance(hz), hz, 60) * (0.6 + 0.4 * Sine(ring.Advance(1730)));
    const double white = noise.Bipolar();
    // Subtracting the low-passed noise leaves its high part. About 6 samples in 100 pass at full
    // strength and the others at 0.15.
    const double sparks = (noise.Below(100) < 6 ? 1.0 : 0.15) * (white - spark.Step(white));
    out[static_cast<std::size_t>(i)] = Saturate(flicker * (1.1 * buzz + 0.9 * sparks));
  }
  FadeEdges(out, 22, 360);
  Normalize(out, 0.80);
  return out;
}

// Level up: a quick rising triad into a held, vibrating top note over its chord.
TBuffer Level(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  struct TNote {
    double Midi;
    double Start;
    double End;
    double Gain;
  };
  // Three notes of 85 ms follow one another, then the last four rows sound together as the chord
  // from 0.255 s.
  constexpr std::array<TNote, 7> Notes = {{
      {72, 0.000, 0.085, 0.8},
      {76, 0.085, 0.170, 0.8},
      {79, 0.170, 0.255, 0.8},
      {84, 0.255, 0.946, 1.0},
      {76, 0.255, 0.946, 0.34},
      {79, 0.255, 0.946, 0.34},
      {48, 0.255, 0.946, 0.5},
  }};
  const double duration = Time(length);
  for (const TNote& note : Notes) {
    const double hz = NoteHz(note.Midi);
    TOscillator tone;
    TOscillator vibrato;
    const int first = Samples(note.Start);
    // A buffer shorter than the note's end cuts the note off instead of writing past it.
    const int last = std::min(length, Samples(note.End));
    for (int i = first; i < last; ++i) {
      const double t = Time(i) - note.Start;
      // The vibrato oscillator advances only after 0.45 s, so the wobble begins from its starting
      // phase.
      const double held = Time(i) > 0.45 ? 0.012 * Sine(vibrato.Advance(6)) : 0.0;
      const double release = std::min(1.0, (note.End - Time(i)) / 0.02);
      // Only notes that last to the end of the buffer get this long fade over its final 0.35 s;
      // the others rely on the 20 ms release.
      const double tail = note.End >= duration ? std::min(1.0, (duration - Time(i)) / 0.35) : 1.0;
      const double level = Envelope(t, 0.004, 0.9) * release * tail * note.Gain;
      const double phase = tone.Advance(hz * (1 + held));
      // Of the notes above only 48 is below 60, so the bass alone gets the triangle.
      const double voice =
          note.Midi < 60 ? BandTriangle(phase, hz, 9) : BandPulse(phase, hz, 0.3, 14);
      out[static_cast<std::size_t>(i)] += level * voice;
    }
  }
  FadeEdges(out, 22, 300);
  Normalize(out, 0.80);
  return out;
}

// A blow that lands: a short whoosh, then the smack of the hit.
TBuffer Attack(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  TNoise noise(0xA77Au);
  TStateVariable swish(600, 0.5);
  TLowPass smack(2200);
  TOscillator thump;
  constexpr double Impact = 0.07;
  for (int i = 0; i < length; ++i) {
    const double t = Time(i);
    const double white = noise.Bipolar();
    double sample = 0;
    // The whoosh runs 10 ms past the impact and overlaps the hit, with the last factor below
    // bringing it to zero at 0.08 s.
    if (t < Impact + 0.01) {
      swish.SetCutoff(500 + 2600 * (t / Impact));
      // The filter has to be stepped before Band is read for this sample.
      swish.Step(white);
      const double rise = std::min(1.0, t / Impact);
      sample += 0.8 * swish.Band * rise * rise * std::min(1.0, (Impact + 0.01 - t) / 0.01);
    }
    const double hit = t - Impact;
    // The thump oscillator and smack filter advance only from the impact on, so the hit starts
    // from their initial state.
    if (hit >= 0) {
      const double hz = 48 + 110 * Exp(-hit / 0.025);
      sample += 1.3 * Envelope(hit, 0.001, 0.045) * Sine(thump.Advance(hz));
      sample += 1.5 * Envelope(hit, 0.0008, 0.014) * smack.Step(white);
    }
    out[static_cast<std::size_t>(i)] = Saturate(sample);
  }
  FadeEdges(out, 22, 360);
  Normalize(out, 0.88);
  return out;
}

// One hurt: a harsh tone that drops in pitch, with a crunch of noise.
void Hurt(TBuffer& out, double start, double fromHz, double toHz, double gain, uint32_t seed) {
  TNoise noise(seed);
  TLowPass crunch(3000);
  TOscillator tone;
  const int length = static_cast<int>(out.size());
  // Adds to what the buffer already holds, from `start` to its end, so several hurts can be
  // layered.
  for (int i = Samples(start); i < length; ++i) {
    const double t = Time(i) - start;
    // Glides from `fromHz` toward `toHz`: 460 to 150 is near 264 after 40 ms.
    const double hz = toHz + (fromHz - toHz) * Exp(-t / 0.04);
    const double buzz = BandSquare(tone.Advance(hz), hz, 15);
    const double grit = crunch.Step(noise.Bipolar());
    out[static_cast<std::size_t>(i)] +=
        gain * (Envelope(t, 0.002, 0.05) * buzz + 1.2 * Envelope(t, 0.001, 0.015) * grit);
  }
}

// A single hurt, saturated before the fade and the final level.
TBuffer Damage(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  Hurt(out, 0, 460, 150, 1.0, 0xDA1u);
  for (double& s : out) s = Saturate(0.9 * s);
  FadeEdges(out, 22, 300);
  Normalize(out, 0.80);
  return out;
}

// Two hurts in a row, the second lower and heavier.
TBuffer Damage2(int length) {
  TBuffer out(static_cast<std::size_t>(length));
  Hurt(out, 0, 380, 130, 0.8, 0xDA2u);
  Hurt(out, 0.085, 300, 70, 1.15, 0xDA3u);
  // Saturation comes after both hurts are mixed, so it acts on their sum where the first still
  // rings under the second.
  for (double& s : out) s = Saturate(0.9 * s);
  FadeEdges(out, 22, 400);
  Normalize(out, 0.86);
  return out;
}

// Pairs a wave with the function that renders it into a buffer of `length` samples.
struct TWaveRecipe {
  TWave Id;
  TBuffer (*Render)(int length);
};

// Rows must follow the order of TWave, because RenderWave indexes by the enum's value and doesn't
// look at Id.
constexpr std::array<TWaveRecipe, WaveList.size()> Recipes = {{
    {TWave::Command, Command},
    {TWave::Sentou, BattleTheme},
    {TWave::Step, Step},
    {TWave::Oops, Oops},
    {TWave::Happa, Happa},
    {TWave::Kaihuku, Kaihuku},
    {TWave::Warp, Warp},
    {TWave::Elec, Elec},
    {TWave::Level, Level},
    {TWave::Attack, Attack},
    {TWave::Damage, Damage},
    {TWave::Damage2, Damage2},
}};
static_assert(IndexedById(Recipes));

}  // namespace

// There is no range check, so `wave` must be one of the listed values. The length must not be
// negative, since the renderers convert it to an unsigned size.
TBuffer RenderWave(TWave wave, int length) {
  return Recipes[static_cast<std::size_t>(wave)].Render(length);
}

}  // namespace quorvanel::assetgen
