#include "view/message_window.h"

#include "view/framed_box.h"
#include "view/screen_layout.h"

namespace quorvanel {

void RenderMessageWindow(TCanvas& image, std::span<const std::string> lines, int32_t lineCount,
                         bool centred) {
  // The framed box below paints every pixel of the image, so one of the same size is reused
  // rather than re-created black first.
  const int32_t height = MessageImageHeight(lineCount);
  if (image.Height() != height) image.SetSize(image.Width(), height);
  DrawFramedBox(image, image.ClipRect());
  image.Font.Color = Colors::White;
  if (lineCount <= 0) return;
  for (int32_t i = 0; i < lineCount && i < static_cast<int32_t>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    image.TextOut(MessageLineLeft(image.TextWidth(line), centred), 15 * i + 4, line);
  }
}

void CopyMessageWindow(TCanvas& surface, const TCanvas& image, int32_t slot) {
  if (!MessageSlotShown(slot)) return;
  const TPoint corner = MessageSlotCorner(slot);
  surface.Draw(corner.X, corner.Y, image);
}

}  // namespace quorvanel
