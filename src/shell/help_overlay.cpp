/*
 * Paints the help page over the shared surface and later restores what it covered. Opening saves
 * the whole canvas before the first drawing, and closing copies it back; the saved pixels double
 * as the open flag, so they must be taken before drawing and cleared on closing.
 */
#include "shell/help_overlay.h"

#include <cstring>

#include "rules/missions.h"
#include "shell/help_text.h"
#include "view/help_page.h"

namespace quorvanel {

namespace {

std::size_t PixelBytes(const TCanvas& canvas) {
  // Three bytes a pixel without row padding: 640 by 480 gives 921600.
  constexpr std::size_t RgbBytes = 3;
  return static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()) *
         RgbBytes;
}

}  // namespace

void THelpOverlay::Open(const TGameState& state, TLanguage language) {
  // A second opening would save the help page itself as the background.
  if (IsOpen()) return;
  const TCanvas& canvas = Surface.Canvas();
  Under.assign(canvas.Pixels(), canvas.Pixels() + PixelBytes(canvas));
  Draw(state, language);
}

std::vector<THelpLine> HelpPageOver(const TGameState& state, TLanguage language) {
  const int32_t targetFloor =
      state.InGame ? state.TargetFloor : MissionTargetFloor(state.Progress.MissionNo);
  return HelpPage(language, targetFloor);
}

void THelpOverlay::Redraw(const TGameState& state, TLanguage language) {
  if (IsOpen()) Draw(state, language);
}

void THelpOverlay::Draw(const TGameState& state, TLanguage language) {
  TCanvas& canvas = Surface.Canvas();
  // The frame's parts find the pens as they left them; the help leaves them so too.
  const TColor pen = canvas.PenColor;
  const TColor fill = canvas.FillColor;
  const TFont font = canvas.Font;
  canvas.ResetFont();
  DrawHelpPage(canvas, HelpPageOver(state, language));
  canvas.PenColor = pen;
  canvas.FillColor = fill;
  canvas.Font = font;
  Surface.NoteDrawn(HelpRect);
  Surface.Present();
}

bool THelpOverlay::Close() {
  if (!IsOpen()) return true;
  TCanvas& canvas = Surface.Canvas();
  // Checked before copying, because the old length could overrun a canvas that has since become
  // smaller.
  const bool kept = Under.size() == PixelBytes(canvas);
  if (kept) std::memcpy(canvas.Pixels(), Under.data(), Under.size());
  Under.clear();
  Surface.NoteDrawn(HelpRect);
  Surface.Present();
  return kept;
}

}  // namespace quorvanel
