#include <cstring>

#include "shell/game.h"
#include "shell/help_text.h"
#include "rules/missions.h"
#include "view/help_page.h"

namespace quorvanel {

namespace {

std::size_t PixelBytes(const TCanvas& canvas) {
  constexpr std::size_t RgbBytes = 3;
  return static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()) *
         RgbBytes;
}

}  // namespace

void TGame::OpenHelp() {
  if (HelpOpen()) return;
  // The frames a headless run has not painted yet belong under the help.
  PaintKeptFrames();
  const TCanvas& canvas = Canvas();
  HelpUnder.assign(canvas.Pixels(), canvas.Pixels() + PixelBytes(canvas));
  DrawHelp();
}

void TGame::RedrawHelp() {
  if (HelpOpen()) DrawHelp();
}

void TGame::DrawHelp() {
  TCanvas& canvas = Canvas();
  // The frame's parts find the pens as they left them; the help leaves them so too.
  const TColor pen = canvas.PenColor;
  const TColor fill = canvas.FillColor;
  const TFont font = canvas.Font;
  canvas.ResetFont();
  // Before a game the next mission's goal, in one the goal it was sent for.
  const int32_t targetFloor =
      State.InGame ? State.TargetFloor : MissionTargetFloor(State.Progress.MissionNo);
  DrawHelpPage(canvas, HelpPage(Language, targetFloor));
  canvas.PenColor = pen;
  canvas.FillColor = fill;
  canvas.Font = font;
  Surface.NoteDrawn(HelpRect);
  Surface.Present();
}

void TGame::CloseHelp() {
  if (!HelpOpen()) return;
  TCanvas& canvas = Canvas();
  // The frame painted last is on the surface again, so the next one is painted over it as if
  // the help had never been there.
  if (HelpUnder.size() == PixelBytes(canvas)) {
    std::memcpy(canvas.Pixels(), HelpUnder.data(), HelpUnder.size());
  } else {
    ForgetPainted();
  }
  HelpUnder.clear();
  Surface.NoteDrawn(HelpRect);
  Surface.Present();
}

}  // namespace quorvanel
