#include "platform/error_log.h"

#include <SDL.h>

#include <iostream>

#include "core/system_text.h"
#include "files/player_folders.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvanel {

namespace {

// Whether the process was given a standard error to write to: a program started from the
// desktop has none.
bool HasConsoleError() {
#ifdef _WIN32
  HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
#else
  return true;
#endif
}

}  // namespace

TErrorLog::TErrorLog(std::optional<std::filesystem::path> folder)
    : Folder(std::move(folder)),
      Original(std::cerr.rdbuf()),
      Console(HasConsoleError() ? Original : nullptr) {
  setp(Buffer.data(), Buffer.data() + Buffer.size());
  std::cerr.rdbuf(this);
}

TErrorLog::~TErrorLog() {
  Flush();
  std::cerr.rdbuf(Original);
  if (File != nullptr) std::fclose(File);
}

bool TErrorLog::Flush() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  if (size == 0) return true;
  if (!Tried && Folder) {
    Tried = true;
    if (!MakePrivateFolder(*Folder)) {
      const std::filesystem::path path = *Folder / "quorvanel.log";
      std::error_code error;
      const auto length = std::filesystem::file_size(path, error);
      const bool fresh = error || length > static_cast<std::uintmax_t>(Longest);
#ifdef _WIN32
      File = ::_wfopen(path.c_str(), fresh ? L"wb" : L"ab");
#else
      File = std::fopen(path.c_str(), fresh ? "wb" : "ab");
#endif
      if (File != nullptr) Opened = path;
    }
  }
  bool good = true;
  if (File != nullptr) {
    good = std::fwrite(pbase(), 1, size, File) == size && std::fflush(File) == 0;
  }
  if (Console != nullptr) {
    Console->sputn(pbase(), static_cast<std::streamsize>(size));
    Console->pubsync();
  }
  setp(Buffer.data(), Buffer.data() + Buffer.size());
  return good;
}

TErrorLog::int_type TErrorLog::overflow(int_type c) {
  Flush();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int TErrorLog::sync() {
  return Flush() ? 0 : -1;
}

void ShowStartError(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvanel", text.c_str(), nullptr);
}

}  // namespace quorvanel
