#include "platform/web/web_surface.h"

#include <emscripten/emscripten.h>

#include "view/screen_layout.h"

namespace quorvanel {

namespace {

// clang-format off
EM_JS(int, WebPageVisible, (), {
  return document.visibilityState !== 'hidden' ? 1 : 0;
});

EM_JS(void, WebPutFrame, (const uint8_t* rgba, int width, int height), {
  var canvas = Module.canvas;
  if (!canvas) return;
  var context = canvas.getContext('2d');
  if (!context) return;
  // A fresh view each frame: the heap's buffer is replaced whenever memory grows.
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  context.putImageData(new ImageData(pixels, width, height), 0, 0);
});
// clang-format on

constexpr int RgbBytes = 3;
constexpr int RgbaBytes = 4;

}  // namespace

TWebSurface::TWebSurface()
    : Back(ScreenWidth, ScreenHeight),
      Rgba(static_cast<std::size_t>(ScreenWidth) * ScreenHeight * RgbaBytes, 0xFF) {}

bool TWebSurface::CanDraw() {
  return WebPageVisible() != 0;
}

void TWebSurface::Present() {
  const uint8_t* from = Back.Pixels();
  uint8_t* to = Rgba.data();
  const std::size_t count = static_cast<std::size_t>(Back.Width()) * Back.Height();
  for (std::size_t i = 0; i < count; ++i, from += RgbBytes, to += RgbaBytes) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  }
  WebPutFrame(Rgba.data(), Back.Width(), Back.Height());
}

}  // namespace quorvanel
