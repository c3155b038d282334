/*
 * Saves a full-width strip of canvas rows before the camp panel covers it, and copies parts of it
 * back once the panel is gone. Keep stores the pixels with their frame, Holds compares that
 * frame's scenes with a new one, and Restore copies only when they match.
 */
#include "shell/covered_band.h"

#include <cstring>

#include "view/screen_layout.h"
#include "view/status_panel.h"

namespace quorvanel {

namespace {

// Bottom is exclusive, so the + 1 takes in row StatusPanelTop itself.
constexpr TRect Band = {0, CampStatusPanelTop, ScreenWidth, StatusPanelTop + 1};
constexpr std::size_t RgbBytes = 3;

bool SameBelow(const TFrame& a, const TFrame& b) {
  return a.Title == b.Title && a.ScreenBox == b.ScreenBox && a.Corridor == b.Corridor &&
         a.Enemies == b.Enemies && a.Position == b.Position;
}

}  // namespace

void TCoveredBand::Keep(const TCanvas& canvas, const TFrame& frame,
                        const std::optional<TFrame>& painted) {
  if (!frame.Status || !frame.Status->InCamp) return;
  if (painted) {
    // The camp panel already covers the band here; returning leaves the pixels kept earlier in
    // place.
    if (painted->Status && painted->Status->InCamp) return;
    if (painted->Message && MessageSlotShown(painted->Message->Slot)) return;
  }
  const std::size_t row = static_cast<std::size_t>(canvas.Width()) * RgbBytes;
  Pixels.assign(canvas.Pixels() + row * Band.Top, canvas.Pixels() + row * Band.Bottom);
  Kept = frame;
}

bool TCoveredBand::Holds(const TFrame& frame) const {
  return Kept && frame.Status && !frame.Status->InCamp && SameBelow(*Kept, frame);
}

bool TCoveredBand::Restore(TCanvas& canvas, const TFrame& frame, const TRect& area) const {
  if (!Holds(frame)) return false;
  if (area.Left < Band.Left || area.Top < Band.Top || area.Right > Band.Right ||
      area.Bottom > Band.Bottom || area.Right <= area.Left) {
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(canvas.Width()) * RgbBytes;
  const std::size_t width = static_cast<std::size_t>(area.Right - area.Left) * RgbBytes;
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    const std::size_t at =
        row * static_cast<std::size_t>(y) + static_cast<std::size_t>(area.Left) * RgbBytes;
    // Pixels starts at row Band.Top, hence the subtraction: on that row, Left 10 reads from byte
    // 30. The canvas must be as wide as it was in Keep.
    std::memcpy(canvas.Pixels() + at, Pixels.data() + at - row * Band.Top, width);
  }
  return true;
}

}  // namespace quorvanel
