/*
 * Carries text between UTF-8 and the system's own form. On Windows the environment, the arguments
 * and the error texts all convert through std::filesystem::path, by way of the first two
 * functions; elsewhere the bytes are copied unchanged.
 */
#include "core/system_text.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace quorvanel {

std::filesystem::path PathOfUtf8(std::string_view name) {
  // The char8_t string marks the bytes as UTF-8; from plain chars, Windows would read them in the
  // code page.
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

#ifdef _WIN32

namespace {

std::string Utf8OfWide(const wchar_t* text) {
  return Utf8OfPath(std::filesystem::path(std::wstring(text)));
}

std::wstring WideOfUtf8(std::string_view text) {
  return PathOfUtf8(text).wstring();
}

}  // namespace

std::optional<std::string> EnvironmentUtf8(const char* name) {
  const wchar_t* value = ::_wgetenv(WideOfUtf8(name).c_str());
  if (value == nullptr) return std::nullopt;
  return Utf8OfWide(value);
}

TProgramArguments::TProgramArguments(int argc, char** argv) {
  int count = 0;
  // Splits the process's UTF-16 command line afresh, so count, not argc, sets how many arguments
  // there are.
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) {
    // Nothing better to go on than the code page's forms.
    Texts.assign(argv, argv + argc);
  } else {
    for (int i = 0; i < count; ++i) Texts.push_back(Utf8OfWide(wide[i]));
    ::LocalFree(wide);
  }
  // Taken only once Texts is complete: a growing vector moves its strings, and pointers to short
  // ones would dangle.
  for (std::string& text : Texts) Pointers.push_back(text.data());
  Pointers.push_back(nullptr);
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the call stores a new buffer's address in text, hence the cast and the
  // LocalFree; IGNORE_INSERTS leaves marks like %1 alone, as no arguments are passed.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string said = length > 0 ? Utf8OfWide(text) : "error " + std::to_string(code);
  if (text != nullptr) ::LocalFree(text);
  // The system ends its texts with a full stop and a line break.
  while (!said.empty() &&
         (said.back() == '\n' || said.back() == '\r' || said.back() == '.' || said.back() == ' ')) {
    said.pop_back();
  }
  return said;
}

#else

std::optional<std::string> EnvironmentUtf8(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing still gives an empty string, not nullopt.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

TProgramArguments::TProgramArguments(int argc, char** argv) : Texts(argv, argv + argc) {
  for (std::string& text : Texts) Pointers.push_back(text.data());
  Pointers.push_back(nullptr);
}

#endif

}  // namespace quorvanel
