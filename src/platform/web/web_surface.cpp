#include "platform/web/web_surface.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "view/screen_layout.h"

namespace quorvanel {

namespace {

// clang-format off
EM_JS(int, WebPageVisible, (), {
  return document.visibilityState !== 'hidden' ? 1 : 0;
});

EM_JS(void, WebPutFrame, (const uint8_t* rgba, int width, int height, int left, int top,
                          int right, int bottom), {
  // The context and the picture over the heap are made once, and again only when the heap's
  // buffer has been replaced (memory grew) or the frame moved: a frame puts only its part.
  var put = Module.quorvanelPut;
  if (!put || put.buffer !== HEAPU8.buffer || put.rgba !== rgba || put.width !== width ||
      put.height !== height) {
    var canvas = Module.canvas;
    var context = canvas && canvas.getContext('2d');
    if (!context) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    put = Module.quorvanelPut = { buffer: HEAPU8.buffer, rgba: rgba, width: width, height: height,
                                  context: context, image: new ImageData(pixels, width, height) };
  }
  put.context.putImageData(put.image, 0, 0, left, top, right - left, bottom - top);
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

void TWebSurface::NoteDrawn(const TRect& area) {
  const TRect clipped{
      std::clamp(area.Left, 0, Back.Width()), std::clamp(area.Top, 0, Back.Height()),
      std::clamp(area.Right, 0, Back.Width()), std::clamp(area.Bottom, 0, Back.Height())};
  if (clipped.Right <= clipped.Left || clipped.Bottom <= clipped.Top) return;
  if (Drawn.Right <= Drawn.Left) {
    Drawn = clipped;
    return;
  }
  Drawn = {std::min(Drawn.Left, clipped.Left), std::min(Drawn.Top, clipped.Top),
           std::max(Drawn.Right, clipped.Right), std::max(Drawn.Bottom, clipped.Bottom)};
}

namespace {

// One row's run of RGB pixels as RGBA, opaque.
void WidenRow(const uint8_t* from, uint8_t* to, std::size_t columns) {
  std::size_t i = 0;
#if defined(__wasm_simd128__)
  // Four pixels at a time: twelve bytes spread over sixteen, the fourth of each made 0xFF. The
  // load reads four bytes past the four pixels, which the loop keeps inside the row.
  const v128_t spread = wasm_i8x16_make(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
  for (; i + 6 <= columns; i += 4, from += 4 * RgbBytes, to += 4 * RgbaBytes) {
    wasm_v128_store(to, wasm_v128_or(wasm_i8x16_swizzle(wasm_v128_load(from), spread), opaque));
  }
#endif
  for (; i < columns; ++i, from += RgbBytes, to += RgbaBytes) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = 0xFF;
  }
}

}  // namespace

void TWebSurface::Present() {
  if (Held || Drawn.Right <= Drawn.Left) return;
  const auto width = static_cast<std::size_t>(Back.Width());
  const auto columns = static_cast<std::size_t>(Drawn.Right - Drawn.Left);
  for (int y = Drawn.Top; y < Drawn.Bottom; ++y) {
    const std::size_t first =
        static_cast<std::size_t>(y) * width + static_cast<std::size_t>(Drawn.Left);
    WidenRow(Back.Pixels() + first * RgbBytes, Rgba.data() + first * RgbaBytes, columns);
  }
  WebPutFrame(Rgba.data(), Back.Width(), Back.Height(), Drawn.Left, Drawn.Top, Drawn.Right,
              Drawn.Bottom);
  Drawn = {0, 0, 0, 0};
}

}  // namespace quorvanel
