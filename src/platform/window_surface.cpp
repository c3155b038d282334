#include "platform/window_surface.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/frame_scale.h"
#include "platform/window_notice.h"
#include "view/screen_layout.h"

namespace quorvanel {

namespace {
constexpr int RgbBytes = 3;

// The layout of a surface with a byte for each channel in a 32-bit pixel, which the frame can
// be enlarged into directly.
std::optional<TPixelLayout> DirectLayout(const SDL_PixelFormat& format) {
  if (format.BytesPerPixel != 4 || format.Rloss != 0 || format.Gloss != 0 || format.Bloss != 0) {
    return std::nullopt;
  }
  return TPixelLayout{format.Rshift, format.Gshift, format.Bshift, format.Amask};
}
}  // namespace

TWindowSurface::TWindowSurface(SDL_Window* window)
    : Window(window), Back(ScreenWidth, ScreenHeight) {}

bool TWindowSurface::CanDraw() {
  const Uint32 flags = SDL_GetWindowFlags(Window);
  if ((flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) {
    // Whatever the window showed is gone once it is back.
    Gate.Invalidate();
    return false;
  }
  // The framebuffer is re-created after a size change; asking again each frame picks that up.
  Target = SDL_GetWindowSurface(Window);
  if (Target != SentTo ||
      (Target != nullptr && (Target->w != SentWidth || Target->h != SentHeight))) {
    Gate.Invalidate();
  }
  return Target != nullptr;
}

void TWindowSurface::NoteDrawn(const TRect& area) {
  const int top = std::clamp(area.Top, 0, Back.Height());
  const int bottom = std::clamp(area.Bottom, 0, Back.Height());
  if (bottom <= top) return;
  if (DrawnBottom <= DrawnTop) {
    DrawnTop = top;
    DrawnBottom = bottom;
  } else {
    DrawnTop = std::min(DrawnTop, top);
    DrawnBottom = std::max(DrawnBottom, bottom);
  }
}

void TWindowSurface::ShowNotice(std::string_view message) {
  // The rows of a notice it replaces must get the frame back where the new one is lower.
  if (NoticeShown) ClearNotice();
  Notice = DrawNoticeBand(message, Back.Width());
  NoticeShown = true;
  NoteDrawn({0, Back.Height() - Notice.Height(), Back.Width(), Back.Height()});
}

void TWindowSurface::ClearNotice() {
  if (!NoticeShown) return;
  NoticeShown = false;
  // Those rows are compared with the window's again, which gets the frame's where they differ.
  NoteDrawn({0, Back.Height() - Notice.Height(), Back.Width(), Back.Height()});
}

const TCanvas& TWindowSurface::Shown() {
  if (!NoticeShown) return Back;
  if (WithNotice.Width() != Back.Width() || WithNotice.Height() != Back.Height()) {
    WithNotice.SetSize(Back.Width(), Back.Height());
  }
  std::memcpy(WithNotice.Pixels(), Back.Pixels(),
              static_cast<std::size_t>(Back.Width()) * Back.Height() * RgbBytes);
  WithNotice.Draw(0, Back.Height() - Notice.Height(), Notice);
  return WithNotice;
}

bool TWindowSurface::PresentUnscaled(const TCanvas& frame, int x, int y,
                                     const std::vector<uint8_t>* onScreen, int first, int last) {
  auto* at = static_cast<uint8_t*>(Target->pixels) +
             static_cast<std::ptrdiff_t>(y) * Target->pitch +
             static_cast<std::ptrdiff_t>(x) * Target->format->BytesPerPixel;
  // A window manager that forces a smaller size gets the frame cut off at its corner.
  const int width = std::min(Target->w - x, frame.Width());
  const int height = std::min(Target->h - y, frame.Height());
  if (onScreen == nullptr) {
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB24, frame.Pixels(),
                          frame.Width() * RgbBytes, Target->format->format, at,
                          Target->pitch) != 0) {
      return false;
    }
    return SDL_UpdateWindowSurface(Window) == 0;
  }

  // Only the runs of rows that differ from the frame on screen.
  const std::size_t rowBytes = static_cast<std::size_t>(frame.Width()) * RgbBytes;
  const auto same = [&](int r) {
    return std::memcmp(frame.Pixels() + rowBytes * r, onScreen->data() + rowBytes * r, rowBytes) ==
           0;
  };
  Changed.clear();
  int row = first;
  const int end = std::min(last, height);
  while (row < end) {
    if (same(row)) {
      ++row;
      continue;
    }
    const int from = row;
    while (row < end && !same(row)) ++row;
    if (SDL_ConvertPixels(
            width, row - from, SDL_PIXELFORMAT_RGB24, frame.Pixels() + rowBytes * from,
            frame.Width() * RgbBytes, Target->format->format,
            at + static_cast<std::ptrdiff_t>(from) * Target->pitch, Target->pitch) != 0) {
      return false;
    }
    Changed.push_back({x, y + from, width, row - from});
  }
  if (Changed.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(Window, Changed.data(), static_cast<int>(Changed.size())) ==
         0;
}

bool TWindowSurface::PresentScaled(const TCanvas& frame, int x, int y, int scale,
                                   const std::vector<uint8_t>* onScreen, int first, int last) {
  const int bytes = Target->format->BytesPerPixel;
  auto* at = static_cast<uint8_t*>(Target->pixels) +
             static_cast<std::ptrdiff_t>(y) * Target->pitch +
             static_cast<std::ptrdiff_t>(x) * bytes;
  const auto layout = DirectLayout(*Target->format);
  if (!layout) {
    const int stagingPitch = frame.Width() * bytes;
    Staging.resize(static_cast<std::size_t>(stagingPitch) * frame.Height());
    if (SDL_ConvertPixels(frame.Width(), frame.Height(), SDL_PIXELFORMAT_RGB24, frame.Pixels(),
                          frame.Width() * RgbBytes, Target->format->format, Staging.data(),
                          stagingPitch) != 0) {
      return false;
    }
    ExpandNearest(Staging.data(), frame.Width(), frame.Height(), stagingPitch, bytes, scale, at,
                  Target->pitch);
    return SDL_UpdateWindowSurface(Window) == 0;
  }

  // Only the runs of rows that differ from the frame on screen.
  const std::size_t rowBytes = static_cast<std::size_t>(frame.Width()) * RgbBytes;
  // Rows the game did not paint since the frame on screen are that frame's.
  const auto same = [&](int r) {
    if (onScreen == nullptr) return false;
    if (r < first || r >= last) return true;
    return std::memcmp(frame.Pixels() + rowBytes * r, onScreen->data() + rowBytes * r, rowBytes) ==
           0;
  };
  Changed.clear();
  int row = 0;
  while (row < frame.Height()) {
    if (same(row)) {
      ++row;
      continue;
    }
    const int first = row;
    while (row < frame.Height() && !same(row)) ++row;
    ExpandRgbRows(frame.Pixels(), frame.Width(), first, row, scale, *layout, at, Target->pitch);
    Changed.push_back({x, y + first * scale, frame.Width() * scale, (row - first) * scale});
  }
  if (onScreen == nullptr) return SDL_UpdateWindowSurface(Window) == 0;
  return SDL_UpdateWindowSurfaceRects(Window, Changed.data(), static_cast<int>(Changed.size())) ==
         0;
}

void TWindowSurface::Present() {
  if (Target == nullptr) return;
  const std::vector<uint8_t>* onScreen = Gate.OnScreen();
  // With the frame on screen known, only the rows the game painted can differ from it.
  const int first = onScreen != nullptr ? DrawnTop : 0;
  const int last = onScreen != nullptr ? std::max(DrawnTop, DrawnBottom) : Back.Height();
  const TCanvas& frame = Shown();
  if (onScreen != nullptr && !Gate.RowsNeedSending(frame, first, last)) {
    DrawnTop = DrawnBottom = 0;
    return;
  }
  const TFramePlacement place = PlaceFrame(Target->w, Target->h);
  const bool covered =
      Target->w == Back.Width() * place.Scale && Target->h == Back.Height() * place.Scale;
  // What is around the frame is black; a window whose contents are lost needs it again.
  if (onScreen == nullptr && !covered) SDL_FillRect(Target, nullptr, 0);
  if (SDL_MUSTLOCK(Target) && SDL_LockSurface(Target) != 0) {
    Target = nullptr;
    return;
  }
  const bool sent =
      place.Scale == 1 ? PresentUnscaled(frame, place.X, place.Y, onScreen, first, last)
                       : PresentScaled(frame, place.X, place.Y, place.Scale, onScreen, first, last);
  if (SDL_MUSTLOCK(Target)) SDL_UnlockSurface(Target);
  if (!sent) {
    Target = nullptr;
    SentTo = nullptr;
    Gate.Invalidate();
    return;
  }
  SentTo = Target;
  SentWidth = Target->w;
  SentHeight = Target->h;
  if (onScreen != nullptr) {
    Gate.SentRows(frame, first, last);
  } else {
    Gate.Sent(frame);
  }
  DrawnTop = DrawnBottom = 0;
}

}  // namespace quorvanel
