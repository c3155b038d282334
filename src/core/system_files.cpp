/*
 * Creates a new folder under an unused name, letting the creation call itself find out whether a
 * name is taken, so no gap opens between check and creation.
 */
#include "core/system_files.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include <random>
#endif

namespace quorvanel {

std::optional<std::filesystem::path> MakeTempFolder(const std::filesystem::path& parent,
                                                    const std::string& prefix) {
#ifdef _WIN32
  // mkdtemp's way: names at random until one is free. The folders under %TEMP% belong to the
  // account already.
  constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::mt19937 pick(device());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name(prefix.begin(), prefix.end());
    for (int i = 0; i < 6; ++i) name += static_cast<wchar_t>(Letters[pick() % 36]);
    const std::filesystem::path folder = parent / name;
    if (::_wmkdir(folder.c_str()) == 0) return folder;
    // Only a taken name is worth another draw; a missing parent, say, would fail all hundred
    // times.
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
#else
  // mkdtemp overwrites the six X's in place, so pattern holds the folder's real name afterwards.
  std::string pattern = (parent / (prefix + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return std::filesystem::path(pattern);
#endif
}

}  // namespace quorvanel
