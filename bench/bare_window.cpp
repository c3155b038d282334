// The yardstick for the game's start and idle: a bare SDL window of the game's size that presents
// a frame the cheapest way SDL offers, through the window's own framebuffer.
//
//   bare_window            presents one frame and then only waits for the window to close
//   bare_window --every N  presents the same frame again every N milliseconds until closed
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

constexpr int Width = 600;
constexpr int Height = 400;

// Any colour but black: the measuring scripts take the first non-black pixel as the frame.
bool Present(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x40, 0x80, 0xC0));
  return SDL_UpdateWindowSurface(window) == 0;
}

bool Closing(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

int Usage() {
  std::fputs("usage: bare_window [--every MILLISECONDS]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int everyMillis = 0;
  if (argc == 3 && std::string_view(argv[1]) == "--every") {
    const std::string_view value(argv[2]);
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), everyMillis);
    if (error != std::errc() || end != value.data() + value.size() || everyMillis <= 0) {
      return Usage();
    }
  } else if (argc != 1) {
    return Usage();
  }

  // The same choice the game makes: no OpenGL texture between the pixels and the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare_window", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, Width, Height, 0);
  if (window == nullptr || !Present(window)) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }

  bool running = true;
  Uint64 next = SDL_GetTicks64() + static_cast<Uint64>(everyMillis);
  while (running) {
    SDL_Event event;
    int timeout = -1;
    if (everyMillis > 0) {
      const Uint64 now = SDL_GetTicks64();
      if (now >= next) {
        Present(window);
        next += static_cast<Uint64>(everyMillis);
        if (next <= now) next = now + static_cast<Uint64>(everyMillis);
        continue;
      }
      timeout = static_cast<int>(next - now);
    }
    if (SDL_WaitEventTimeout(&event, timeout) == 0) continue;
    if (Closing(event)) running = false;
    // A window that was covered or shown again needs its frame once more.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      Present(window);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
