/*
 * Turns the difference between two ticks' views into lines to speak or caption. Narrate compares
 * the previous view with the current one, words what changed through NarrationText, reads the
 * message window through ReadMessageLines and tells the place through PlaceLines. Two pieces of
 * state outlive a call: hpHeard, the hit points last told, and TCutIns, which judges from a
 * batch's kinds and timing whether it cuts off queued speech. NarrateStatus and NarrateHelp answer
 * on demand from the current view or page and leave hpHeard alone.
 */
#include "view/narration.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "view/narration_texts.h"
#include "view/position_panel.h"
#include "view/status_panel.h"
#include "view/translation.h"

namespace quorvanel {

namespace {

// Said for what the frame shows as a page's last line.
constexpr std::string_view MorePagesLine = "▼";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Empty text counts as ended, so callers add no stray full stop to nothing. The Japanese marks
// take several bytes and are matched as whole suffixes, while the English ones can be tested on
// the last byte.
bool EndsSentence(std::string_view text, TLanguage language) {
  if (text.empty()) return true;
  if (language == TLanguage::Japanese) {
    for (std::string_view end : {"。", "！", "？", "：", "、", ":", "!", "?", "."}) {
      if (text.ends_with(end)) return true;
    }
    return false;
  }
  const char last = text.back();
  return last == '.' || last == '!' || last == '?' || last == ':' || last == '"';
}

// "(1) Swordsman" as "1 Swordsman"; other lines as they are.
std::optional<std::string> OptionOf(std::string_view line) {
  if (line.size() < 4 || line[0] != '(') return std::nullopt;
  std::size_t close = 1;
  while (close < line.size() && IsDigit(line[close])) ++close;
  // Needs at least one digit, then ")" and a space. The size test comes before both reads, so a
  // line that ends in its digits is refused without reading past it. "(12) Mage" stops at close =
  // 3 and gives "12 Mage".
  if (close == 1 || close + 1 >= line.size() || line[close] != ')' || line[close + 1] != ' ') {
    return std::nullopt;
  }
  return std::string(line.substr(1, close - 1)) + " " + std::string(line.substr(close + 2));
}

// The Japanese word doubles as the key that NarrationWord takes to give the word in the shown
// language.
std::string_view FacingWord(TFacing facing) {
  switch (facing) {
    case TFacing::North:
      return "北";
    case TFacing::South:
      return "南";
    case TFacing::East:
      return "東";
    case TFacing::West:
      return "西";
  }
  return "北";
}

TFacing LeftOf(TFacing facing) {
  switch (facing) {
    case TFacing::North:
      return TFacing::West;
    case TFacing::West:
      return TFacing::South;
    case TFacing::South:
      return TFacing::East;
    case TFacing::East:
      return TFacing::North;
  }
  return TFacing::West;
}

TFacing RightOf(TFacing facing) {
  // Three left turns make one right turn: North goes by West and South to East. LeftOf stays the
  // one table to keep correct.
  return LeftOf(LeftOf(LeftOf(facing)));
}

std::string_view SideWord(TSide side) {
  switch (side) {
    case TSide::Wall:
      return "壁";
    case TSide::Door:
      return "扉";
    case TSide::Open:
      break;
  }
  return "通路";
}

std::string Number(int32_t n) {
  return std::to_string(n);
}

// This wrapper and the three below fix a line's kind, and with it whether its batch can interrupt:
// Menu, Place and Answer do, Outcome waits its turn.
TNarratedLine Outcome(std::string text) {
  return {TNarratedKind::Outcome, std::move(text)};
}

TNarratedLine Menu(std::string text) {
  return {TNarratedKind::Menu, std::move(text)};
}

TNarratedLine Place(std::string text) {
  return {TNarratedKind::Place, std::move(text)};
}

TNarratedLine Answer(std::string text) {
  return {TNarratedKind::Answer, std::move(text)};
}

// Where the party is and what surrounds it.
std::vector<std::string> PlaceLines(const TNarrationView& now) {
  const TLanguage language = now.Language;
  // Japanese runs its sentences together; English spaces them.
  const std::string_view gap = language == TLanguage::English ? " " : "";
  // Everything is joined into a single string, so the result holds exactly one line and a speaker
  // gets the place as one utterance.
  std::vector<std::string> lines;
  std::string place = NarrationText(language, TNarration::Place,
                                    {Number(now.Floor), Number(now.PosX), Number(ShownY(now.PosY)),
                                     NarrationWord(language, FacingWord(now.Facing))});
  place += gap;
  // The sides are told relative to the party, in the order ahead, left, right. The side behind it
  // is not mentioned.
  place +=
      NarrationText(language, TNarration::Sides,
                    {NarrationWord(language, SideWord(SideOf(now.Here, now.Facing))),
                     NarrationWord(language, SideWord(SideOf(now.Here, LeftOf(now.Facing)))),
                     NarrationWord(language, SideWord(SideOf(now.Here, RightOf(now.Facing))))});
  switch (now.Here.Feature) {
    case TFeature::StairsDown:
      place += std::string(gap) + NarrationText(language, TNarration::StairsHere, {});
      break;
    case TFeature::SearchSpot:
      place += std::string(gap) + NarrationText(language, TNarration::SearchSpotHere, {});
      break;
    case TFeature::Goal:
      place += std::string(gap) + NarrationText(language, TNarration::GoalHere, {});
      break;
    case TFeature::Arrival:
      place += std::string(gap) + NarrationText(language, TNarration::ArrivalHere, {});
      break;
    case TFeature::None:
      break;
  }
  if (now.Here.Dark != 0) {
    place += std::string(gap) + NarrationText(language, TNarration::Dark, {});
  }
  lines.push_back(std::move(place));
  return lines;
}

std::string WalkingMenuReading(TLanguage language) {
  std::string text = NarrationText(language, TNarration::WalkingMenu, {});
  std::string options;
  for (std::string_view line : WalkingMenuLines) {
    // Translated before OptionOf sees it, so the translation has to keep the "(1) " form to be
    // read as "1 "; a line in another form is read as it stands.
    const std::string shown = Translate(language, line);
    if (!options.empty()) options += language == TLanguage::Japanese ? "、" : ", ";
    options += OptionOf(shown).value_or(shown);
  }
  const bool japanese = language == TLanguage::Japanese;
  return text + (japanese ? "" : " ") + options + (japanese ? "。" : ".");
}

bool SamePlace(const TNarrationView& a, const TNarrationView& b) {
  return a.Floor == b.Floor && a.PosX == b.PosX && a.PosY == b.PosY && a.Facing == b.Facing;
}

// Compares the walls alone, so a change of feature or darkness in the cell does not by itself make
// Narrate tell the place again.
bool SameSides(const TMazeCell& a, const TMazeCell& b) {
  return a.WallN == b.WallN && a.WallS == b.WallS && a.WallE == b.WallE && a.WallW == b.WallW;
}

int32_t OpenSides(const TMazeCell& cell) {
  int32_t open = 0;
  // A door does not count as open, so a wall that turns into a door leaves the number unchanged.
  for (TFacing facing : AllFacings) open += SideOf(cell, facing) == TSide::Open ? 1 : 0;
  return open;
}

bool IsLogPage(const std::vector<std::string>& lines) {
  // Matches the marker exactly, so it has to reach MessageLines unchanged by translation;
  // otherwise hit points could be told before the log is read to its end.
  return !lines.empty() && lines.back() == MorePagesLine;
}

// The battle's phases the narration tells apart (BattlePhase's values): the opening line, the
// commands, and from the won battle on its ends.
constexpr int32_t OpeningPhase = 1;
constexpr int32_t CommandsPhase = 2;
constexpr int32_t FirstEndPhase = 6;

// Hit points are told outside a battle at once, and in one once the round's pages are read.
bool TellsHitPoints(const TNarrationView& now) {
  if (now.Screen != TNarratedScreen::Battle) return true;
  if (IsLogPage(now.MessageLines)) return false;
  // In the phases between, changes stay untold but are not lost: hpHeard keeps the old value, and
  // the next telling tick reports the sum of them.
  return now.BattlePhase == CommandsPhase || now.BattlePhase >= FirstEndPhase;
}

void HitPointLines(const TNarrationView& now, std::array<int32_t, 3>& hpHeard,
                   std::vector<TNarratedLine>& lines) {
  for (std::size_t i = 0; i < now.Workers.size(); ++i) {
    const TNarratedWorker& worker = now.Workers[i];
    if (worker.HP == hpHeard[i]) continue;
    // Taken before hpHeard is overwritten, since it needs the old value. Heard 12 and now 0 tells
    // the fall once; on the next tick both are 0 and the worker is skipped.
    const bool fell = worker.HP <= 0 && hpHeard[i] > 0;
    hpHeard[i] = worker.HP;
    if (fell) {
      lines.push_back(Outcome(NarrationText(now.Language, TNarration::Fallen, {worker.Name})));
    } else {
      lines.push_back(
          Outcome(NarrationText(now.Language, TNarration::HitPoints,
                                {worker.Name, Number(worker.HP), Number(worker.MaxHP)})));
    }
  }
}

}  // namespace

bool InterruptsQueue(const std::vector<TNarratedLine>& lines) {
  // Not std::ranges: the web page's Emscripten has no ranges algorithms.
  return std::any_of(lines.begin(), lines.end(),
                     [](const TNarratedLine& line) { return Interrupts(line.Kind); });
}

bool TCutIns::OfTick(const std::vector<TNarratedLine>& lines, int64_t tick) {
  // An empty batch leaves the state alone, so the exception after an announcement waits for the
  // first batch that says something.
  if (lines.empty()) return false;
  // If tick 10 spoke, tick 11 follows on and does not cut it off. SaidTick then moves to 11 even
  // so, which lets a run of speaking ticks go on without interrupting itself.
  const bool followsOn = AfterAnnouncement || (SaidTick && *SaidTick + 1 == tick);
  SaidTick = tick;
  AfterAnnouncement = false;
  return InterruptsQueue(lines) && !followsOn;
}

// SaidTick is neither read nor set here, so a key's batch may cut off the tick just said, and the
// tick after it is still judged by the last tick that spoke.
bool TCutIns::OfKey(const std::vector<TNarratedLine>& lines) {
  if (lines.empty()) return false;
  const bool followsOn = AfterAnnouncement;
  AfterAnnouncement = false;
  return InterruptsQueue(lines) && !followsOn;
}

std::vector<std::string> LineTexts(const std::vector<TNarratedLine>& lines) {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const TNarratedLine& line : lines) texts.push_back(line.Text);
  return texts;
}

// Joins the lines with punctuation that depends on what came before. In English "Choose:", "(1)
// Yes", "(2) No" becomes "Choose: 1 Yes, 2 No.": the colon already ends a sentence, two options in
// a row take a comma, and the end gets its full stop. Empty lines are skipped, and nothing but
// empty lines gives an empty string.
std::string ReadMessageLines(const std::vector<std::string>& lines, TLanguage language) {
  const bool japanese = language == TLanguage::Japanese;
  std::string text;
  bool lastWasOption = false;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    std::string piece;
    bool option = false;
    if (line == MorePagesLine) {
      piece = NarrationText(language, TNarration::MorePages, {});
    } else if (auto reading = OptionOf(line)) {
      piece = std::move(*reading);
      option = true;
    } else {
      piece = line;
    }
    if (!text.empty()) {
      if (option && lastWasOption) {
        text += japanese ? "、" : ", ";
      } else if (text.ends_with(",") || EndsSentence(text, language)) {
        // Japanese needs nothing between sentences that already carry their mark, so a space is
        // added in English alone.
        if (!japanese) text += " ";
      } else {
        text += japanese ? "。" : ". ";
      }
    }
    text += piece;
    lastWasOption = option;
  }
  if (!EndsSentence(text, language)) text += japanese ? "。" : ".";
  return text;
}

std::vector<TNarratedLine> Narrate(const TNarrationView* before, const TNarrationView& now,
                                   std::array<int32_t, 3>& hpHeard) {
  const TLanguage language = now.Language;
  std::vector<TNarratedLine> lines;
  // Being true also proves that before is not null. The conditions below test it ahead of reading
  // through before, and that order has to stay.
  const bool wasInDungeon = before != nullptr && before->InDungeon;

  if (now.Screen == TNarratedScreen::Title) {
    if (before != nullptr && before->Screen != TNarratedScreen::Title) {
      // Both endings lead back to the title; a changed mission number is what tells a success from
      // a defeat.
      if (now.MissionNo != before->MissionNo) {
        lines.push_back(Outcome(NarrationText(language, TNarration::MissionAccomplished, {})));
      } else {
        lines.push_back(Outcome(NarrationText(language, TNarration::GameOver, {})));
      }
    }
    // Told as the prompt appears, not on each tick it stays up.
    if (now.TitlePrompt && (before == nullptr || !before->TitlePrompt)) {
      lines.push_back(Menu(NarrationText(language, TNarration::TitlePrompt, {})));
    }
    return lines;
  }

  // Forgets the last party's numbers. Entering on a tick that tells hit points then takes the
  // current ones silently as the baseline; otherwise the zeros stay, and the first telling tick
  // reports each worker whose hit points are not 0.
  if (now.InDungeon && !wasInDungeon) hpHeard = {};
  if (now.InDungeon && wasInDungeon) {
    // What the frame leaves unsaid, read from what changed.
    const bool battleBegins = now.BattlePhase == OpeningPhase && before->BattlePhase == 0;
    if (battleBegins)
      lines.push_back(Outcome(NarrationText(language, TNarration::BattleBegins, {})));
    // The place must be the same, because a step or a turn is told by the place line instead. More
    // open sides than before reads as opened, any other change of the walls as changed.
    if (now.Floor == before->Floor && SamePlace(now, *before) &&
        !SameSides(now.Here, before->Here)) {
      lines.push_back(Outcome(NarrationText(language,
                                            OpenSides(now.Here) > OpenSides(before->Here)
                                                ? TNarration::WallsOpened
                                                : TNarration::WallsChanged,
                                            {})));
    }
    // Going down a floor is worded as a fall just with this search result; other descents are left
    // to the place line.
    if (now.Floor > before->Floor && now.SearchResult == 2) {
      lines.push_back(Outcome(NarrationText(language, TNarration::FellThrough, {})));
    } else if (now.Floor == before->Floor &&
               std::abs(now.PosX - before->PosX) + std::abs(now.PosY - before->PosY) > 1) {
      // An ordinary step moves one coordinate by 1. From (3, 4) to (3, 5) the sum is 1 and nothing
      // is said; from (3, 4) to (7, 2) it is 6.
      lines.push_back(Outcome(NarrationText(language, TNarration::Warped, {})));
    }
    // One newly known cell is the ordinary result of a step: 12 to 13 stays silent, 12 to 14 is
    // told. The floors must match because the count belongs to one floor.
    if (now.Floor == before->Floor && now.MappedCells > before->MappedCells + 1) {
      lines.push_back(Outcome(NarrationText(language, TNarration::MapFound, {})));
    }
    // Rises alone are told here. A fall is told further down, and there just when it reaches 0.
    if (now.Motivation > before->Motivation) {
      lines.push_back(
          Outcome(NarrationText(language, TNarration::Morale, {Number(now.Motivation)})));
    }
    for (std::size_t i = 0; i < now.Workers.size(); ++i) {
      if (now.Workers[i].Level > before->Workers[i].Level) {
        lines.push_back(Outcome(NarrationText(
            language, TNarration::LevelNow, {now.Workers[i].Name, Number(now.Workers[i].Level)})));
      }
    }
  }

  if (now.InDungeon && TellsHitPoints(now)) {
    if (!wasInDungeon) {
      for (std::size_t i = 0; i < now.Workers.size(); ++i) hpHeard[i] = now.Workers[i].HP;
    } else {
      HitPointLines(now, hpHeard, lines);
    }
  }

  if (!now.MessageLines.empty() && (before == nullptr || before->MessageLines != now.MessageLines ||
                                    before->Language != language)) {
    // Reached when the lines differ from the last tick's or the language was switched, so a window
    // that stays up is read once.
    std::string reading = ReadMessageLines(now.MessageLines, language);
    const std::string gap = language == TLanguage::English ? " " : "";
    if (now.Screen == TNarratedScreen::Prompt && now.Here.Feature == TFeature::Goal) {
      reading += gap + NarrationText(language, TNarration::GoalPrompt, {});
    }
    if (now.Screen == TNarratedScreen::Battle && now.BattlePhase == OpeningPhase) {
      reading += gap + NarrationText(language, TNarration::StartBattle, {});
    }
    // One option among the lines makes the whole reading a Menu, which interrupts; without any it
    // is a Message and queues behind the earlier pages.
    const bool menu =
        std::any_of(now.MessageLines.begin(), now.MessageLines.end(),
                    [](const std::string& line) { return OptionOf(line).has_value(); });
    lines.push_back({menu ? TNarratedKind::Menu : TNarratedKind::Message, std::move(reading)});
  }

  if (now.InDungeon && now.Screen == TNarratedScreen::Walking) {
    // Coming back from another screen counts as moving, so the place is told again after a battle
    // or a prompt even though the party stands where it did.
    const bool moved = !wasInDungeon || !SamePlace(now, *before) ||
                       !SameSides(now.Here, before->Here) || before->Screen != now.Screen;
    if (moved) {
      for (std::string& line : PlaceLines(now)) lines.push_back(Place(std::move(line)));
    }
    if (now.WalkingMenu &&
        (!wasInDungeon || !before->WalkingMenu || before->Screen != TNarratedScreen::Walking)) {
      lines.push_back(Menu(WalkingMenuReading(language)));
    }
    if (now.Motivation == 0 && wasInDungeon && before->Motivation > 0) {
      lines.push_back(Outcome(NarrationText(language, TNarration::Morale, {Number(0)})));
    }
  } else if (now.InDungeon && wasInDungeon && before->Screen == TNarratedScreen::Walking &&
             !SamePlace(now, *before) &&
             (now.Screen == TNarratedScreen::Prompt || now.Screen == TNarratedScreen::Battle)) {
    // A step onto the stairs, a spot or the goal opens its prompt, and one into an ambush its
    // battle, at once: the step is told first, before what it led to.
    std::vector<TNarratedLine> place;
    for (std::string& line : PlaceLines(now)) place.push_back(Place(std::move(line)));
    // Put in front because the battle's opening and the message were already added above. An
    // ambush thus reads as the place, the battle beginning, then its message.
    lines.insert(lines.begin(), place.begin(), place.end());
  }
  return lines;
}

// Needs no previous view and reads hit points straight from now, even in the middle of a battle.
// As hpHeard is not updated, Narrate still tells the same change later.
std::vector<TNarratedLine> NarrateStatus(const TNarrationView& now) {
  const TLanguage language = now.Language;
  std::vector<TNarratedLine> lines;
  if (!now.InDungeon) {
    lines.push_back(Answer(NarrationText(language, TNarration::NoParty, {})));
    return lines;
  }
  for (const TNarratedWorker& worker : now.Workers) {
    std::string line = NarrationText(
        language, TNarration::WorkerStatus,
        {worker.Name, worker.Class, Number(worker.Level), Number(worker.HP), Number(worker.MaxHP)});
    if (worker.Dead) {
      line += (language == TLanguage::English ? " " : "") +
              NarrationText(language, TNarration::Dead, {});
    }
    lines.push_back(Answer(std::move(line)));
  }
  lines.push_back(Answer(NarrationText(language, TNarration::Morale, {Number(now.Motivation)})));
  for (std::string& line : PlaceLines(now)) lines.push_back(Answer(std::move(line)));
  lines.push_back(
      Answer(NarrationText(language, TNarration::GoalFloor, {Number(now.TargetFloor)})));
  return lines;
}

std::vector<TNarratedLine> NarrateHelp(const std::vector<THelpLine>& page, TLanguage language) {
  const bool japanese = language == TLanguage::Japanese;
  std::vector<TNarratedLine> lines;
  for (const THelpLine& line : page) {
    std::string text = line.Label;
    // The colon stands between two filled columns and is left out when either is empty. "F2" with
    // "Language" reads "F2: Language."; a wholly empty line stays empty but keeps its place in the
    // result.
    if (!text.empty() && !line.Text.empty()) text += japanese ? "：" : ": ";
    text += line.Text;
    if (!EndsSentence(text, language)) text += japanese ? "。" : ".";
    lines.push_back(Answer(std::move(text)));
  }
  return lines;
}

std::string NothingToRepeat(TLanguage language) {
  return NarrationText(language, TNarration::NothingYet, {});
}

}  // namespace quorvanel
