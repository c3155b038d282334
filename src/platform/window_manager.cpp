#include "platform/window_manager.h"

#include <SDL_syswm.h>

#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace quorvanel {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib's functions, borrowed from the libX11 SDL has loaded, so that the game links SDL alone.
struct TXlib {
  decltype(&XInternAtom) InternAtom = nullptr;
  decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
  decltype(&XFree) Free = nullptr;
  decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
  decltype(&XSync) Sync = nullptr;
  decltype(&XDefaultRootWindow) RootOf = nullptr;

  template <typename T>
  static bool Load(void* library, const char* name, T& function) {
    function = reinterpret_cast<T>(SDL_LoadFunction(library, name));
    return function != nullptr;
  }
  bool Load(void* library) {
    return Load(library, "XInternAtom", InternAtom) &&
           Load(library, "XGetWindowProperty", GetWindowProperty) && Load(library, "XFree", Free) &&
           Load(library, "XSetErrorHandler", SetErrorHandler) && Load(library, "XSync", Sync) &&
           Load(library, "XDefaultRootWindow", RootOf);
  }
};

// A window manager's check window may be gone with it; asking about it then is an error that
// only says so.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// The items of a 32-bit property of type, or none when window or the property is not there.
std::vector<unsigned long> Property(const TXlib& x, Display* display, Window window, Atom name,
                                    Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (x.GetWindowProperty(display, window, name, 0, 4096, False, type, &actualType, &format, &count,
                          &after, &data) != Success) {
    return items;
  }
  if (data != nullptr && actualType == type && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data != nullptr) x.Free(data);
  return items;
}

bool ManagerTakesFullscreen(const TXlib& x, Display* display) {
  const Window root = x.RootOf(display);
  const Atom check = x.InternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Atom supported = x.InternAtom(display, "_NET_SUPPORTED", False);
  const Atom fullscreen = x.InternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  // A running manager's check window names itself; one left behind by a manager that is gone
  // is not there to.
  const std::vector<unsigned long> checkWindow = Property(x, display, root, check, XA_WINDOW);
  if (checkWindow.size() != 1) return false;
  const std::vector<unsigned long> itself = Property(x, display, checkWindow[0], check, XA_WINDOW);
  if (itself.size() != 1 || itself[0] != checkWindow[0]) return false;
  for (unsigned long atom : Property(x, display, root, supported, XA_ATOM)) {
    if (atom == fullscreen) return true;
  }
  return false;
}

}  // namespace

bool DesktopTakesFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    SDL_ClearError();
    return true;
  }
  void* library = SDL_LoadObject("libX11.so.6");
  if (library == nullptr) {
    SDL_ClearError();
    return true;
  }
  TXlib x;
  bool takes = true;
  if (x.Load(library)) {
    Display* display = info.info.x11.display;
    // Errors already under way go to SDL's handler; only the ones of these questions are ours.
    x.Sync(display, False);
    const auto previous = x.SetErrorHandler(IgnoreError);
    takes = ManagerTakesFullscreen(x, display);
    x.Sync(display, False);
    x.SetErrorHandler(previous);
  }
  SDL_UnloadObject(library);
  SDL_ClearError();
  return takes;
}

#else

bool DesktopTakesFullscreen(SDL_Window*) {
  return true;
}

#endif

}  // namespace quorvanel
