#pragma once

#include <cstdint>
#include <vector>

namespace quorvanel::assetgen {

inline constexpr int SampleRate = 22050;

// Mono samples, full scale at -1 and +1.
using TBuffer = std::vector<double>;

// The few functions of the sounds, written out in plain arithmetic so that every machine computes
// the same samples, bit for bit.
double Sine(double cycles);  // sin(2 pi cycles)
double Cosine(double cycles);
double Exp(double x);
// Equal temperament, A4 = MIDI note 69 = 440 Hz.
double NoteHz(double midiNote);
// Soft saturation that keeps small signals as they are and never passes +-1.
double Saturate(double x);

// Band-limited waveforms: only harmonics below the Nyquist frequency (and at most `limit`).
double BandSaw(double phase, double hz, int limit = 200);
double BandSquare(double phase, double hz, int limit = 200);
double BandTriangle(double phase, double hz, int limit = 200);
// A pulse of the given duty cycle (0..1), without its DC offset.
double BandPulse(double phase, double hz, double duty, int limit = 200);

// A phase accumulator for a tone whose pitch may change every sample.
class TOscillator {
 public:
  // The phase (in cycles) to use for this sample; then moves on by hz.
  double Advance(double hz) {
    const double now = Phase;
    Phase += hz / SampleRate;
    Phase -= static_cast<double>(static_cast<int64_t>(Phase));
    return now;
  }

 private:
  double Phase = 0;
};

// One-pole low pass.
class TLowPass {
 public:
  explicit TLowPass(double hz) { SetCutoff(hz); }
  void SetCutoff(double hz);
  double Step(double x) {
    State += Alpha * (x - State);
    return State;
  }

 private:
  double Alpha = 1;
  double State = 0;
};

// State-variable filter (Chamberlin); stable up to about a sixth of the sample rate.
class TStateVariable {
 public:
  TStateVariable(double hz, double damping) : Damping(damping) { SetCutoff(hz); }
  void SetCutoff(double hz);
  void Step(double x) {
    Low += Tune * Band;
    const double high = x - Low - Damping * Band;
    Band += Tune * high;
    High = high;
  }
  double Low = 0;
  double Band = 0;
  double High = 0;

 private:
  double Damping;
  double Tune = 0;
};

// Seconds to samples, rounded to nearest.
int Samples(double seconds);

// Linear ramps over the first and last samples so that a one-shot starts and ends at silence.
void FadeEdges(TBuffer& samples, int fadeIn, int fadeOut);
// Scales the buffer so that its largest magnitude is `peak`.
void Normalize(TBuffer& samples, double peak);
// Unsigned 8-bit PCM, silence 128.
std::vector<uint8_t> ToPcm8(const TBuffer& samples);

}  // namespace quorvanel::assetgen
