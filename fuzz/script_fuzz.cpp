// The runner's script parser on any bytes, one line at a time as the runner reads them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "script_parser.h"

namespace {

void CheckLine(std::string_view line) {
  using namespace quorvanel;
  TScriptCommand command;
  const auto error = ParseScriptLine(line, command);
  if (error) {
    // One short printable line whatever the input: the quote is at most 60 escaped bytes.
    if (error->size() > 80 + 4 * MaxQuotedBytes) std::abort();
    for (const char c : *error) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) std::abort();
    }
    return;
  }
  switch (command.Verb) {
    case TScriptVerb::Tick:
    case TScriptVerb::Lost:
      if (command.Count < 0 || command.Count > MaxScriptTicks) std::abort();
      break;
    case TScriptVerb::Shot:
    case TScriptVerb::Dump:
      // The name becomes a file in the output folder: never a path out of it.
      if (command.Name.empty() || command.Name.front() == '.' ||
          command.Name.find('/') != std::string::npos ||
          command.Name.find('\0') != std::string::npos) {
        std::abort();
      }
      break;
    case TScriptVerb::Down:
    case TScriptVerb::Up:
    case TScriptVerb::Tap:
      if (command.Key.Source == TScriptKeySource::Button &&
          (command.Key.Code < 0 || command.Key.Code > 9)) {
        std::abort();
      }
      break;
    case TScriptVerb::None:
      if (line.find_first_not_of(" \t\r") != std::string_view::npos &&
          line[line.find_first_not_of(" \t\r")] != '#') {
        std::abort();
      }
      break;
    case TScriptVerb::Seed:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    CheckLine(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return 0;
}
