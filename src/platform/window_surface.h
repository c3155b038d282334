#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/frame_gate.h"
#include "shell/platform_io.h"
#include "view/canvas.h"

namespace quorvanel {

// The game's 600 x 400 canvas shown through the window's own framebuffer: each frame is
// converted into the window surface and pushed to the screen, no renderer in between. A frame
// equal to the one on screen is not pushed again. A larger surface (a scaled window, fullscreen)
// gets the frame at the largest whole-number scale that fits, pixel for pixel enlarged and
// centred on black; there only the rows that changed are enlarged and sent.
class TWindowSurface : public TSurface {
 public:
  explicit TWindowSurface(SDL_Window* window);

  // False while the window is hidden or minimised, or its framebuffer cannot be had.
  bool CanDraw() override;
  TCanvas& Canvas() override { return Back; }
  void NoteDrawn(const TRect& area) override;
  void Present() override;

  // The window's contents were lost (exposed, shown or restored): the next frame goes out whole
  // even if it is unchanged.
  void Invalidate() { Gate.Invalidate(); }

  // A notice of the window's own over the bottom of the frame, from the next Present until
  // ClearNotice. It is laid over a copy of the frame as it goes out: the game's canvas, which
  // screenshots are taken of, never holds it, and once cleared the window shows the frame exactly
  // as it would have without it.
  void ShowNotice(std::string_view message);
  void ClearNotice();
  bool ShowsNotice() const { return NoticeShown; }

 private:
  // The frame as the window is to show it: the canvas, or a copy with the notice over it.
  const TCanvas& Shown();
  // onScreen: the frame the window shows, or nothing when all of it must be sent; only rows
  // first..last-1 can differ from it.
  bool PresentUnscaled(const TCanvas& frame, int x, int y, const std::vector<uint8_t>* onScreen,
                       int first, int last);
  // onScreen: the frame the window shows, or nothing when all of it must be sent.
  bool PresentScaled(const TCanvas& frame, int x, int y, int scale,
                     const std::vector<uint8_t>* onScreen, int first, int last);

  SDL_Window* Window;
  SDL_Surface* Target = nullptr;
  // The framebuffer the last frame went to, and its size; a new one holds nothing of it.
  SDL_Surface* SentTo = nullptr;
  int SentWidth = 0;
  int SentHeight = 0;
  TCanvas Back;
  TFrameGate Gate;
  // The frame in the surface's format, for formats the direct enlargement does not know.
  std::vector<uint8_t> Staging;
  std::vector<SDL_Rect> Changed;
  // The rows the game painted since the last frame was handed on: Top..Bottom-1, none when
  // Bottom <= Top.
  int DrawnTop = 0;
  int DrawnBottom = 0;
  TCanvas Notice;
  bool NoticeShown = false;
  TCanvas WithNotice;
};

}  // namespace quorvanel
