#include "shell/form.h"
#include "view/framed_box.h"

namespace quorvanel {

void TForm1::ShowMessageWindow(int32_t lineCount, bool centred) {
  TCanvas& image = DXDIB1;
  image.SetSize(image.Width(), 15 * lineCount + 5);
  DrawFramedBox(image, image.ClipRect());
  image.Font.Color = Colors::White;
  if (lineCount <= 0) return;
  for (int32_t i = 0; i < lineCount && i < MessageLineCount; ++i) {
    const std::string& line = State.MessageLines[static_cast<std::size_t>(i)];
    // Halving rounds down for odd and even widths alike.
    const int32_t x = centred ? 150 - image.TextWidth(line) / 2 : 0;
    image.TextOut(x + 4, 15 * i + 4, line);
  }
}

}  // namespace quorvanel
