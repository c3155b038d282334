#pragma once

#include <optional>
#include <vector>

#include "shell/assets.h"
#include "shell/covered_band.h"
#include "shell/game_frame.h"
#include "shell/platform_io.h"
#include "view/canvas.h"

namespace quorvanel {

// Brings the surface from the frame painted last to the next one, painting only the parts that
// changed and those they reach; the pixels are those of painting the whole frame.
class TFramePainter {
 public:
  TFramePainter(TSurface& surface, const TPictureList& pictures);
  TFramePainter(const TFramePainter&) = delete;
  TFramePainter& operator=(const TFramePainter&) = delete;

  // A tick's frame: painted now, or kept until somebody is about to look (PaintEachFrame).
  void Take(TFrame&& frame);
  // Paints what changed since the frame painted last.
  void Paint(TFrame&& frame);
  // Paints every part of the frame, whatever the surface shows.
  void PaintWhole(TFrame&& frame);
  // Paints the frames kept since the surface was last brought up to date.
  void PaintKept();
  // The surface no longer shows the frame painted last (the game was set back, or something
  // else was drawn over it): the next frame is painted whole.
  void Forget() { Painted.reset(); }

  // Whether each frame is painted whole instead of what changed: the measure against which the
  // changes are checked.
  bool PaintWholeFrames = false;
  // Paints each frame as it comes (the window), or keeps the frames and paints them only when
  // somebody is about to look (the headless runner): the rules never read a pixel, so either way
  // every frame comes out the same.
  bool PaintEachFrame = true;

  // The message window's image, drawn and then copied to its corner.
  TCanvas MessageImage;

 private:
  void PaintNow(TFrame&& frame);

  TSurface& Surface;
  const TPictureList& Pictures;
  // The frames not painted yet, oldest first, from the last one that covers the whole screen.
  std::vector<TFrame> KeptFrames;
  // The frame the surface shows, unless something else was drawn on it since.
  std::optional<TFrame> Painted;
  // The view and the map under the camp's status panel, put back when it goes.
  TCoveredBand Covered;
};

}  // namespace quorvanel
