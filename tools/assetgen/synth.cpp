/*
 * Builds tones from sine harmonics and shapes the finished buffers. Each band-limited wave picks
 * its weights, lets HarmonicCount fit the number of harmonics to the pitch, and adds them up in
 * HarmonicSum. Phases are in cycles, not radians, and Sine wraps them, so a phase may run past 1
 * or below 0. Normalize belongs before ToPcm8, which clips whatever exceeds full scale.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace quorvanel::assetgen {

namespace {

constexpr double TwoPi = 6.283185307179586476925;
constexpr double Ln2 = 0.693147180559945309417;
// Kept below the true limit of half the sample rate: 9922.5 Hz, so a 440 Hz tone gets 22
// harmonics.
constexpr double Nyquist = SampleRate * 0.45;

int HarmonicCount(double hz, int limit) {
  if (hz <= 0) return 1;
  return std::clamp(static_cast<int>(Nyquist / hz), 1, limit);
}

// Sum of weight(k) * sin(2 pi k phase) for k = 1..count, by the Chebyshev recurrence.
template <typename TWeight>
double HarmonicSum(double phase, int count, TWeight weight) {
  const double twoCos = 2 * Cosine(phase);
  double previous = 0;
  double current = Sine(phase);
  double sum = 0;
  for (int k = 1; k <= count; ++k) {
    sum += weight(k) * current;
    // sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x), so the loop needs no further sine calls.
    const double next = twoCos * current - previous;
    previous = current;
    current = next;
  }
  return sum;
}

}  // namespace

double Sine(double cycles) {
  double x = cycles - std::floor(cycles);
  if (x >= 0.5) x -= 1.0;
  // Fold into a quarter turn either side of zero, where the series converges fast.
  if (x > 0.25) {
    // Mirroring about the quarter turn keeps the sine: 0.3 becomes 0.2.
    x = 0.5 - x;
  } else if (x < -0.25) {
    x = -0.5 - x;
  }
  const double t = x * TwoPi;
  const double t2 = t * t;
  return t * (1 + t2 * (-1.0 / 6 +
                        t2 * (1.0 / 120 +
                              t2 * (-1.0 / 5040 +
                                    t2 * (1.0 / 362880 +
                                          t2 * (-1.0 / 39916800 + t2 * (1.0 / 6227020800.0 -
                                                                        t2 / 1307674368000.0)))))));
}

double Cosine(double cycles) {
  return Sine(cycles + 0.25);
}

double Exp(double x) {
  if (x < -700) return 0;
  x = std::min(x, 700.0);
  // Taking the nearest power of two leaves r within about 0.35 of zero, where 14 terms are plenty.
  const double k = std::floor(x / Ln2 + 0.5);
  const double r = x - k * Ln2;
  double term = 1;
  double sum = 1;
  for (int i = 1; i <= 14; ++i) {
    term *= r / i;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(k));
}

double NoteHz(double midiNote) {
  return 440.0 * Exp((midiNote - 69) * Ln2 / 12);
}

double Saturate(double x) {
  // At 1.5 the cubic reaches exactly 1 (1.5 - 0.5) with zero slope, so clipping there adds no
  // corner.
  const double clipped = std::clamp(x, -1.5, 1.5);
  return clipped - clipped * clipped * clipped * (4.0 / 27.0);
}

double BandSaw(double phase, double hz, int limit) {
  return HarmonicSum(phase, HarmonicCount(hz, limit), [](int k) { return 0.6366 / k; });
}

double BandSquare(double phase, double hz, int limit) {
  return HarmonicSum(phase, HarmonicCount(hz, limit),
                     [](int k) { return (k & 1) != 0 ? 1.2732 / k : 0.0; });
}

double BandTriangle(double phase, double hz, int limit) {
  return HarmonicSum(phase, HarmonicCount(hz, limit), [](int k) {
    if ((k & 1) == 0) return 0.0;
    // Signs alternate over the odd harmonics: plus for 1, minus for 3, plus for 5.
    return ((k / 2) % 2 == 0 ? 0.8106 : -0.8106) / (k * k);
  });
}

double BandPulse(double phase, double hz, double duty, int limit) {
  // The difference of two saws a duty cycle apart is a pulse.
  const int count = HarmonicCount(hz, limit);
  auto weight = [](int k) { return 0.6366 / k; };
  return 0.5 * (HarmonicSum(phase, count, weight) - HarmonicSum(phase + duty, count, weight));
}

void TLowPass::SetCutoff(double hz) {
  Alpha = 1 - Exp(-TwoPi * hz / SampleRate);
}

void TStateVariable::SetCutoff(double hz) {
  // The cap holds Tune at 1 or less: a sixth of the rate gives 2 * sin(30 degrees) = 1.
  Tune = 2 * Sine(std::min(hz, SampleRate / 6.0) / (2.0 * SampleRate));
}

int Samples(double seconds) {
  return static_cast<int>(std::floor(seconds * SampleRate + 0.5));
}

void FadeEdges(TBuffer& samples, int fadeIn, int fadeOut) {
  const int count = static_cast<int>(samples.size());
  for (int i = 0; i < std::min(fadeIn, count); ++i) {
    // A zero fade length skips the loop, so it never divides by zero.
    samples[static_cast<std::size_t>(i)] *= static_cast<double>(i) / fadeIn;
  }
  for (int i = 0; i < std::min(fadeOut, count); ++i) {
    samples[static_cast<std::size_t>(count - 1 - i)] *= static_cast<double>(i) / fadeOut;
  }
}

void Normalize(TBuffer& samples, double peak) {
  double largest = 0;
  for (double s : samples) largest = std::max(largest, std::abs(s));
  // A silent or empty buffer has no peak to scale from.
  if (largest <= 0) return;
  for (double& s : samples) s *= peak / largest;
}

std::vector<uint8_t> ToPcm8(const TBuffer& samples) {
  std::vector<uint8_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Maps -1, 0 and 1 to 1, 128 and 255; clamping comes before the cast, which is undefined out
    // of range.
    pcm[i] = static_cast<uint8_t>(std::clamp(std::floor(128 + 127 * samples[i] + 0.5), 0.0, 255.0));
  }
  return pcm;
}

}  // namespace quorvanel::assetgen
