#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "files/game_dump.h"
#include "files/recording.h"
#include "platform/game_options.h"
#include "platform/sdl_pad.h"
#include "platform/window_surface.h"
#include "shell/key_pad.h"
#include "shell/platform_io.h"

namespace quorvanel {

// Plays one game in a window as the options ask: live, recorded or replayed, with its dump
// written at the end. The exit status: 0, or 1 once a file could not be read or written or no
// window opened, each said on stderr.
int RunGame(const TGameOptions& options);

// What ties a game to a recording being written or replayed: where the outside events go or
// come from, each stamped with the ticks run so far (the session's count, once there is one).
struct TRecordLink {
  const int64_t* Ticks = &NoTicks;
  TRecordingWriter* Recorder = nullptr;
  TReplayCursor* Replay = nullptr;

  void Note(TRecordedKind kind, int value, const TKeyPad::TController& controller = {}) {
    if (Recorder != nullptr) Recorder->Write({*Ticks, kind, value, controller});
  }

 private:
  static constexpr int64_t NoTicks = 0;
};

// The window's surface as the game sees it: in a replay drawable when the recorded game could
// draw, whatever the window says, and in a recording noting each change.
class TSessionSurface : public TSurface {
 public:
  TSessionSurface(TWindowSurface& window, TRecordLink& link) : Window(window), Link(link) {}

  bool CanDraw() override;
  TCanvas& Canvas() override { return Window.Canvas(); }
  void NoteDrawn(const TRect& area) override {
    ++Painted;
    Window.NoteDrawn(area);
  }
  void Present() override {
    if (WindowCanDraw) Window.Present();
  }

  // The parts painted so far.
  int64_t Painted = 0;

 private:
  TWindowSurface& Window;
  TRecordLink& Link;
  bool WindowCanDraw = false;
  // A recording starts drawable, as a replay does.
  bool Last = true;
};

// The SDL pad, noting in a recording each change of the controller as the game reads it.
class TSessionPad : public TSdlPad {
 public:
  explicit TSessionPad(TRecordLink& link) : Link(link) {}

  void PollController() override;

 private:
  TRecordLink& Link;
  TController Last;
};

// Passes the cues on and keeps them for the dump, stamped as the headless runner stamps them.
class TCueTee : public TSoundPlayer {
 public:
  // Without keep the cues only pass: a game can run for hours.
  TCueTee(TSoundPlayer& sound, const TRecordLink& link, bool keep)
      : Sound(sound), Link(link), Keep(keep) {}
  void Play(TWave wave) override;
  void Stop(TWave wave) override;

  std::vector<TCue> Cues;
  // The cues played and stopped so far, kept or not.
  int64_t Count = 0;

 private:
  TSoundPlayer& Sound;
  const TRecordLink& Link;
  bool Keep;
};

// A folder of the game's own for a replay's progress file, so that replaying a game that ends
// never touches the player's progress; removed again at the end. Path is empty when no folder
// could be made.
class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  std::filesystem::path Path;
};

}  // namespace quorvanel
