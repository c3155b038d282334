#include "view/message_window.h"

#include "shell/game.h"
#include "view/framed_box.h"

namespace quorvanel {

void TGame::ShowMessageWindow(int32_t lineCount, bool centred) {
  TCanvas& image = MessageImage;
  // The framed box below paints every pixel of the image, so one of the same size is reused
  // rather than re-created black first.
  const int32_t height = 15 * lineCount + 5;
  if (image.Height() != height) image.SetSize(image.Width(), height);
  DrawFramedBox(image, image.ClipRect());
  image.Font.Color = Colors::White;
  if (lineCount <= 0) return;
  for (int32_t i = 0; i < lineCount && i < MessageLineCount; ++i) {
    const std::string& line = State.MessageLines[static_cast<std::size_t>(i)];
    image.TextOut(MessageLineLeft(image.TextWidth(line), centred), 15 * i + 4, line);
  }
}

}  // namespace quorvanel
