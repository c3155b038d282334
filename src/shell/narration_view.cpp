/*
 * Gathers the game's state, the tick's frame and the language into one flat view for narration.
 * The screen, message and mission fields are filled at any time, while the position, the map count
 * and the workers follow only once a party is in the dungeon.
 */
#include "shell/narration_view.h"

#include <cstddef>

#include "view/translation.h"

namespace quorvanel {

namespace {

TNarratedScreen NarratedScreen(TScreen screen) {
  switch (screen) {
    case TScreen::Title:
      return TNarratedScreen::Title;
    case TScreen::Formation:
      return TNarratedScreen::Formation;
    case TScreen::Walking:
      return TNarratedScreen::Walking;
    case TScreen::Prompt:
      return TNarratedScreen::Prompt;
    case TScreen::Camp:
      return TNarratedScreen::Camp;
    case TScreen::Battle:
      return TNarratedScreen::Battle;
  }
  // Reached only by a value outside the cases above.
  return TNarratedScreen::Title;
}

}  // namespace

TNarrationView NarrationView(const TGame& game, const TFrame& frame, TLanguage language) {
  const TGameState& s = game.State;
  TNarrationView view;
  view.Screen = NarratedScreen(ActiveScreen(s));
  view.Language = language;
  // The frame's parts may be absent, so each is tested before it is read.
  view.TitlePrompt = frame.Title && frame.Title->Prompt;
  if (frame.Message) view.MessageLines = frame.Message->Lines;
  view.InDungeon = s.InGame && s.PartyReady;
  view.WalkingMenu = frame.Status && frame.Status->ShowMenu && !frame.Status->InCamp;
  view.MissionNo = s.Progress.MissionNo;
  view.BattlePhase = s.BattlePhase;
  view.SearchResult = s.SearchResult;
  view.Motivation = s.Motivation;
  view.TargetFloor = s.TargetFloor;
  // Between TitleStep starting a game and the party being ready, InGame is true but PartyReady
  // false, so the view ends here with its maze and worker fields as constructed.
  if (!view.InDungeon) return view;
  const TMazeInfo& maze = game.Maze;
  view.Floor = maze.Floor;
  view.PosX = maze.PosX;
  view.PosY = maze.PosY;
  view.Facing = maze.Facing;
  view.Here = maze.CellAt(maze.Floor, maze.PosX, maze.PosY);
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      // Counts cells of the current floor only, one for each nonzero mark whatever its value.
      view.MappedCells += maze.CellAt(maze.Floor, x, y).Mapped != 0 ? 1 : 0;
    }
  }
  // The view's array sets the count, so Members must hold at least as many.
  for (std::size_t i = 0; i < view.Workers.size(); ++i) {
    const THuman& human = game.Workers.Members[i];
    TNarratedWorker& worker = view.Workers[i];
    worker.Name = Translate(language, game.Workers.NameText(static_cast<int32_t>(i)));
    worker.Class = Translate(language, game.Workers.ClassText(static_cast<int32_t>(i)));
    worker.HP = human.HP;
    worker.MaxHP = human.MaxHP;
    worker.Level = human.Level;
    worker.Dead = human.Status == TWorkerStatus::Dead;
  }
  return view;
}

}  // namespace quorvanel
