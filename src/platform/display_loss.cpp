#include "platform/display_loss.h"

#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quorvanel {

#ifdef SDL_VIDEO_DRIVER_X11

namespace {

void Say(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = ::write(STDERR_FILENO, text, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

// The display's name as the player gave it, where it is a plain short name: it goes to a terminal.
bool PlainName(const char* name) {
  constexpr std::size_t Longest = 64;
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length == Longest || name[length] < ' ' || name[length] > '~') return false;
  }
  return length > 0;
}

// Xlib calls this from deep inside whatever request found the connection gone, and it must not
// return; nothing of the game's can run safely from here, so the process ends on the spot.
int OnLostConnection(Display*) {
  const int why = errno;
  // A server that went away leaves a broken pipe, a reset, or only the last would-block of a
  // read that then saw the end of the stream.
  const bool closed = why == 0 || why == EAGAIN || why == EPIPE || why == ECONNRESET;
  const char* display = std::getenv("DISPLAY");
  Say("lost the display");
  if (display != nullptr && PlainName(display)) {
    Say(" ");
    Say(display);
  }
  Say(": ");
  Say(closed ? "the X server closed the connection" : std::strerror(why));
  Say("\n");
  ::_exit(1);
}

}  // namespace

void ExitOnLostDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    SDL_ClearError();
    return;
  }
  // SDL has libX11 loaded already; borrowing its function keeps the link to SDL alone.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) {
    SDL_ClearError();
    return;
  }
  auto setHandler =
      reinterpret_cast<decltype(&XSetIOErrorHandler)>(SDL_LoadFunction(x11, "XSetIOErrorHandler"));
  if (setHandler != nullptr) setHandler(&OnLostConnection);
  SDL_UnloadObject(x11);
  SDL_ClearError();
}

#else

// Only X11 ends a program whose display went away from under it; elsewhere SDL reports it.
void ExitOnLostDisplay(SDL_Window*) {}

#endif

}  // namespace quorvanel
