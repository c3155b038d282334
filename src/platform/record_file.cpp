/*
 * Gathers the characters sent to Out in a fixed buffer and writes them to a file descriptor when
 * the buffer fills, the stream is flushed or the object goes. Open has to succeed before Start,
 * which needs the descriptor. Made and Started together decide whether the destructor removes the
 * file.
 */
#include "platform/record_file.h"

#include <cerrno>
#include <cstring>

#include "core/system_files.h"

namespace quorvanel {

TRecordFile::~TRecordFile() {
  if (Fd < 0) return;
  Flush();
  ::close(Fd);
  // A game that never started made no recording: the empty file is not left as one.
  if (Made && !Started) RemovePath(Path);
}

std::optional<std::string> TRecordFile::Open(const std::filesystem::path& path) {
  Path = path;
  // O_EXCL fails on a name already there, so Made is true only for a file created here; the second
  // open takes the existing one.
  Fd = OpenPath(path, O_WRONLY | O_CREAT | O_EXCL);
  Made = Fd >= 0;
  if (Fd < 0 && errno == EEXIST) Fd = OpenPath(path, O_WRONLY | O_CREAT);
  if (Fd < 0) return std::string(std::strerror(errno));
  setp(Buffer.data(), Buffer.data() + Buffer.size());
  return std::nullopt;
}

std::optional<std::string> TRecordFile::Start() {
  Started = true;
  struct stat info {};
  if (::fstat(Fd, &info) != 0) return std::string(std::strerror(errno));
  // A pipe or a terminal has nothing to empty.
  if (S_ISREG(info.st_mode)) {
#ifdef _WIN32
    if (::_chsize_s(Fd, 0) != 0) return std::string(std::strerror(errno));
#else
    if (::ftruncate(Fd, 0) != 0) return std::string(std::strerror(errno));
#endif
  }
  return std::nullopt;
}

bool TRecordFile::Flush() {
  const char* at = pbase();
  while (at < pptr()) {
    // A write may take only part: if 1000 of 4096 bytes go, the next pass offers the other 3096.
    const ssize_t wrote = ::write(Fd, at, static_cast<unsigned>(pptr() - at));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    at += wrote;
  }
  setp(Buffer.data(), Buffer.data() + Buffer.size());
  return true;
}

TRecordFile::int_type TRecordFile::overflow(int_type c) {
  if (Fd < 0 || !Flush()) return traits_type::eof();
  // The flush has emptied the buffer, so c becomes its first character; eof brings none to store.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int TRecordFile::sync() {
  return Fd >= 0 && Flush() ? 0 : -1;
}

}  // namespace quorvanel
