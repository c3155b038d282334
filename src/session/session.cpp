#include "session/session.h"

#include <utility>

#include "files/bmp_reader.h"
#include "shell/narration_view.h"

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
    if (Narrating) NarrateTick(frame);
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
    case TGameKey::Repeat:
      if (!Narrating) return false;
      if (down && !repeat) {
        if (LastSaid.empty()) {
          Unheard.push_back({TNarratedKind::Answer, NothingToRepeat(Language)});
        } else {
          // Said again on demand, so it cuts in as any answer does.
          for (const TNarratedLine& line : LastSaid) {
            Unheard.push_back({TNarratedKind::Answer, line.Text});
          }
        }
      }
      return true;
    case TGameKey::Status:
      if (!Narrating) return false;
      if (down && !repeat) {
        std::vector<TNarratedLine> lines = NarrateStatus(CurrentView());
        Unheard.insert(Unheard.end(), lines.begin(), lines.end());
        LastSaid = std::move(lines);
      }
      return true;
  }
  return false;
}

void TSession::NarrateTick(const TFrame& frame) {
  TNarrationView view = NarrationView(Game, frame, Language);
  std::vector<TNarratedLine> lines =
      Narrate(NarratedView ? &*NarratedView : nullptr, view, HPHeard);
  NarratedView = std::move(view);
  if (lines.empty()) return;
  Unheard.insert(Unheard.end(), lines.begin(), lines.end());
  LastSaid = std::move(lines);
}

TNarrationView TSession::CurrentView() const {
  if (NarratedView && NarratedView->Language == Language) return *NarratedView;
  return NarrationView(Game, TFrame{}, Language);
}

void TSession::RestartNarration() {
  NarratedView.reset();
  HPHeard = {};
  Unheard.clear();
}

std::vector<TNarratedLine> TSession::TakeNarration() {
  return std::exchange(Unheard, {});
}

void TSession::OpenHelp() {
  // The frames a headless run has not painted yet belong under the help.
  Painter.PaintKept();
  Help.Open(Game.State, Language);
  if (Narrating) {
    SaidBeforeHelp = LastSaid;
    NarrateHelpPage();
  }
}

void TSession::NarrateHelpPage() {
  std::vector<TNarratedLine> lines = NarrateHelp(HelpPageOver(Game.State, Language), Language);
  Unheard.insert(Unheard.end(), lines.begin(), lines.end());
  LastSaid = std::move(lines);
}

void TSession::CloseHelp() {
  // The frame painted last is on the surface again, so the next one is painted over it as if
  // the help had never been there.
  if (!Help.Close()) Painter.Forget();
  if (Narrating) {
    // Back where the game waited: what was said last before the help, said again.
    LastSaid = std::exchange(SaidBeforeHelp, {});
    for (const TNarratedLine& line : LastSaid)
      Unheard.push_back({TNarratedKind::Answer, line.Text});
  }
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
  if (Narrating && Help.IsOpen()) NarrateHelpPage();
}

}  // namespace quorvanel
