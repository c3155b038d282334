/*
 * Stands between std::cerr and its former buffer: text gathers in a small put area, and overflow,
 * sync or the destructor sends it through Flush to the stamped file and, unstamped, to the
 * console. The file is opened lazily, at the first flush that has text, and an overlong log is cut
 * down at that moment. LineStart carries across flushes, since one line may arrive in several
 * pieces. Apart from the stream, small helpers test for standard handles and show SDL message
 * boxes.
 */
#include "platform/error_log.h"

#include <SDL.h>

#include <cstring>
#include <ctime>
#include <iostream>

#include "core/system_text.h"
#include "files/player_folders.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvanel {

namespace {

#ifdef _WIN32
bool HasStandardHandle(DWORD which) {
  HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
#endif

std::FILE* OpenLog(const std::filesystem::path& path, bool fresh) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), fresh ? L"wb" : L"ab");
#else
  return std::fopen(path.c_str(), fresh ? "wb" : "ab");
#endif
}

// The whole lines among the last `kept` bytes of the file.
std::string LastLines(const std::filesystem::path& path, long kept) {
#ifdef _WIN32
  std::FILE* file = ::_wfopen(path.c_str(), L"rb");
#else
  std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
  if (file == nullptr) return "";
  std::string tail(static_cast<std::size_t>(kept), '\0');
  std::size_t read = 0;
  // The seek fails on a file shorter than kept, leaving read at 0 and the result empty; Flush
  // calls this only for files over twice that size.
  if (std::fseek(file, -kept, SEEK_END) == 0) read = std::fread(tail.data(), 1, tail.size(), file);
  std::fclose(file);
  tail.resize(read);
  // The cut may fall inside a line, so everything up to the first newline is dropped: "lo\nnext\n"
  // gives "next\n".
  const std::size_t firstLine = tail.find('\n');
  return firstLine == std::string::npos ? "" : tail.substr(firstLine + 1);
}

}  // namespace

std::string LogStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  if (::localtime_s(&local, &now) != 0) return "";
#else
  if (::localtime_r(&now, &local) == nullptr) return "";
#endif
  char text[32];
  // strftime returns 0 when the text does not fit, and the buffer must not be read then.
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local) > 0 ? text : "";
}

bool HasStandardOutput() {
#ifdef _WIN32
  return HasStandardHandle(STD_OUTPUT_HANDLE);
#else
  return true;
#endif
}

bool HasStandardError() {
#ifdef _WIN32
  return HasStandardHandle(STD_ERROR_HANDLE);
#else
  return true;
#endif
}

TErrorLog::TErrorLog(std::optional<std::filesystem::path> folder,
                     std::function<std::string()> stamp)
    : Folder(std::move(folder)),
      Stamp(std::move(stamp)),
      Original(std::cerr.rdbuf()),
      Console(HasStandardError() ? Original : nullptr) {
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
    // Set before the attempt, so a folder or file that cannot be opened is not tried again at each
    // flush.
    Tried = true;
    if (!MakePrivateFolder(*Folder)) {
      const std::filesystem::path path = *Folder / "quorvanel.log";
      std::error_code error;
      const auto length = std::filesystem::file_size(path, error);
      const bool trimmed = !error && length > static_cast<std::uintmax_t>(Longest);
      // Read before OpenLog, whose "wb" mode empties the file.
      const std::string kept = trimmed ? LastLines(path, Kept) : "";
      File = OpenLog(path, trimmed);
      if (File != nullptr) {
        Opened = path;
        if (!kept.empty()) std::fwrite(kept.data(), 1, kept.size(), File);
      }
    }
  }
  bool good = true;
  if (File != nullptr) good = WriteStamped(pbase(), size) && std::fflush(File) == 0;
  if (Console != nullptr) {
    Console->sputn(pbase(), static_cast<std::streamsize>(size));
    Console->pubsync();
  }
  // The buffer is emptied even after a failed write, so overflow has room for its character.
  setp(Buffer.data(), Buffer.data() + Buffer.size());
  return good;
}

bool TErrorLog::WriteStamped(const char* text, std::size_t size) {
  bool good = true;
  while (size > 0) {
    if (LineStart) {
      // With "a\nb" then "c\n", stamps go before a and b but not c, which continues b's line.
      const std::string stamp = Stamp();
      good = std::fwrite(stamp.data(), 1, stamp.size(), File) == stamp.size() && good;
    }
    const char* end = static_cast<const char*>(std::memchr(text, '\n', size));
    const std::size_t piece = end != nullptr ? static_cast<std::size_t>(end - text) + 1 : size;
    good = std::fwrite(text, 1, piece, File) == piece && good;
    LineStart = end != nullptr;
    text += piece;
    size -= piece;
  }
  return good;
}

TErrorLog::int_type TErrorLog::overflow(int_type c) {
  Flush();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  // Returning eof would mean failure, so an eof argument is mapped to another value.
  return traits_type::not_eof(c);
}

int TErrorLog::sync() {
  return Flush() ? 0 : -1;
}

void ShowStartError(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvanel", text.c_str(), nullptr);
}

void ShowText(const std::string& text, bool error) {
  SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, "Quorvanel",
                           text.c_str(), nullptr);
}

std::string NoWindowText(TLanguage language, const std::string& whyNot) {
  if (language == TLanguage::Japanese) return "ウィンドウを開けませんでした：" + whyNot;
  return "cannot open a window: " + whyNot;
}

}  // namespace quorvanel
