// quorvanel-sim: the game headless, driven by a key script; see README.md beside this file.
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/system_files.h"
#include "core/system_text.h"
#include "files/recording.h"
#include "script_parser.h"
#include "sim_replay.h"
#include "sim_runner.h"
#include "view/language.h"

namespace {

// --replay FILE takes the place of --seed and --script; the help says so.
constexpr std::string_view UsageLine =
    "usage: quorvanel-sim --seed N [--lang ja|en] [--progress FILE] [--script FILE] [--out DIR] "
    "[--narration FILE]\n";
constexpr std::string_view HelpText =
    "Runs the game headless from a key script (see tools/sim/README.md).\n"
    "  --seed N         the generator's start seed, an unsigned 32-bit number (required\n"
    "                   unless --replay)\n"
    "  --lang ja|en     the language the texts are shown and dumped in (default ja)\n"
    "  --progress FILE  the progress file to load and save (default DIR/quorvanel.dat)\n"
    "  --script FILE    the key script (default: standard input)\n"
    "  --out DIR        where shots and dumps go, created if missing (default: .)\n"
    "  --narration FILE writes what the narration says, one line per tick that said something\n"
    "  --replay FILE    in place of --seed and --script: plays a game recorded by quorvanel\n"
    "                   --record, and writes DIR/replay.png and DIR/replay.json at its end\n"
    "Exit status: 0 the script ran, 1 a line or a file failed, 2 bad arguments.\n";

int Usage(const std::string& problem) {
  std::cerr << "quorvanel-sim: " << problem << "\n" << UsageLine;
  return 2;
}

int CannotRead(const std::string& what, int error) {
  std::cerr << "quorvanel-sim: cannot read " << what << ": " << std::strerror(error) << "\n";
  return 1;
}

// The script straight from its file descriptor, so that a read error keeps its reason instead of
// looking like the end of the script.
class TScriptReader : public std::streambuf {
 public:
  explicit TScriptReader(int fd) : Fd(fd) {}

  // The errno of the read that failed, 0 if none did.
  int Error = 0;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
      const ssize_t got = ::read(Fd, Buffer.data(), static_cast<unsigned>(Buffer.size()));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        Error = errno;
        // The stream turns this into its bad state, so a half-read line is not run.
        throw std::ios_base::failure("read failed");
      }
      if (got == 0) return traits_type::eof();
      setg(Buffer.data(), Buffer.data(), Buffer.data() + got);
      return traits_type::to_int_type(*gptr());
    }
  }

 private:
  int Fd;
  std::array<char, 1 << 16> Buffer{};
};

struct TArguments {
  std::optional<uint32_t> Seed;
  std::optional<std::filesystem::path> Progress;
  std::optional<std::filesystem::path> Script;
  std::optional<std::filesystem::path> Out;
  std::optional<std::filesystem::path> Replay;
  std::optional<std::filesystem::path> Narration;
  std::optional<quorvanel::TLanguage> Language;
};

// The problem with the command line, if any; "" when --help was asked for.
std::optional<std::string> ParseArguments(int argc, char** argv, TArguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") return "";
    std::optional<std::filesystem::path>* path = nullptr;
    if (option == "--progress") {
      path = &arguments.Progress;
    } else if (option == "--script") {
      path = &arguments.Script;
    } else if (option == "--out") {
      path = &arguments.Out;
    } else if (option == "--replay") {
      path = &arguments.Replay;
    } else if (option == "--narration") {
      path = &arguments.Narration;
    } else if (option != "--seed" && option != "--lang") {
      if (option.starts_with("-")) return "unknown option " + quorvanel::QuoteScriptText(option);
      return "unexpected argument " + quorvanel::QuoteScriptText(option);
    }
    const std::string name(option);
    // An empty value would silently mean the current folder or standard input, and a value that
    // is the next option is a forgotten one.
    if (i + 1 >= argc || argv[i + 1][0] == '\0' ||
        std::string_view(argv[i + 1]).starts_with("--")) {
      return name + " needs a value";
    }
    const std::string_view value = argv[++i];
    if (option == "--lang") {
      if (arguments.Language) return name + " given twice";
      arguments.Language = quorvanel::LanguageFromCode(value);
      if (!arguments.Language) {
        return "--lang needs ja or en, not " + quorvanel::QuoteScriptText(value);
      }
    } else if (path == nullptr) {
      if (arguments.Seed) return name + " given twice";
      uint32_t parsed = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
      if (error != std::errc{} || end != value.data() + value.size()) {
        return "--seed needs an unsigned 32-bit number, not " + quorvanel::QuoteScriptText(value);
      }
      arguments.Seed = parsed;
    } else {
      if (*path) return name + " given twice";
      *path = quorvanel::PathOfUtf8(value);
    }
  }
  if (arguments.Replay) {
    if (arguments.Seed) return std::string("--seed comes from the recording with --replay");
    if (arguments.Script) return std::string("--script and --replay exclude each other");
    if (arguments.Language) return std::string("--lang comes from the recording with --replay");
    return std::nullopt;
  }
  if (!arguments.Seed) return std::string("--seed is required");
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  quorvanel::TProgramArguments utf8(argc, argv);
  argc = utf8.Count();
  argv = utf8.Values();
  TArguments arguments;
  if (const auto problem = ParseArguments(argc, argv, arguments)) {
    if (problem->empty()) {
      std::cout << UsageLine << HelpText << std::flush;
      if (!std::cout) {
        std::cerr << "quorvanel-sim: cannot write the help: " << std::strerror(errno) << "\n";
        return 1;
      }
      return 0;
    }
    return Usage(*problem);
  }

  // A recording is checked whole before anything is created, and so is a wrong one refused;
  // its events are then read again one at a time as they play, whatever its length.
  quorvanel::TRecording recording;
  std::ifstream replayFile;
  std::optional<quorvanel::TRecordingReader> replayEvents;
  if (arguments.Replay) {
    const std::string name = quorvanel::Utf8OfPath(*arguments.Replay);
    replayFile.open(*arguments.Replay, std::ios::binary);
    if (!replayFile) return CannotRead(name, errno);
    quorvanel::TRecording again;
    std::optional<std::string> problem = quorvanel::CheckRecording(replayFile, recording);
    if (!problem) problem = replayEvents.emplace(replayFile).ReadStart(again);
    if (problem) {
      std::cerr << "quorvanel-sim: cannot replay " << name << ": " << *problem << "\n";
      return 1;
    }
  }

  // The script is opened before anything is created, so a wrong name leaves nothing behind.
  const std::string scriptName =
      arguments.Script ? quorvanel::Utf8OfPath(*arguments.Script) : "standard input";
  int scriptFd = STDIN_FILENO;
#ifdef _WIN32
  // A script is read byte for byte, as from a file.
  if (!arguments.Script) ::_setmode(STDIN_FILENO, _O_BINARY);
#endif
  if (arguments.Script) {
    scriptFd = quorvanel::OpenPath(*arguments.Script, O_RDONLY);
    if (scriptFd < 0) return CannotRead(scriptName, errno);
  }
  struct stat info {};
  // A closed standard input fails here; a folder would otherwise read as an empty script.
  if (!arguments.Replay && ::fstat(scriptFd, &info) != 0) return CannotRead(scriptName, errno);
  if (!arguments.Replay && S_ISDIR(info.st_mode)) return CannotRead(scriptName, EISDIR);
  TScriptReader reader(scriptFd);
  std::istream script(&reader);
  // The first read too comes before the output folder: a file that opens but cannot be read
  // (/proc/self/mem) leaves nothing behind either.
  if (!arguments.Replay) script.peek();
  if (reader.Error != 0) return CannotRead(scriptName, reader.Error);

  const std::filesystem::path outDir = arguments.Out.value_or(".");
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::cerr << "quorvanel-sim: cannot create " << quorvanel::Utf8OfPath(outDir) << ": "
              << error.message() << "\n";
    return 1;
  }

  std::ofstream narration;
  if (arguments.Narration) {
    narration.open(*arguments.Narration, std::ios::binary | std::ios::trunc);
    if (!narration) {
      std::cerr << "quorvanel-sim: cannot create " << quorvanel::Utf8OfPath(*arguments.Narration)
                << ": " << std::strerror(errno) << "\n";
      return 1;
    }
  }
  // The narration file is complete, or the run fails.
  const auto finishNarration = [&](quorvanel::TSimRunner& runner, int status) {
    if (!arguments.Narration) return status;
    runner.FlushNarration();
    narration.flush();
    if (!narration) {
      std::cerr << "quorvanel-sim: cannot write " << quorvanel::Utf8OfPath(*arguments.Narration)
                << "\n";
      return 1;
    }
    return status;
  };

  quorvanel::TSimOptions options;
  if (arguments.Narration) options.Narration = &narration;
  options.Seed = arguments.Replay ? recording.Seed : *arguments.Seed;
  options.OutDir = outDir;
  options.ProgressPath = arguments.Progress.value_or(std::filesystem::path());
  options.PaintForShotsOnly = true;
  options.Language = arguments.Language.value_or(quorvanel::TLanguage::Japanese);
  quorvanel::TSimRunner runner(options);

  if (arguments.Replay) {
    // The end of the game as the last frame and the dump, as a script's shot and dump write them.
    if (const auto problem = quorvanel::ReplayRecording(runner, recording, *replayEvents)) {
      std::cerr << "quorvanel-sim: cannot replay " << quorvanel::Utf8OfPath(*arguments.Replay)
                << ": " << *problem << "\n";
      return 1;
    }
    for (const char* line : {"shot replay", "dump replay"}) {
      if (const auto problem = runner.RunLine(line)) {
        std::cerr << "quorvanel-sim: " << *problem << "\n";
        return finishNarration(runner, 1);
      }
    }
    return finishNarration(runner, 0);
  }

  const bool ran = runner.RunScript(script, std::cerr);
  if (arguments.Script) ::close(scriptFd);
  if (reader.Error != 0) return CannotRead(scriptName, reader.Error);
  return finishNarration(runner, ran ? 0 : 1);
}
