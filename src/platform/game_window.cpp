#include "platform/game_window.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/frame_scale.h"
#include "platform/window_icon.h"
#include "platform/window_manager.h"

namespace quorvanel {

namespace {

// SDL's stand-ins for a screen: they draw into memory that nobody sees.
constexpr std::string_view HeadlessDrivers[] = {"offscreen", "dummy", "evdev"};

bool Named(std::string_view list, std::string_view name) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    if (item.size() == name.size() && SDL_strncasecmp(item.data(), name.data(), name.size()) == 0) {
      return true;
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

bool IsHeadless(std::string_view driver) {
  for (std::string_view headless : HeadlessDrivers) {
    if (Named(headless, driver)) return true;
  }
  return false;
}

// libwayland can only find a compositor through these; without them its probe fails and
// complains on stderr, so it is better not made.
bool WaylandReachable() {
  const char* socket = SDL_getenv("WAYLAND_SOCKET");
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  const char* runtimeDir = SDL_getenv("XDG_RUNTIME_DIR");
  if (socket != nullptr && *socket != '\0') return true;
  if (display != nullptr && display[0] == '/') return true;
  return runtimeDir != nullptr && *runtimeDir != '\0';
}

void SkipWaylandProbe() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (name == nullptr || SDL_strcasecmp(name, "wayland") == 0) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The fixed window offers move and close only, so window managers that honour the Motif hints
// show no minimise or maximise button. (A window on Windows has no such buttons unless asked.)
void OfferCloseOnly([[maybe_unused]] SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // SDL has libX11 loaded already; borrowing its functions keeps the link to SDL alone.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) return;
  auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(x11, "XInternAtom"));
  auto changeProperty =
      reinterpret_cast<decltype(&XChangeProperty)>(SDL_LoadFunction(x11, "XChangeProperty"));
  if (internAtom != nullptr && changeProperty != nullptr) {
    constexpr unsigned long HintFunctions = 1;
    constexpr unsigned long HintDecorations = 2;
    constexpr unsigned long FunctionMove = 4;
    constexpr unsigned long FunctionClose = 32;
    constexpr unsigned long DecorBorder = 2;
    constexpr unsigned long DecorTitle = 8;
    constexpr unsigned long DecorMenu = 16;
    const unsigned long hints[5] = {HintFunctions | HintDecorations, FunctionMove | FunctionClose,
                                    DecorBorder | DecorTitle | DecorMenu, 0, 0};
    const Atom property = internAtom(info.info.x11.display, "_MOTIF_WM_HINTS", False);
    changeProperty(info.info.x11.display, info.info.x11.window, property, property, 32,
                   PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
  }
  SDL_UnloadObject(x11);
  SDL_ClearError();
#endif
}

// The scale that fits the desktop the window will open on.
int DesktopScale() {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 1;
  return FitScale(desktop.w, desktop.h);
}

// A HiDPI desktop counts windows in units of several pixels: the window, made as many units as
// the frame needs pixels, is measured in both, and shrunk to the units the pixels need.
void FitUnits(SDL_Window* window, int scale) {
  int units = 0;
  int pixels = 0;
  SDL_GetWindowSize(window, &units, nullptr);
  SDL_GetWindowSizeInPixels(window, &pixels, nullptr);
  if (units <= 0 || pixels <= units) return;
  const TWindowSize size = ScaledWindowSize(scale, pixels / units);
  SDL_SetWindowSize(window, size.Width, size.Height);
}

// The game's own icon rather than the generic one a window manager shows for a window without.
void SetGameIcon(SDL_Window* window) {
  if (WindowIconBytes != static_cast<std::size_t>(WindowIconSide) * WindowIconSide * 4) return;
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(WindowIconPixels), WindowIconSide, WindowIconSide, 32,
      WindowIconSide * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) {
    SDL_ClearError();
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

void TFullscreenSwitch::Toggle() {
  if (Windowed) {
    SDL_SetWindowSize(Window, Windowed->w, Windowed->h);
    SDL_SetWindowPosition(Window, Windowed->x, Windowed->y);
    Windowed.reset();
    return;
  }
  if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(Window, 0);
    return;
  }
  if (DesktopTakesFullscreen(Window)) {
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Nothing would place a fullscreen window on a bare X server: the window covers the screen
  // itself, which without a window manager has no decorations to hide.
  SDL_Rect screen;
  const int display = SDL_GetWindowDisplayIndex(Window);
  if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) {
    SDL_ClearError();
    return;
  }
  SDL_Rect was;
  SDL_GetWindowPosition(Window, &was.x, &was.y);
  SDL_GetWindowSize(Window, &was.w, &was.h);
  Windowed = was;
  SDL_SetWindowPosition(Window, screen.x, screen.y);
  SDL_SetWindowSize(Window, screen.w, screen.h);
  SDL_RaiseWindow(Window);
}

SDL_Window* OpenGameWindow(std::optional<int> scale, std::string& whyNot) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string askedDrivers = asked != nullptr ? asked : "";

  // The window class names the application to X11 and Wayland desktops; SDL reads these names
  // when it opens its video drivers.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", AppName, 1);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", AppName, 1);
  SDL_SetHint(SDL_HINT_APP_NAME, AppName);
  // The window's own framebuffer (MIT-SHM on X11) is far cheaper here than SDL's default of
  // routing it through an OpenGL texture, which on Mesa is a software rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A menu game that may sit on its title for hours has no business keeping the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (askedDrivers.empty() && !WaylandReachable()) SkipWaylandProbe();

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view driverName = driver != nullptr ? driver : "";
  if (IsHeadless(driverName) && !Named(askedDrivers, driverName)) {
    whyNot = "no display (SDL found only its invisible '" + std::string(driverName) + "' driver)";
    SDL_Quit();
    return nullptr;
  }

  const int pixelScale = scale.value_or(DesktopScale());
  const TWindowSize size = ScaledWindowSize(pixelScale, 1);
  SDL_Window* window =
      SDL_CreateWindow(WindowCaption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.Width,
                       size.Height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    whyNot = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  FitUnits(window, pixelScale);
  OfferCloseOnly(window);
  SetGameIcon(window);
  SDL_ShowWindow(window);
  // Digits and arrows are read as physical keys; an input method must not take them.
  SDL_StopTextInput();
  return window;
}

}  // namespace quorvanel
