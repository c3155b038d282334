// The picture decoder on any bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "files/bmp_reader.h"
#include "shell/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const quorvanel::TCanvas picture = quorvanel::DecodeBmp(std::span(data, size));
  // A picture is either nothing or one whose rows all came from the input.
  const auto pixels = static_cast<uint64_t>(picture.Width()) * picture.Height();
  if (picture.Width() < 0 || picture.Height() < 0 || pixels > size) std::abort();
  if (pixels > 0 && (data[0] != 'B' || data[1] != 'M')) std::abort();
  return 0;
}
