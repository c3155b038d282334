#include "session/session.h"

#include <utility>

#include "files/bmp_reader.h"

namespace quorvanel {

TSession::TSession(TKeyPad& pad, TSoundPlayer& sound, TSurface& surface, TProgressStore& store,
                   const TSessionOptions& options)
    : Language(options.Language),
      Pictures(DecodePictures()),
      Game(pad, sound, Pictures, options.Seed),
      Painter(surface, Pictures),
      Pad(pad),
      Surface(surface),
      Store(store),
      Help(surface) {
  Store.Load(Game.State.Progress);
}

bool TSession::Tick() {
  if (Help.IsOpen()) return false;
  Game.SamplePad();
  if (Surface.CanDraw()) {
    TFrame frame = Game.Step(Language);
    if (Events != nullptr) Events->FrameTaken(frame);
    Painter.Take(std::move(frame));
    Surface.Present();
    if (Game.TakeSaveRequest()) Store.Save(Game.State.Progress);
  }
  ++Ticks;
  return true;
}

bool TSession::PadKey(int code, bool down) {
  if (Replaying) return false;
  if (Help.IsOpen()) {
    if (code > 0 && code < static_cast<int>(Released.size())) {
      Released[static_cast<std::size_t>(code)] = !down && Pad.Holds(code);
    }
    return false;
  }
  if (code != 0) {
    if (down) {
      Pad.KeyDown(code);
    } else {
      Pad.KeyUp(code);
    }
  }
  Game.KeyChanged();
  if (Events != nullptr) Events->PadKeyChanged(code, down);
  return true;
}

bool TSession::GameKey(TGameKey key, bool down, bool repeat) {
  switch (key) {
    case TGameKey::Help:
      if (!HelpKey) return false;
      if (down && !repeat) {
        if (Help.IsOpen()) {
          CloseHelp();
        } else {
          OpenHelp();
        }
      }
      return true;
    case TGameKey::Language:
      // The pad's key then, but never under the help.
      if (!LanguageKey) return Help.IsOpen();
      if (down && !repeat) SwitchLanguage();
      return true;
    case TGameKey::Close:
      if (!Help.IsOpen()) return false;
      if (down && !repeat) CloseHelp();
      return true;
  }
  return false;
}

void TSession::OpenHelp() {
  // The frames a headless run has not painted yet belong under the help.
  Painter.PaintKept();
  Help.Open(Game.State, Language);
}

void TSession::CloseHelp() {
  // The frame painted last is on the surface again, so the next one is painted over it as if
  // the help had never been there.
  if (!Help.Close()) Painter.Forget();
  for (std::size_t code = 0; code < Released.size(); ++code) {
    if (!Released[code]) continue;
    Released[code] = false;
    if (Replaying) continue;
    PadKey(static_cast<int>(code), false);
  }
}

void TSession::SwitchLanguage() {
  // A replay shows the languages it was played in.
  if (Replaying) return;
  Language = NextLanguage(Language);
  if (Events != nullptr) Events->LanguageSwitched(Language);
  // The open help shows the new language at once; the game's frame does from its next tick.
  Help.Redraw(Game.State, Language);
}

}  // namespace quorvanel
