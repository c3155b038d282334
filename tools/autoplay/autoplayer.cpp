#include "autoplayer.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <queue>

namespace quorvanel {

namespace {

// The first step of a shortest way from the party to a cell with the feature, through open sides
// and doors; nothing if there is no way.
std::optional<TFacing> FirstStepTo(const TMazeInfo& maze, TFeature feature) {
  std::array<std::array<int8_t, FloorSize>, FloorSize> first{};
  for (auto& column : first) column.fill(-1);
  std::queue<std::pair<int32_t, int32_t>> open;
  open.push({maze.PosX, maze.PosY});
  first[maze.PosX][maze.PosY] = 4;
  while (!open.empty()) {
    const auto [x, y] = open.front();
    open.pop();
    if (maze.CellAt(maze.Floor, x, y).Feature == feature && first[x][y] != 4) {
      return static_cast<TFacing>(first[x][y]);
    }
    for (const TFacing facing : AllFacings) {
      if (SideOf(maze.CellAt(maze.Floor, x, y), facing) == TSide::Wall) continue;
      const int32_t nx = WrapCoord(x + StepX(facing));
      const int32_t ny = WrapCoord(y + StepY(facing));
      if (first[nx][ny] >= 0) continue;
      first[nx][ny] = first[x][y] == 4 ? static_cast<int8_t>(ToInt(facing)) : first[x][y];
      open.push({nx, ny});
    }
  }
  return std::nullopt;
}

}  // namespace

TAutoPlayer::TAutoPlayer(TSimRunner& sim, std::array<int32_t, 3> classes)
    : Sim(sim), Classes(classes) {}

void TAutoPlayer::Press(const std::string& key) {
  Keys.push_back({key, 0});
  Sim.RunLine("tap " + key);
  // The frame that takes the key, and one more whose sample finds it released.
  Wait(2);
}

void TAutoPlayer::Wait(int frames) {
  Keys.back().Wait += frames;
  for (int i = 0; i < frames; ++i) Sim.Tick();
}

std::string TAutoPlayer::Script() const {
  std::string script;
  for (const TKeyStep& step : Keys) {
    if (!step.Key.empty()) script += "tap " + step.Key + "\n";
    // A wait longer than one line may hold is split over several.
    for (int64_t left = step.Wait; left > 0; left -= MaxScriptTicks) {
      const int64_t run = std::min(left, MaxScriptTicks);
      script += run == 1 ? "tick\n" : "tick " + std::to_string(run) + "\n";
    }
  }
  return script;
}

void TAutoPlayer::SaveFloor() {
  const TGame& game = Sim.Game;
  SavedFloor = game.Maze.Floor;
  Floors.push_back({Sim.Snapshot(), Sim.Ticks, Keys.size(), Keys.back().Wait, Sim.Sound.Cues.size(),
                    Battles, 0});
}

bool TAutoPlayer::TakeFloorAgain() {
  // A floor tried this often is lost from the way the party arrived: go back one more.
  constexpr int32_t TriesPerFloor = 12;
  while (!Floors.empty() && Floors.back().Attempts >= TriesPerFloor) Floors.pop_back();
  if (Floors.empty() || Retries >= RetryLimit) return false;
  TSnapshot& back = Floors.back();
  ++back.Attempts;
  ++Retries;
  Sim.Restore(back.Game);
  Sim.Ticks = back.Ticks;
  Sim.Sound.Tick = back.Ticks;
  Sim.Sound.Cues.resize(back.Cues);
  Keys.resize(back.ScriptLength);
  Keys.back().Wait = back.LastWait;
  Battles = back.Battles;
  InBattle = false;
  CampToHeal = false;
  SavedFloor = back.Game.Maze.Floor;
  // Another way this time: a few steps at random before heading on.
  Dice = 2654435761u * static_cast<uint32_t>(back.Attempts + 97 * back.Game.Maze.Floor);
  WanderSteps = back.Attempts;
  if (Trace) *Trace << "floor " << SavedFloor << " again, try " << back.Attempts << "\n";
  return true;
}

int32_t TAutoPlayer::WeakestLiving() const {
  const TPlayer& workers = Sim.Game.Workers;
  int32_t weakest = -1;
  for (int32_t k = 0; k < 3; ++k) {
    const THuman& w = workers.Members[static_cast<std::size_t>(k)];
    if (w.Status == TWorkerStatus::Dead) continue;
    const auto& best = workers.Members[static_cast<std::size_t>(weakest < 0 ? k : weakest)];
    if (weakest < 0 || int64_t{w.HP} * best.MaxHP < int64_t{best.HP} * w.MaxHP) weakest = k;
  }
  return weakest;
}

// The digit for a worker's command: the class's own command when it helps, else an attack.
int32_t TAutoPlayer::BattleCommand(int32_t worker) const {
  const TPlayer& workers = Sim.Game.Workers;
  const int32_t classNo = workers.Members[static_cast<std::size_t>(worker)].ClassNo;
  const int32_t weakest = WeakestLiving();
  const THuman& low = workers.Members[static_cast<std::size_t>(weakest < 0 ? 0 : weakest)];
  const bool hurt = weakest >= 0 && 2 * low.HP < low.MaxHP;
  const std::optional<TBattleCommand> special = SpecialCommandOf(classNo);
  if (!special) return 1;
  switch (*special) {
    case TBattleCommand::Heal:
      return hurt ? 3 : 1;
    case TBattleCommand::Shock: {  // while an enemy still moves freely
      const auto& state = Sim.Game.Enemies.State;
      return std::find(state.begin(), state.end(), TEnemyState::Active) != state.end() ? 3 : 1;
    }
    case TBattleCommand::Dynamite: {  // at two enemies, while the party can take the blast
      const auto& state = Sim.Game.Enemies.State;
      const bool two = std::count_if(state.begin(), state.end(), [](TEnemyState e) {
                         return e == TEnemyState::Active || e == TEnemyState::Shocked;
                       }) == 2;
      return two && !hurt ? 3 : 1;
    }
    case TBattleCommand::Warp:  // out when the party is in trouble or cannot win
      return Outmatched() || (hurt && workers.Members[static_cast<std::size_t>(weakest)].HP < 10)
                 ? 3
                 : 1;
    default:
      return 1;
  }
}

// Whether the group would beat the party as things stand: the party's blows cannot hurt it, or
// its blows would take more of the party's HP than the party can spare before it falls.
bool TAutoPlayer::Outmatched() const {
  const TPlayer& workers = Sim.Game.Workers;
  const TNowEnemys& enemies = Sim.Game.Enemies;
  int64_t partyHP = 0;
  int32_t lowestDefence = INT32_MAX;
  for (const THuman& w : workers.Members) {
    if (w.Status == TWorkerStatus::Dead) continue;
    partyHP += w.HP;
    lowestDefence = std::min(lowestDefence, w.Defence);
  }
  if (partyHP == 0) return false;
  int64_t enemyHP = 0;
  int64_t enemyBlows = 0;
  int32_t toughestDefence = 0;
  for (std::size_t e = 0; e < 2; ++e) {
    if (enemies.State[e] != TEnemyState::Active && enemies.State[e] != TEnemyState::Shocked) {
      continue;
    }
    enemyHP += std::max(enemies.HP[e], 1);
    toughestDefence = std::max(toughestDefence, enemies.Defence[e]);
    const int64_t blow = std::max(0, enemies.Attack[e] - lowestDefence / 2);
    enemyBlows += enemies.Kind[e] == 3 ? 2 * blow : blow;
  }
  if (enemyHP == 0) return false;
  int64_t partyBlows = 0;
  for (const THuman& w : workers.Members) {
    if (w.Status == TWorkerStatus::Dead) continue;
    partyBlows += std::max(0, w.Attack - toughestDefence / 2);
  }
  if (partyBlows == 0) return true;
  const int64_t rounds = (enemyHP + partyBlows - 1) / partyBlows;
  return rounds * enemyBlows * 3 >= partyHP * 2;
}

void TAutoPlayer::Fight() {
  const TGameState& s = Sim.Game.State;
  if (!Sim.Game.BattleLog.empty()) {
    if (Trace) {
      // The page being turned: at most nineteen lines of the log.
      const std::vector<std::string>& log = Sim.Game.BattleLog;
      for (std::size_t i = 0; i < log.size() && i < 19; ++i) *Trace << "  " << log[i] << "\n";
    }
    Press("1");  // turn the page
    return;
  }
  switch (static_cast<TBattlePhase>(s.BattlePhase)) {
    case TBattlePhase::Opening:
      Press("1");
      return;
    case TBattlePhase::Commands:
      if (s.BattleCursor > 2 ||
          Sim.Game.Workers.Members[static_cast<std::size_t>(s.BattleCursor)].Status ==
              TWorkerStatus::Dead) {
        Wait(1);
        return;
      }
      Press(std::to_string(BattleCommand(s.BattleCursor)));
      return;
    case TBattlePhase::AttackTarget:
      Press("1");
      return;
    case TBattlePhase::HealTarget:
      Press(std::to_string(std::max(WeakestLiving(), 0) + 1));
      return;
    default:
      Wait(1);
      return;
  }
}

bool TAutoPlayer::Underlevelled() const {
  const TMazeInfo& maze = Sim.Game.Maze;
  if (maze.Floor == Sim.Game.State.TargetFloor) return false;
  // A party that can warp out of what it cannot beat goes on down instead.
  if (Sim.Game.Workers.HasClass(TClass::Warper)) return false;
  int32_t lowest = INT32_MAX;
  for (const THuman& w : Sim.Game.Workers.Members) lowest = std::min(lowest, w.Level);
  // The floor below brings enemies of about its own number in levels, which a party two levels
  // above beats. Enemies grow by a tenth a level like the workers, and by a fifth more every ten
  // floors: two levels' worth.
  return lowest < maze.Floor + 2 + 2 * ((maze.Floor - 1) / 10);
}

void TAutoPlayer::Walk() {
  const TMazeInfo& maze = Sim.Game.Maze;
  const TGameState& s = Sim.Game.State;
  const TFeature target = maze.Floor == s.TargetFloor ? TFeature::Goal : TFeature::StairsDown;
  // Between battles a healer puts everyone back on their feet.
  const int32_t weakest = WeakestLiving();
  if (weakest >= 0 && s.Motivation > 0 && Sim.Game.Workers.HasClass(TClass::Healer)) {
    const THuman& low = Sim.Game.Workers.Members[static_cast<std::size_t>(weakest)];
    if (10 * low.HP < 7 * low.MaxHP) {
      CampToHeal = true;
      Press("0");
      return;
    }
  }
  std::optional<TFacing> way;
  if (WanderSteps > 0) {
    --WanderSteps;
  } else {
    // A tired party looks for a search spot first: half of them give a rest.
    if (s.Motivation < 50) way = FirstStepTo(maze, TFeature::SearchSpot);
    // The floors below are only for a party strong enough for them: until then it stays and
    // fights what comes.
    if (!way && Underlevelled()) {
      WanderSteps = 10;
    } else if (!way) {
      way = FirstStepTo(maze, target);
    }
    // No way there (a maze need not join up): wander a while, until a fall or a warp moves us
    // or the way opens.
    if (!way && WanderSteps == 0) WanderSteps = 30;
  }
  if (!way) {
    Dice = Dice * 1103515245u + 12345u;
    const uint32_t pick = Dice >> 16;
    for (uint32_t i = 0; i < 4 && !way; ++i) {
      const TFacing facing = AllFacings[(pick + i) % 4];
      if (SideOf(maze.GetCell(), facing) != TSide::Wall) way = facing;
    }
    if (!way) {
      Press("0");  // walled in: the camp's warp or dynamite, if the party has them
      return;
    }
  }
  if (maze.Facing != *way) {
    Press(TurnsFrom(maze.Facing).Right == *way ? "right" : "left");
    return;
  }
  Press(SideOf(maze.GetCell(), *way) == TSide::Door ? "1" : "up");
}

void TAutoPlayer::Step() {
  TGame& game = Sim.Game;
  const TGameState& s = game.State;
  const TScreen screen = ActiveScreen(s);
  switch (screen) {
    case TScreen::Title:
      Press("1");
      return;
    case TScreen::Camp: {
      // The camp heals the party, or gets it out of a place: the warp if there is one, else
      // dynamite. The lines are numbered as the menu numbers them.
      int32_t line = 0;
      int32_t choice = 0;
      for (const TClass offeredBy : {TClass::Healer, TClass::Blaster, TClass::Warper}) {
        if (s.Motivation <= 0 || !game.Workers.HasClass(offeredBy)) continue;
        ++line;
        if ((offeredBy == TClass::Healer) == CampToHeal) choice = line;
      }
      CampToHeal = false;
      Press(std::to_string(choice));
      return;
    }
    case TScreen::Formation:
      if (s.FormationStage == 0 || s.FormationStage == 4) {
        Press("1");
      } else {
        Press(std::to_string(Classes[static_cast<std::size_t>(s.FormationStage - 1)]));
      }
      return;
    case TScreen::Battle:
    case TScreen::Prompt:
    case TScreen::Walking:
      break;
  }
  // On a floor with the party formed.
  if (Retry && game.Maze.Floor != SavedFloor) SaveFloor();
  if (screen == TScreen::Battle) {
    // The whole party down: the game is lost from here, so take the floor again.
    if (Retry && game.Workers.AllDead() && TakeFloorAgain()) return;
    if (!InBattle) ++Battles;
    InBattle = true;
    Fight();
    return;
  }
  InBattle = false;
  if (screen == TScreen::Prompt) {
    if (Trace) {
      constexpr std::array<const char*, 5> kinds = {"", "", "stairs", "search spot", "goal"};
      *Trace << "floor " << int{game.Maze.Floor} << ": " << kinds[s.EventPrompt % 5] << ", levels";
      for (const THuman& w : game.Workers.Members) *Trace << " " << w.Level;
      *Trace << ", motivation " << s.Motivation << "\n";
    }
    Press("1");
    return;
  }
  Walk();
}

TGameReport TAutoPlayer::PlayGame(int64_t maxFrames) {
  TGameReport report;
  const int64_t start = Sim.Ticks;
  bool started = Sim.Game.State.InGame;
  const int32_t missionBefore = Sim.Game.State.Progress.MissionNo;
  const int32_t battlesBefore = Battles;
  while (Sim.Ticks - start < maxFrames) {
    if (started && !Sim.Game.State.InGame) break;
    Step();
    started = started || Sim.Game.State.InGame;
    if (Sim.Game.State.PartyReady) {
      report.DeepestFloor = std::max<int32_t>(report.DeepestFloor, Sim.Game.Maze.Floor);
    }
  }
  report.Frames = Sim.Ticks - start;
  report.Battles = Battles - battlesBefore;
  report.MissionNo = Sim.Game.State.Progress.MissionNo;
  if (Sim.Game.State.InGame || !started) {
    report.End = TGameEnd::OutOfFrames;
  } else {
    report.End = report.MissionNo > missionBefore ? TGameEnd::GoalReached : TGameEnd::WipedOut;
  }
  return report;
}

}  // namespace quorvanel
