#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "view/canvas.h"

namespace quorvanel::testing {

// The names of a runner script's "shot NAME" lines, in order.
inline std::vector<std::string> ShotNames(const std::filesystem::path& script) {
  std::ifstream in(script);
  std::vector<std::string> names;
  const std::regex shot(R"(^\s*shot\s+(\S+))");
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, match, shot)) names.push_back(match[1]);
  }
  return names;
}

// How many pixels two frames differ in; every pixel when their sizes differ.
inline int DifferingPixels(const TCanvas& a, const TCanvas& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height();
  int differing = 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.Width(); ++x) differing += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return differing;
}

}  // namespace quorvanel::testing
