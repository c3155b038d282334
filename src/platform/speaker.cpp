/*
 * Turns batches of narrated lines into Speak calls, with CutIns deciding whether a batch's first
 * line interrupts, and joins outcome lines into a caption.
 */
#include "platform/speaker.h"

namespace quorvanel {

void TSpeaker::Say(const std::vector<TNarratedLine>& lines, TLanguage language) {
  // An empty batch never reaches CutIns, so it cannot affect how the next one is judged.
  if (lines.empty()) return;
  SayAll(lines, language, CutIns.OfKey(lines));
}

void TSpeaker::SayTick(const std::vector<TNarratedLine>& lines, TLanguage language, int64_t tick) {
  if (lines.empty()) return;
  SayAll(lines, language, CutIns.OfTick(lines, tick));
}

void TSpeaker::Announce(const std::string& text, TLanguage language) {
  Speak(text, language, true);
  CutIns.Announced();
}

void TSpeaker::SayAll(const std::vector<TNarratedLine>& lines, TLanguage language, bool cutIn) {
  for (const TNarratedLine& line : lines) {
    Speak(line.Text, language, cutIn);
    // The batch's own lines follow each other.
    cutIn = false;
  }
}

std::optional<std::string> CaptionOf(const std::vector<TNarratedLine>& lines) {
  std::optional<std::string> caption;
  for (const TNarratedLine& line : lines) {
    if (line.Kind != TNarratedKind::Outcome || line.Text.empty()) continue;
    // The space goes only between outcomes: "A" and "B" give "A B".
    if (caption) {
      *caption += ' ';
    } else {
      caption.emplace();
    }
    *caption += line.Text;
  }
  return caption;
}

}  // namespace quorvanel
