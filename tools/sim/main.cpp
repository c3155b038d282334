// quorvanel-sim: the game headless, driven by a key script; see README.md beside this file.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "sim_runner.h"

namespace {

int Usage(const char* problem) {
  std::cerr << "quorvanel-sim: " << problem << "\n"
            << "usage: quorvanel-sim --seed N [--progress FILE] [--script FILE] [--out DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<uint32_t> seed;
  std::filesystem::path progress;
  std::filesystem::path scriptPath;
  std::filesystem::path outDir = ".";
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return Usage("an option is missing its value");
    const std::string_view value = argv[++i];
    if (option == "--seed") {
      uint32_t parsed = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
      if (error != std::errc{} || end != value.data() + value.size()) {
        return Usage("--seed needs an unsigned 32-bit number");
      }
      seed = parsed;
    } else if (option == "--progress") {
      progress = value;
    } else if (option == "--script") {
      scriptPath = value;
    } else if (option == "--out") {
      outDir = value;
    } else {
      return Usage("unknown option");
    }
  }
  if (!seed) return Usage("--seed is required");

  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::cerr << "quorvanel-sim: cannot create " << outDir.string() << ": " << error.message()
              << "\n";
    return 1;
  }

  quorvanel::TSimOptions options;
  options.Seed = *seed;
  options.OutDir = outDir;
  options.ProgressPath = progress;
  quorvanel::TSimRunner runner(options);

  if (scriptPath.empty()) return runner.RunScript(std::cin, std::cerr) ? 0 : 1;
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "quorvanel-sim: cannot read " << scriptPath.string() << "\n";
    return 1;
  }
  return runner.RunScript(script, std::cerr) ? 0 : 1;
}
