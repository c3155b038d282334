/*
 * Fills a TGameOptions from the command line in one pass from left to right. Switches without a
 * value end their turn early; the rest take the following argument as their value. The first
 * problem returns at once as text, with the options before it already stored.
 */
#include "platform/game_options.h"

#include <charconv>
#include <string_view>

#include "core/quoted_text.h"
#include "core/system_text.h"

namespace quorvanel {

std::optional<std::string> ParseGameOptions(int argc, const char* const* argv,
                                            TGameOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") {
      // Parsing goes on, so "--help --bogus" still returns the unknown option.
      options.Help = true;
      continue;
    }
    if (option == "--version") {
      options.Version = true;
      continue;
    }
    if (option == "--speech" || option == "--captions") {
      bool& flag = option == "--speech" ? options.Speech : options.Captions;
      if (flag) return std::string(option) + " given twice";
      flag = true;
      continue;
    }
    // Stays null for --scale and --lang, which are told apart further down.
    std::optional<std::filesystem::path>* path = nullptr;
    if (option == "--record") {
      path = &options.Record;
    } else if (option == "--replay") {
      path = &options.Replay;
    } else if (option == "--dump") {
      path = &options.Dump;
    } else if (option != "--scale" && option != "--lang") {
      if (option.starts_with("-")) return "unknown option '" + std::string(option) + "'";
      return "unexpected argument '" + std::string(option) + "'";
    }
    const std::string name(option);
    // The bound is tested before argv[i + 1] is read. "--record --dump x" fails here instead of
    // recording to a file named "--dump", while "--scale -1" passes on to the range check.
    if (i + 1 >= argc || argv[i + 1][0] == '\0' ||
        std::string_view(argv[i + 1]).starts_with("--")) {
      return name + " needs a value";
    }
    const std::string_view value = argv[++i];
    if (path != nullptr) {
      if (*path) return name + " given twice";
      *path = PathOfUtf8(value);
      continue;
    }
    if (option == "--lang") {
      if (options.Language) return name + " given twice";
      options.Language = LanguageFromCode(value);
      if (!options.Language) return "--lang needs ja or en, not " + QuotedText(value);
      continue;
    }
    if (options.Scale) return name + " given twice";
    int scale = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    // For "2x" from_chars yields 2 but stops at the x, so end must reach the value's end.
    if (error != std::errc{} || end != value.data() + value.size() || scale < 1 ||
        scale > MaxScale) {
      return "--scale needs a whole number from 1 to " + std::to_string(MaxScale) + ", not '" +
             std::string(value) + "'";
    }
    options.Scale = scale;
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (options.Record && options.Replay)
    return std::string("--record and --replay exclude each other");
  // A replay shows the languages the game was played in.
  if (options.Language && options.Replay)
    return std::string("--lang and --replay exclude each other");
  return std::nullopt;
}

}  // namespace quorvanel
