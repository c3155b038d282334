#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvanel {

// The game's texts are UTF-8 everywhere; these meet the system where it is not. On Linux a
// name is its bytes and nothing changes. On Windows file names, the environment and the command
// line are UTF-16, and the narrow forms go through the code page, which cannot hold most
// names: every path and argument passes here instead.

// A path from its UTF-8 name, and back.
std::filesystem::path PathOfUtf8(std::string_view name);
std::string Utf8OfPath(const std::filesystem::path& path);

// An environment variable's value in UTF-8; nothing where it is not set.
std::optional<std::string> EnvironmentUtf8(const char* name);

// The program's arguments in UTF-8, the program's name first, for a main(argc, argv) to go on
// with: `TProgramArguments utf8(argc, argv); argc = utf8.Count(); argv = utf8.Values();`.
class TProgramArguments {
 public:
  TProgramArguments(int argc, char** argv);
  TProgramArguments(const TProgramArguments&) = delete;
  TProgramArguments& operator=(const TProgramArguments&) = delete;
  int Count() const { return static_cast<int>(Texts.size()); }
  char** Values() { return Pointers.data(); }

 private:
  std::vector<std::string> Texts;
  // Into Texts, ending with a null pointer as argv does.
  std::vector<char*> Pointers;
};

#ifdef _WIN32
// The system's text for a GetLastError code, in UTF-8 and on one line.
std::string SystemErrorText(unsigned long code);
#endif

}  // namespace quorvanel
