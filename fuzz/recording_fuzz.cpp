// The recorded-game reader on any bytes: it refuses with a reason or reads a recording that
// writes back to text it reads again as the same recording.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "files/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quorvanel;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  TRecording read;
  if (const auto problem = ReadRecording(in, read)) {
    if (problem->empty()) std::abort();
    return 0;
  }
  std::ostringstream out;
  TRecording start = read;
  start.Events.clear();
  TRecordingWriter writer(out, start);
  for (const TRecordedEvent& event : read.Events) writer.Write(event);
  if (read.EndTick) writer.End(*read.EndTick);

  std::istringstream again(out.str());
  TRecording reread;
  if (ReadRecording(again, reread)) std::abort();
  if (reread.Seed != read.Seed || reread.Keys != read.Keys || reread.Events != read.Events ||
      reread.EndTick != read.EndTick || reread.GameVersion != read.GameVersion ||
      reread.Progress.FloorMarks != read.Progress.FloorMarks ||
      reread.Progress.MissionNo != read.Progress.MissionNo ||
      reread.Progress.ProgressTag != read.Progress.ProgressTag) {
    std::abort();
  }
  return 0;
}
