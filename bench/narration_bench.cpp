#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "core/system_files.h"
#include "sim_runner.h"

namespace quorvanel {
namespace {

// Takes whatever is written and keeps nothing: the narration's cost without the file's.
class TNullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The recorded fifth mission, down to floor 100, as the runner plays it from its script, with
// the narration written or not.
void PlayFifthMission(benchmark::State& state, bool narrate) {
  std::ifstream file(std::filesystem::path(QUORVANEL_SOURCE_DIR) / "tests" / "shell" / "missions" /
                     "mission5-seed2.txt");
  std::stringstream script;
  script << file.rdbuf();
  const auto dir = MakeTempFolder(std::filesystem::temp_directory_path(), "quorvanel-bench-");
  if (!file || !dir) {
    state.SkipWithError("no mission script or no temporary folder");
    return;
  }
  TNullBuffer sink;
  std::ostream narration(&sink);
  for (auto _ : state) {
    TSimOptions options;
    options.Seed = 2;
    options.OutDir = *dir;
    options.Narration = narrate ? &narration : nullptr;
    // The progress the mission starts from: four missions done, no floor's map found.
    {
      std::string record(101, '\0');
      record += std::string("\x04\0\0\0\x64\0\0\0", 8);
      std::ofstream(*dir / "quorvanel.dat", std::ios::binary) << record;
    }
    TSimRunner runner(options);
    std::istringstream lines(script.str());
    std::ostringstream errors;
    for (std::string line; std::getline(lines, line);) {
      if (const auto error = runner.RunLine(line)) errors << *error;
    }
    if (!errors.str().empty() || runner.Game.State.Progress.MissionNo != 5) {
      state.SkipWithError("the mission did not end at its goal");
      break;
    }
    runner.FlushNarration();
    state.counters["ticks"] = static_cast<double>(runner.Ticks);
  }
  std::error_code ignored;
  std::filesystem::remove_all(*dir, ignored);
}

void BM_FifthMission(benchmark::State& state) {
  PlayFifthMission(state, false);
}
void BM_FifthMissionNarrated(benchmark::State& state) {
  PlayFifthMission(state, true);
}
BENCHMARK(BM_FifthMission)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FifthMissionNarrated)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvanel
