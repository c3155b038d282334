#pragma once

#include <cstring>
#include <vector>

#include "view/canvas.h"

namespace quorvanel {

// Decides which frames go to the window: one equal to the frame the window already shows is
// not sent again, so a still screen (the settled title, a party standing in the dungeon) costs
// no conversion, no copy to the X server and no redraw there. Whatever may have lost the
// window's contents (an expose, being shown again, a new framebuffer, a failed send) makes the
// next frame go out whatever it holds.
class TFrameGate {
 public:
  bool NeedsSending(const TCanvas& frame) const {
    if (!Valid) return true;
    const std::size_t bytes = Bytes(frame);
    return bytes != Shown.size() || std::memcmp(frame.Pixels(), Shown.data(), bytes) != 0;
  }

  // Whether rows first..last-1 differ from the frame on screen, the others being known the same.
  bool RowsNeedSending(const TCanvas& frame, int first, int last) const {
    if (!Valid || Bytes(frame) != Shown.size()) return true;
    const std::size_t row = RowBytes(frame);
    return last > first && std::memcmp(frame.Pixels() + row * first, Shown.data() + row * first,
                                       row * static_cast<std::size_t>(last - first)) != 0;
  }

  // The frame is now on screen.
  void Sent(const TCanvas& frame) {
    Shown.assign(frame.Pixels(), frame.Pixels() + Bytes(frame));
    Valid = true;
  }
  // Rows first..last-1 of the frame are now on screen, the others were already.
  void SentRows(const TCanvas& frame, int first, int last) {
    if (!Valid || Bytes(frame) != Shown.size()) return Sent(frame);
    const std::size_t row = RowBytes(frame);
    std::memcpy(Shown.data() + row * first, frame.Pixels() + row * first,
                row * static_cast<std::size_t>(last - first));
  }

  // The window may no longer show the last frame sent.
  void Invalidate() { Valid = false; }

  // The frame on screen, nothing when the window may not show it.
  const std::vector<uint8_t>* OnScreen() const { return Valid ? &Shown : nullptr; }

 private:
  static std::size_t RowBytes(const TCanvas& frame) {
    constexpr std::size_t RgbBytes = 3;
    return static_cast<std::size_t>(frame.Width()) * RgbBytes;
  }
  static std::size_t Bytes(const TCanvas& frame) {
    constexpr std::size_t RgbBytes = 3;
    return static_cast<std::size_t>(frame.Width()) * static_cast<std::size_t>(frame.Height()) *
           RgbBytes;
  }

  std::vector<uint8_t> Shown;
  bool Valid = false;
};

}  // namespace quorvanel
