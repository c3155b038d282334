#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view/language.h"
#include "view/narration.h"

namespace quorvanel {

// Says the narration aloud, batch by batch as the session hands it over after a tick or a key:
// a batch that brings a menu, a step or an answer cuts in on what is still queued or being
// said, as a screen reader does on a new focus; any other is queued after it, so that battle
// pages follow each other. The voice speaks the language it is given.
class TSpeaker {
 public:
  virtual ~TSpeaker() = default;

  void Say(const std::vector<TNarratedLine>& lines, TLanguage language);
  // The same for the lines of tick `tick`, except that the batch of the tick right after the
  // last one said follows it rather than cutting it off: no player acts within a tick, so both
  // tell the same moment (a step, then the walking choices; a heal, then the menu it leads to).
  void SayTick(const std::vector<TNarratedLine>& lines, TLanguage language, int64_t tick);
  // A line that cuts in ("Speech on."), after which the next batch follows rather than cuts it
  // off, whatever its lines.
  void Announce(const std::string& text, TLanguage language);
  // Nothing more of what was queued is said.
  void Stop() { Silence(); }

 protected:
  // One line after those queued; cutIn: what is queued or being said goes first.
  virtual void Speak(const std::string& text, TLanguage language, bool cutIn) = 0;
  virtual void Silence() = 0;

 private:
  void SayAll(const std::vector<TNarratedLine>& lines, TLanguage language, bool cutIn);

  TCutIns CutIns;
};

// The system's voice: speech-dispatcher on Linux, SAPI on Windows. Where it cannot speak (no
// library, no daemon, no voice) it says why once on `log` and stays silent; the game goes on.
std::unique_ptr<TSpeaker> MakeSystemSpeaker(std::ostream& log);

// What the captions show of a batch: its outcomes, the lines the frame never puts in words,
// one after another; nothing for a batch without one.
std::optional<std::string> CaptionOf(const std::vector<TNarratedLine>& lines);

}  // namespace quorvanel
