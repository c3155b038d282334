#include "platform/speaker.h"

namespace quorvanel {

void TSpeaker::Say(const std::vector<TNarratedLine>& lines, TLanguage language) {
  if (lines.empty()) return;
  SayAll(lines, language, InterruptsQueue(lines) && !Announced);
  Announced = false;
}

void TSpeaker::SayTick(const std::vector<TNarratedLine>& lines, TLanguage language, int64_t tick) {
  if (lines.empty()) return;
  const bool followsOn = Announced || (SaidTick && *SaidTick + 1 == tick);
  SayAll(lines, language, InterruptsQueue(lines) && !followsOn);
  SaidTick = tick;
  Announced = false;
}

void TSpeaker::Announce(const std::string& text, TLanguage language) {
  Speak(text, language, true);
  Announced = true;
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
