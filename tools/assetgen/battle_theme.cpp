// The battle theme: A minor, Am | F | G | E, melody over an octave-jumping bass, a triangle
// arpeggio and a drum kit. Every voice is written round a ring buffer as long as the loop, so
// the notes that ring past the end carry on at the start and the loop point cannot be heard.
#include <array>
#include <string_view>

#include "noise.h"
#include "sound_effects.h"

namespace quorvanel::assetgen {

namespace {

// The tables below follow this grid: one chord and one row of each drum pattern per bar, and
// melody rows that each add up to eight eighths. Changing either count means rewriting them as
// well.
constexpr int Bars = 4;
constexpr int StepsPerBar = 16;

// Notes are summed in, so overlapping ones mix instead of replacing each other. The length must be
// above zero, since each access takes a remainder by it.
class TRing {
 public:
  explicit TRing(int length) : Samples(static_cast<std::size_t>(length), 0.0) {}
  void Add(int at, double value) {
    const int length = static_cast<int>(Samples.size());
    // The remainder of a negative index is negative in C++, hence the added length and the second
    // remainder: with length 10, -3 becomes 7 and 12 becomes 2.
    Samples[static_cast<std::size_t>(((at % length) + length) % length)] += value;
  }
  double At(int at) const {
    const int length = static_cast<int>(Samples.size());
    return Samples[static_cast<std::size_t>(((at % length) + length) % length)];
  }
  int Length() const { return static_cast<int>(Samples.size()); }
  TBuffer Samples;
};

double Seconds(int samples) {
  return static_cast<double>(samples) / SampleRate;
}

// Rises in a straight line to 1 over `attack` seconds, then falls by a factor of e every `decay`
// seconds. An attack of 0 never reaches the division.
double Envelope(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return Exp(-(t - attack) / decay);
}

// Release ramp: 1 until `end`, then down to 0 over `release` seconds.
double Release(double t, double end, double release) {
  if (t <= end) return 1;
  return t >= end + release ? 0 : 1 - (t - end) / release;
}

struct TChord {
  int Root;  // bass note
  std::array<int, 3> Tones;
};
constexpr std::array<TChord, Bars> Chords = {{
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {43, {59, 62, 67}},  // G
    {40, {56, 59, 64}},  // E
}};

struct TMelodyNote {
  int Midi;
  int Eighths;
};
// Pitch and length in eighths. There are no rests: each note starts where the one before it ends.
constexpr std::array<TMelodyNote, 26> Melody = {{
    {69, 1}, {72, 1}, {76, 1}, {81, 3}, {79, 1}, {76, 1},           // Am
    {77, 2}, {76, 1}, {74, 1}, {72, 2}, {74, 1}, {76, 1},           // F
    {74, 1}, {67, 1}, {71, 1}, {74, 1}, {79, 2}, {77, 1}, {74, 1},  // G
    {76, 3}, {74, 1}, {72, 1}, {71, 1}, {68, 2},                    // E, leading back to A
}};

// One character per sixteenth, 'x' being a hit. Drums indexes all 16 without a bounds check, so a
// row must not be shorter.
constexpr std::array<std::string_view, Bars> KickSteps = {"x.......x.x.....", "x.......x.x.....",
                                                          "x.......x.x.....", "x.......x...x.x."};
constexpr std::array<std::string_view, Bars> SnareSteps = {"....x.......x...", "....x.......x...",
                                                           "....x.......x...", "....x.......x.xx"};
constexpr std::array<std::string_view, Bars> HatSteps = {"x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.",
                                                         "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..."};

void Lead(TRing& ring, int eighth) {
  int at = 0;
  for (const TMelodyNote& note : Melody) {
    const double hz = NoteHz(note.Midi);
    // The release starts 0.02 s before the note's end and lasts 0.03 s, so the level is zero 0.01
    // s into the next note, well within the 0.04 s added to the span.
    const double held = Seconds(note.Eighths * eighth) - 0.02;
    TOscillator tone;
    TOscillator vibrato;
    const int span = note.Eighths * eighth + Samples(0.04);
    for (int i = 0; i < span; ++i) {
      const double t = Seconds(i);
      // Vibrato of at most 0.8 percent, only after 0.16 s. Its oscillator stands still until then,
      // so the bend starts from the initial phase.
      const double wobble = t > 0.16 ? 0.008 * Sine(vibrato.Advance(5.5)) : 0.0;
      // A decay of 1e9 leaves the envelope flat after the attack; the middle factor shapes the
      // note, sinking from 1 towards 0.72.
      const double level =
          Envelope(t, 0.006, 1e9) * (0.72 + 0.28 * Exp(-t / 0.08)) * Release(t, held, 0.03);
      ring.Add(at + i, level * BandPulse(tone.Advance(hz * (1 + wobble)), hz, 0.25, 16));
    }
    at += note.Eighths * eighth;
  }
}

void Bass(TRing& ring, int eighth) {
  // Semitones above the root, 12 being an octave: the first bar plays 45 45 57 45 45 57 45 57.
  constexpr std::array<int, 8> Jumps = {0, 0, 12, 0, 0, 12, 0, 12};
  for (int bar = 0; bar < Bars; ++bar) {
    for (int k = 0; k < 8; ++k) {
      const double hz =
          NoteHz(Chords[static_cast<std::size_t>(bar)].Root + Jumps[static_cast<std::size_t>(k)]);
      const int at = (bar * 8 + k) * eighth;
      const double held = Seconds(eighth) - 0.015;
      TOscillator tone;
      TLowPass warmth(1100);
      for (int i = 0; i < eighth + Samples(0.03); ++i) {
        const double t = Seconds(i);
        const double level = Envelope(t, 0.004, 0.2) * Release(t, held, 0.02);
        ring.Add(at + i, level * warmth.Step(BandSaw(tone.Advance(hz), hz, 30)));
      }
    }
  }
}

void Arpeggio(TRing& ring, int sixteenth) {
  // Up and back down the chord's tones, one per sixteenth: 57 60 64 60 over the first chord.
  constexpr std::array<int, 4> Order = {0, 1, 2, 1};
  for (int step = 0; step < Bars * StepsPerBar; ++step) {
    const TChord& chord = Chords[static_cast<std::size_t>(step / StepsPerBar)];
    const double hz =
        NoteHz(chord.Tones[static_cast<std::size_t>(Order[static_cast<std::size_t>(step % 4)])]);
    TOscillator tone;
    for (int i = 0; i < sixteenth + Samples(0.08); ++i) {
      const double t = Seconds(i);
      ring.Add(step * sixteenth + i,
               Envelope(t, 0.003, 0.07) * BandTriangle(tone.Advance(hz), hz, 9));
    }
  }
}

void Kick(TRing& ring, int at) {
  TOscillator body;
  TNoise noise(0x4B1Cu);
  TLowPass click(3000);
  for (int i = 0; i < Samples(0.35); ++i) {
    const double t = Seconds(i);
    // The pitch drops from 163 Hz towards 48 and is at about 90 after 0.028 s. Advancing the
    // oscillator by each new pitch keeps the phase continuous.
    const double hz = 48 + 115 * Exp(-t / 0.028);
    const double thump = Envelope(t, 0.0015, 0.15) * Sine(body.Advance(hz));
    ring.Add(at + i, thump + 0.35 * Envelope(t, 0.0007, 0.004) * click.Step(noise.Bipolar()));
  }
}

void Snare(TRing& ring, int at, double gain) {
  TOscillator shell;
  // Seeded anew on each call, so every hit gets the same noise.
  TNoise noise(0x5A4Eu);
  TLowPass body(900);
  for (int i = 0; i < Samples(0.25); ++i) {
    const double t = Seconds(i);
    const double white = noise.Bipolar();
    // Taking the low-passed noise away from the noise itself leaves its high part. Both must use
    // the same sample, which is why it is drawn once into `white`.
    const double rattle = Envelope(t, 0.001, 0.06) * (white - body.Step(white));
    const double tone = Envelope(t, 0.001, 0.045) * Sine(shell.Advance(188));
    ring.Add(at + i, gain * (rattle + 0.5 * tone));
  }
}

void Hat(TRing& ring, int at, double gain) {
  TNoise noise(0x4A7u);
  TLowPass dull(6500);
  for (int i = 0; i < Samples(0.08); ++i) {
    const double t = Seconds(i);
    const double white = noise.Bipolar();
    ring.Add(at + i, gain * Envelope(t, 0.0008, 0.017) * (white - dull.Step(white)));
  }
}

void Crash(TRing& ring, int at) {
  TNoise noise(0xC2A5u);
  TLowPass dull(3500);
  for (int i = 0; i < Samples(1.6); ++i) {
    const double t = Seconds(i);
    const double white = noise.Bipolar();
    ring.Add(at + i, Envelope(t, 0.002, 0.45) * (white - dull.Step(white)));
  }
}

void Drums(TRing& kicks, TRing& snares, TRing& hats, int sixteenth) {
  for (int bar = 0; bar < Bars; ++bar) {
    for (int step = 0; step < StepsPerBar; ++step) {
      const int at = (bar * StepsPerBar + step) * sixteenth;
      const auto b = static_cast<std::size_t>(bar);
      const auto s = static_cast<std::size_t>(step);
      if (KickSteps[b][s] == 'x') Kick(kicks, at);
      // The last bar's closing hits on steps 14 and 15 are softer than the backbeat on step 12.
      if (SnareSteps[b][s] == 'x') Snare(snares, at, step >= 13 ? 0.7 : 1.0);
      // Hats halfway between beats (steps 2, 6, 10, 14) are louder than those on the beat.
      if (HatSteps[b][s] == 'x') Hat(hats, at, step % 4 == 2 ? 1.0 : 0.6);
    }
  }
  // The crash shares the hats' ring, and so their weight in the mix.
  Crash(hats, 0);
}

}  // namespace

TBuffer BattleTheme(int length) {
  // A length divisible by 64 keeps the grids together: 64000 gives 4000, 2000 and 1000. Otherwise
  // the divisions round down and the voices can drift apart.
  const int beat = length / (Bars * 4);
  const int eighth = beat / 2;
  const int sixteenth = beat / 4;

  // One ring per voice lets the mix weigh them separately. All must be complete before mixing
  // starts, because tails from the loop's end land in the samples read first.
  TRing lead(length);
  TRing bass(length);
  TRing arpeggio(length);
  TRing kicks(length);
  TRing snares(length);
  TRing hats(length);
  Lead(lead, eighth);
  Bass(bass, eighth);
  Arpeggio(arpeggio, sixteenth);
  Drums(kicks, snares, hats, sixteenth);

  // A dotted-eighth echo on the lead, taken round the ring like everything else.
  const int echo = 3 * sixteenth;
  TBuffer mix(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    // Near the start the echoes read negative positions, which wrap to the loop's last notes.
    const double melody = lead.At(i) + 0.3 * lead.At(i - echo) + 0.12 * lead.At(i - 2 * echo);
    const double sum = 0.25 * melody + 0.34 * bass.At(i) + 0.12 * arpeggio.At(i) +
                       0.62 * kicks.At(i) + 0.42 * snares.At(i) + 0.14 * hats.At(i);
    // Saturation bends each raw sum before the whole mix is scaled, so the weights above also
    // decide how hard it is driven.
    mix[static_cast<std::size_t>(i)] = Saturate(sum);
  }
  Normalize(mix, 0.85);
  return mix;
}

}  // namespace quorvanel::assetgen
